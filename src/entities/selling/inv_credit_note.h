#pragma once

// A credit note: a customer brought back goods of one sale (the source sale).
// One row of credit_notes, its returned lines and a receipt of type "4". Its
// amount may later pay another sale of the customer, the target sale: using
// the note sets sale_target_document_id and saves, releasing it clears the
// link to NULL and saves. A stored credit note changes nothing else.
//
// The note owns its lines, its receipt, the ids of the debit notes made from
// it and the source sale the devolution window keeps with it.

#include "entities/record/entity_record.h"
#include "entities/selling/inv_credit_note_line.h"
#include "foundation/list/lomi_list.h"
#include "foundation/text/buffer.h"

struct inv_receipt_s;
using inv_receipt_t = inv_receipt_s *;
struct inv_sale_s;
using inv_sale_t = inv_sale_s *;

#define DEVOLUTION_STATUS_CREATED "C"
#define DEVOLUTION_STATUS_CANCELLED "A"

enum tbl_credit_note_e {
    credn_ai_id = 1,
    credn_sale_source_document_id,
    credn_sale_target_document_id,
    credn_customer_id,
    credn_date,
    credn_derived_vat,
    credn_derived_total,
    credn_gift,
    credn_has_debit_notes,
    credn_status,
    credn_note,
    credn_created_by,
    credn_updated_by,
    credn_created_at,
    credn_updated_at,
    credn_num_items
};

struct inv_credit_note_s : entity_record_s {
    lomi_list_t lines = nullptr;         // inv_credit_note_line_t, owned
    lomi_list_t dn_ids = nullptr;        // texts, owned
    inv_receipt_t receipt = nullptr;     // owned
    inv_sale_t transient_sale = nullptr; // owned
    int transient_has_sourced_debit_notes = 0;
    int has_consigned_products = 0;
    bool allocate_children();
    ~inv_credit_note_s() override;
};
using inv_credit_note_t = inv_credit_note_s *;

ENTITY_RECORD_DECLARE(inv_credit_note);
// Loads the row and its lines; 1 only when the note has at least one line.
int inv_credit_note_load(inv_credit_note_t rec, const char *entity_id);
// New note: inserts it, its lines and its receipt (type "4", the business
// date, the note's customer, status and id). Stored note: writes its target
// sale (NULL when unset) and the update audit only.
int inv_credit_note_save(inv_credit_note_t rec, const char *user_id);
// Deletes the lines, the receipt (which must be attached) and the row.
int inv_credit_note_delete(inv_credit_note_t rec, const char *user_id);
// Deletes the devolution's ledger rows (type "D" with the note as source).
int inv_credit_note_delete_kardex_records(inv_credit_note_t rec, const char *user_id);

int inv_credit_note_load_lines(inv_credit_note_t rec);
int inv_credit_note_save_lines(inv_credit_note_t rec, const char *user_id);
int inv_credit_note_delete_lines(inv_credit_note_t rec, const char *user_id);
line_e_t inv_credit_note_add_line(inv_credit_note_t rec, inv_credit_note_line_t line);
int inv_credit_note_get_lines_count(inv_credit_note_t rec);
inv_credit_note_line_t inv_credit_note_get_line_by_position(inv_credit_note_t rec, int position);
// The first line whose store product id, read as an integer, equals *spd_id.
inv_credit_note_line_t inv_credit_note_get_line(inv_credit_note_t rec, const int *spd_id);
// Compares a line with a key given by address (const int *).
int inv_credit_note_cmp_key(const void *line, const void *key);

// Loads the note's receipt of type "4". 0 when there is none, and when the
// query cannot run.
int inv_credit_note_load_receipt(inv_credit_note_t rec);
void inv_credit_note_set_receipt(inv_credit_note_t rec, inv_receipt_t receipt);
inv_receipt_t inv_credit_note_get_receipt(inv_credit_note_t rec);

// The ids of the debit notes made from this note; 1 when there is at least one.
int inv_credit_note_load_debit_note_docs_id(inv_credit_note_t rec);
int inv_credit_note_get_docs_count(inv_credit_note_t rec);
const char *inv_credit_note_get_doc_id_by_position(inv_credit_note_t rec, int position);

