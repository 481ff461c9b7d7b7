/*
 * Declares the exchange line record. The enum numbers the stored values from 1 to
 * sold_change_line_num_items, and the struct adds in-memory ledger ids, a stock flag and a
 * transfer quantity to entity_record_s. Functions load, save and delete a line and read or write
 * the transient fields. The macros reach each stored column through ENTITY_VALUE, ENTITY_GET_VALUE
 * and ENTITY_SET_VALUE.
 */
#pragma once

// One article of a product exchange: the sale line whose article came back,
// the store product given back, the store product taken in its place and the
// quantity. Written once, with its exchange.

#include "entities/record/entity_record.h"

// Order matches QUERY_FOR_SINGLE_SOLD_CHANGE_LINE, id first. Six columns starting at 1 make
// sold_change_line_num_items 7.
enum tbl_sold_change_line_items_e {
    sold_change_line_ai_id = 1,
    sold_change_line_sold_change_id,
    sold_change_line_sale_document_line_id,
    sold_change_line_source_store_product_detail_id, // given back (the one sold)
    sold_change_line_target_store_product_detail_id, // taken; the key of the line lookup
    sold_change_line_target_product_quantity,
    sold_change_line_num_items
};

// All transient fields start at 0 and are never stored.
struct inv_sold_change_line_s : entity_record_s {
    int transient_is_out_of_stock_when_saving = 0;
    int transient_kardex_id_for_src = 0;    // ledger row of the store product given back
    int transient_kardex_id_for_target = 0; // ledger row of the store product taken
    int transient_br_qty_to_transfer = 0;   // back room -> shop floor first
};
using inv_sold_change_line_t = inv_sold_change_line_s *;

ENTITY_RECORD_DECLARE(inv_sold_change_line);
// Returns what entity_load returns for the given id.
int inv_sold_change_line_load(inv_sold_change_line_t rec, const char *id);
// Inserts a new line; a stored line writes nothing and gives 1.
int inv_sold_change_line_save(inv_sold_change_line_t rec);
// user_id is ignored by the implementation.
int inv_sold_change_line_delete(inv_sold_change_line_t rec, const char *user_id);

// Each getter below returns 0 for a null record, and each setter ignores one.
int inv_sold_change_line_get_transient_out_of_stock(inv_sold_change_line_t rec);
void inv_sold_change_line_set_transient_out_of_stock(inv_sold_change_line_t rec, int out_of_stock);
int inv_sold_change_line_get_transient_kardex_id_for_src(inv_sold_change_line_t rec);
void inv_sold_change_line_set_transient_kardex_id_for_src(inv_sold_change_line_t rec, int id);
int inv_sold_change_line_get_transient_kardex_id_for_target(inv_sold_change_line_t rec);
void inv_sold_change_line_set_transient_kardex_id_for_target(inv_sold_change_line_t rec, int id);
int inv_sold_change_line_get_transient_backroom_qty_to_transfer(inv_sold_change_line_t rec);
void inv_sold_change_line_set_transient_backroom_qty_to_transfer(inv_sold_change_line_t rec,
                                                                 int qty);

// Three macros per stored column: plain value, get and set, all keyed by the enum slot above.
#define INV_SOLD_CHANGE_LINE_ID(r) ENTITY_VALUE(inv_sold_change_line, r, sold_change_line_ai_id)
#define INV_SOLD_CHANGE_LINE_GET_ID(r)                                                             \
    ENTITY_GET_VALUE(inv_sold_change_line, r, sold_change_line_ai_id)
#define INV_SOLD_CHANGE_LINE_SET_ID(r, v)                                                          \
    ENTITY_SET_VALUE(inv_sold_change_line, r, sold_change_line_ai_id, v)
#define INV_SOLD_CHANGE_LINE_SOLD_CHANGE_ID(r)                                                     \
    ENTITY_VALUE(inv_sold_change_line, r, sold_change_line_sold_change_id)
#define INV_SOLD_CHANGE_LINE_GET_SOLD_CHANGE_ID(r)                                                 \
    ENTITY_GET_VALUE(inv_sold_change_line, r, sold_change_line_sold_change_id)
#define INV_SOLD_CHANGE_LINE_SET_SOLD_CHANGE_ID(r, v)                                              \
    ENTITY_SET_VALUE(inv_sold_change_line, r, sold_change_line_sold_change_id, v)
#define INV_SOLD_CHANGE_LINE_SALE_DOCUMENT_LINE_ID(r)                                              \
    ENTITY_VALUE(inv_sold_change_line, r, sold_change_line_sale_document_line_id)
#define INV_SOLD_CHANGE_LINE_GET_SALE_DOCUMENT_LINE_ID(r)                                          \
    ENTITY_GET_VALUE(inv_sold_change_line, r, sold_change_line_sale_document_line_id)
#define INV_SOLD_CHANGE_LINE_SET_SALE_DOCUMENT_LINE_ID(r, v)                                       \
    ENTITY_SET_VALUE(inv_sold_change_line, r, sold_change_line_sale_document_line_id, v)
#define INV_SOLD_CHANGE_LINE_SOURCE_STORE_PRODUCT_DETAIL_ID(r)                                     \
    ENTITY_VALUE(inv_sold_change_line, r, sold_change_line_source_store_product_detail_id)
#define INV_SOLD_CHANGE_LINE_GET_SOURCE_STORE_PRODUCT_DETAIL_ID(r)                                 \
    ENTITY_GET_VALUE(inv_sold_change_line, r, sold_change_line_source_store_product_detail_id)
#define INV_SOLD_CHANGE_LINE_SET_SOURCE_STORE_PRODUCT_DETAIL_ID(r, v)                              \
    ENTITY_SET_VALUE(inv_sold_change_line, r, sold_change_line_source_store_product_detail_id, v)
#define INV_SOLD_CHANGE_LINE_TARGET_STORE_PRODUCT_DETAIL_ID(r)                                     \
    ENTITY_VALUE(inv_sold_change_line, r, sold_change_line_target_store_product_detail_id)
#define INV_SOLD_CHANGE_LINE_GET_TARGET_STORE_PRODUCT_DETAIL_ID(r)                                 \
    ENTITY_GET_VALUE(inv_sold_change_line, r, sold_change_line_target_store_product_detail_id)
#define INV_SOLD_CHANGE_LINE_SET_TARGET_STORE_PRODUCT_DETAIL_ID(r, v)                              \
    ENTITY_SET_VALUE(inv_sold_change_line, r, sold_change_line_target_store_product_detail_id, v)
#define INV_SOLD_CHANGE_LINE_TARGET_PRODUCT_QUANTITY(r)                                            \
    ENTITY_VALUE(inv_sold_change_line, r, sold_change_line_target_product_quantity)
#define INV_SOLD_CHANGE_LINE_GET_TARGET_PRODUCT_QUANTITY(r)                                        \
    ENTITY_GET_VALUE(inv_sold_change_line, r, sold_change_line_target_product_quantity)
#define INV_SOLD_CHANGE_LINE_SET_TARGET_PRODUCT_QUANTITY(r, v)                                     \
    ENTITY_SET_VALUE(inv_sold_change_line, r, sold_change_line_target_product_quantity, v)
