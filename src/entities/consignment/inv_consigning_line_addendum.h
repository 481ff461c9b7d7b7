/*
 * Declares the addendum record: a field enum that indexes its values, an empty struct over the
 * shared entity record, load, save and delete calls, and value macros for each field. A caller
 * fills the fields through the setters and saves once to insert the row. Later saves of that
 * record change nothing in the table. The consigning line's billed_quantity is not touched by any
 * of this and is changed only through the line's own save.
 */
#pragma once

// A consigning-line addendum: one reduction of a settled consigning line's
// billed quantity caused by a debit note (a customer brought back consigned
// goods that had already been settled to the supplier). It names the line, the
// debit note and its line, the sale-to-settlement link through which the units
// had been settled, the units taken off and the billed quantity before and
// after. Only ever inserted: saving a stored addendum writes nothing and
// succeeds.

#include "entities/record/entity_record.h"

// The only value of the type field named here.
#define CONSIGNING_LINE_ADDENDUM_TYPE_ISSUE "I"

// Indexes start at 1 with the id; consigni_line_adden_num_items comes out at 11, one past the type
// field at 10.
enum tbl_debit_docli_intrust_e {
    consigni_line_adden_ai_id = 1,
    consigni_line_adden_consigning_document_id,
    // Nothing here checks that this line belongs to the document in the field above.
    consigni_line_adden_consigning_document_line_id,
    consigni_line_adden_debit_note_id,
    consigni_line_adden_debit_note_line_id,
    consigni_line_adden_intrust_id,
    consigni_line_adden_quantity,
    // These values are stored as given. For a line billed 7 from which a debit note takes 2,
    // quantity is 2, initial_billed_quantity is 7 and final_billed_quantity is 5. Nothing here
    // computes the final value from the other two.
    consigni_line_adden_initial_billed_quantity,
    consigni_line_adden_final_billed_quantity,
    // Holds a text code such as CONSIGNING_LINE_ADDENDUM_TYPE_ISSUE.
    consigni_line_adden_type,
    consigni_line_adden_num_items
};

// Has no fields of its own: every value lives in the entity record and is reached through the
// macros below.
struct inv_consigning_line_addendum_s : entity_record_s {};
using inv_consigning_line_addendum_t = inv_consigning_line_addendum_s *;

ENTITY_RECORD_DECLARE(inv_consigning_line_addendum);
// Reads the row by id with the addendum select and returns entity_load's result.
int inv_consigning_line_addendum_load(inv_consigning_line_addendum_t rec, const char *id);
// Returns entity_save's result; changing a field after the first save has no effect on the table.
int inv_consigning_line_addendum_save(inv_consigning_line_addendum_t rec, const char *user_id);
// Deletes the row by id; user_id is not used.
int inv_consigning_line_addendum_delete(inv_consigning_line_addendum_t rec, const char *user_id);

// Each field has three macros: raw value, getter and setter, keyed by its
// tbl_debit_docli_intrust_e index.
#define INV_CONSIGNING_LINE_ADDENDUM_ID(r)                                                         \
    ENTITY_VALUE(inv_consigning_line_addendum, r, consigni_line_adden_ai_id)
#define INV_CONSIGNING_LINE_ADDENDUM_GET_ID(r)                                                     \
    ENTITY_GET_VALUE(inv_consigning_line_addendum, r, consigni_line_adden_ai_id)
#define INV_CONSIGNING_LINE_ADDENDUM_SET_ID(r, v)                                                  \
    ENTITY_SET_VALUE(inv_consigning_line_addendum, r, consigni_line_adden_ai_id, v)
#define INV_CONSIGNING_LINE_ADDENDUM_CONSIGNING_DOCUMENT_ID(r)                                     \
    ENTITY_VALUE(inv_consigning_line_addendum, r, consigni_line_adden_consigning_document_id)
#define INV_CONSIGNING_LINE_ADDENDUM_GET_CONSIGNING_DOCUMENT_ID(r)                                 \
    ENTITY_GET_VALUE(inv_consigning_line_addendum, r, consigni_line_adden_consigning_document_id)
#define INV_CONSIGNING_LINE_ADDENDUM_SET_CONSIGNING_DOCUMENT_ID(r, v)                              \
    ENTITY_SET_VALUE(inv_consigning_line_addendum, r, consigni_line_adden_consigning_document_id, v)
#define INV_CONSIGNING_LINE_ADDENDUM_CONSIGNING_DOCUMENT_LINE_ID(r)                                \
    ENTITY_VALUE(inv_consigning_line_addendum, r, consigni_line_adden_consigning_document_line_id)
#define INV_CONSIGNING_LINE_ADDENDUM_GET_CONSIGNING_DOCUMENT_LINE_ID(r)                            \
    ENTITY_GET_VALUE(inv_consigning_line_addendum, r,                                              \
                     consigni_line_adden_consigning_document_line_id)
#define INV_CONSIGNING_LINE_ADDENDUM_SET_CONSIGNING_DOCUMENT_LINE_ID(r, v)                         \
    ENTITY_SET_VALUE(inv_consigning_line_addendum, r,                                              \
                     consigni_line_adden_consigning_document_line_id, v)
