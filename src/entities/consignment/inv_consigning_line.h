/*
 * Declares the consigning line record: a field enum that indexes its values, a struct that adds an
 * update flag and fill-up scratch fields to the shared entity record, and load, save and delete
 * calls backed by the line's descriptor. Callers set values through the generated macros. Before
 * saving a stored line, they decide which counter it will write by calling or not calling
 * inv_consigning_line_set_issue_update. The transient accessors carry fill-up data that never
 * reaches the table. The consigning document keeps its lines in an owned list.
 */
#pragma once

// One line of a consigning document: the units of one store product that a
// supplier left on consignment, with their cost, VAT and sale price, and two
// counters of what became of them: units settled to the supplier
// (billed_quantity) and units handed back (returned_quantity). The line is
// open while consigning_quantity exceeds billed_quantity + returned_quantity.
//
// A new line is inserted with both counters at 0 (the record's counters are
// set to "0" as it is saved). A stored line only ever rewrites one counter:
// billed_quantity once inv_consigning_line_set_issue_update was called on the
// record, returned_quantity otherwise.

#include "entities/record/entity_record.h"

// Indexes start at 1 with the id, so cons_line_num_items comes out at 18 while the last field,
// cons_line_returned_quantity, is 17; the descriptor passes it as num_items.
enum tbl_cons_line_e {
    // No column entry writes the id.
    cons_line_ai_id = 1,
    // Insert-only, like every field but the two counters, so a save of a stored line never moves
    // it to another document.
    cons_line_consigning_document_id,
    // inv_consigning_get_line finds a document's line by this field, with an unset value counting
    // as 0.
    cons_line_store_product_detail_id,
    cons_line_product_id,
    cons_line_product_name,
    // The quantity the two counters are measured against; it is insert-only, so it stays as first
    // saved.
    cons_line_consigning_quantity,
    // Cost, discount, value, VAT and amount fields are stored as set; nothing here derives one
    // from another.
    cons_line_unit_cost,
    cons_line_discount,
    cons_line_consigning_value,
    cons_line_consigning_cost,
    cons_line_derived_vat_payable,
    cons_line_line_amount,
    cons_line_recorded_sale_price,
    // Units placed on the shop floor; the back-room share is held only in transient_br_qty.
    cons_line_frontshop_quantity,
    // The only line field marked ENTITY_OPTIONAL.
    cons_line_item_note,
    // Written on a stored line only when is_issue_update is set.
    cons_line_billed_quantity,
    // Written on a stored line only while is_issue_update is 0.
    cons_line_returned_quantity,
    cons_line_num_items
};

// The fields added to entity_record_s have no column entries and stay in memory.
struct inv_consigning_line_s : entity_record_s {
    int is_issue_update = 0; // a save of the stored line writes billed_quantity
    // Kept in memory for the fill-up operation: units going to the back room
    // (the rest, frontshop_quantity, go to the shop floor), the reorder level
    // and discount limit of a store product row the operation creates, and the
    // ids of the stock-ledger row and store product row of the line.
    int transient_br_qty = 0;
    int transient_reorder_level = 0;
    // None of the transient fields has a column entry, so no save writes them; each starts at 0.
    int transient_kardex_id = 0;
    // Kept apart from the store_product_detail_id column; nothing here copies one into the other.
    int transient_store_product_detail_id = 0;
    int transient_discount_limit = 0;
};
using inv_consigning_line_t = inv_consigning_line_s *;

ENTITY_RECORD_DECLARE(inv_consigning_line);
// Reads one row by id with the single-line select and returns entity_load's result.
int inv_consigning_line_load(inv_consigning_line_t rec, const char *id);
// Returns entity_save's result. For a stored line, every field except the gated counter stays as
// stored, even if it was changed in memory.
int inv_consigning_line_save(inv_consigning_line_t rec, const char *user_id);
// user_id is accepted but unused.
int inv_consigning_line_delete(inv_consigning_line_t rec, const char *user_id);
// From now on a save of the stored line writes billed_quantity; nothing clears it.
void inv_consigning_line_set_issue_update(inv_consigning_line_t rec);

