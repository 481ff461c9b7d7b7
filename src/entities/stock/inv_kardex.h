/*
 * Declares the kardex record: its movement type codes, the slot index of each column, the record
 * type, its load, save and delete functions, the helpers that build and fetch ledger rows, and
 * three accessor macros per column. The slot numbers in tbl_kardex_e are what the column table and
 * the accessor macros index by, and their order must agree with the select statement's column
 * order except where the after-load swap covers it. A new column therefore has to be added
 * consistently to the enum, the column table, the select and the macros.
 */
#pragma once

// The stock ledger: one row of kardex per movement of a store product, with
// the quantities moved on the shop floor and in the back room, the quantities
// of both rooms before and after, the movement type and the document that
// caused it. Rows are inserted by the business operations once they have
// computed the store product's new quantities; the only change a stored row
// takes is its movement type.

#include "entities/record/entity_record.h"

// A forward declaration is enough because only pointers to the store product detail appear here.
struct inv_store_product_detail_s;
using inv_store_product_detail_t = inv_store_product_detail_s *;

// Movement types (column transaction_type).
#define KARDEX_TRANSACTION_TYPE_PURCHASE "P"
// Each code is one letter stored in transaction_type, and all fifteen are distinct. Cancellation
// codes pair with a forward code: "P" with "A", "S" with "N", "D" with "Z" and "B" with "X".
#define KARDEX_TRANSACTION_TYPE_PURCHASE_CANCELLATION "A"
// The stock transfer deletion statement matches 'F' and 'U' as literals, so these two codes cannot
// change without changing that statement.
#define KARDEX_TRANSACTION_TYPE_FACE "F"   // back room to shop floor
#define KARDEX_TRANSACTION_TYPE_UNFACE "U" // shop floor to back room
#define KARDEX_TRANSACTION_TYPE_SALE "S"
#define KARDEX_TRANSACTION_TYPE_SALE_CANCELLATION "N"
#define KARDEX_TRANSACTION_TYPE_CONSIGN_FILL_UP "C"
#define KARDEX_TRANSACTION_TYPE_CONSIGNED_ISSUE "I"
#define KARDEX_TRANSACTION_TYPE_CONSIGNED_RETURN "R"
#define KARDEX_TRANSACTION_TYPE_CLIENT_DEVOLUTION "D"
#define KARDEX_TRANSACTION_TYPE_CLIENT_DEVOLUTION_CANCELLATION "Z"
#define KARDEX_TRANSACTION_TYPE_SUPPLIER_RETURN "B"
#define KARDEX_TRANSACTION_TYPE_SUPPLIER_RETURN_CANCELLATION "X"
#define KARDEX_TRANSACTION_TYPE_ASSET_DISPOSAL "H"
#define KARDEX_TRANSACTION_TYPE_PRODUCT_EXCHANGE "E"

// Slot numbers into the record's values, starting at 1 with the row id. kar_num_items is 24, one
// past kar_updated_at, and is passed as the descriptor's item count.
enum tbl_kardex_e {
    kar_ai_id = 1,
    kar_store_product_detail_id,
    // Here store_id comes before product_id, while the select lists them the other way round; the
    // after-load swap depends on exactly this difference. Every other slot follows the select
    // order, so a new column goes at the same position in both.
    kar_store_id,
    kar_product_id,
    kar_transaction_date,
    kar_frontshop_quantity,
    kar_backroom_quantity,
    // Cost, price, discount and total are optional and not set by inv_kardex_fill_data, so a
    // caller that needs them sets them before saving.
    kar_cost,
    kar_price,
    kar_discount,
    kar_total,
    kar_initial_frontshop_quantity,
    kar_final_frontshop_quantity,
    kar_initial_backroom_quantity,
    kar_final_backroom_quantity,
    // Apart from the audit columns, this is the only column that an update of a stored row writes.
    kar_transaction_type,
    // Optional, and not set by inv_kardex_fill_data.
    kar_previous_kardex_id,
    kar_source_document_id,
    kar_enable,
    kar_created_by,
    kar_updated_by,
    kar_created_at,
    kar_updated_at,
    kar_num_items
};

