/*
 * Declares the purchase line record: the column enum that indexes its stored values, and the
 * struct that adds in-memory numbers to the shared entity record. It also declares the load, save
 * and delete entry points, getter and setter pairs for those numbers, and three accessor macros
 * per column. Stored values are reached through the ENTITY_* macros by enum index. The transient
 * members live only in the struct and appear in no column table, so they are never written to the
 * table. A load fills the columns and the back-room count.
 */
#pragma once

// A line of a purchase: one product bought, how many units, at what cost, and
// how many of them go to the shop floor (the rest go to the back room).
//
// Lines are written once, when their purchase is inserted: saving a stored
// line writes nothing and counts as success. The numbers kept only in memory
// serve the purchase and supplier-return operations; the load sets the
// back-room quantity.

#include "entities/record/entity_record.h"

// Indexes start at 1 with the row id, and the rest follow the order of the select list and of the
// column table in the .cpp. A new field therefore goes in the same place in all three.
// purch_line_num_items, here 15, is passed to the descriptor as the item count and must stay last.
enum tbl_purchase_line_e {
    purch_line_ai_id = 1,
    purch_line_purchase_document_id,
    purch_line_product_id,
    purch_line_store_product_detail_id,
    purch_line_product_name,
    purch_line_purchase_quantity,
    purch_line_unit_cost,
    purch_line_discount,
    purch_line_purchase_value,
    purch_line_purchase_cost,
    purch_line_derived_vat_payable,
    purch_line_line_amount,
    purch_line_recorded_sale_price,
    purch_line_frontshop_quantity,
    purch_line_item_note,
    purch_line_num_items
};

// Derives from entity_record_s so the shared load, save and delete code can work on it. The added
// ints start at 0 and change only through the setters or, for the back-room count, through a load.
struct inv_purchase_line_s : entity_record_s {
    int transient_br_qty = 0; // purchase_quantity less frontshop_quantity, set by the load
    // Held only in memory like the members around it: set and read through the getter and setter
    // pairs, never loaded from or saved to the table.
    int transient_reorder_level = 0;
    int transient_kardex_id = 0;
    int transient_store_product_detail_id = 0;
    int transient_discount_limit = 0;
    int transient_returned_quantity = 0; // units already returned to the supplier
    int transient_stock_transfer_type = 0;
    int transient_stock_transfer_quantity = 0;
    int transient_low_stock_to_null = 0;
};
using inv_purchase_line_t = inv_purchase_line_s *;

// Paired with ENTITY_RECORD_DEFINE in the .cpp, which binds this name to the line descriptor.
ENTITY_RECORD_DECLARE(inv_purchase_line);

// Loads the row and sets the back-room quantity in memory.
int inv_purchase_line_load(inv_purchase_line_t rec, const char *entity_id);
// Inserts a new line; a stored line is never updated (prints a notice, gives 1).
int inv_purchase_line_save(inv_purchase_line_t rec);
// The user id is ignored; the row is removed by its id.
int inv_purchase_line_delete(inv_purchase_line_t rec, const char *user_id);

// Every accessor below gives 0 for a null line and does nothing when setting on one. Setting the
// back-room count replaces the value derived at load.
int inv_purchase_line_get_transient_backroom_qty(inv_purchase_line_t rec);
void inv_purchase_line_set_transient_backroom_qty(inv_purchase_line_t rec, int value);
int inv_purchase_line_get_transient_reorder_level(inv_purchase_line_t rec);
void inv_purchase_line_set_transient_reorder_level(inv_purchase_line_t rec, int value);
int inv_purchase_line_get_transient_kardex_id(inv_purchase_line_t rec);
void inv_purchase_line_set_transient_kardex_id(inv_purchase_line_t rec, int value);
int inv_purchase_line_get_transient_store_product_detail_id(inv_purchase_line_t rec);
void inv_purchase_line_set_transient_store_product_detail_id(inv_purchase_line_t rec, int value);
int inv_purchase_line_get_transient_discount_limit(inv_purchase_line_t rec);
void inv_purchase_line_set_transient_discount_limit(inv_purchase_line_t rec, int value);
int inv_purchase_line_get_transient_returned_quantity(inv_purchase_line_t rec);
void inv_purchase_line_set_transient_returned_quantity(inv_purchase_line_t rec, int value);
int inv_purchase_line_get_transient_stock_transfer_type(inv_purchase_line_t rec);
void inv_purchase_line_set_transient_stock_transfer_type(inv_purchase_line_t rec, int value);
int inv_purchase_line_get_transient_stock_transfer_quantity(inv_purchase_line_t rec);
void inv_purchase_line_set_transient_stock_transfer_quantity(inv_purchase_line_t rec, int value);
int inv_purchase_line_get_transient_low_stock_to_null(inv_purchase_line_t rec);
void inv_purchase_line_set_transient_low_stock_to_null(inv_purchase_line_t rec, int value);