// On a null record, getters give 0 and setters do nothing.
int inv_consigning_line_get_transient_backroom_qty(inv_consigning_line_t rec);
void inv_consigning_line_set_transient_backroom_qty(inv_consigning_line_t rec, int qty);
int inv_consigning_line_get_transient_reorder_level(inv_consigning_line_t rec);
void inv_consigning_line_set_transient_reorder_level(inv_consigning_line_t rec, int level);
int inv_consigning_line_get_transient_kardex_id(inv_consigning_line_t rec);
void inv_consigning_line_set_transient_kardex_id(inv_consigning_line_t rec, int id);
int inv_consigning_line_get_transient_store_product_detail_id(inv_consigning_line_t rec);
void inv_consigning_line_set_transient_store_product_detail_id(inv_consigning_line_t rec, int id);
int inv_consigning_line_get_transient_discount_limit(inv_consigning_line_t rec);
void inv_consigning_line_set_transient_discount_limit(inv_consigning_line_t rec, int limit);

// Each field has three macros: its raw value, a getter and a setter, all keyed by its
// tbl_cons_line_e index.
#define INV_CONSIGNING_LINE_ID(r) ENTITY_VALUE(inv_consigning_line, r, cons_line_ai_id)
#define INV_CONSIGNING_LINE_GET_ID(r) ENTITY_GET_VALUE(inv_consigning_line, r, cons_line_ai_id)
#define INV_CONSIGNING_LINE_SET_ID(r, v)                                                           \
    ENTITY_SET_VALUE(inv_consigning_line, r, cons_line_ai_id, v)
// Set this before the first save, because later saves don't write it.
#define INV_CONSIGNING_LINE_CONSIGNING_DOCUMENT_ID(r)                                              \
    ENTITY_VALUE(inv_consigning_line, r, cons_line_consigning_document_id)
#define INV_CONSIGNING_LINE_GET_CONSIGNING_DOCUMENT_ID(r)                                          \
    ENTITY_GET_VALUE(inv_consigning_line, r, cons_line_consigning_document_id)
#define INV_CONSIGNING_LINE_SET_CONSIGNING_DOCUMENT_ID(r, v)                                       \
    ENTITY_SET_VALUE(inv_consigning_line, r, cons_line_consigning_document_id, v)
#define INV_CONSIGNING_LINE_STORE_PRODUCT_DETAIL_ID(r)                                             \
    ENTITY_VALUE(inv_consigning_line, r, cons_line_store_product_detail_id)
#define INV_CONSIGNING_LINE_GET_STORE_PRODUCT_DETAIL_ID(r)                                         \
    ENTITY_GET_VALUE(inv_consigning_line, r, cons_line_store_product_detail_id)
#define INV_CONSIGNING_LINE_SET_STORE_PRODUCT_DETAIL_ID(r, v)                                      \
    ENTITY_SET_VALUE(inv_consigning_line, r, cons_line_store_product_detail_id, v)
#define INV_CONSIGNING_LINE_PRODUCT_ID(r) ENTITY_VALUE(inv_consigning_line, r, cons_line_product_id)
#define INV_CONSIGNING_LINE_GET_PRODUCT_ID(r)                                                      \
    ENTITY_GET_VALUE(inv_consigning_line, r, cons_line_product_id)
#define INV_CONSIGNING_LINE_SET_PRODUCT_ID(r, v)                                                   \
    ENTITY_SET_VALUE(inv_consigning_line, r, cons_line_product_id, v)
#define INV_CONSIGNING_LINE_PRODUCT_NAME(r)                                                        \
    ENTITY_VALUE(inv_consigning_line, r, cons_line_product_name)