// Adds no fields: a kardex row is only the shared record's values.
struct inv_kardex_s : entity_record_s {};
using inv_kardex_t = inv_kardex_s *;

ENTITY_RECORD_DECLARE(inv_kardex);
// Returns entity_load's result for the row with the given id.
int inv_kardex_load(inv_kardex_t rec, const char *id);
// A new row is inserted (cost, price, discount, total, previous row and
// source document only when set); a stored row changes only its type.
int inv_kardex_save(inv_kardex_t rec, const char *user_id);
// The user id is accepted but not used.
int inv_kardex_delete(inv_kardex_t rec, const char *user_id);

// Fills the columns that come from the store product: its id, store and
// product; the quantities moved; the quantities before (the store product's
// transient quantities) and after (its current ones); the type; enable "1".
// The caller then sets the date and the source document, marks the record
// new and saves it. Nothing happens when either record is null.
void inv_kardex_fill_data(inv_kardex_t rec, inv_store_product_detail_t spd, int frontshop_qty,
                          int backroom_qty, const char *transaction_type);

// Loads the newest ledger row of the store product into `kardex`; 1 when
// there is one.
int inv_store_product_detail_get_latest_kardex(inv_store_product_detail_t spd, inv_kardex_t kardex);

// Each column has three macros that pass the record type and slot to ENTITY_VALUE,
// ENTITY_GET_VALUE and ENTITY_SET_VALUE.
#define INV_KARDEX_ID(r) ENTITY_VALUE(inv_kardex, r, kar_ai_id)
#define INV_KARDEX_GET_ID(r) ENTITY_GET_VALUE(inv_kardex, r, kar_ai_id)
#define INV_KARDEX_SET_ID(r, v) ENTITY_SET_VALUE(inv_kardex, r, kar_ai_id, v)
#define INV_KARDEX_STORE_PRODUCT_DETAIL_ID(r)                                                      \
    ENTITY_VALUE(inv_kardex, r, kar_store_product_detail_id)
#define INV_KARDEX_GET_STORE_PRODUCT_DETAIL_ID(r)                                                  \
    ENTITY_GET_VALUE(inv_kardex, r, kar_store_product_detail_id)
#define INV_KARDEX_SET_STORE_PRODUCT_DETAIL_ID(r, v)                                               \
    ENTITY_SET_VALUE(inv_kardex, r, kar_store_product_detail_id, v)
#define INV_KARDEX_STORE_ID(r) ENTITY_VALUE(inv_kardex, r, kar_store_id)
#define INV_KARDEX_GET_STORE_ID(r) ENTITY_GET_VALUE(inv_kardex, r, kar_store_id)
#define INV_KARDEX_SET_STORE_ID(r, v) ENTITY_SET_VALUE(inv_kardex, r, kar_store_id, v)
#define INV_KARDEX_PRODUCT_ID(r) ENTITY_VALUE(inv_kardex, r, kar_product_id)
#define INV_KARDEX_GET_PRODUCT_ID(r) ENTITY_GET_VALUE(inv_kardex, r, kar_product_id)
#define INV_KARDEX_SET_PRODUCT_ID(r, v) ENTITY_SET_VALUE(inv_kardex, r, kar_product_id, v)
// inv_kardex_fill_data leaves the date unset, so the caller sets it, as the stock transfer helper
// does before filling.
#define INV_KARDEX_TRANSACTION_DATE(r) ENTITY_VALUE(inv_kardex, r, kar_transaction_date)
#define INV_KARDEX_GET_TRANSACTION_DATE(r) ENTITY_GET_VALUE(inv_kardex, r, kar_transaction_date)
#define INV_KARDEX_SET_TRANSACTION_DATE(r, v)                                                      \
    ENTITY_SET_VALUE(inv_kardex, r, kar_transaction_date, v)
#define INV_KARDEX_FRONTSHOP_QUANTITY(r) ENTITY_VALUE(inv_kardex, r, kar_frontshop_quantity)
#define INV_KARDEX_GET_FRONTSHOP_QUANTITY(r) ENTITY_GET_VALUE(inv_kardex, r, kar_frontshop_quantity)
#define INV_KARDEX_SET_FRONTSHOP_QUANTITY(r, v)                                                    \
    ENTITY_SET_VALUE(inv_kardex, r, kar_frontshop_quantity, v)
