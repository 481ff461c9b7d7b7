/*
 * Declares how code reaches a credit note line. An enum gives each stored column a 1-based index.
 * Each macro triple passes one of those indexes, with the record name, to the generic ENTITY_
 * value macros. Five transient members sit in the struct with no column index and are read and set
 * through paired accessors. Persistence goes through load, save and delete, which take the record
 * plus an entity id or a user id.
 */
#pragma once

// One returned sale line of a credit note: the sale line, the store product
// and product, name, quantity, price, cost, discount, VAT and total. A stored
// line changes only its consignment settlement (consigned_operation_id),
// which a settlement writes when it accounts the line.

#include <optional>
#include <string>

#include "entities/record/entity_record.h"

// Column indexes in row order, starting at 1. Every macro below names one of them, so inserting or
// moving a member shifts the column that each later macro reaches.
enum tbl_credit_note_line_e {
    credn_line_ai_id = 1,
    credn_line_credit_note_id,
    credn_line_sale_document_line_id,
    // The CONSIGNED_OPERATION_ID macros reach this stored column, which is a separate value from
    // the struct member transient_consigned_operation_id. A new line is inserted without this
    // column, so it gets a value only once the line is stored and saved again.
    credn_line_consigned_operation_id,
    credn_line_store_product_detail_id,
    credn_line_product_id,
    credn_line_product_name,
    credn_line_product_quantity,
    credn_line_product_price,
    credn_line_product_cost,
    credn_line_item_discount,
    credn_line_derived_vat_payable,
    credn_line_derived_total,
    credn_line_item_note,
    // Not a column: it is one past credn_line_item_note. With thirteen columns it equals 14, so
    // valid indexes run from 1 to 13.
    credn_line_num_items
};

// Extends the generic record with members that have no column index, so none of the column macros
// below can reach them. Each one starts at zero or empty.
struct inv_credit_note_line_s : entity_record_s {
    int transient_is_consigned = 0; // the line's product is consigned
    // An empty optional means no supplier, which keeps an unset id distinct from an empty string.
    std::optional<std::string> transient_supplier_id;
    // Starts at 0 until its setter is called, as do the two consignment ids below.
    int transient_kardex_id = 0;
    int transient_consigned_operation_id = 0;
    int transient_consigned_operation_item_id = 0;
    // Marking this override requires the base destructor to be virtual, so deleting a line through
    // an entity_record_s pointer still runs this destructor.
    ~inv_credit_note_line_s() override;
};
using inv_credit_note_line_t = inv_credit_note_line_s *;

ENTITY_RECORD_DECLARE(inv_credit_note_line);
// Fills rec from the stored row whose id text is entity_id and returns an int status.
int inv_credit_note_line_load(inv_credit_note_line_t rec, const char *entity_id);
// New line: inserted (without consigned_operation_id). Stored line: writes
// its consigned_operation_id only (NULL while unset).
int inv_credit_note_line_save(inv_credit_note_line_t rec, const char *user_id);
// Takes the same record and user id pair as save, but removes a stored line.
int inv_credit_note_line_delete(inv_credit_note_line_t rec, const char *user_id);

// Transient accessors come in get/set pairs, one pair per struct member. The int members go in and
// out by value, and the supplier id as a C string.
int inv_credit_note_line_get_transient_is_consigned(inv_credit_note_line_t rec);
void inv_credit_note_line_set_transient_is_consigned(inv_credit_note_line_t rec, int consigned);
const char *inv_credit_note_line_get_transient_supplier_id(inv_credit_note_line_t rec);
// The only text member; its getter hands back a const char pointer rather than the optional
// itself.
void inv_credit_note_line_set_transient_supplier_id(inv_credit_note_line_t rec, const char *id);
int inv_credit_note_line_get_transient_kardex_id(inv_credit_note_line_t rec);
void inv_credit_note_line_set_transient_kardex_id(inv_credit_note_line_t rec, int id);
// Reads and sets the struct member, not the stored column with the same name, which the
// CONSIGNED_OPERATION_ID macros reach.
int inv_credit_note_line_get_transient_consigned_operation_id(inv_credit_note_line_t rec);
void inv_credit_note_line_set_transient_consigned_operation_id(inv_credit_note_line_t rec, int id);
int inv_credit_note_line_get_transient_consigned_operation_item_id(inv_credit_note_line_t rec);
void inv_credit_note_line_set_transient_consigned_operation_item_id(inv_credit_note_line_t rec,
                                                                    int id);

