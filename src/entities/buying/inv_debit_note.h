#pragma once

// A debit note: goods given back to a supplier, which the supplier owes the
// store. A return of goods from one purchase names that purchase
// (purchase_source_document_id, consigned "0"); a customer's devolution of
// consigned goods gives, per supplier, a debit note that names the credit note
// (credit_note_source_document_id, consigned "1"). It has its lines and a
// receipt of type "3".
//
// Saving a new debit note inserts the row, its lines and its receipt (filled
// here with the supplier, the type, the business date and the new id). A
// stored debit note only ever changes the document that deducted it: the
// purchase it pays (any note) or the consignment settlement it was settled in
// (a note from a credit note); saving writes those columns as the record
// holds them, an unset one as NULL.
//
// A note is deducted once, by whichever document takes it first. The
// operations take a note with inv_debit_note_take, one conditional update
// inside their transaction that changes the row only while the note is still
// unused (DEBIT_NOTE_UNUSED), so that what a window read earlier decides
// nothing; the lists that offer notes to deduct ask the same condition.
//
// The debit note owns the source purchase that the return window keeps with it.

#include <string>

#include "entities/buying/inv_debit_note_line.h"
#include "entities/money/inv_receipt.h"
#include "entities/record/entity_lines.h"
#include "foundation/list/lomi_list.h"
#include "foundation/text/buffer.h"

#define RETURN_STATUS_CREATED "C"
#define RETURN_STATUS_CANCELLED "A"

enum tbl_debtn_e {
    debtn_ai_id = 1,
    debtn_supplier_id,
    debtn_purchase_source_document_id,
    debtn_purchase_target_document_id,
    debtn_credit_note_source_document_id,
    debtn_consigned_operation_target_document_id,
    debtn_derived_vat,
    debtn_date,
    debtn_derived_total,
    debtn_consigned,
    debtn_status,
    debtn_note,
    debtn_created_by,
    debtn_updated_by,
    debtn_created_at,
    debtn_updated_at,
    debtn_num_items
};

// A debit note no document has deducted yet: standing ("C"), taken neither by
// a purchase nor by a settlement. Written for a query of debit_notes alone,
// its columns need no table name.
#define DEBIT_NOTE_UNUSED                                                                          \
    "status = 'C' and purchase_target_document_id is null and "                                    \
    "consigned_operation_target_document_id is null"

// The documents that deduct debit notes: a purchase (any note of its
// supplier) and a consignment settlement (the supplier's consigned notes).
enum class debit_note_deduction { purchase, settlement };

struct inv_purchase_s;
using inv_purchase_t = inv_purchase_s *;

struct inv_debit_note_s : entity_record_s {
    lomi_list_t lines = nullptr;     // of inv_debit_note_line_t, owned
    lomi_list_t doc_ids = nullptr;   // ids (texts) of the consigning line addendum rows, owned
    inv_receipt_t receipt = nullptr; // owned
    inv_purchase_t transient_purchase = nullptr; // the source purchase, owned
    int transient_has_stock_movement = 0;        // goods must move between the rooms first
    int transient_stock_transfer_id = 0;
    int transient_low_stock_to_null = 0; // some line lacks stock for the return

    bool allocate_children();
    ~inv_debit_note_s() override;
};
using inv_debit_note_t = inv_debit_note_s *;

ENTITY_RECORD_DECLARE(inv_debit_note);

// Loads the row and its lines; 1 only when the debit note has lines.
int inv_debit_note_load(inv_debit_note_t rec, const char *entity_id);
// See the top of the file. 1 or 0; a failed INSERT writes neither lines nor
// receipt, a failed line writes no receipt.
int inv_debit_note_save(inv_debit_note_t rec, const char *user_id);
// Whether the loaded note is unused, as DEBIT_NOTE_UNUSED says.
bool inv_debit_note_is_unused(inv_debit_note_t rec);
// Records that the document `document_id` deducts the note `id` of supplier
// `supplier_id`, only while the note is unused (and, for a settlement,
// consigned): 1 when the engine changed the row; 0 when it changed none (the
// note is used, annulled, of another supplier, not consigned or missing); -1
// when the statement failed.
int inv_debit_note_take(conn_t conn, const char *id, debit_note_deduction by,
                        const char *document_id, const char *supplier_id, const char *user_id);
