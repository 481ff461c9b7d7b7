/*
 * Declares the sale line record. The enum numbers each stored value from 1 (the id) to
 * sale_line_num_items, and the struct adds in-memory counters to entity_record_s. The macros
 * expand to ENTITY_VALUE, ENTITY_GET_VALUE and ENTITY_SET_VALUE with the record kind and slot.
 * Stored columns are reached through the macros, transient values through the get and set
 * functions.
 */
#pragma once

// One article of a sale: the store product sold, its product and name as
// sold, quantity, unit price and cost, discount, the VAT contained in the line
// total and the total. Lines are written once, with their sale: saving a
// stored line writes nothing and counts as success.
//
// The transient values live only in memory: the point-of-sale and
// stock-transfer windows and the sale and return operations use them while a
// sale is being saved.

#include "entities/record/entity_record.h"

// Slot order equals the column order of QUERY_FOR_SINGLE_SALE_LINE, id first. With 12 columns
// starting at 1, sale_line_num_items is 13, which the descriptor uses as num_items.
enum tbl_sale_line_e {
    sale_line_ai_id = 1,
    sale_line_store_product_id,
    sale_line_product_id,
    sale_line_sale_document_id,
    sale_line_product_name,
    sale_line_product_quantity,
    sale_line_product_price,
    sale_line_product_cost,
    sale_line_item_discount,
    sale_line_derived_vat_payable,
    sale_line_derived_total,
    // item_note is the only slot declared ENTITY_OPTIONAL in the column table.
    sale_line_item_note,
    sale_line_num_items
};

// Every transient field starts at 0, and none of them is loaded or saved.
struct inv_sale_line_s : entity_record_s {
    int transient_br_qty_to_transfer = 0; // back room -> shop floor before the sale
    int transient_fs_qty_to_transfer = 0; // shop floor -> back room (stock transfers)
    int transient_kardex_id = 0;          // the ledger row of the line's sale
    int transient_mv_kardex_id = 0;       // the ledger row of the line's move
    // Nonzero marks a line found out of stock while its sale was being saved.
    int transient_is_out_of_stock_when_saving = 0;
    int transient_devolved_quantity = 0; // already returned by the customer
};
using inv_sale_line_t = inv_sale_line_s *;

ENTITY_RECORD_DECLARE(inv_sale_line);
// 1 when the row was found.
int inv_sale_line_load(inv_sale_line_t rec, const char *id);
// Inserts a new line; a stored line prints a notice, writes nothing and gives 1.
int inv_sale_line_save(inv_sale_line_t rec);

// Every accessor below returns 0 for a null record or ignores the call.
int inv_sale_line_get_transient_backroom_qty_to_transfer(inv_sale_line_t rec);
void inv_sale_line_set_transient_backroom_qty_to_transfer(inv_sale_line_t rec, int qty);
int inv_sale_line_get_transient_frontshop_qty_to_transfer(inv_sale_line_t rec);
void inv_sale_line_set_transient_frontshop_qty_to_transfer(inv_sale_line_t rec, int qty);
int inv_sale_line_get_transient_kardex_id(inv_sale_line_t rec);
void inv_sale_line_set_transient_kardex_id(inv_sale_line_t rec, int id);
int inv_sale_line_get_transient_mv_kardex_id(inv_sale_line_t rec);
void inv_sale_line_set_transient_mv_kardex_id(inv_sale_line_t rec, int id);
int inv_sale_line_get_transient_out_of_stock(inv_sale_line_t rec);
void inv_sale_line_set_transient_out_of_stock(inv_sale_line_t rec, int out_of_stock);
int inv_sale_line_get_transient_devolved_quantity(inv_sale_line_t rec);
void inv_sale_line_set_transient_devolved_quantity(inv_sale_line_t rec, int qty);

// Each stored column gets three macros: plain value, get and set. Adding a column means a new enum
// slot before sale_line_num_items, a column table entry, the SELECT text and these three macros.
#define INV_SALE_LINE_ID(r) ENTITY_VALUE(inv_sale_line, r, sale_line_ai_id)
#define INV_SALE_LINE_GET_ID(r) ENTITY_GET_VALUE(inv_sale_line, r, sale_line_ai_id)
#define INV_SALE_LINE_SET_ID(r, v) ENTITY_SET_VALUE(inv_sale_line, r, sale_line_ai_id, v)
#define INV_SALE_LINE_STORE_PRODUCT_ID(r) ENTITY_VALUE(inv_sale_line, r, sale_line_store_product_id)
#define INV_SALE_LINE_GET_STORE_PRODUCT_ID(r)                                                      \
    ENTITY_GET_VALUE(inv_sale_line, r, sale_line_store_product_id)
#define INV_SALE_LINE_SET_STORE_PRODUCT_ID(r, v)                                                   \
    ENTITY_SET_VALUE(inv_sale_line, r, sale_line_store_product_id, v)