// Each column has three macros: the bare name, GET_ and SET_. Each forwards the record name
// inv_credit_note_line and one enum index. r must be an inv_credit_note_line_t and v is the value
// to set.
#define INV_CREDIT_NOTE_LINE_ID(r) ENTITY_VALUE(inv_credit_note_line, r, credn_line_ai_id)
#define INV_CREDIT_NOTE_LINE_GET_ID(r) ENTITY_GET_VALUE(inv_credit_note_line, r, credn_line_ai_id)
#define INV_CREDIT_NOTE_LINE_SET_ID(r, v)                                                          \
    ENTITY_SET_VALUE(inv_credit_note_line, r, credn_line_ai_id, v)
#define INV_CREDIT_NOTE_LINE_CREDIT_NOTE_ID(r)                                                     \
    ENTITY_VALUE(inv_credit_note_line, r, credn_line_credit_note_id)
#define INV_CREDIT_NOTE_LINE_GET_CREDIT_NOTE_ID(r)                                                 \
    ENTITY_GET_VALUE(inv_credit_note_line, r, credn_line_credit_note_id)
#define INV_CREDIT_NOTE_LINE_SET_CREDIT_NOTE_ID(r, v)                                              \
    ENTITY_SET_VALUE(inv_credit_note_line, r, credn_line_credit_note_id, v)
#define INV_CREDIT_NOTE_LINE_SALE_DOCUMENT_LINE_ID(r)                                              \
    ENTITY_VALUE(inv_credit_note_line, r, credn_line_sale_document_line_id)
#define INV_CREDIT_NOTE_LINE_GET_SALE_DOCUMENT_LINE_ID(r)                                          \
    ENTITY_GET_VALUE(inv_credit_note_line, r, credn_line_sale_document_line_id)
#define INV_CREDIT_NOTE_LINE_SET_SALE_DOCUMENT_LINE_ID(r, v)                                       \
    ENTITY_SET_VALUE(inv_credit_note_line, r, credn_line_sale_document_line_id, v)
// The triple for the settlement column. Setting it on a stored line and then saving is how a
// settlement link reaches the row.
#define INV_CREDIT_NOTE_LINE_CONSIGNED_OPERATION_ID(r)                                             \
    ENTITY_VALUE(inv_credit_note_line, r, credn_line_consigned_operation_id)
#define INV_CREDIT_NOTE_LINE_GET_CONSIGNED_OPERATION_ID(r)                                         \
    ENTITY_GET_VALUE(inv_credit_note_line, r, credn_line_consigned_operation_id)
#define INV_CREDIT_NOTE_LINE_SET_CONSIGNED_OPERATION_ID(r, v)                                      \
    ENTITY_SET_VALUE(inv_credit_note_line, r, credn_line_consigned_operation_id, v)
#define INV_CREDIT_NOTE_LINE_STORE_PRODUCT_DETAIL_ID(r)                                            \
    ENTITY_VALUE(inv_credit_note_line, r, credn_line_store_product_detail_id)
#define INV_CREDIT_NOTE_LINE_GET_STORE_PRODUCT_DETAIL_ID(r)                                        \
    ENTITY_GET_VALUE(inv_credit_note_line, r, credn_line_store_product_detail_id)
#define INV_CREDIT_NOTE_LINE_SET_STORE_PRODUCT_DETAIL_ID(r, v)                                     \
    ENTITY_SET_VALUE(inv_credit_note_line, r, credn_line_store_product_detail_id, v)
#define INV_CREDIT_NOTE_LINE_PRODUCT_ID(r)                                                         \
    ENTITY_VALUE(inv_credit_note_line, r, credn_line_product_id)
#define INV_CREDIT_NOTE_LINE_GET_PRODUCT_ID(r)                                                     \
    ENTITY_GET_VALUE(inv_credit_note_line, r, credn_line_product_id)
#define INV_CREDIT_NOTE_LINE_SET_PRODUCT_ID(r, v)                                                  \
    ENTITY_SET_VALUE(inv_credit_note_line, r, credn_line_product_id, v)
#define INV_CREDIT_NOTE_LINE_PRODUCT_NAME(r)                                                       \
    ENTITY_VALUE(inv_credit_note_line, r, credn_line_product_name)
#define INV_CREDIT_NOTE_LINE_GET_PRODUCT_NAME(r)                                                   \
    ENTITY_GET_VALUE(inv_credit_note_line, r, credn_line_product_name)
#define INV_CREDIT_NOTE_LINE_SET_PRODUCT_NAME(r, v)                                                \
    ENTITY_SET_VALUE(inv_credit_note_line, r, credn_line_product_name, v)
