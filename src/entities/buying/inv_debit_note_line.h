/*
 * Declares the debit-note line record: the column index enum, the record type with its in-memory
 * transient fields, the load, save and delete entry points, and per-column accessor macros. Every
 * column gets three macros, a plain form, a GET form and a SET form, and each passes the matching
 * enum index to the shared ENTITY_ macro of the same form. The transient fields get real functions
 * instead, defined next to the column list. Callers reach a column only through these names, so
 * the enum order must stay in step with the select's column order.
 */
#pragma once

// A line of a debit note: one product given back to the supplier. A return
// from a purchase names the purchase line; a debit note made from a credit
// note of consigned goods names the credit-note line and the consigned
// operation line of those goods.
//
// Lines are written once, with their debit note: saving a stored line writes
// nothing and counts as success.

#include "entities/record/entity_record.h"

// Indexes start at 1 with the id. debtn_line_num_items is one past the last column: with 15
// columns from ai_id (1) to item_note (15), it equals 16. The order follows the select list, so
// inserting a value in the middle shifts every later index.
enum tbl_debit_note_line_e {
    // The id has no entry in the column list, so the select reads it but a save never writes it.
    debtn_line_ai_id = 1,
    debtn_line_debit_note_id,
    // This column is optional, like credit_note_line_id. The column list checks neither one for
    // presence, nor one against the other.
    debtn_line_purchase_document_line_id,
    debtn_line_credit_note_line_id,
    // This column is written only when credit_note_line_id holds data (see from_credit_note);
    // otherwise it stays out of the insert.
    debtn_line_consigned_operation_line_id,
    debtn_line_store_product_detail_id,
    debtn_line_product_id,
    // Declared with entity_text, as item_note is; every other column uses entity_bare.
    debtn_line_product_name,
    debtn_line_product_quantity,
    debtn_line_product_price,
    debtn_line_product_cost,
    debtn_line_item_discount,
    // derived_vat_payable and derived_total are stored as given; nothing in the line code computes
    // them from quantity, price or discount.
    debtn_line_derived_vat_payable,
    debtn_line_derived_total,
    // This is the only optional text column.
    debtn_line_item_note,
    debtn_line_num_items
};

// Adds four integers that live only in memory. They start at 0 and are not table columns, so
// loading a line again does not restore them.
struct inv_debit_note_line_s : entity_record_s {
    // These fields are read and written only through the get_transient and set_transient
    // functions.
    int transient_kardex_id = 0;
    int transient_sale_document_line_id = 0;
    int transient_stock_transfer_quantity = 0;
    int transient_low_stock_to_null = 0;
};
using inv_debit_note_line_t = inv_debit_note_line_s *;

// Paired with ENTITY_RECORD_DEFINE in the .cpp, which ties this record type to
// k_debit_note_line_descriptor.
ENTITY_RECORD_DECLARE(inv_debit_note_line);

// Loads through the descriptor's select, with entity_id taking the place of the PID placeholder.
int inv_debit_note_line_load(inv_debit_note_line_t rec, const char *entity_id);
// Inserts a new line; a stored line is never updated (prints a notice, gives 1).
int inv_debit_note_line_save(inv_debit_note_line_t rec, const char *user_id);
// user_id is ignored; the row is removed by id through the descriptor's delete statement.
int inv_debit_note_line_delete(inv_debit_note_line_t rec, const char *user_id);

// Every transient getter gives 0 for a null record, and every setter does nothing for one.
int inv_debit_note_line_get_transient_kardex_id(inv_debit_note_line_t rec);
void inv_debit_note_line_set_transient_kardex_id(inv_debit_note_line_t rec, int value);
int inv_debit_note_line_get_transient_sale_document_line_id(inv_debit_note_line_t rec);
void inv_debit_note_line_set_transient_sale_document_line_id(inv_debit_note_line_t rec, int value);
int inv_debit_note_line_get_transient_stock_transfer_quantity(inv_debit_note_line_t rec);
void inv_debit_note_line_set_transient_stock_transfer_quantity(inv_debit_note_line_t rec,
                                                               int value);
int inv_debit_note_line_get_transient_low_stock_to_null(inv_debit_note_line_t rec);
void inv_debit_note_line_set_transient_low_stock_to_null(inv_debit_note_line_t rec, int value);

// Each column below has three forms: the plain name, GET_ and SET_. Each form passes the enum
// index to the shared ENTITY_ macro of the same form.
#define INV_DEBIT_NOTE_LINE_ID(r) ENTITY_VALUE(inv_debit_note_line, r, debtn_line_ai_id)
#define INV_DEBIT_NOTE_LINE_GET_ID(r) ENTITY_GET_VALUE(inv_debit_note_line, r, debtn_line_ai_id)
#define INV_DEBIT_NOTE_LINE_SET_ID(r, v)                                                           \
    ENTITY_SET_VALUE(inv_debit_note_line, r, debtn_line_ai_id, v)
