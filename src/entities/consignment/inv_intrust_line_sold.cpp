/*
 * Defines how the link between a settlement line and a sale line is stored: a column table and a
 * descriptor give the table, the query that reads one link by id and the save-failure code, and
 * ENTITY_RECORD_DEFINE ties the record to that descriptor. Load and save hand the record to the
 * generic entity layer. The applied quantity is not a column and lives only in memory, so clone
 * copies it by hand after copying every set column.
 */
#include "entities/consignment/inv_intrust_line_sold.h"

#define QUERY_FOR_SINGLE_INTRUST_LINE_SOLD                                                         \
    "Select id, consigned_operation_line_id, sale_document_line_id, consigned_operation_id, "      \
    "sale_document_id, quantity, status From sale_docli_consigned_operli Where id = PID"

namespace {

// Every column but status is insert_only, so a save of a stored link can change only its status;
// the id column has no entry here.
const entity_column_s k_intrust_line_sold_columns[] = {
    entity_bare(intrust_line_sold_consigned_operation_line_id, "consigned_operation_line_id")
        .insert_only(),
    entity_bare(intrust_line_sold_sale_document_line_id, "sale_document_line_id").insert_only(),
    entity_bare(intrust_line_sold_sale_document_id, "sale_document_id").insert_only(),
    entity_bare(intrust_line_sold_consigned_operation_id, "consigned_operation_id").insert_only(),
    entity_bare(intrust_line_sold_quantity, "quantity").insert_only(),
    entity_text(intrust_line_sold_status, "status"),
};

// No delete query is given (delete_by_id is null), and a failed save reports ENTITY_SAVE_FAILED.
const entity_descriptor_s k_intrust_line_sold_descriptor = {
    .table = "sale_docli_consigned_operli",
    .num_items = intrust_line_sold_num_items,
    .columns = k_intrust_line_sold_columns,
    .select_by_id = QUERY_FOR_SINGLE_INTRUST_LINE_SOLD,
    .select_mode = invRS_QUERY_REPLACE,
    .delete_by_id = nullptr,
    .save_failed = ENTITY_SAVE_FAILED,
};

} // namespace

ENTITY_RECORD_DEFINE(inv_intrust_line_sold, k_intrust_line_sold_descriptor)

int inv_intrust_line_sold_load(inv_intrust_line_sold_t rec, const char *id) {
    return entity_load(rec, id);
}

int inv_intrust_line_sold_save(inv_intrust_line_sold_t rec, const char *user_id) {
    return entity_save(rec, user_id);
}

int inv_intrust_line_sold_get_applied_qty(inv_intrust_line_sold_t rec) {
    // A null record reads as 0 applied units.
    return rec ? rec->applied_qty : 0;
}

void inv_intrust_line_sold_set_applied_qty(inv_intrust_line_sold_t rec, int qty) {
    if (rec) rec->applied_qty = qty;
}

inv_intrust_line_sold_t inv_intrust_line_sold_clone(inv_intrust_line_sold_t rec) {
    if (!rec) return nullptr;
    inv_intrust_line_sold_t copy = inv_intrust_line_sold_alloc(rec->conn);
    if (!copy) return nullptr;
    // Walks every column from the id (1) up to status; num_items itself is not a column.
    for (int column = intrust_line_sold_ai_id; column < intrust_line_sold_num_items; ++column) {
        const char *value = inv_intrust_line_sold_get_data(rec, column);
        // Unset columns are skipped and stay unset in the copy; if any copy fails, the partial
        // record is freed and the clone gives null.
        if (value && !inv_intrust_line_sold_set_data(copy, column, value)) {
            inv_intrust_line_sold_free(copy);
            return nullptr;
        }
    }
    // applied_qty sits outside the column storage, so the column loop above does not carry it.
    copy->applied_qty = rec->applied_qty;
    return copy;
}