// The debit note and its line are plain ids; no lookup happens here.
#define INV_CONSIGNING_LINE_ADDENDUM_DEBIT_NOTE_ID(r)                                              \
    ENTITY_VALUE(inv_consigning_line_addendum, r, consigni_line_adden_debit_note_id)
#define INV_CONSIGNING_LINE_ADDENDUM_GET_DEBIT_NOTE_ID(r)                                          \
    ENTITY_GET_VALUE(inv_consigning_line_addendum, r, consigni_line_adden_debit_note_id)
#define INV_CONSIGNING_LINE_ADDENDUM_SET_DEBIT_NOTE_ID(r, v)                                       \
    ENTITY_SET_VALUE(inv_consigning_line_addendum, r, consigni_line_adden_debit_note_id, v)
#define INV_CONSIGNING_LINE_ADDENDUM_DEBIT_NOTE_LINE_ID(r)                                         \
    ENTITY_VALUE(inv_consigning_line_addendum, r, consigni_line_adden_debit_note_line_id)
#define INV_CONSIGNING_LINE_ADDENDUM_GET_DEBIT_NOTE_LINE_ID(r)                                     \
    ENTITY_GET_VALUE(inv_consigning_line_addendum, r, consigni_line_adden_debit_note_line_id)
#define INV_CONSIGNING_LINE_ADDENDUM_SET_DEBIT_NOTE_LINE_ID(r, v)                                  \
    ENTITY_SET_VALUE(inv_consigning_line_addendum, r, consigni_line_adden_debit_note_line_id, v)
#define INV_CONSIGNING_LINE_ADDENDUM_INTRUST_ID(r)                                                 \
    ENTITY_VALUE(inv_consigning_line_addendum, r, consigni_line_adden_intrust_id)
#define INV_CONSIGNING_LINE_ADDENDUM_GET_INTRUST_ID(r)                                             \
    ENTITY_GET_VALUE(inv_consigning_line_addendum, r, consigni_line_adden_intrust_id)
#define INV_CONSIGNING_LINE_ADDENDUM_SET_INTRUST_ID(r, v)                                          \
    ENTITY_SET_VALUE(inv_consigning_line_addendum, r, consigni_line_adden_intrust_id, v)
#define INV_CONSIGNING_LINE_ADDENDUM_QUANTITY(r)                                                   \
    ENTITY_VALUE(inv_consigning_line_addendum, r, consigni_line_adden_quantity)
#define INV_CONSIGNING_LINE_ADDENDUM_GET_QUANTITY(r)                                               \
    ENTITY_GET_VALUE(inv_consigning_line_addendum, r, consigni_line_adden_quantity)
#define INV_CONSIGNING_LINE_ADDENDUM_SET_QUANTITY(r, v)                                            \
    ENTITY_SET_VALUE(inv_consigning_line_addendum, r, consigni_line_adden_quantity, v)
#define INV_CONSIGNING_LINE_ADDENDUM_INITIAL_BILLED_QUANTITY(r)                                    \
    ENTITY_VALUE(inv_consigning_line_addendum, r, consigni_line_adden_initial_billed_quantity)
#define INV_CONSIGNING_LINE_ADDENDUM_GET_INITIAL_BILLED_QUANTITY(r)                                \
    ENTITY_GET_VALUE(inv_consigning_line_addendum, r, consigni_line_adden_initial_billed_quantity)
#define INV_CONSIGNING_LINE_ADDENDUM_SET_INITIAL_BILLED_QUANTITY(r, v)                             \
    ENTITY_SET_VALUE(inv_consigning_line_addendum, r, consigni_line_adden_initial_billed_quantity, \
                     v)
// Saving an addendum does not change the line. The line's billed_quantity is written only by the
// line's own save with is_issue_update set.
#define INV_CONSIGNING_LINE_ADDENDUM_FINAL_BILLED_QUANTITY(r)                                      \
    ENTITY_VALUE(inv_consigning_line_addendum, r, consigni_line_adden_final_billed_quantity)
#define INV_CONSIGNING_LINE_ADDENDUM_GET_FINAL_BILLED_QUANTITY(r)                                  \
    ENTITY_GET_VALUE(inv_consigning_line_addendum, r, consigni_line_adden_final_billed_quantity)
#define INV_CONSIGNING_LINE_ADDENDUM_SET_FINAL_BILLED_QUANTITY(r, v)                               \
    ENTITY_SET_VALUE(inv_consigning_line_addendum, r, consigni_line_adden_final_billed_quantity, v)
// The type macros read and write the text field; CONSIGNING_LINE_ADDENDUM_TYPE_ISSUE is a ready
// value for the setter.
#define INV_CONSIGNING_LINE_ADDENDUM_TYPE(r)                                                       \
    ENTITY_VALUE(inv_consigning_line_addendum, r, consigni_line_adden_type)
#define INV_CONSIGNING_LINE_ADDENDUM_GET_TYPE(r)                                                   \
    ENTITY_GET_VALUE(inv_consigning_line_addendum, r, consigni_line_adden_type)
#define INV_CONSIGNING_LINE_ADDENDUM_SET_TYPE(r, v)                                                \
    ENTITY_SET_VALUE(inv_consigning_line_addendum, r, consigni_line_adden_type, v)