// Frees the note `id` from the purchase `purchase_id` that deducted it: 1
// freed, 0 when that purchase does not hold it, -1 when the statement failed.
int inv_debit_note_release_from_purchase(conn_t conn, const char *id, const char *purchase_id,
                                         const char *user_id);
// Deletes the lines, the attached receipt (required) and the row; the stock
// ledger rows stay (inv_debit_note_delete_kardex_records).
int inv_debit_note_delete(inv_debit_note_t rec, const char *user_id);
// Deletes the stock ledger rows of the return ("B" rows of this debit note).
int inv_debit_note_delete_kardex_records(inv_debit_note_t rec, const char *user_id);

ENTITY_LINES_DECLARE(inv_debit_note, inv_debit_note_line);
int inv_debit_note_load_lines(inv_debit_note_t rec);
int inv_debit_note_save_lines(inv_debit_note_t rec, const char *user_id);
int inv_debit_note_delete_lines(inv_debit_note_t rec, const char *user_id);
// The first line whose store product detail is `spd_id`, or null.
inv_debit_note_line_t inv_debit_note_get_line(inv_debit_note_t rec, int spd_id);
int inv_debit_note_cmp_key(const void *line, const void *key);

// _set_receipt releases the attached receipt first.
void inv_debit_note_set_receipt(inv_debit_note_t rec, inv_receipt_t receipt);
inv_receipt_t inv_debit_note_get_receipt(inv_debit_note_t rec);
// Attaches the debit note's receipt of type "3" from the database. 0 when
// there is none (with a message on stderr) or its statement cannot run (the
// attached receipt then stays).
int inv_debit_note_load_receipt(inv_debit_note_t rec);

// Refills the ids of the consigning line addendum rows of this debit note.
// 1 when at least one was found; 0 otherwise, also when the statement cannot
// run (the ids then stay as they were).
int inv_debit_note_load_addendum_docs_id(inv_debit_note_t rec);
int inv_debit_note_get_docs_count(inv_debit_note_t rec);
const char *inv_debit_note_get_doc_id_by_position(inv_debit_note_t rec, int position);

inv_purchase_t inv_debit_note_get_transient_purchase(inv_debit_note_t rec);
// Takes ownership of `purchase`; an earlier one is not released.
void inv_debit_note_set_transient_purchase(inv_debit_note_t rec, inv_purchase_t purchase);
int inv_debit_note_get_transient_has_stock_movement(inv_debit_note_t rec);
void inv_debit_note_set_transient_has_stock_movement(inv_debit_note_t rec, int value);
int inv_debit_note_get_transient_stock_transfer_id(inv_debit_note_t rec);
void inv_debit_note_set_transient_stock_transfer_id(inv_debit_note_t rec, int value);
int inv_debit_note_get_transient_low_stock_to_null(inv_debit_note_t rec);
void inv_debit_note_set_transient_low_stock_to_null(inv_debit_note_t rec, int value);

// "name=value" lines of the set columns; null for a null record or buffer.
char *inv_debit_note_to_string(inv_debit_note_t rec, const char *const *field_names,
                               buffer_t buffer);

#define INV_DEBIT_NOTE_ID(r) ENTITY_VALUE(inv_debit_note, r, debtn_ai_id)
#define INV_DEBIT_NOTE_GET_ID(r) ENTITY_GET_VALUE(inv_debit_note, r, debtn_ai_id)
#define INV_DEBIT_NOTE_SET_ID(r, v) ENTITY_SET_VALUE(inv_debit_note, r, debtn_ai_id, v)
#define INV_DEBIT_NOTE_SUPPLIER_ID(r) ENTITY_VALUE(inv_debit_note, r, debtn_supplier_id)
#define INV_DEBIT_NOTE_GET_SUPPLIER_ID(r) ENTITY_GET_VALUE(inv_debit_note, r, debtn_supplier_id)
#define INV_DEBIT_NOTE_SET_SUPPLIER_ID(r, v)                                                       \
    ENTITY_SET_VALUE(inv_debit_note, r, debtn_supplier_id, v)
