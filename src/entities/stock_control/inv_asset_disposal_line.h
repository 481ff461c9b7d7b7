/*
 * Declares the write-off line record: field indexes for the asset_disposal_line_items columns, the
 * record type with its in-memory kardex id, the functions that load, save and delete it, and
 * accessor macros. Each macro passes one enum index to the generic ENTITY_VALUE, ENTITY_GET_VALUE
 * or ENTITY_SET_VALUE, so the enum's order is the one the .cpp column list and select follow. A
 * line points to its document through asset_disposal_document_id and to its reason through
 * asset_disposal_reason_id.
 */
#pragma once

// One line of a write-off: units of one store product taken out, with the
// reason, the product's price and cost, VAT ("0.00") and the amount
// (quantity x price). Written once: saving a stored line writes nothing (it
// prints a notice) and succeeds.

#include "entities/record/entity_record.h"

// Indexes start at 1 with the id; num_items is 10, one past line_amount (9), and is the field
// count the descriptor is given.
enum tbl_asset_disposal_line_items_e {
    asse_disp_line_ai_id = 1,
    asse_disp_line_store_product_detail_id,
    asse_disp_line_asset_disposal_document_id,
    asse_disp_line_asset_disposal_reason_id,
    asse_disp_line_product_quantity,
    asse_disp_line_product_price,
    asse_disp_line_product_cost,
    asse_disp_line_derived_vat_payable,
    asse_disp_line_line_amount,
    asse_disp_line_num_items
};

// Adds one field to the generic record; it has no enum index or column, so it exists only in
// memory.
struct inv_asset_disposal_line_s : entity_record_s {
    int transient_kardex_id = 0; // the stock-ledger row the write-off wrote for the line
};
using inv_asset_disposal_line_t = inv_asset_disposal_line_s *;

// Declares the generic record functions that ENTITY_RECORD_DEFINE supplies in the .cpp with the
// line descriptor.
ENTITY_RECORD_DECLARE(inv_asset_disposal_line);
// Loads by the id as text, which fills the select's PID.
int inv_asset_disposal_line_load(inv_asset_disposal_line_t rec, const char *id);
// Same load, from an int id.
int inv_asset_disposal_line_find_by_id(inv_asset_disposal_line_t rec, int id);
// Takes no user id, since nothing on the line records who wrote it.
int inv_asset_disposal_line_save(inv_asset_disposal_line_t rec);
// The user id is accepted and unused; only the line's own row is deleted.
int inv_asset_disposal_line_delete(inv_asset_disposal_line_t rec, const char *user_id);
// 0 for a null record.
int inv_asset_disposal_line_get_transient_kardex_id(inv_asset_disposal_line_t rec);
// Does nothing for a null record.
void inv_asset_disposal_line_set_transient_kardex_id(inv_asset_disposal_line_t rec, int id);

// Each field has three macros, the plain value, GET and SET, all keyed by the field's enum index.
#define INV_ASSET_DISPOSAL_LINE_ID(r) ENTITY_VALUE(inv_asset_disposal_line, r, asse_disp_line_ai_id)
#define INV_ASSET_DISPOSAL_LINE_GET_ID(r)                                                          \
    ENTITY_GET_VALUE(inv_asset_disposal_line, r, asse_disp_line_ai_id)
#define INV_ASSET_DISPOSAL_LINE_SET_ID(r, v)                                                       \
    ENTITY_SET_VALUE(inv_asset_disposal_line, r, asse_disp_line_ai_id, v)
// The store product taken out; the document's get_line looks lines up by this value.
#define INV_ASSET_DISPOSAL_LINE_STORE_PRODUCT_DETAIL_ID(r)                                         \
    ENTITY_VALUE(inv_asset_disposal_line, r, asse_disp_line_store_product_detail_id)
#define INV_ASSET_DISPOSAL_LINE_GET_STORE_PRODUCT_DETAIL_ID(r)                                     \
    ENTITY_GET_VALUE(inv_asset_disposal_line, r, asse_disp_line_store_product_detail_id)
#define INV_ASSET_DISPOSAL_LINE_SET_STORE_PRODUCT_DETAIL_ID(r, v)                                  \
    ENTITY_SET_VALUE(inv_asset_disposal_line, r, asse_disp_line_store_product_detail_id, v)
// The id of the owning write-off, which links the row to its document.
#define INV_ASSET_DISPOSAL_LINE_ASSET_DISPOSAL_DOCUMENT_ID(r)                                      \
    ENTITY_VALUE(inv_asset_disposal_line, r, asse_disp_line_asset_disposal_document_id)