#define INV_KARDEX_BACKROOM_QUANTITY(r) ENTITY_VALUE(inv_kardex, r, kar_backroom_quantity)
#define INV_KARDEX_GET_BACKROOM_QUANTITY(r) ENTITY_GET_VALUE(inv_kardex, r, kar_backroom_quantity)
#define INV_KARDEX_SET_BACKROOM_QUANTITY(r, v)                                                     \
    ENTITY_SET_VALUE(inv_kardex, r, kar_backroom_quantity, v)
#define INV_KARDEX_COST(r) ENTITY_VALUE(inv_kardex, r, kar_cost)
#define INV_KARDEX_GET_COST(r) ENTITY_GET_VALUE(inv_kardex, r, kar_cost)
#define INV_KARDEX_SET_COST(r, v) ENTITY_SET_VALUE(inv_kardex, r, kar_cost, v)
#define INV_KARDEX_PRICE(r) ENTITY_VALUE(inv_kardex, r, kar_price)
#define INV_KARDEX_GET_PRICE(r) ENTITY_GET_VALUE(inv_kardex, r, kar_price)
#define INV_KARDEX_SET_PRICE(r, v) ENTITY_SET_VALUE(inv_kardex, r, kar_price, v)
#define INV_KARDEX_DISCOUNT(r) ENTITY_VALUE(inv_kardex, r, kar_discount)
#define INV_KARDEX_GET_DISCOUNT(r) ENTITY_GET_VALUE(inv_kardex, r, kar_discount)
#define INV_KARDEX_SET_DISCOUNT(r, v) ENTITY_SET_VALUE(inv_kardex, r, kar_discount, v)
#define INV_KARDEX_TOTAL(r) ENTITY_VALUE(inv_kardex, r, kar_total)
#define INV_KARDEX_GET_TOTAL(r) ENTITY_GET_VALUE(inv_kardex, r, kar_total)
#define INV_KARDEX_SET_TOTAL(r, v) ENTITY_SET_VALUE(inv_kardex, r, kar_total, v)
#define INV_KARDEX_INITIAL_FRONTSHOP_QUANTITY(r)                                                   \
    ENTITY_VALUE(inv_kardex, r, kar_initial_frontshop_quantity)
#define INV_KARDEX_GET_INITIAL_FRONTSHOP_QUANTITY(r)                                               \
    ENTITY_GET_VALUE(inv_kardex, r, kar_initial_frontshop_quantity)
#define INV_KARDEX_SET_INITIAL_FRONTSHOP_QUANTITY(r, v)                                            \
    ENTITY_SET_VALUE(inv_kardex, r, kar_initial_frontshop_quantity, v)
#define INV_KARDEX_FINAL_FRONTSHOP_QUANTITY(r)                                                     \
    ENTITY_VALUE(inv_kardex, r, kar_final_frontshop_quantity)
#define INV_KARDEX_GET_FINAL_FRONTSHOP_QUANTITY(r)                                                 \
    ENTITY_GET_VALUE(inv_kardex, r, kar_final_frontshop_quantity)
#define INV_KARDEX_SET_FINAL_FRONTSHOP_QUANTITY(r, v)                                              \
    ENTITY_SET_VALUE(inv_kardex, r, kar_final_frontshop_quantity, v)
#define INV_KARDEX_INITIAL_BACKROOM_QUANTITY(r)                                                    \
    ENTITY_VALUE(inv_kardex, r, kar_initial_backroom_quantity)
#define INV_KARDEX_GET_INITIAL_BACKROOM_QUANTITY(r)                                                \
    ENTITY_GET_VALUE(inv_kardex, r, kar_initial_backroom_quantity)
#define INV_KARDEX_SET_INITIAL_BACKROOM_QUANTITY(r, v)                                             \
    ENTITY_SET_VALUE(inv_kardex, r, kar_initial_backroom_quantity, v)
#define INV_KARDEX_FINAL_BACKROOM_QUANTITY(r)                                                      \
    ENTITY_VALUE(inv_kardex, r, kar_final_backroom_quantity)
