/*
 * Maps a consigning line onto the consigning_document_line_items table through one descriptor, and
 * passes load, save and delete to the generic entity calls with it. The column table makes every
 * field insert-only except the two counters. Each counter also has an update-only entry gated by
 * the record's is_issue_update flag, so an update writes exactly one of them. A before-save hook
 * zeroes both counters on new records. The transient accessors read and write plain struct fields,
 * giving 0 or doing nothing for a null record.
 */
#include "entities/consignment/inv_consigning_line.h"

// The selected columns follow tbl_cons_line_e one for one, starting with id for cons_line_ai_id =
// 1. The statement ends at the placeholder PID rather than at a value.
#define QUERY_FOR_SINGLE_CONSIGNING_LINE                                                           \
    "Select id, consigning_document_id, store_product_detail_id, product_id, product_name, "       \
    "consigning_quantity, unit_cost, discount, consigning_value, consigning_cost, "                \
    "derived_vat_payable, line_amount, recorded_sale_price, frontshop_quantity, item_note, "       \
    "billed_quantity, returned_quantity FROM consigning_document_line_items Where id= PID;"

// The statement stops at the equals sign; the id of the row to delete goes after it.
#define QUERY_FOR_CONSIGNING_LINE_DELETION "delete from consigning_document_line_items where id ="

namespace {

// Chooses the billed_quantity update entry: true once inv_consigning_line_set_issue_update has run
// on the record.
bool writes_billed(const entity_record_s *rec) {
    return static_cast<const inv_consigning_line_s *>(rec)->is_issue_update != 0;
}

// The exact complement of writes_billed, so any update of a stored line writes one counter column:
// never both, never neither.
bool writes_returned(const entity_record_s *rec) {
    return !writes_billed(rec);
}

// A new line starts with nothing settled and nothing returned, whatever the
// record held: the record says so too, so a later counter update starts at 0.
void reset_counters_of_new_line(entity_record_s *rec) {
    // Stored lines keep their counters as loaded or set.
    if (!rec->is_new_record) return;
    entity_set_data(rec, cons_line_billed_quantity, "0");
    entity_set_data(rec, cons_line_returned_quantity, "0");
}

// The id has no entry, so no save writes it. billed_quantity and returned_quantity each appear
// twice: once insert-only, carrying the zeroes from reset_counters_of_new_line, and once
// update-only behind their gate.
const entity_column_s k_consigning_line_columns[] = {
    entity_bare(cons_line_consigning_document_id, "consigning_document_id").insert_only(),
    entity_bare(cons_line_product_id, "product_id").insert_only(),
    entity_bare(cons_line_store_product_detail_id, "store_product_detail_id").insert_only(),
    entity_text(cons_line_product_name, "product_name").insert_only(),
    entity_bare(cons_line_consigning_quantity, "consigning_quantity").insert_only(),
    entity_bare(cons_line_unit_cost, "unit_cost").insert_only(),
    entity_bare(cons_line_discount, "discount").insert_only(),
    entity_bare(cons_line_consigning_value, "consigning_value").insert_only(),
    entity_bare(cons_line_consigning_cost, "consigning_cost").insert_only(),
    entity_bare(cons_line_derived_vat_payable, "derived_vat_payable").insert_only(),
    entity_bare(cons_line_line_amount, "line_amount").insert_only(),
    entity_bare(cons_line_recorded_sale_price, "recorded_sale_price").insert_only(),
    entity_bare(cons_line_frontshop_quantity, "frontshop_quantity").insert_only(),
    entity_text(cons_line_item_note, "item_note", ENTITY_OPTIONAL).insert_only(),
    entity_bare(cons_line_billed_quantity, "billed_quantity").insert_only(),
    entity_bare(cons_line_returned_quantity, "returned_quantity").insert_only(),
    entity_bare(cons_line_billed_quantity, "billed_quantity").update_only().when(writes_billed),
    entity_bare(cons_line_returned_quantity, "returned_quantity")
        .update_only()
        .when(writes_returned),
};

// before_save names reset_counters_of_new_line as the hook, and num_items takes its count from
// cons_line_num_items.
const entity_descriptor_s k_consigning_line_descriptor = {
    .table = "consigning_document_line_items",
    .num_items = cons_line_num_items,
    .columns = k_consigning_line_columns,
    .select_by_id = QUERY_FOR_SINGLE_CONSIGNING_LINE,
    .select_mode = invRS_QUERY_REPLACE,
    .delete_by_id = QUERY_FOR_CONSIGNING_LINE_DELETION,
    .save_failed = ENTITY_SAVE_FAILED,
    .before_save = reset_counters_of_new_line,
};

} // namespace

ENTITY_RECORD_DEFINE(inv_consigning_line, k_consigning_line_descriptor)

int inv_consigning_line_load(inv_consigning_line_t rec, const char *id) {
    return entity_load(rec, id);
}

int inv_consigning_line_save(inv_consigning_line_t rec, const char *user_id) {
    return entity_save(rec, user_id);
}

// The user id is ignored; deletion goes by the record alone.
int inv_consigning_line_delete(inv_consigning_line_t rec, const char *) {
    return entity_delete(rec);
}

void inv_consigning_line_set_issue_update(inv_consigning_line_t rec) {
    // A null record is ignored, and |= only ever sets the flag.
    if (rec) rec->is_issue_update |= 1;
}

// Each transient getter gives 0 for a null record and each setter does nothing on one; these
// values live only in the struct.
int inv_consigning_line_get_transient_backroom_qty(inv_consigning_line_t rec) {
    return rec ? rec->transient_br_qty : 0;
}
void inv_consigning_line_set_transient_backroom_qty(inv_consigning_line_t rec, int qty) {
    if (rec) rec->transient_br_qty = qty;
}
int inv_consigning_line_get_transient_reorder_level(inv_consigning_line_t rec) {
    return rec ? rec->transient_reorder_level : 0;
}
void inv_consigning_line_set_transient_reorder_level(inv_consigning_line_t rec, int level) {
    if (rec) rec->transient_reorder_level = level;
}
int inv_consigning_line_get_transient_kardex_id(inv_consigning_line_t rec) {
    return rec ? rec->transient_kardex_id : 0;
}
void inv_consigning_line_set_transient_kardex_id(inv_consigning_line_t rec, int id) {
    if (rec) rec->transient_kardex_id = id;
}
int inv_consigning_line_get_transient_store_product_detail_id(inv_consigning_line_t rec) {
    return rec ? rec->transient_store_product_detail_id : 0;
}
void inv_consigning_line_set_transient_store_product_detail_id(inv_consigning_line_t rec, int id) {
    if (rec) rec->transient_store_product_detail_id = id;
}
int inv_consigning_line_get_transient_discount_limit(inv_consigning_line_t rec) {
    return rec ? rec->transient_discount_limit : 0;
}
void inv_consigning_line_set_transient_discount_limit(inv_consigning_line_t rec, int limit) {
    if (rec) rec->transient_discount_limit = limit;
}
