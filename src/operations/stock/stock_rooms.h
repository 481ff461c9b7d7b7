#pragma once

// The steps every stock operation shares: a store product read afresh inside
// the operation's transaction, its quantities changed as absolute values (the
// ones before kept as its transient quantities), and the ledger row that
// records the change.
//
// Every step reads the store product again from the database, so two lines of
// one store product in a document are applied one after the other: the second
// starts from what the first wrote, never from a copy read before it.

#include <memory>

#include "entities/products/inv_store_product_detail.h"

struct store_product_deleter {
    void operator()(inv_store_product_detail_s *spd) const { inv_store_product_detail_free(spd); }
};
using store_product_ptr = std::unique_ptr<inv_store_product_detail_s, store_product_deleter>;

// The store product `spd_id` as stored now; null when it does not load.
store_product_ptr stock_load_store_product(conn_t conn, const char *spd_id);

// A whole quantity written as text ("4", "-2"); false for unset or malformed text.
bool stock_parse_quantity(const char *text, int *quantity);

int stock_frontshop(inv_store_product_detail_t spd); // 0 when unset
int stock_backroom(inv_store_product_detail_t spd);  // 0 when unset

// Keeps the current quantities as the ones before, then sets the new ones.
void stock_set_quantities(inv_store_product_detail_t spd, int frontshop, int backroom);

// Inserts one ledger row for `spd` after its quantities changed: the moved
// quantities given, before and after from the store product, the type, the
// date and the source document. The new row's id, or 0 when it was not written.
int stock_write_kardex(inv_store_product_detail_t spd, int frontshop_moved, int backroom_moved,
                       const char *type, const char *transaction_date,
                       const char *source_document_id, const char *user_id);

// A move of `quantity` units of one store product between the rooms:
// "F" (KARDEX_TRANSACTION_TYPE_FACE) from the back room to the shop floor,
// "U" (KARDEX_TRANSACTION_TYPE_UNFACE) the other way, booked on the transfer
// `transfer_id` with a ledger row of that type carrying the quantity in both
// moved columns.
enum class room_move_result { moved, source_short, failed };

struct room_move_s {
    const char *spd_id;
    int quantity;
    const char *type; // "F" or "U"
    const char *transaction_date;
    const char *transfer_id;
    const char *user_id;
};

struct room_move_outcome_s {
    room_move_result result = room_move_result::failed;
    int kardex_id = 0; // the ledger row, when moved
    int frontshop = 0; // the quantities read before the move (0 when not read)
    int backroom = 0;
    int source = 0; // what the source room held
};

room_move_outcome_s stock_move_between_rooms(conn_t conn, const room_move_s &move);

// The same move on a store product the operation has already read in this
// transaction (and kept up to date with what it wrote): `move.spd_id` is not
// read again.
room_move_outcome_s stock_move_loaded_between_rooms(inv_store_product_detail_t spd,
                                                    const room_move_s &move);

// A copy of the store product as it stands, values and quantities before
// included: what a ledger row written later must see, while the record itself
// goes on to the next change.
store_product_ptr stock_snapshot(inv_store_product_detail_t spd);
