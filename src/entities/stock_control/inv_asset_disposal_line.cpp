/*
 * Ties write-off line records to the asset_disposal_line_items table. A column list and a
 * descriptor feed ENTITY_RECORD_DEFINE, and load, find, save and delete forward to the generic
 * entity_load, entity_save and entity_delete. The kardex id kept beside them lives only in the
 * record in memory and has no column.
 */
#include "entities/stock_control/inv_asset_disposal_line.h"

#include <string>

// Reads the id first, then the columns in the enum's order; PID marks where the id goes.
#define QUERY_FOR_SINGLE_ASSET_DISPOSAL_LINE                                                       \
    "Select id, store_product_detail_id, asset_disposal_document_id, asset_disposal_reason_id, "   \
    "product_quantity, product_price, product_cost, derived_vat_payable, line_amount From "        \
    "asset_disposal_line_items Where id = PID"

// The text ends at "id= ", with the id to follow.
#define QUERY_FOR_ASSET_DISPOSAL_LINE_DELETION                                                     \
    "Delete From \"asset_disposal_line_items\" Where id= "

namespace {

// Every column is plain: none is insert-only or update-only, and there are no user or time stamp
// columns.
const entity_column_s k_asset_disposal_line_columns[] = {
    entity_bare(asse_disp_line_store_product_detail_id, "store_product_detail_id"),
    entity_bare(asse_disp_line_asset_disposal_document_id, "asset_disposal_document_id"),
    entity_bare(asse_disp_line_asset_disposal_reason_id, "asset_disposal_reason_id"),
    entity_bare(asse_disp_line_product_quantity, "product_quantity"),
    entity_bare(asse_disp_line_product_price, "product_price"),
    entity_bare(asse_disp_line_product_cost, "product_cost"),
    entity_bare(asse_disp_line_derived_vat_payable, "derived_vat_payable"),
    entity_bare(asse_disp_line_line_amount, "line_amount"),
};

const entity_descriptor_s k_asset_disposal_line_descriptor = {
    .table = "asset_disposal_line_items",
    .num_items = asse_disp_line_num_items,
    .columns = k_asset_disposal_line_columns,
    .select_by_id = QUERY_FOR_SINGLE_ASSET_DISPOSAL_LINE,
    .select_mode = invRS_QUERY_REPLACE,
    .delete_by_id = QUERY_FOR_ASSET_DISPOSAL_LINE_DELETION,
    .save_failed = ENTITY_SAVE_FAILED,
    .update_notice = "asset_disposal_line_items has no update option\n",
};

} // namespace

ENTITY_RECORD_DEFINE(inv_asset_disposal_line, k_asset_disposal_line_descriptor)

int inv_asset_disposal_line_load(inv_asset_disposal_line_t rec, const char *id) {
    return entity_load(rec, id);
}

// The int becomes decimal text, 42 as "42", and then takes the same load path.
int inv_asset_disposal_line_find_by_id(inv_asset_disposal_line_t rec, int id) {
    return entity_load(rec, std::to_string(id).c_str());
}

int inv_asset_disposal_line_save(inv_asset_disposal_line_t rec) {
    // No user id is passed because the line has no created_by or updated_by column.
    return entity_save(rec, nullptr);
}

int inv_asset_disposal_line_delete(inv_asset_disposal_line_t rec, const char *) {
    return entity_delete(rec);
}

// A null record reads as 0, and the setter below ignores a null record.
int inv_asset_disposal_line_get_transient_kardex_id(inv_asset_disposal_line_t rec) {
    return rec ? rec->transient_kardex_id : 0;
}

void inv_asset_disposal_line_set_transient_kardex_id(inv_asset_disposal_line_t rec, int id) {
    if (rec) rec->transient_kardex_id = id;
}
