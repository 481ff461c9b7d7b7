/*
 * Maps a consigning-line addendum onto the debit_docli_intrust table through one descriptor, and
 * passes load, save and delete to the generic entity calls. Unlike the consigning line, its
 * columns carry no insert-only or update-only marks and there is no before-save hook, so the
 * values are written as set when the row is inserted.
 */
#include "entities/consignment/inv_consigning_line_addendum.h"

// The columns follow tbl_debit_docli_intrust_e one for one, id first; the statement ends at the
// placeholder PID.
#define QUERY_FOR_SINGLE_CONSIGNING_LINE_ADDENDUM                                                  \
    "Select id, consigning_document_id, consigning_document_line_id, debit_note_id, "              \
    "debit_note_line_id, intrust_id, quantity, initial_billed_quantity, final_billed_quantity, "   \
    "type From debit_docli_intrust Where id = PID"

#define QUERY_FOR_CONSIGNING_LINE_ADDENDUM_DELETION "Delete from debit_docli_intrust where id = "

namespace {

// Lists every field but the id, with type as the only text column.
const entity_column_s k_addendum_columns[] = {
    entity_bare(consigni_line_adden_consigning_document_id, "consigning_document_id"),
    entity_bare(consigni_line_adden_consigning_document_line_id, "consigning_document_line_id"),
    entity_bare(consigni_line_adden_debit_note_id, "debit_note_id"),
    entity_bare(consigni_line_adden_debit_note_line_id, "debit_note_line_id"),
    entity_bare(consigni_line_adden_intrust_id, "intrust_id"),
    entity_bare(consigni_line_adden_quantity, "quantity"),
    entity_bare(consigni_line_adden_initial_billed_quantity, "initial_billed_quantity"),
    entity_bare(consigni_line_adden_final_billed_quantity, "final_billed_quantity"),
    entity_text(consigni_line_adden_type, "type"),
};

// update_notice holds the message for saving a stored addendum, a save that writes nothing.
const entity_descriptor_s k_addendum_descriptor = {
    .table = "debit_docli_intrust",
    .num_items = consigni_line_adden_num_items,
    .columns = k_addendum_columns,
    .select_by_id = QUERY_FOR_SINGLE_CONSIGNING_LINE_ADDENDUM,
    .select_mode = invRS_QUERY_REPLACE,
    .delete_by_id = QUERY_FOR_CONSIGNING_LINE_ADDENDUM_DELETION,
    .save_failed = ENTITY_SAVE_FAILED,
    .update_notice = "consigning line addendum does not have update, just inserts, even on "
                     "nulling src docs",
};

} // namespace

ENTITY_RECORD_DEFINE(inv_consigning_line_addendum, k_addendum_descriptor)

int inv_consigning_line_addendum_load(inv_consigning_line_addendum_t rec, const char *id) {
    return entity_load(rec, id);
}

int inv_consigning_line_addendum_save(inv_consigning_line_addendum_t rec, const char *user_id) {
    return entity_save(rec, user_id);
}

// user_id is accepted but unused.
int inv_consigning_line_addendum_delete(inv_consigning_line_addendum_t rec, const char *) {
    return entity_delete(rec);
}
