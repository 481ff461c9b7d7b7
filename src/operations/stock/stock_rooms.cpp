/*
 * Implements the shared stock steps: load a store product afresh, read its two room quantities
 * from their text columns, set new absolute quantities while keeping the old ones as transients,
 * and write the ledger row. A room move chains them: read both rooms, refuse when the source holds
 * too little, apply the change, save the store product, then write the ledger row, reporting
 * through room_move_outcome_s how far it got.
 */
#include "operations/stock/stock_rooms.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "entities/stock/inv_kardex.h"

store_product_ptr stock_load_store_product(conn_t conn, const char *spd_id) {
    store_product_ptr spd(inv_store_product_detail_alloc(conn));
    // A failed allocation and a failed load both give null; the unique_ptr frees a record that did
    // not load.
    if (!spd || !inv_store_product_detail_load(spd.get(), spd_id)) return nullptr;
    return spd;
}

bool stock_parse_quantity(const char *text, int *quantity) {
    if (!text || !*text) return false;
    char *end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    // strtol skips leading blanks and takes a sign, so " 4" and "-2" parse; "4x", overflow past
    // long (errno set) or past int are refused and leave *quantity unchanged.
    if (errno != 0 || *end != '\0' || value < INT_MIN || value > INT_MAX) return false;
    *quantity = static_cast<int>(value);
    return true;
}

namespace {

// Unset or malformed text reads as 0, an empty room.
int quantity_or_zero(const char *text) {
    int quantity = 0;
    return stock_parse_quantity(text, &quantity) ? quantity : 0;
}

} // namespace

int stock_frontshop(inv_store_product_detail_t spd) {
    return quantity_or_zero(INV_STORE_PRODUCT_DETAIL_FRONTSHOP_QUANTITY(spd));
}

int stock_backroom(inv_store_product_detail_t spd) {
    return quantity_or_zero(INV_STORE_PRODUCT_DETAIL_BACKROOM_QUANTITY(spd));
}

void stock_set_quantities(inv_store_product_detail_t spd, int frontshop, int backroom) {
    // The transients are written before the new values replace the old ones; the other order would
    // record the new values as the ones before.
    inv_store_product_detail_set_transient_frontshop_qty(spd, stock_frontshop(spd));
    inv_store_product_detail_set_transient_backroom_qty(spd, stock_backroom(spd));
    INV_STORE_PRODUCT_DETAIL_SET_FRONTSHOP_QUANTITY(spd, std::to_string(frontshop).c_str());
    INV_STORE_PRODUCT_DETAIL_SET_BACKROOM_QUANTITY(spd, std::to_string(backroom).c_str());
}

int stock_write_kardex(inv_store_product_detail_t spd, int frontshop_moved, int backroom_moved,
                       const char *type, const char *transaction_date,
                       const char *source_document_id, const char *user_id) {
    inv_kardex_t kardex = inv_kardex_alloc(inv_store_product_detail_get_conn(spd));
    if (!kardex) return 0;
    inv_kardex_fill_data(kardex, spd, frontshop_moved, backroom_moved, type);
    INV_KARDEX_SET_TRANSACTION_DATE(kardex, transaction_date);
    INV_KARDEX_SET_SOURCE_DOCUMENT_ID(kardex, source_document_id);
    inv_kardex_set_new_instance(kardex);
    int id = 0;
    // 0 both when the save fails and when the new id does not parse.
    if (inv_kardex_save(kardex, user_id)) id = quantity_or_zero(INV_KARDEX_ID(kardex));
    inv_kardex_free(kardex);
    return id;
}

room_move_outcome_s stock_move_between_rooms(conn_t conn, const room_move_s &move) {
    store_product_ptr spd = stock_load_store_product(conn, move.spd_id);
    // A store product that does not load gives the default outcome: failed, every quantity 0.
    if (!spd) return {};
    return stock_move_loaded_between_rooms(spd.get(), move);
}

room_move_outcome_s stock_move_loaded_between_rooms(inv_store_product_detail_t spd,
                                                    const room_move_s &move) {
    room_move_outcome_s outcome;
    const bool to_shop_floor = std::strcmp(move.type, KARDEX_TRANSACTION_TYPE_FACE) == 0;
    outcome.frontshop = stock_frontshop(spd);
    outcome.backroom = stock_backroom(spd);
    outcome.source = to_shop_floor ? outcome.backroom : outcome.frontshop;
    if (move.quantity > outcome.source) {
        outcome.result = room_move_result::source_short;
        return outcome;
    }
    // E.g. "F" of 3 with front 2, back 5: delta 3, front 5, back 2; "U" of 3 with front 4, back 1:
    // delta -3, front 1, back 4.
    const int delta = to_shop_floor ? move.quantity : -move.quantity;
    stock_set_quantities(spd, outcome.frontshop + delta, outcome.backroom - delta);
    // A failed save leaves the result failed, still reporting the quantities read.
    if (!inv_store_product_detail_save(spd, move.user_id)) return outcome;
    outcome.kardex_id = stock_write_kardex(spd, move.quantity, move.quantity, move.type,
                                           move.transaction_date, move.transfer_id, move.user_id);
    if (outcome.kardex_id > 0) outcome.result = room_move_result::moved;
    return outcome;
}

store_product_ptr stock_snapshot(inv_store_product_detail_t spd) {
    if (!spd) return nullptr;
    store_product_ptr copy(inv_store_product_detail_alloc(inv_store_product_detail_get_conn(spd)));
    if (!copy) return nullptr;
    // Column 0 is skipped; a column null in the source keeps the fresh record's value.
    for (int column = 1; column < store_product_detail_num_items; ++column)
        if (const char *value = inv_store_product_detail_get_data(spd, column))
            if (!inv_store_product_detail_set_data(copy.get(), column, value)) return nullptr;
    // These fields are not among the columns, so they are copied one by one; the transients carry
    // the quantities before that a later ledger row needs.
    copy->old_price_cents = spd->old_price_cents;
    copy->old_cost_cents = spd->old_cost_cents;
    copy->transient_fs_qty = spd->transient_fs_qty;
    copy->transient_br_qty = spd->transient_br_qty;
    return copy;
}