void inv_credit_note_set_transient_has_consigned_products(inv_credit_note_t rec);
int inv_credit_note_get_transient_has_consigned_products(inv_credit_note_t rec);
// The note takes the sale (an earlier one is not released).
void inv_credit_note_set_transient_sale(inv_credit_note_t rec, inv_sale_t sale);
inv_sale_t inv_credit_note_get_transient_sale(inv_credit_note_t rec);
void inv_credit_note_set_transient_has_sourced_debit_notes(inv_credit_note_t rec);
int inv_credit_note_get_transient_has_sourced_debit_notes(inv_credit_note_t rec);

char *inv_credit_note_to_string(inv_credit_note_t rec, const char *const *field_names,
                                buffer_t buffer);

#define INV_CREDIT_NOTE_ID(r) ENTITY_VALUE(inv_credit_note, r, credn_ai_id)
#define INV_CREDIT_NOTE_GET_ID(r) ENTITY_GET_VALUE(inv_credit_note, r, credn_ai_id)
#define INV_CREDIT_NOTE_SET_ID(r, v) ENTITY_SET_VALUE(inv_credit_note, r, credn_ai_id, v)
#define INV_CREDIT_NOTE_SALE_SOURCE_DOCUMENT_ID(r)                                                 \
    ENTITY_VALUE(inv_credit_note, r, credn_sale_source_document_id)
#define INV_CREDIT_NOTE_GET_SALE_SOURCE_DOCUMENT_ID(r)                                             \
    ENTITY_GET_VALUE(inv_credit_note, r, credn_sale_source_document_id)
#define INV_CREDIT_NOTE_SET_SALE_SOURCE_DOCUMENT_ID(r, v)                                          \
    ENTITY_SET_VALUE(inv_credit_note, r, credn_sale_source_document_id, v)
#define INV_CREDIT_NOTE_SALE_TARGET_DOCUMENT_ID(r)                                                 \
    ENTITY_VALUE(inv_credit_note, r, credn_sale_target_document_id)
#define INV_CREDIT_NOTE_GET_SALE_TARGET_DOCUMENT_ID(r)                                             \
    ENTITY_GET_VALUE(inv_credit_note, r, credn_sale_target_document_id)
#define INV_CREDIT_NOTE_SET_SALE_TARGET_DOCUMENT_ID(r, v)                                          \
    ENTITY_SET_VALUE(inv_credit_note, r, credn_sale_target_document_id, v)
#define INV_CREDIT_NOTE_CUSTOMER_ID(r) ENTITY_VALUE(inv_credit_note, r, credn_customer_id)
#define INV_CREDIT_NOTE_GET_CUSTOMER_ID(r) ENTITY_GET_VALUE(inv_credit_note, r, credn_customer_id)
#define INV_CREDIT_NOTE_SET_CUSTOMER_ID(r, v)                                                      \
    ENTITY_SET_VALUE(inv_credit_note, r, credn_customer_id, v)
#define INV_CREDIT_NOTE_DATE(r) ENTITY_VALUE(inv_credit_note, r, credn_date)
#define INV_CREDIT_NOTE_GET_DATE(r) ENTITY_GET_VALUE(inv_credit_note, r, credn_date)
#define INV_CREDIT_NOTE_SET_DATE(r, v) ENTITY_SET_VALUE(inv_credit_note, r, credn_date, v)
#define INV_CREDIT_NOTE_DERIVED_VAT(r) ENTITY_VALUE(inv_credit_note, r, credn_derived_vat)
#define INV_CREDIT_NOTE_GET_DERIVED_VAT(r) ENTITY_GET_VALUE(inv_credit_note, r, credn_derived_vat)
#define INV_CREDIT_NOTE_SET_DERIVED_VAT(r, v)                                                      \
    ENTITY_SET_VALUE(inv_credit_note, r, credn_derived_vat, v)
#define INV_CREDIT_NOTE_DERIVED_TOTAL(r) ENTITY_VALUE(inv_credit_note, r, credn_derived_total)
#define INV_CREDIT_NOTE_GET_DERIVED_TOTAL(r)                                                       \
    ENTITY_GET_VALUE(inv_credit_note, r, credn_derived_total)
