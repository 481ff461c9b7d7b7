#pragma once

// A move of goods between the back room and the shop floor: typed by a user
// (confirmed at once) or created by a sale, purchase, exchange or return that
// needs goods moved first (pending until the operation confirms it). Its
// ledger rows are the kardex rows of type "F" or "U" whose source document is
// the transfer. A typed transfer carries its articles and quantities as sale
// lines, which it owns.

#include "entities/record/entity_record.h"
#include "entities/selling/inv_sale_line.h"
#include "foundation/list/lomi_list.h"

struct inv_store_product_detail_s;
using inv_store_product_detail_t = inv_store_product_detail_s *;

#define STOCK_TRANSFER_STATUS_PENDANT_CONFIRMATION "P"
#define STOCK_TRANSFER_STATUS_CONFIRMATED "C"

enum tbl_stock_transfers_e {
    sto_ai_id = 1,
    sto_type,                 // "F" back room to shop floor, "U" shop floor to back room
    sto_status,               // "P" pending, "C" confirmed
    sto_source_document_id,   // unset for a typed transfer
    sto_source_document_type, // "A" purchase, "S" sale, "E" exchange, "R" return
    sto_num_items
};

struct inv_stock_transfer_s : entity_record_s {
    lomi_list_t lines_l = nullptr; // inv_sale_line_t, owned
    bool allocate_children();
    ~inv_stock_transfer_s() override;
};
using inv_stock_transfer_t = inv_stock_transfer_s *;

ENTITY_RECORD_DECLARE(inv_stock_transfer);
int inv_stock_transfer_load(inv_stock_transfer_t rec, const char *id);
// A new transfer is inserted; a stored one changes only its status.
int inv_stock_transfer_save(inv_stock_transfer_t rec, const char *user_id);
// Deletes the transfer's ledger rows, then the transfer; a failure of the
// first keeps the transfer.
int inv_stock_transfer_delete(inv_stock_transfer_t rec, const char *user_id);
// Deletes the transfer's ledger rows ("F" and "U" rows with its id as source).
int inv_stock_transfer_delete_lines(inv_stock_transfer_t rec, const char *user_id);

// The transfer owns an appended line; null when the record or the line is null.
line_e_t inv_stock_transfer_add_line(inv_stock_transfer_t rec, inv_sale_line_t line);
int inv_stock_transfer_get_lines_count(inv_stock_transfer_t rec);
inv_sale_line_t inv_stock_transfer_get_line_by_position(inv_stock_transfer_t rec, int position);

// Writes the ledger row of a saved transfer for one store product whose new
// quantities are set (the ones before kept as its transient quantities): the
// moved quantity in both rooms' columns, the given date and type, the
// transfer as source document. 1 when the row is saved.
int contr_consign_register_stock_movement_on_kardex_aux(inv_stock_transfer_t transfer,
                                                        inv_store_product_detail_t spd,
                                                        int quantity, const char *user_id,
                                                        const char *transaction_date,
                                                        const char *transaction_type);

#define INV_STOCK_TRANSFER_ID(r) ENTITY_VALUE(inv_stock_transfer, r, sto_ai_id)
#define INV_STOCK_TRANSFER_GET_ID(r) ENTITY_GET_VALUE(inv_stock_transfer, r, sto_ai_id)
#define INV_STOCK_TRANSFER_SET_ID(r, v) ENTITY_SET_VALUE(inv_stock_transfer, r, sto_ai_id, v)
#define INV_STOCK_TRANSFER_TYPE(r) ENTITY_VALUE(inv_stock_transfer, r, sto_type)
#define INV_STOCK_TRANSFER_GET_TYPE(r) ENTITY_GET_VALUE(inv_stock_transfer, r, sto_type)
#define INV_STOCK_TRANSFER_SET_TYPE(r, v) ENTITY_SET_VALUE(inv_stock_transfer, r, sto_type, v)
#define INV_STOCK_TRANSFER_STATUS(r) ENTITY_VALUE(inv_stock_transfer, r, sto_status)
#define INV_STOCK_TRANSFER_GET_STATUS(r) ENTITY_GET_VALUE(inv_stock_transfer, r, sto_status)
#define INV_STOCK_TRANSFER_SET_STATUS(r, v) ENTITY_SET_VALUE(inv_stock_transfer, r, sto_status, v)
#define INV_STOCK_TRANSFER_SOURCE_DOCUMENT_ID(r)                                                   \
    ENTITY_VALUE(inv_stock_transfer, r, sto_source_document_id)
#define INV_STOCK_TRANSFER_GET_SOURCE_DOCUMENT_ID(r)                                               \
    ENTITY_GET_VALUE(inv_stock_transfer, r, sto_source_document_id)
#define INV_STOCK_TRANSFER_SET_SOURCE_DOCUMENT_ID(r, v)                                            \
    ENTITY_SET_VALUE(inv_stock_transfer, r, sto_source_document_id, v)
#define INV_STOCK_TRANSFER_SOURCE_DOCUMENT_TYPE(r)                                                 \
    ENTITY_VALUE(inv_stock_transfer, r, sto_source_document_type)
#define INV_STOCK_TRANSFER_GET_SOURCE_DOCUMENT_TYPE(r)                                             \
    ENTITY_GET_VALUE(inv_stock_transfer, r, sto_source_document_type)
#define INV_STOCK_TRANSFER_SET_SOURCE_DOCUMENT_TYPE(r, v)                                          \
    ENTITY_SET_VALUE(inv_stock_transfer, r, sto_source_document_type, v)