#define INV_DEBIT_NOTE_PURCHASE_SOURCE_DOCUMENT_ID(r)                                              \
    ENTITY_VALUE(inv_debit_note, r, debtn_purchase_source_document_id)
#define INV_DEBIT_NOTE_GET_PURCHASE_SOURCE_DOCUMENT_ID(r)                                          \
    ENTITY_GET_VALUE(inv_debit_note, r, debtn_purchase_source_document_id)
#define INV_DEBIT_NOTE_SET_PURCHASE_SOURCE_DOCUMENT_ID(r, v)                                       \
    ENTITY_SET_VALUE(inv_debit_note, r, debtn_purchase_source_document_id, v)
#define INV_DEBIT_NOTE_PURCHASE_TARGET_DOCUMENT_ID(r)                                              \
    ENTITY_VALUE(inv_debit_note, r, debtn_purchase_target_document_id)
#define INV_DEBIT_NOTE_GET_PURCHASE_TARGET_DOCUMENT_ID(r)                                          \
    ENTITY_GET_VALUE(inv_debit_note, r, debtn_purchase_target_document_id)
#define INV_DEBIT_NOTE_SET_PURCHASE_TARGET_DOCUMENT_ID(r, v)                                       \
    ENTITY_SET_VALUE(inv_debit_note, r, debtn_purchase_target_document_id, v)
#define INV_DEBIT_NOTE_CREDIT_NOTE_SOURCE_DOCUMENT_ID(r)                                           \
    ENTITY_VALUE(inv_debit_note, r, debtn_credit_note_source_document_id)
#define INV_DEBIT_NOTE_GET_CREDIT_NOTE_SOURCE_DOCUMENT_ID(r)                                       \
    ENTITY_GET_VALUE(inv_debit_note, r, debtn_credit_note_source_document_id)
#define INV_DEBIT_NOTE_SET_CREDIT_NOTE_SOURCE_DOCUMENT_ID(r, v)                                    \
    ENTITY_SET_VALUE(inv_debit_note, r, debtn_credit_note_source_document_id, v)
#define INV_DEBIT_NOTE_CONSIGNED_OPERATION_TARGET_DOCUMENT_ID(r)                                   \
    ENTITY_VALUE(inv_debit_note, r, debtn_consigned_operation_target_document_id)
#define INV_DEBIT_NOTE_GET_CONSIGNED_OPERATION_TARGET_DOCUMENT_ID(r)                               \
    ENTITY_GET_VALUE(inv_debit_note, r, debtn_consigned_operation_target_document_id)
#define INV_DEBIT_NOTE_SET_CONSIGNED_OPERATION_TARGET_DOCUMENT_ID(r, v)                            \
    ENTITY_SET_VALUE(inv_debit_note, r, debtn_consigned_operation_target_document_id, v)
#define INV_DEBIT_NOTE_DERIVED_VAT(r) ENTITY_VALUE(inv_debit_note, r, debtn_derived_vat)
#define INV_DEBIT_NOTE_GET_DERIVED_VAT(r) ENTITY_GET_VALUE(inv_debit_note, r, debtn_derived_vat)
#define INV_DEBIT_NOTE_SET_DERIVED_VAT(r, v)                                                       \
    ENTITY_SET_VALUE(inv_debit_note, r, debtn_derived_vat, v)