// debit_note_id carries no ENTITY_OPTIONAL flag, unlike the two reference columns that follow it.
#define INV_DEBIT_NOTE_LINE_DEBIT_NOTE_ID(r)                                                       \
    ENTITY_VALUE(inv_debit_note_line, r, debtn_line_debit_note_id)
#define INV_DEBIT_NOTE_LINE_GET_DEBIT_NOTE_ID(r)                                                   \
    ENTITY_GET_VALUE(inv_debit_note_line, r, debtn_line_debit_note_id)
#define INV_DEBIT_NOTE_LINE_SET_DEBIT_NOTE_ID(r, v)                                                \
    ENTITY_SET_VALUE(inv_debit_note_line, r, debtn_line_debit_note_id, v)
// Optional in the column list, so a line can be inserted without it.
#define INV_DEBIT_NOTE_LINE_PURCHASE_DOCUMENT_LINE_ID(r)                                           \
    ENTITY_VALUE(inv_debit_note_line, r, debtn_line_purchase_document_line_id)
#define INV_DEBIT_NOTE_LINE_GET_PURCHASE_DOCUMENT_LINE_ID(r)                                       \
    ENTITY_GET_VALUE(inv_debit_note_line, r, debtn_line_purchase_document_line_id)
#define INV_DEBIT_NOTE_LINE_SET_PURCHASE_DOCUMENT_LINE_ID(r, v)                                    \
    ENTITY_SET_VALUE(inv_debit_note_line, r, debtn_line_purchase_document_line_id, v)
// Whether this column holds data also decides, through from_credit_note, whether
// consigned_operation_line_id is written.
#define INV_DEBIT_NOTE_LINE_CREDIT_NOTE_LINE_ID(r)                                                 \
    ENTITY_VALUE(inv_debit_note_line, r, debtn_line_credit_note_line_id)
#define INV_DEBIT_NOTE_LINE_GET_CREDIT_NOTE_LINE_ID(r)                                             \
    ENTITY_GET_VALUE(inv_debit_note_line, r, debtn_line_credit_note_line_id)
#define INV_DEBIT_NOTE_LINE_SET_CREDIT_NOTE_LINE_ID(r, v)                                          \
    ENTITY_SET_VALUE(inv_debit_note_line, r, debtn_line_credit_note_line_id, v)
// The insert leaves this column out unless the credit-note line id above holds data.
#define INV_DEBIT_NOTE_LINE_CONSIGNED_OPERATION_LINE_ID(r)                                         \
    ENTITY_VALUE(inv_debit_note_line, r, debtn_line_consigned_operation_line_id)
#define INV_DEBIT_NOTE_LINE_GET_CONSIGNED_OPERATION_LINE_ID(r)                                     \
    ENTITY_GET_VALUE(inv_debit_note_line, r, debtn_line_consigned_operation_line_id)
#define INV_DEBIT_NOTE_LINE_SET_CONSIGNED_OPERATION_LINE_ID(r, v)                                  \
    ENTITY_SET_VALUE(inv_debit_note_line, r, debtn_line_consigned_operation_line_id, v)
// store_product_detail_id and product_id are both required columns, with no optional flag.
#define INV_DEBIT_NOTE_LINE_STORE_PRODUCT_DETAIL_ID(r)                                             \
    ENTITY_VALUE(inv_debit_note_line, r, debtn_line_store_product_detail_id)
#define INV_DEBIT_NOTE_LINE_GET_STORE_PRODUCT_DETAIL_ID(r)                                         \
    ENTITY_GET_VALUE(inv_debit_note_line, r, debtn_line_store_product_detail_id)
#define INV_DEBIT_NOTE_LINE_SET_STORE_PRODUCT_DETAIL_ID(r, v)                                      \
    ENTITY_SET_VALUE(inv_debit_note_line, r, debtn_line_store_product_detail_id, v)
#define INV_DEBIT_NOTE_LINE_PRODUCT_ID(r)                                                          \
    ENTITY_VALUE(inv_debit_note_line, r, debtn_line_product_id)
#define INV_DEBIT_NOTE_LINE_GET_PRODUCT_ID(r)                                                      \
    ENTITY_GET_VALUE(inv_debit_note_line, r, debtn_line_product_id)
#define INV_DEBIT_NOTE_LINE_SET_PRODUCT_ID(r, v)                                                   \
    ENTITY_SET_VALUE(inv_debit_note_line, r, debtn_line_product_id, v)
// A text column, so it is declared with entity_text rather than entity_bare.
#define INV_DEBIT_NOTE_LINE_PRODUCT_NAME(r)                                                        \
    ENTITY_VALUE(inv_debit_note_line, r, debtn_line_product_name)
