/*
 * Maps the sale line record onto the sale_document_line_items table through the generic entity
 * layer. The column table ties each enum slot to its column name. The descriptor supplies the
 * table, a SELECT prefix that gets the id appended, no delete statement and the notice printed on
 * an update attempt. Load and save delegate to entity_load and entity_save. The transient
 * accessors read and write plain in-memory fields, giving 0 or doing nothing for a null record.
 */
#include "entities/selling/inv_sale_line.h"

// Ends with "id = " because select_mode invRS_QUERY_CONCAT appends the requested id to this text.
#define QUERY_FOR_SINGLE_SALE_LINE                                                                 \
    "select id, store_product_detail_id, product_id, sale_document_id, product_name, "             \
    "product_quantity, product_price, product_cost, item_discount, derived_vat_payable, "          \
    "derived_total, item_note  FROM sale_document_line_items WHERE id = "

namespace {

// Entries name their enum slot explicitly. The id slot is absent here, and item_note is the only
// optional column.
const entity_column_s k_sale_line_columns[] = {
    entity_bare(sale_line_sale_document_id, "sale_document_id"),
    entity_bare(sale_line_store_product_id, "store_product_detail_id"),
    entity_bare(sale_line_product_id, "product_id"),
    entity_text(sale_line_product_name, "product_name"),
    entity_bare(sale_line_product_quantity, "product_quantity"),
    entity_bare(sale_line_product_price, "product_price"),
    entity_bare(sale_line_product_cost, "product_cost"),
    entity_bare(sale_line_item_discount, "item_discount"),
    entity_bare(sale_line_derived_vat_payable, "derived_vat_payable"),
    entity_bare(sale_line_derived_total, "derived_total"),
    entity_text(sale_line_item_note, "item_note", ENTITY_OPTIONAL),
};

// delete_by_id is nullptr, so this descriptor has no delete statement for sale lines.
const entity_descriptor_s k_sale_line_descriptor = {
    .table = "sale_document_line_items",
    .num_items = sale_line_num_items,
    .columns = k_sale_line_columns,
    .select_by_id = QUERY_FOR_SINGLE_SALE_LINE,
    .select_mode = invRS_QUERY_CONCAT,
    .delete_by_id = nullptr,
    .save_failed = ENTITY_SAVE_FAILED,
    .update_notice = "sale product line has no update option\n",
};

} // namespace

ENTITY_RECORD_DEFINE(inv_sale_line, k_sale_line_descriptor)

int inv_sale_line_load(inv_sale_line_t rec, const char *id) {
    return entity_load(rec, id);
}

// Passes no user id; the line columns have no created_by slot.
int inv_sale_line_save(inv_sale_line_t rec) {
    return entity_save(rec, nullptr);
}

// Each transient getter returns 0 for a null record and each setter ignores one. The values are
// never written to the table.
int inv_sale_line_get_transient_backroom_qty_to_transfer(inv_sale_line_t rec) {
    return rec ? rec->transient_br_qty_to_transfer : 0;
}
void inv_sale_line_set_transient_backroom_qty_to_transfer(inv_sale_line_t rec, int qty) {
    if (rec) rec->transient_br_qty_to_transfer = qty;
}
int inv_sale_line_get_transient_frontshop_qty_to_transfer(inv_sale_line_t rec) {
    return rec ? rec->transient_fs_qty_to_transfer : 0;
}
void inv_sale_line_set_transient_frontshop_qty_to_transfer(inv_sale_line_t rec, int qty) {
    if (rec) rec->transient_fs_qty_to_transfer = qty;
}
int inv_sale_line_get_transient_kardex_id(inv_sale_line_t rec) {
    return rec ? rec->transient_kardex_id : 0;
}
void inv_sale_line_set_transient_kardex_id(inv_sale_line_t rec, int id) {
    if (rec) rec->transient_kardex_id = id;
}
int inv_sale_line_get_transient_mv_kardex_id(inv_sale_line_t rec) {
    return rec ? rec->transient_mv_kardex_id : 0;
}
void inv_sale_line_set_transient_mv_kardex_id(inv_sale_line_t rec, int id) {
    if (rec) rec->transient_mv_kardex_id = id;
}
int inv_sale_line_get_transient_out_of_stock(inv_sale_line_t rec) {
    return rec ? rec->transient_is_out_of_stock_when_saving : 0;
}
void inv_sale_line_set_transient_out_of_stock(inv_sale_line_t rec, int out_of_stock) {
    if (rec) rec->transient_is_out_of_stock_when_saving = out_of_stock;
}
int inv_sale_line_get_transient_devolved_quantity(inv_sale_line_t rec) {
    return rec ? rec->transient_devolved_quantity : 0;
}
void inv_sale_line_set_transient_devolved_quantity(inv_sale_line_t rec, int qty) {
    if (rec) rec->transient_devolved_quantity = qty;
}