#define INV_DEBIT_NOTE_DATE(r) ENTITY_VALUE(inv_debit_note, r, debtn_date)
#define INV_DEBIT_NOTE_GET_DATE(r) ENTITY_GET_VALUE(inv_debit_note, r, debtn_date)
#define INV_DEBIT_NOTE_SET_DATE(r, v) ENTITY_SET_VALUE(inv_debit_note, r, debtn_date, v)
#define INV_DEBIT_NOTE_DERIVED_TOTAL(r) ENTITY_VALUE(inv_debit_note, r, debtn_derived_total)
#define INV_DEBIT_NOTE_GET_DERIVED_TOTAL(r) ENTITY_GET_VALUE(inv_debit_note, r, debtn_derived_total)
#define INV_DEBIT_NOTE_SET_DERIVED_TOTAL(r, v)                                                     \
    ENTITY_SET_VALUE(inv_debit_note, r, debtn_derived_total, v)
#define INV_DEBIT_NOTE_CONSIGNED(r) ENTITY_VALUE(inv_debit_note, r, debtn_consigned)
#define INV_DEBIT_NOTE_GET_CONSIGNED(r) ENTITY_GET_VALUE(inv_debit_note, r, debtn_consigned)
#define INV_DEBIT_NOTE_SET_CONSIGNED(r, v) ENTITY_SET_VALUE(inv_debit_note, r, debtn_consigned, v)
#define INV_DEBIT_NOTE_STATUS(r) ENTITY_VALUE(inv_debit_note, r, debtn_status)
#define INV_DEBIT_NOTE_GET_STATUS(r) ENTITY_GET_VALUE(inv_debit_note, r, debtn_status)
#define INV_DEBIT_NOTE_SET_STATUS(r, v) ENTITY_SET_VALUE(inv_debit_note, r, debtn_status, v)
#define INV_DEBIT_NOTE_NOTE(r) ENTITY_VALUE(inv_debit_note, r, debtn_note)
#define INV_DEBIT_NOTE_GET_NOTE(r) ENTITY_GET_VALUE(inv_debit_note, r, debtn_note)
#define INV_DEBIT_NOTE_SET_NOTE(r, v) ENTITY_SET_VALUE(inv_debit_note, r, debtn_note, v)
#define INV_DEBIT_NOTE_CREATED_BY(r) ENTITY_VALUE(inv_debit_note, r, debtn_created_by)
#define INV_DEBIT_NOTE_GET_CREATED_BY(r) ENTITY_GET_VALUE(inv_debit_note, r, debtn_created_by)
#define INV_DEBIT_NOTE_SET_CREATED_BY(r, v) ENTITY_SET_VALUE(inv_debit_note, r, debtn_created_by, v)
#define INV_DEBIT_NOTE_UPDATED_BY(r) ENTITY_VALUE(inv_debit_note, r, debtn_updated_by)
#define INV_DEBIT_NOTE_GET_UPDATED_BY(r) ENTITY_GET_VALUE(inv_debit_note, r, debtn_updated_by)
#define INV_DEBIT_NOTE_SET_UPDATED_BY(r, v) ENTITY_SET_VALUE(inv_debit_note, r, debtn_updated_by, v)
#define INV_DEBIT_NOTE_CREATED_AT(r) ENTITY_VALUE(inv_debit_note, r, debtn_created_at)
#define INV_DEBIT_NOTE_GET_CREATED_AT(r) ENTITY_GET_VALUE(inv_debit_note, r, debtn_created_at)
#define INV_DEBIT_NOTE_SET_CREATED_AT(r, v) ENTITY_SET_VALUE(inv_debit_note, r, debtn_created_at, v)
#define INV_DEBIT_NOTE_UPDATED_AT(r) ENTITY_VALUE(inv_debit_note, r, debtn_updated_at)
#define INV_DEBIT_NOTE_GET_UPDATED_AT(r) ENTITY_GET_VALUE(inv_debit_note, r, debtn_updated_at)
#define INV_DEBIT_NOTE_SET_UPDATED_AT(r, v) ENTITY_SET_VALUE(inv_debit_note, r, debtn_updated_at, v)
