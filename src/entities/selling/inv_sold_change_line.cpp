/*
 * Maps one exchange line onto sold_change_line_items, using the same entity pattern as the other
 * records. A column table and a descriptor give the SELECT and DELETE prefixes that each get the
 * id appended. Load, save and delete delegate to the entity layer; save passes no user and delete
 * ignores the user id. The transient accessors keep ledger ids, a stock flag and a back-room
 * quantity in memory only, and tolerate a null record.
 */
#include "entities/selling/inv_sold_change_line.h"

// Ends with "id = " so that invRS_QUERY_CONCAT can append the id.
#define QUERY_FOR_SINGLE_SOLD_CHANGE_LINE                                                          \
    "select id, sold_change_id, sale_document_line_id, source_store_product_detail_id, "           \
    "target_store_product_detail_id, target_product_quantity FROM sold_change_line_items WHERE "   \
    "id = "

namespace {

// Every column is bare and required; the id slot is not listed.
const entity_column_s k_line_columns[] = {
    entity_bare(sold_change_line_sold_change_id, "sold_change_id"),
    entity_bare(sold_change_line_sale_document_line_id, "sale_document_line_id"),
    entity_bare(sold_change_line_source_store_product_detail_id, "source_store_product_detail_id"),
    entity_bare(sold_change_line_target_store_product_detail_id, "target_store_product_detail_id"),
    entity_bare(sold_change_line_target_product_quantity, "target_product_quantity"),
};

// Unlike the sale line descriptor, this one has a delete statement, so lines can be deleted one by
// one.
const entity_descriptor_s k_line_descriptor = {
    .table = "sold_change_line_items",
    .num_items = sold_change_line_num_items,
    .columns = k_line_columns,
    .select_by_id = QUERY_FOR_SINGLE_SOLD_CHANGE_LINE,
    .select_mode = invRS_QUERY_CONCAT,
    .delete_by_id = "Delete From \"sold_change_line_items\" Where id= ",
    .save_failed = ENTITY_SAVE_FAILED,
    .update_notice = "",
};

} // namespace

ENTITY_RECORD_DEFINE(inv_sold_change_line, k_line_descriptor)

int inv_sold_change_line_load(inv_sold_change_line_t rec, const char *id) {
    return entity_load(rec, id);
}

int inv_sold_change_line_save(inv_sold_change_line_t rec) {
    // No user id is passed, because a line has no created_by slot.
    return entity_save(rec, nullptr);
}

// The user id argument is accepted for symmetry and ignored.
int inv_sold_change_line_delete(inv_sold_change_line_t rec, const char *) {
    return entity_delete(rec);
}

// Null-safe like the other accessors: 0 for a null record, and setters do nothing.
int inv_sold_change_line_get_transient_out_of_stock(inv_sold_change_line_t rec) {
    return rec ? rec->transient_is_out_of_stock_when_saving : 0;
}
void inv_sold_change_line_set_transient_out_of_stock(inv_sold_change_line_t rec, int out_of_stock) {
    if (rec) rec->transient_is_out_of_stock_when_saving = out_of_stock;
}
int inv_sold_change_line_get_transient_kardex_id_for_src(inv_sold_change_line_t rec) {
    return rec ? rec->transient_kardex_id_for_src : 0;
}
void inv_sold_change_line_set_transient_kardex_id_for_src(inv_sold_change_line_t rec, int id) {
    if (rec) rec->transient_kardex_id_for_src = id;
}
int inv_sold_change_line_get_transient_kardex_id_for_target(inv_sold_change_line_t rec) {
    return rec ? rec->transient_kardex_id_for_target : 0;
}
void inv_sold_change_line_set_transient_kardex_id_for_target(inv_sold_change_line_t rec, int id) {
    if (rec) rec->transient_kardex_id_for_target = id;
}
int inv_sold_change_line_get_transient_backroom_qty_to_transfer(inv_sold_change_line_t rec) {
    return rec ? rec->transient_br_qty_to_transfer : 0;
}
void inv_sold_change_line_set_transient_backroom_qty_to_transfer(inv_sold_change_line_t rec,
                                                                 int qty) {
    if (rec) rec->transient_br_qty_to_transfer = qty;
}