#define INV_CREDIT_NOTE_SET_DERIVED_TOTAL(r, v)                                                    \
    ENTITY_SET_VALUE(inv_credit_note, r, credn_derived_total, v)
#define INV_CREDIT_NOTE_GIFT(r) ENTITY_VALUE(inv_credit_note, r, credn_gift)
#define INV_CREDIT_NOTE_GET_GIFT(r) ENTITY_GET_VALUE(inv_credit_note, r, credn_gift)
#define INV_CREDIT_NOTE_SET_GIFT(r, v) ENTITY_SET_VALUE(inv_credit_note, r, credn_gift, v)
#define INV_CREDIT_NOTE_HAS_DEBIT_NOTES(r) ENTITY_VALUE(inv_credit_note, r, credn_has_debit_notes)
#define INV_CREDIT_NOTE_GET_HAS_DEBIT_NOTES(r)                                                     \
    ENTITY_GET_VALUE(inv_credit_note, r, credn_has_debit_notes)
#define INV_CREDIT_NOTE_SET_HAS_DEBIT_NOTES(r, v)                                                  \
    ENTITY_SET_VALUE(inv_credit_note, r, credn_has_debit_notes, v)
#define INV_CREDIT_NOTE_STATUS(r) ENTITY_VALUE(inv_credit_note, r, credn_status)
#define INV_CREDIT_NOTE_GET_STATUS(r) ENTITY_GET_VALUE(inv_credit_note, r, credn_status)
#define INV_CREDIT_NOTE_SET_STATUS(r, v) ENTITY_SET_VALUE(inv_credit_note, r, credn_status, v)
#define INV_CREDIT_NOTE_NOTE(r) ENTITY_VALUE(inv_credit_note, r, credn_note)
#define INV_CREDIT_NOTE_GET_NOTE(r) ENTITY_GET_VALUE(inv_credit_note, r, credn_note)
#define INV_CREDIT_NOTE_SET_NOTE(r, v) ENTITY_SET_VALUE(inv_credit_note, r, credn_note, v)
#define INV_CREDIT_NOTE_CREATED_BY(r) ENTITY_VALUE(inv_credit_note, r, credn_created_by)
#define INV_CREDIT_NOTE_GET_CREATED_BY(r) ENTITY_GET_VALUE(inv_credit_note, r, credn_created_by)
#define INV_CREDIT_NOTE_SET_CREATED_BY(r, v)                                                       \
    ENTITY_SET_VALUE(inv_credit_note, r, credn_created_by, v)
#define INV_CREDIT_NOTE_UPDATED_BY(r) ENTITY_VALUE(inv_credit_note, r, credn_updated_by)
#define INV_CREDIT_NOTE_GET_UPDATED_BY(r) ENTITY_GET_VALUE(inv_credit_note, r, credn_updated_by)
#define INV_CREDIT_NOTE_SET_UPDATED_BY(r, v)                                                       \
    ENTITY_SET_VALUE(inv_credit_note, r, credn_updated_by, v)
#define INV_CREDIT_NOTE_CREATED_AT(r) ENTITY_VALUE(inv_credit_note, r, credn_created_at)
#define INV_CREDIT_NOTE_GET_CREATED_AT(r) ENTITY_GET_VALUE(inv_credit_note, r, credn_created_at)
#define INV_CREDIT_NOTE_SET_CREATED_AT(r, v)                                                       \
    ENTITY_SET_VALUE(inv_credit_note, r, credn_created_at, v)
#define INV_CREDIT_NOTE_UPDATED_AT(r) ENTITY_VALUE(inv_credit_note, r, credn_updated_at)
#define INV_CREDIT_NOTE_GET_UPDATED_AT(r) ENTITY_GET_VALUE(inv_credit_note, r, credn_updated_at)
#define INV_CREDIT_NOTE_SET_UPDATED_AT(r, v)                                                       \
    ENTITY_SET_VALUE(inv_credit_note, r, credn_updated_at, v)