#define INV_ASSET_DISPOSAL_LINE_GET_ASSET_DISPOSAL_DOCUMENT_ID(r)                                  \
    ENTITY_GET_VALUE(inv_asset_disposal_line, r, asse_disp_line_asset_disposal_document_id)
#define INV_ASSET_DISPOSAL_LINE_SET_ASSET_DISPOSAL_DOCUMENT_ID(r, v)                               \
    ENTITY_SET_VALUE(inv_asset_disposal_line, r, asse_disp_line_asset_disposal_document_id, v)
// An id from asset_disposal_reasons, the table the write-off form's reasons come from.
#define INV_ASSET_DISPOSAL_LINE_ASSET_DISPOSAL_REASON_ID(r)                                        \
    ENTITY_VALUE(inv_asset_disposal_line, r, asse_disp_line_asset_disposal_reason_id)
#define INV_ASSET_DISPOSAL_LINE_GET_ASSET_DISPOSAL_REASON_ID(r)                                    \
    ENTITY_GET_VALUE(inv_asset_disposal_line, r, asse_disp_line_asset_disposal_reason_id)
#define INV_ASSET_DISPOSAL_LINE_SET_ASSET_DISPOSAL_REASON_ID(r, v)                                 \
    ENTITY_SET_VALUE(inv_asset_disposal_line, r, asse_disp_line_asset_disposal_reason_id, v)
#define INV_ASSET_DISPOSAL_LINE_PRODUCT_QUANTITY(r)                                                \
    ENTITY_VALUE(inv_asset_disposal_line, r, asse_disp_line_product_quantity)
#define INV_ASSET_DISPOSAL_LINE_GET_PRODUCT_QUANTITY(r)                                            \
    ENTITY_GET_VALUE(inv_asset_disposal_line, r, asse_disp_line_product_quantity)
#define INV_ASSET_DISPOSAL_LINE_SET_PRODUCT_QUANTITY(r, v)                                         \
    ENTITY_SET_VALUE(inv_asset_disposal_line, r, asse_disp_line_product_quantity, v)
#define INV_ASSET_DISPOSAL_LINE_PRODUCT_PRICE(r)                                                   \
    ENTITY_VALUE(inv_asset_disposal_line, r, asse_disp_line_product_price)
#define INV_ASSET_DISPOSAL_LINE_GET_PRODUCT_PRICE(r)                                               \
    ENTITY_GET_VALUE(inv_asset_disposal_line, r, asse_disp_line_product_price)
#define INV_ASSET_DISPOSAL_LINE_SET_PRODUCT_PRICE(r, v)                                            \
    ENTITY_SET_VALUE(inv_asset_disposal_line, r, asse_disp_line_product_price, v)
#define INV_ASSET_DISPOSAL_LINE_PRODUCT_COST(r)                                                    \
    ENTITY_VALUE(inv_asset_disposal_line, r, asse_disp_line_product_cost)
#define INV_ASSET_DISPOSAL_LINE_GET_PRODUCT_COST(r)                                                \
    ENTITY_GET_VALUE(inv_asset_disposal_line, r, asse_disp_line_product_cost)
#define INV_ASSET_DISPOSAL_LINE_SET_PRODUCT_COST(r, v)                                             \
    ENTITY_SET_VALUE(inv_asset_disposal_line, r, asse_disp_line_product_cost, v)
#define INV_ASSET_DISPOSAL_LINE_DERIVED_VAT_PAYABLE(r)                                             \
    ENTITY_VALUE(inv_asset_disposal_line, r, asse_disp_line_derived_vat_payable)
#define INV_ASSET_DISPOSAL_LINE_GET_DERIVED_VAT_PAYABLE(r)                                         \
    ENTITY_GET_VALUE(inv_asset_disposal_line, r, asse_disp_line_derived_vat_payable)
#define INV_ASSET_DISPOSAL_LINE_SET_DERIVED_VAT_PAYABLE(r, v)                                      \
    ENTITY_SET_VALUE(inv_asset_disposal_line, r, asse_disp_line_derived_vat_payable, v)
// The stored amount; nothing in this record recomputes it from quantity and price.
#define INV_ASSET_DISPOSAL_LINE_LINE_AMOUNT(r)                                                     \
    ENTITY_VALUE(inv_asset_disposal_line, r, asse_disp_line_line_amount)
#define INV_ASSET_DISPOSAL_LINE_GET_LINE_AMOUNT(r)                                                 \
    ENTITY_GET_VALUE(inv_asset_disposal_line, r, asse_disp_line_line_amount)
#define INV_ASSET_DISPOSAL_LINE_SET_LINE_AMOUNT(r, v)                                              \
    ENTITY_SET_VALUE(inv_asset_disposal_line, r, asse_disp_line_line_amount, v)
