/*
 * Persists one credit_note_line_items row through the generic entity record layer. A column table
 * and a descriptor drive its select, insert and delete, and load, save and delete pass straight to
 * entity_load, entity_save and entity_delete. The rest of the file keeps per-line transient values
 * that no column maps to: a consigned flag, a supplier id text and kardex and consigned operation
 * ids. Their getters and setters tolerate a null line.
 */
#include "entities/selling/inv_credit_note_line.h"

// PID stands for the line id. The select lists consigned_operation_id fourth, ahead of
// store_product_detail_id.
#define QUERY_FOR_SINGLE_CREDIT_NOTE_LINE                                                          \
    "Select id, credit_note_id, sale_document_line_id, consigned_operation_id, "                   \
    "store_product_detail_id, product_id, product_name, product_quantity, product_price, "         \
    "product_cost, item_discount, derived_vat_payable, derived_total, item_note From "             \
    "credit_note_line_items Where id =PID"

#define QUERY_FOR_CREDIT_NOTE_LINE_DELETION "Delete from credit_note_line_items Where id= "

namespace {

// Every column except consigned_operation_id is insert_only. That one is update_only and may be
// NULL, and item_note is the one optional column.
const entity_column_s k_line_columns[] = {
    entity_bare(credn_line_credit_note_id, "credit_note_id").insert_only(),
    entity_bare(credn_line_sale_document_line_id, "sale_document_line_id").insert_only(),
    entity_bare(credn_line_store_product_detail_id, "store_product_detail_id").insert_only(),
    entity_bare(credn_line_product_id, "product_id").insert_only(),
    entity_text(credn_line_product_name, "product_name").insert_only(),
    entity_bare(credn_line_product_quantity, "product_quantity").insert_only(),
    entity_bare(credn_line_product_price, "product_price").insert_only(),
    entity_bare(credn_line_product_cost, "product_cost").insert_only(),
    entity_bare(credn_line_item_discount, "item_discount").insert_only(),
    entity_bare(credn_line_derived_vat_payable, "derived_vat_payable").insert_only(),
    entity_bare(credn_line_derived_total, "derived_total").insert_only(),
    entity_text(credn_line_item_note, "item_note", ENTITY_OPTIONAL).insert_only(),
    entity_bare(credn_line_consigned_operation_id, "consigned_operation_id", ENTITY_NULLABLE)
        .update_only(),
};

// delete_by_id ends at "= " so the line id can follow it; loads replace the record's values.
const entity_descriptor_s k_line_descriptor = {
    .table = "credit_note_line_items",
    .num_items = credn_line_num_items,
    .columns = k_line_columns,
    .select_by_id = QUERY_FOR_SINGLE_CREDIT_NOTE_LINE,
    .select_mode = invRS_QUERY_REPLACE,
    .delete_by_id = QUERY_FOR_CREDIT_NOTE_LINE_DELETION,
    .save_failed = ENTITY_SAVE_FAILED,
};

} // namespace

// Only the supplier id text needs releasing; the other transient values are plain ints.
inv_credit_note_line_s::~inv_credit_note_line_s() {
    entity_text_wipe(transient_supplier_id);
}

ENTITY_RECORD_DEFINE(inv_credit_note_line, k_line_descriptor)

int inv_credit_note_line_load(inv_credit_note_line_t rec, const char *entity_id) {
    return entity_load(rec, entity_id);
}

// The user id is ignored, and entity_save receives nullptr instead.
int inv_credit_note_line_save(inv_credit_note_line_t rec, const char *) {
    return entity_save(rec, nullptr);
}

// The user id is ignored.
int inv_credit_note_line_delete(inv_credit_note_line_t rec, const char *) {
    return entity_delete(rec);
}

// Each getter here gives 0 for a null line, and each setter does nothing for one.
int inv_credit_note_line_get_transient_is_consigned(inv_credit_note_line_t rec) {
    return rec ? rec->transient_is_consigned : 0;
}
void inv_credit_note_line_set_transient_is_consigned(inv_credit_note_line_t rec, int consigned) {
    if (rec) rec->transient_is_consigned = consigned;
}
const char *inv_credit_note_line_get_transient_supplier_id(inv_credit_note_line_t rec) {
    // Also gives nullptr when no supplier id has been set.
    return rec && rec->transient_supplier_id ? rec->transient_supplier_id->c_str() : nullptr;
}
void inv_credit_note_line_set_transient_supplier_id(inv_credit_note_line_t rec, const char *id) {
    // Replaces any earlier text through entity_text_replace, so setting it twice keeps only the
    // second id.
    if (rec) entity_text_replace(rec->transient_supplier_id, id);
}
int inv_credit_note_line_get_transient_kardex_id(inv_credit_note_line_t rec) {
    return rec ? rec->transient_kardex_id : 0;
}
void inv_credit_note_line_set_transient_kardex_id(inv_credit_note_line_t rec, int id) {
    if (rec) rec->transient_kardex_id = id;
}
int inv_credit_note_line_get_transient_consigned_operation_id(inv_credit_note_line_t rec) {
    return rec ? rec->transient_consigned_operation_id : 0;
}
void inv_credit_note_line_set_transient_consigned_operation_id(inv_credit_note_line_t rec, int id) {
    if (rec) rec->transient_consigned_operation_id = id;
}
int inv_credit_note_line_get_transient_consigned_operation_item_id(inv_credit_note_line_t rec) {
    return rec ? rec->transient_consigned_operation_item_id : 0;
}
void inv_credit_note_line_set_transient_consigned_operation_item_id(inv_credit_note_line_t rec,
                                                                    int id) {
    if (rec) rec->transient_consigned_operation_item_id = id;
}