#define INV_DEBIT_NOTE_LINE_GET_PRODUCT_NAME(r)                                                    \
    ENTITY_GET_VALUE(inv_debit_note_line, r, debtn_line_product_name)
#define INV_DEBIT_NOTE_LINE_SET_PRODUCT_NAME(r, v)                                                 \
    ENTITY_SET_VALUE(inv_debit_note_line, r, debtn_line_product_name, v)
#define INV_DEBIT_NOTE_LINE_PRODUCT_QUANTITY(r)                                                    \
    ENTITY_VALUE(inv_debit_note_line, r, debtn_line_product_quantity)
#define INV_DEBIT_NOTE_LINE_GET_PRODUCT_QUANTITY(r)                                                \
    ENTITY_GET_VALUE(inv_debit_note_line, r, debtn_line_product_quantity)
#define INV_DEBIT_NOTE_LINE_SET_PRODUCT_QUANTITY(r, v)                                             \
    ENTITY_SET_VALUE(inv_debit_note_line, r, debtn_line_product_quantity, v)
#define INV_DEBIT_NOTE_LINE_PRODUCT_PRICE(r)                                                       \
    ENTITY_VALUE(inv_debit_note_line, r, debtn_line_product_price)
#define INV_DEBIT_NOTE_LINE_GET_PRODUCT_PRICE(r)                                                   \
    ENTITY_GET_VALUE(inv_debit_note_line, r, debtn_line_product_price)
#define INV_DEBIT_NOTE_LINE_SET_PRODUCT_PRICE(r, v)                                                \
    ENTITY_SET_VALUE(inv_debit_note_line, r, debtn_line_product_price, v)
#define INV_DEBIT_NOTE_LINE_PRODUCT_COST(r)                                                        \
    ENTITY_VALUE(inv_debit_note_line, r, debtn_line_product_cost)
#define INV_DEBIT_NOTE_LINE_GET_PRODUCT_COST(r)                                                    \
    ENTITY_GET_VALUE(inv_debit_note_line, r, debtn_line_product_cost)
#define INV_DEBIT_NOTE_LINE_SET_PRODUCT_COST(r, v)                                                 \
    ENTITY_SET_VALUE(inv_debit_note_line, r, debtn_line_product_cost, v)
#define INV_DEBIT_NOTE_LINE_ITEM_DISCOUNT(r)                                                       \
    ENTITY_VALUE(inv_debit_note_line, r, debtn_line_item_discount)
#define INV_DEBIT_NOTE_LINE_GET_ITEM_DISCOUNT(r)                                                   \
    ENTITY_GET_VALUE(inv_debit_note_line, r, debtn_line_item_discount)
#define INV_DEBIT_NOTE_LINE_SET_ITEM_DISCOUNT(r, v)                                                \
    ENTITY_SET_VALUE(inv_debit_note_line, r, debtn_line_item_discount, v)
// Stored as given; no line code derives it.
#define INV_DEBIT_NOTE_LINE_DERIVED_VAT_PAYABLE(r)                                                 \
    ENTITY_VALUE(inv_debit_note_line, r, debtn_line_derived_vat_payable)
#define INV_DEBIT_NOTE_LINE_GET_DERIVED_VAT_PAYABLE(r)                                             \
    ENTITY_GET_VALUE(inv_debit_note_line, r, debtn_line_derived_vat_payable)
#define INV_DEBIT_NOTE_LINE_SET_DERIVED_VAT_PAYABLE(r, v)                                          \
    ENTITY_SET_VALUE(inv_debit_note_line, r, debtn_line_derived_vat_payable, v)
// As with the VAT column, the caller supplies the total, and the line code only copies it to the
// table.
#define INV_DEBIT_NOTE_LINE_DERIVED_TOTAL(r)                                                       \
    ENTITY_VALUE(inv_debit_note_line, r, debtn_line_derived_total)
#define INV_DEBIT_NOTE_LINE_GET_DERIVED_TOTAL(r)                                                   \
    ENTITY_GET_VALUE(inv_debit_note_line, r, debtn_line_derived_total)
#define INV_DEBIT_NOTE_LINE_SET_DERIVED_TOTAL(r, v)                                                \
    ENTITY_SET_VALUE(inv_debit_note_line, r, debtn_line_derived_total, v)
// An optional text column, so it may be left unset when the line is inserted.
#define INV_DEBIT_NOTE_LINE_ITEM_NOTE(r) ENTITY_VALUE(inv_debit_note_line, r, debtn_line_item_note)
#define INV_DEBIT_NOTE_LINE_GET_ITEM_NOTE(r)                                                       \
    ENTITY_GET_VALUE(inv_debit_note_line, r, debtn_line_item_note)
#define INV_DEBIT_NOTE_LINE_SET_ITEM_NOTE(r, v)                                                    \
    ENTITY_SET_VALUE(inv_debit_note_line, r, debtn_line_item_note, v)