// Each column has three macros, a bare form and GET and SET forms, all resolving through the
// ENTITY_* macros with the column's enum index. The id uses index 1.
#define INV_PURCHASE_LINE_ID(r) ENTITY_VALUE(inv_purchase_line, r, purch_line_ai_id)
#define INV_PURCHASE_LINE_GET_ID(r) ENTITY_GET_VALUE(inv_purchase_line, r, purch_line_ai_id)
#define INV_PURCHASE_LINE_SET_ID(r, v) ENTITY_SET_VALUE(inv_purchase_line, r, purch_line_ai_id, v)
#define INV_PURCHASE_LINE_PURCHASE_DOCUMENT_ID(r)                                                  \
    ENTITY_VALUE(inv_purchase_line, r, purch_line_purchase_document_id)
#define INV_PURCHASE_LINE_GET_PURCHASE_DOCUMENT_ID(r)                                              \
    ENTITY_GET_VALUE(inv_purchase_line, r, purch_line_purchase_document_id)
#define INV_PURCHASE_LINE_SET_PURCHASE_DOCUMENT_ID(r, v)                                           \
    ENTITY_SET_VALUE(inv_purchase_line, r, purch_line_purchase_document_id, v)
#define INV_PURCHASE_LINE_PRODUCT_ID(r) ENTITY_VALUE(inv_purchase_line, r, purch_line_product_id)
#define INV_PURCHASE_LINE_GET_PRODUCT_ID(r)                                                        \
    ENTITY_GET_VALUE(inv_purchase_line, r, purch_line_product_id)
#define INV_PURCHASE_LINE_SET_PRODUCT_ID(r, v)                                                     \
    ENTITY_SET_VALUE(inv_purchase_line, r, purch_line_product_id, v)
#define INV_PURCHASE_LINE_STORE_PRODUCT_DETAIL_ID(r)                                               \
    ENTITY_VALUE(inv_purchase_line, r, purch_line_store_product_detail_id)
#define INV_PURCHASE_LINE_GET_STORE_PRODUCT_DETAIL_ID(r)                                           \
    ENTITY_GET_VALUE(inv_purchase_line, r, purch_line_store_product_detail_id)
#define INV_PURCHASE_LINE_SET_STORE_PRODUCT_DETAIL_ID(r, v)                                        \
    ENTITY_SET_VALUE(inv_purchase_line, r, purch_line_store_product_detail_id, v)
// Product name is declared as a text column in the column table, unlike the bare columns around
// it.
#define INV_PURCHASE_LINE_PRODUCT_NAME(r)                                                          \
    ENTITY_VALUE(inv_purchase_line, r, purch_line_product_name)
#define INV_PURCHASE_LINE_GET_PRODUCT_NAME(r)                                                      \
    ENTITY_GET_VALUE(inv_purchase_line, r, purch_line_product_name)
#define INV_PURCHASE_LINE_SET_PRODUCT_NAME(r, v)                                                   \
    ENTITY_SET_VALUE(inv_purchase_line, r, purch_line_product_name, v)
// The load's hook subtracts the frontshop quantity from this value to give the back-room count.
#define INV_PURCHASE_LINE_PURCHASE_QUANTITY(r)                                                     \
    ENTITY_VALUE(inv_purchase_line, r, purch_line_purchase_quantity)
#define INV_PURCHASE_LINE_GET_PURCHASE_QUANTITY(r)                                                 \
    ENTITY_GET_VALUE(inv_purchase_line, r, purch_line_purchase_quantity)
#define INV_PURCHASE_LINE_SET_PURCHASE_QUANTITY(r, v)                                              \
    ENTITY_SET_VALUE(inv_purchase_line, r, purch_line_purchase_quantity, v)
#define INV_PURCHASE_LINE_UNIT_COST(r) ENTITY_VALUE(inv_purchase_line, r, purch_line_unit_cost)
#define INV_PURCHASE_LINE_GET_UNIT_COST(r)                                                         \
    ENTITY_GET_VALUE(inv_purchase_line, r, purch_line_unit_cost)
#define INV_PURCHASE_LINE_SET_UNIT_COST(r, v)                                                      \
    ENTITY_SET_VALUE(inv_purchase_line, r, purch_line_unit_cost, v)