#define INV_CONSIGNING_LINE_GET_PRODUCT_NAME(r)                                                    \
    ENTITY_GET_VALUE(inv_consigning_line, r, cons_line_product_name)
#define INV_CONSIGNING_LINE_SET_PRODUCT_NAME(r, v)                                                 \
    ENTITY_SET_VALUE(inv_consigning_line, r, cons_line_product_name, v)
// Compare it with billed plus returned: with 10 consigned, 6 billed and 4 returned, the line is no
// longer open.
#define INV_CONSIGNING_LINE_CONSIGNING_QUANTITY(r)                                                 \
    ENTITY_VALUE(inv_consigning_line, r, cons_line_consigning_quantity)
#define INV_CONSIGNING_LINE_GET_CONSIGNING_QUANTITY(r)                                             \
    ENTITY_GET_VALUE(inv_consigning_line, r, cons_line_consigning_quantity)
#define INV_CONSIGNING_LINE_SET_CONSIGNING_QUANTITY(r, v)                                          \
    ENTITY_SET_VALUE(inv_consigning_line, r, cons_line_consigning_quantity, v)
#define INV_CONSIGNING_LINE_UNIT_COST(r) ENTITY_VALUE(inv_consigning_line, r, cons_line_unit_cost)
#define INV_CONSIGNING_LINE_GET_UNIT_COST(r)                                                       \
    ENTITY_GET_VALUE(inv_consigning_line, r, cons_line_unit_cost)
#define INV_CONSIGNING_LINE_SET_UNIT_COST(r, v)                                                    \
    ENTITY_SET_VALUE(inv_consigning_line, r, cons_line_unit_cost, v)
#define INV_CONSIGNING_LINE_DISCOUNT(r) ENTITY_VALUE(inv_consigning_line, r, cons_line_discount)
#define INV_CONSIGNING_LINE_GET_DISCOUNT(r)                                                        \
    ENTITY_GET_VALUE(inv_consigning_line, r, cons_line_discount)
#define INV_CONSIGNING_LINE_SET_DISCOUNT(r, v)                                                     \
    ENTITY_SET_VALUE(inv_consigning_line, r, cons_line_discount, v)
#define INV_CONSIGNING_LINE_CONSIGNING_VALUE(r)                                                    \
    ENTITY_VALUE(inv_consigning_line, r, cons_line_consigning_value)
#define INV_CONSIGNING_LINE_GET_CONSIGNING_VALUE(r)                                                \
    ENTITY_GET_VALUE(inv_consigning_line, r, cons_line_consigning_value)
#define INV_CONSIGNING_LINE_SET_CONSIGNING_VALUE(r, v)                                             \
    ENTITY_SET_VALUE(inv_consigning_line, r, cons_line_consigning_value, v)
#define INV_CONSIGNING_LINE_CONSIGNING_COST(r)                                                     \
    ENTITY_VALUE(inv_consigning_line, r, cons_line_consigning_cost)
#define INV_CONSIGNING_LINE_GET_CONSIGNING_COST(r)                                                 \
    ENTITY_GET_VALUE(inv_consigning_line, r, cons_line_consigning_cost)
#define INV_CONSIGNING_LINE_SET_CONSIGNING_COST(r, v)                                              \
    ENTITY_SET_VALUE(inv_consigning_line, r, cons_line_consigning_cost, v)
#define INV_CONSIGNING_LINE_DERIVED_VAT_PAYABLE(r)                                                 \
    ENTITY_VALUE(inv_consigning_line, r, cons_line_derived_vat_payable)
#define INV_CONSIGNING_LINE_GET_DERIVED_VAT_PAYABLE(r)                                             \
    ENTITY_GET_VALUE(inv_consigning_line, r, cons_line_derived_vat_payable)
#define INV_CONSIGNING_LINE_SET_DERIVED_VAT_PAYABLE(r, v)                                          \
    ENTITY_SET_VALUE(inv_consigning_line, r, cons_line_derived_vat_payable, v)