// Quantity, price, cost and discount follow in enum order. Each triple names its own index, so the
// order of the macros here has no effect.
#define INV_CREDIT_NOTE_LINE_PRODUCT_QUANTITY(r)                                                   \
    ENTITY_VALUE(inv_credit_note_line, r, credn_line_product_quantity)
#define INV_CREDIT_NOTE_LINE_GET_PRODUCT_QUANTITY(r)                                               \
    ENTITY_GET_VALUE(inv_credit_note_line, r, credn_line_product_quantity)
#define INV_CREDIT_NOTE_LINE_SET_PRODUCT_QUANTITY(r, v)                                            \
    ENTITY_SET_VALUE(inv_credit_note_line, r, credn_line_product_quantity, v)
#define INV_CREDIT_NOTE_LINE_PRODUCT_PRICE(r)                                                      \
    ENTITY_VALUE(inv_credit_note_line, r, credn_line_product_price)
#define INV_CREDIT_NOTE_LINE_GET_PRODUCT_PRICE(r)                                                  \
    ENTITY_GET_VALUE(inv_credit_note_line, r, credn_line_product_price)
#define INV_CREDIT_NOTE_LINE_SET_PRODUCT_PRICE(r, v)                                               \
    ENTITY_SET_VALUE(inv_credit_note_line, r, credn_line_product_price, v)
#define INV_CREDIT_NOTE_LINE_PRODUCT_COST(r)                                                       \
    ENTITY_VALUE(inv_credit_note_line, r, credn_line_product_cost)
#define INV_CREDIT_NOTE_LINE_GET_PRODUCT_COST(r)                                                   \
    ENTITY_GET_VALUE(inv_credit_note_line, r, credn_line_product_cost)
#define INV_CREDIT_NOTE_LINE_SET_PRODUCT_COST(r, v)                                                \
    ENTITY_SET_VALUE(inv_credit_note_line, r, credn_line_product_cost, v)
#define INV_CREDIT_NOTE_LINE_ITEM_DISCOUNT(r)                                                      \
    ENTITY_VALUE(inv_credit_note_line, r, credn_line_item_discount)
#define INV_CREDIT_NOTE_LINE_GET_ITEM_DISCOUNT(r)                                                  \
    ENTITY_GET_VALUE(inv_credit_note_line, r, credn_line_item_discount)
#define INV_CREDIT_NOTE_LINE_SET_ITEM_DISCOUNT(r, v)                                               \
    ENTITY_SET_VALUE(inv_credit_note_line, r, credn_line_item_discount, v)
// The two derived columns get the same triples as any other column; nothing in this header
// computes their values.
#define INV_CREDIT_NOTE_LINE_DERIVED_VAT_PAYABLE(r)                                                \
    ENTITY_VALUE(inv_credit_note_line, r, credn_line_derived_vat_payable)
#define INV_CREDIT_NOTE_LINE_GET_DERIVED_VAT_PAYABLE(r)                                            \
    ENTITY_GET_VALUE(inv_credit_note_line, r, credn_line_derived_vat_payable)
#define INV_CREDIT_NOTE_LINE_SET_DERIVED_VAT_PAYABLE(r, v)                                         \
    ENTITY_SET_VALUE(inv_credit_note_line, r, credn_line_derived_vat_payable, v)
#define INV_CREDIT_NOTE_LINE_DERIVED_TOTAL(r)                                                      \
    ENTITY_VALUE(inv_credit_note_line, r, credn_line_derived_total)
#define INV_CREDIT_NOTE_LINE_GET_DERIVED_TOTAL(r)                                                  \
    ENTITY_GET_VALUE(inv_credit_note_line, r, credn_line_derived_total)
#define INV_CREDIT_NOTE_LINE_SET_DERIVED_TOTAL(r, v)                                               \
    ENTITY_SET_VALUE(inv_credit_note_line, r, credn_line_derived_total, v)
#define INV_CREDIT_NOTE_LINE_ITEM_NOTE(r)                                                          \
    ENTITY_VALUE(inv_credit_note_line, r, credn_line_item_note)
#define INV_CREDIT_NOTE_LINE_GET_ITEM_NOTE(r)                                                      \
    ENTITY_GET_VALUE(inv_credit_note_line, r, credn_line_item_note)
#define INV_CREDIT_NOTE_LINE_SET_ITEM_NOTE(r, v)                                                   \
    ENTITY_SET_VALUE(inv_credit_note_line, r, credn_line_item_note, v)