#define INV_KARDEX_GET_FINAL_BACKROOM_QUANTITY(r)                                                  \
    ENTITY_GET_VALUE(inv_kardex, r, kar_final_backroom_quantity)
#define INV_KARDEX_SET_FINAL_BACKROOM_QUANTITY(r, v)                                               \
    ENTITY_SET_VALUE(inv_kardex, r, kar_final_backroom_quantity, v)
#define INV_KARDEX_TRANSACTION_TYPE(r) ENTITY_VALUE(inv_kardex, r, kar_transaction_type)
#define INV_KARDEX_GET_TRANSACTION_TYPE(r) ENTITY_GET_VALUE(inv_kardex, r, kar_transaction_type)
#define INV_KARDEX_SET_TRANSACTION_TYPE(r, v)                                                      \
    ENTITY_SET_VALUE(inv_kardex, r, kar_transaction_type, v)
#define INV_KARDEX_PREVIOUS_KARDEX_ID(r) ENTITY_VALUE(inv_kardex, r, kar_previous_kardex_id)
// The getter for this column carries the suffix _ZZ, unlike the others, and callers must use it
// under that name.
#define INV_KARDEX_GET_PREVIOUS_KARDEX_ID_ZZ(r)                                                    \
    ENTITY_GET_VALUE(inv_kardex, r, kar_previous_kardex_id)
#define INV_KARDEX_SET_PREVIOUS_KARDEX_ID(r, v)                                                    \
    ENTITY_SET_VALUE(inv_kardex, r, kar_previous_kardex_id, v)
// The stock transfer stores its id here, and its ledger deletion finds the rows by this column.
#define INV_KARDEX_SOURCE_DOCUMENT_ID(r) ENTITY_VALUE(inv_kardex, r, kar_source_document_id)
#define INV_KARDEX_GET_SOURCE_DOCUMENT_ID(r) ENTITY_GET_VALUE(inv_kardex, r, kar_source_document_id)
#define INV_KARDEX_SET_SOURCE_DOCUMENT_ID(r, v)                                                    \
    ENTITY_SET_VALUE(inv_kardex, r, kar_source_document_id, v)
// inv_kardex_fill_data sets this to "1".
#define INV_KARDEX_ENABLE(r) ENTITY_VALUE(inv_kardex, r, kar_enable)
#define INV_KARDEX_GET_ENABLE(r) ENTITY_GET_VALUE(inv_kardex, r, kar_enable)
#define INV_KARDEX_SET_ENABLE(r, v) ENTITY_SET_VALUE(inv_kardex, r, kar_enable, v)
#define INV_KARDEX_CREATED_BY(r) ENTITY_VALUE(inv_kardex, r, kar_created_by)
#define INV_KARDEX_GET_CREATED_BY(r) ENTITY_GET_VALUE(inv_kardex, r, kar_created_by)
#define INV_KARDEX_SET_CREATED_BY(r, v) ENTITY_SET_VALUE(inv_kardex, r, kar_created_by, v)
#define INV_KARDEX_UPDATED_BY(r) ENTITY_VALUE(inv_kardex, r, kar_updated_by)
#define INV_KARDEX_GET_UPDATED_BY(r) ENTITY_GET_VALUE(inv_kardex, r, kar_updated_by)
#define INV_KARDEX_SET_UPDATED_BY(r, v) ENTITY_SET_VALUE(inv_kardex, r, kar_updated_by, v)
#define INV_KARDEX_CREATED_AT(r) ENTITY_VALUE(inv_kardex, r, kar_created_at)
#define INV_KARDEX_GET_CREATED_AT(r) ENTITY_GET_VALUE(inv_kardex, r, kar_created_at)
#define INV_KARDEX_SET_CREATED_AT(r, v) ENTITY_SET_VALUE(inv_kardex, r, kar_created_at, v)
#define INV_KARDEX_UPDATED_AT(r) ENTITY_VALUE(inv_kardex, r, kar_updated_at)
#define INV_KARDEX_GET_UPDATED_AT(r) ENTITY_GET_VALUE(inv_kardex, r, kar_updated_at)
#define INV_KARDEX_SET_UPDATED_AT(r, v) ENTITY_SET_VALUE(inv_kardex, r, kar_updated_at, v)