#define INV_CONSIGNING_LINE_LINE_AMOUNT(r)                                                         \
    ENTITY_VALUE(inv_consigning_line, r, cons_line_line_amount)
#define INV_CONSIGNING_LINE_GET_LINE_AMOUNT(r)                                                     \
    ENTITY_GET_VALUE(inv_consigning_line, r, cons_line_line_amount)
#define INV_CONSIGNING_LINE_SET_LINE_AMOUNT(r, v)                                                  \
    ENTITY_SET_VALUE(inv_consigning_line, r, cons_line_line_amount, v)
#define INV_CONSIGNING_LINE_RECORDED_SALE_PRICE(r)                                                 \
    ENTITY_VALUE(inv_consigning_line, r, cons_line_recorded_sale_price)
#define INV_CONSIGNING_LINE_GET_RECORDED_SALE_PRICE(r)                                             \
    ENTITY_GET_VALUE(inv_consigning_line, r, cons_line_recorded_sale_price)
#define INV_CONSIGNING_LINE_SET_RECORDED_SALE_PRICE(r, v)                                          \
    ENTITY_SET_VALUE(inv_consigning_line, r, cons_line_recorded_sale_price, v)
#define INV_CONSIGNING_LINE_FRONTSHOP_QUANTITY(r)                                                  \
    ENTITY_VALUE(inv_consigning_line, r, cons_line_frontshop_quantity)
#define INV_CONSIGNING_LINE_GET_FRONTSHOP_QUANTITY(r)                                              \
    ENTITY_GET_VALUE(inv_consigning_line, r, cons_line_frontshop_quantity)
#define INV_CONSIGNING_LINE_SET_FRONTSHOP_QUANTITY(r, v)                                           \
    ENTITY_SET_VALUE(inv_consigning_line, r, cons_line_frontshop_quantity, v)
// item_note is the one field here that is marked ENTITY_OPTIONAL in the column table.
#define INV_CONSIGNING_LINE_ITEM_NOTE(r) ENTITY_VALUE(inv_consigning_line, r, cons_line_item_note)
#define INV_CONSIGNING_LINE_GET_ITEM_NOTE(r)                                                       \
    ENTITY_GET_VALUE(inv_consigning_line, r, cons_line_item_note)
#define INV_CONSIGNING_LINE_SET_ITEM_NOTE(r, v)                                                    \
    ENTITY_SET_VALUE(inv_consigning_line, r, cons_line_item_note, v)
// A value set here on a new line is replaced by "0" when the line is saved.
#define INV_CONSIGNING_LINE_BILLED_QUANTITY(r)                                                     \
    ENTITY_VALUE(inv_consigning_line, r, cons_line_billed_quantity)
#define INV_CONSIGNING_LINE_GET_BILLED_QUANTITY(r)                                                 \
    ENTITY_GET_VALUE(inv_consigning_line, r, cons_line_billed_quantity)
#define INV_CONSIGNING_LINE_SET_BILLED_QUANTITY(r, v)                                              \
    ENTITY_SET_VALUE(inv_consigning_line, r, cons_line_billed_quantity, v)
// The same applies to returned_quantity: a new line saves 0, and a stored line writes this field
// only while is_issue_update is 0.
#define INV_CONSIGNING_LINE_RETURNED_QUANTITY(r)                                                   \
    ENTITY_VALUE(inv_consigning_line, r, cons_line_returned_quantity)
#define INV_CONSIGNING_LINE_GET_RETURNED_QUANTITY(r)                                               \
    ENTITY_GET_VALUE(inv_consigning_line, r, cons_line_returned_quantity)
#define INV_CONSIGNING_LINE_SET_RETURNED_QUANTITY(r, v)                                            \
    ENTITY_SET_VALUE(inv_consigning_line, r, cons_line_returned_quantity, v)