#define INV_SALE_LINE_PRODUCT_ID(r) ENTITY_VALUE(inv_sale_line, r, sale_line_product_id)
#define INV_SALE_LINE_GET_PRODUCT_ID(r) ENTITY_GET_VALUE(inv_sale_line, r, sale_line_product_id)
#define INV_SALE_LINE_SET_PRODUCT_ID(r, v)                                                         \
    ENTITY_SET_VALUE(inv_sale_line, r, sale_line_product_id, v)
#define INV_SALE_LINE_SALE_DOCUMENT_ID(r) ENTITY_VALUE(inv_sale_line, r, sale_line_sale_document_id)
#define INV_SALE_LINE_GET_SALE_DOCUMENT_ID(r)                                                      \
    ENTITY_GET_VALUE(inv_sale_line, r, sale_line_sale_document_id)
#define INV_SALE_LINE_SET_SALE_DOCUMENT_ID(r, v)                                                   \
    ENTITY_SET_VALUE(inv_sale_line, r, sale_line_sale_document_id, v)
#define INV_SALE_LINE_PRODUCT_NAME(r) ENTITY_VALUE(inv_sale_line, r, sale_line_product_name)
#define INV_SALE_LINE_GET_PRODUCT_NAME(r) ENTITY_GET_VALUE(inv_sale_line, r, sale_line_product_name)
#define INV_SALE_LINE_SET_PRODUCT_NAME(r, v)                                                       \
    ENTITY_SET_VALUE(inv_sale_line, r, sale_line_product_name, v)
#define INV_SALE_LINE_PRODUCT_QUANTITY(r) ENTITY_VALUE(inv_sale_line, r, sale_line_product_quantity)
#define INV_SALE_LINE_GET_PRODUCT_QUANTITY(r)                                                      \
    ENTITY_GET_VALUE(inv_sale_line, r, sale_line_product_quantity)
#define INV_SALE_LINE_SET_PRODUCT_QUANTITY(r, v)                                                   \
    ENTITY_SET_VALUE(inv_sale_line, r, sale_line_product_quantity, v)
#define INV_SALE_LINE_PRODUCT_PRICE(r) ENTITY_VALUE(inv_sale_line, r, sale_line_product_price)
#define INV_SALE_LINE_GET_PRODUCT_PRICE(r)                                                         \
    ENTITY_GET_VALUE(inv_sale_line, r, sale_line_product_price)
#define INV_SALE_LINE_SET_PRODUCT_PRICE(r, v)                                                      \
    ENTITY_SET_VALUE(inv_sale_line, r, sale_line_product_price, v)
#define INV_SALE_LINE_PRODUCT_COST(r) ENTITY_VALUE(inv_sale_line, r, sale_line_product_cost)
#define INV_SALE_LINE_GET_PRODUCT_COST(r) ENTITY_GET_VALUE(inv_sale_line, r, sale_line_product_cost)
#define INV_SALE_LINE_SET_PRODUCT_COST(r, v)                                                       \
    ENTITY_SET_VALUE(inv_sale_line, r, sale_line_product_cost, v)
#define INV_SALE_LINE_ITEM_DISCOUNT(r) ENTITY_VALUE(inv_sale_line, r, sale_line_item_discount)
#define INV_SALE_LINE_GET_ITEM_DISCOUNT(r)                                                         \
    ENTITY_GET_VALUE(inv_sale_line, r, sale_line_item_discount)
#define INV_SALE_LINE_SET_ITEM_DISCOUNT(r, v)                                                      \
    ENTITY_SET_VALUE(inv_sale_line, r, sale_line_item_discount, v)
#define INV_SALE_LINE_DERIVED_VAT_PAYABLE(r)                                                       \
    ENTITY_VALUE(inv_sale_line, r, sale_line_derived_vat_payable)
#define INV_SALE_LINE_GET_DERIVED_VAT_PAYABLE(r)                                                   \
    ENTITY_GET_VALUE(inv_sale_line, r, sale_line_derived_vat_payable)
#define INV_SALE_LINE_SET_DERIVED_VAT_PAYABLE(r, v)                                                \
    ENTITY_SET_VALUE(inv_sale_line, r, sale_line_derived_vat_payable, v)
#define INV_SALE_LINE_DERIVED_TOTAL(r) ENTITY_VALUE(inv_sale_line, r, sale_line_derived_total)
#define INV_SALE_LINE_GET_DERIVED_TOTAL(r)                                                         \
    ENTITY_GET_VALUE(inv_sale_line, r, sale_line_derived_total)
#define INV_SALE_LINE_SET_DERIVED_TOTAL(r, v)                                                      \
    ENTITY_SET_VALUE(inv_sale_line, r, sale_line_derived_total, v)
#define INV_SALE_LINE_ITEM_NOTE(r) ENTITY_VALUE(inv_sale_line, r, sale_line_item_note)
#define INV_SALE_LINE_GET_ITEM_NOTE(r) ENTITY_GET_VALUE(inv_sale_line, r, sale_line_item_note)
#define INV_SALE_LINE_SET_ITEM_NOTE(r, v) ENTITY_SET_VALUE(inv_sale_line, r, sale_line_item_note, v)