#define INV_PURCHASE_LINE_DISCOUNT(r) ENTITY_VALUE(inv_purchase_line, r, purch_line_discount)
#define INV_PURCHASE_LINE_GET_DISCOUNT(r)                                                          \
    ENTITY_GET_VALUE(inv_purchase_line, r, purch_line_discount)
#define INV_PURCHASE_LINE_SET_DISCOUNT(r, v)                                                       \
    ENTITY_SET_VALUE(inv_purchase_line, r, purch_line_discount, v)
#define INV_PURCHASE_LINE_PURCHASE_VALUE(r)                                                        \
    ENTITY_VALUE(inv_purchase_line, r, purch_line_purchase_value)
#define INV_PURCHASE_LINE_GET_PURCHASE_VALUE(r)                                                    \
    ENTITY_GET_VALUE(inv_purchase_line, r, purch_line_purchase_value)
#define INV_PURCHASE_LINE_SET_PURCHASE_VALUE(r, v)                                                 \
    ENTITY_SET_VALUE(inv_purchase_line, r, purch_line_purchase_value, v)
#define INV_PURCHASE_LINE_PURCHASE_COST(r)                                                         \
    ENTITY_VALUE(inv_purchase_line, r, purch_line_purchase_cost)
#define INV_PURCHASE_LINE_GET_PURCHASE_COST(r)                                                     \
    ENTITY_GET_VALUE(inv_purchase_line, r, purch_line_purchase_cost)
#define INV_PURCHASE_LINE_SET_PURCHASE_COST(r, v)                                                  \
    ENTITY_SET_VALUE(inv_purchase_line, r, purch_line_purchase_cost, v)
#define INV_PURCHASE_LINE_DERIVED_VAT_PAYABLE(r)                                                   \
    ENTITY_VALUE(inv_purchase_line, r, purch_line_derived_vat_payable)
#define INV_PURCHASE_LINE_GET_DERIVED_VAT_PAYABLE(r)                                               \
    ENTITY_GET_VALUE(inv_purchase_line, r, purch_line_derived_vat_payable)
#define INV_PURCHASE_LINE_SET_DERIVED_VAT_PAYABLE(r, v)                                            \
    ENTITY_SET_VALUE(inv_purchase_line, r, purch_line_derived_vat_payable, v)
#define INV_PURCHASE_LINE_LINE_AMOUNT(r) ENTITY_VALUE(inv_purchase_line, r, purch_line_line_amount)
#define INV_PURCHASE_LINE_GET_LINE_AMOUNT(r)                                                       \
    ENTITY_GET_VALUE(inv_purchase_line, r, purch_line_line_amount)
#define INV_PURCHASE_LINE_SET_LINE_AMOUNT(r, v)                                                    \
    ENTITY_SET_VALUE(inv_purchase_line, r, purch_line_line_amount, v)
#define INV_PURCHASE_LINE_RECORDED_SALE_PRICE(r)                                                   \
    ENTITY_VALUE(inv_purchase_line, r, purch_line_recorded_sale_price)
#define INV_PURCHASE_LINE_GET_RECORDED_SALE_PRICE(r)                                               \
    ENTITY_GET_VALUE(inv_purchase_line, r, purch_line_recorded_sale_price)
#define INV_PURCHASE_LINE_SET_RECORDED_SALE_PRICE(r, v)                                            \
    ENTITY_SET_VALUE(inv_purchase_line, r, purch_line_recorded_sale_price, v)
// In that subtraction a missing frontshop quantity counts as 0, which puts every purchased unit in
// the back room.
#define INV_PURCHASE_LINE_FRONTSHOP_QUANTITY(r)                                                    \
    ENTITY_VALUE(inv_purchase_line, r, purch_line_frontshop_quantity)
#define INV_PURCHASE_LINE_GET_FRONTSHOP_QUANTITY(r)                                                \
    ENTITY_GET_VALUE(inv_purchase_line, r, purch_line_frontshop_quantity)
#define INV_PURCHASE_LINE_SET_FRONTSHOP_QUANTITY(r, v)                                             \
    ENTITY_SET_VALUE(inv_purchase_line, r, purch_line_frontshop_quantity, v)
// This is the only column marked ENTITY_OPTIONAL in the column table.
#define INV_PURCHASE_LINE_ITEM_NOTE(r) ENTITY_VALUE(inv_purchase_line, r, purch_line_item_note)
#define INV_PURCHASE_LINE_GET_ITEM_NOTE(r)                                                         \
    ENTITY_GET_VALUE(inv_purchase_line, r, purch_line_item_note)
#define INV_PURCHASE_LINE_SET_ITEM_NOTE(r, v)                                                      \
    ENTITY_SET_VALUE(inv_purchase_line, r, purch_line_item_note, v)
