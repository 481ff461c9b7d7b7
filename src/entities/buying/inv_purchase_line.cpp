/*
 * Stores purchase line rows through the shared entity record code. A descriptor names the table,
 * its columns, the single-row select and delete statements and an after-load hook, and
 * ENTITY_RECORD_DEFINE binds it to inv_purchase_line. Load, save and delete hand straight to
 * entity_load, entity_save and entity_delete. The hook derives the back-room quantity in memory
 * after a load. The other transient numbers are only read and written through the generated
 * accessors.
 */
#include "entities/buying/inv_purchase_line.h"

#include <cstdlib>

// The fields follow the order of tbl_purchase_line_e, starting with id. When adding a field,
// change this list, the enum and the column table together.
#define QUERY_FOR_SINGLE_PURCHASE_LINE                                                             \
    "select id, purchase_document_id, product_id, store_product_detail_id, product_name, "         \
    "purchase_quantity, unit_cost, discount, purchase_value, purchase_cost, derived_vat_payable, " \
    "line_amount, recorded_sale_price, frontshop_quantity, item_note  FROM "                       \
    "purchase_document_line_items WHERE id = PID"

// Ends at the equals sign, so the statement is complete only once an id follows it.
#define QUERY_FOR_PURCHASE_LINE_DELETION "delete from purchase_document_line_items where id ="

namespace {

// Declared ahead because the descriptor below refers to it before its body.
void after_load(entity_record_s *rec);

// The id column is left out of this table, and item_note is the only column marked optional.
const entity_column_s k_purchase_line_columns[] = {
    entity_bare(purch_line_purchase_document_id, "purchase_document_id"),
    entity_bare(purch_line_product_id, "product_id"),
    entity_bare(purch_line_store_product_detail_id, "store_product_detail_id"),
    entity_text(purch_line_product_name, "product_name"),
    entity_bare(purch_line_purchase_quantity, "purchase_quantity"),
    entity_bare(purch_line_unit_cost, "unit_cost"),
    entity_bare(purch_line_discount, "discount"),
    entity_bare(purch_line_purchase_value, "purchase_value"),
    entity_bare(purch_line_purchase_cost, "purchase_cost"),
    entity_bare(purch_line_derived_vat_payable, "derived_vat_payable"),
    entity_bare(purch_line_line_amount, "line_amount"),
    entity_bare(purch_line_recorded_sale_price, "recorded_sale_price"),
    entity_bare(purch_line_frontshop_quantity, "frontshop_quantity"),
    entity_text(purch_line_item_note, "item_note", ENTITY_OPTIONAL),
};

const entity_descriptor_s k_purchase_line_descriptor = {
    .table = "purchase_document_line_items",
    .num_items = purch_line_num_items,
    .columns = k_purchase_line_columns,
    .select_by_id = QUERY_FOR_SINGLE_PURCHASE_LINE,
    .select_mode = invRS_QUERY_REPLACE,
    .delete_by_id = QUERY_FOR_PURCHASE_LINE_DELETION,
    .save_failed = ENTITY_SAVE_FAILED,
    .update_notice = "purchase line has no update option\n",
    .after_load = after_load,
};

// A missing value counts as 0, so a line whose frontshop_quantity is unset gets its whole
// purchase_quantity as back-room stock.
int integer_of(const entity_record_s *rec, int column) {
    const char *value = entity_get_data(rec, column);
    return value ? std::atoi(value) : 0;
}

// Example: purchase_quantity 10 and frontshop_quantity 4 give a back-room quantity of 6. The
// result goes negative when the shop-floor count is larger than the purchase.
void after_load(entity_record_s *rec) {
    static_cast<inv_purchase_line_s *>(rec)->transient_br_qty =
        integer_of(rec, purch_line_purchase_quantity) -
        integer_of(rec, purch_line_frontshop_quantity);
}

} // namespace

ENTITY_RECORD_DEFINE(inv_purchase_line, k_purchase_line_descriptor)

int inv_purchase_line_load(inv_purchase_line_t rec, const char *entity_id) {
    return entity_load(rec, entity_id);
}

int inv_purchase_line_save(inv_purchase_line_t rec) {
    // The INSERT writes no audit column, so no user id is needed.
    return entity_save(rec, nullptr);
}

// The user id is ignored; the row is deleted through the descriptor's delete statement and its id.
int inv_purchase_line_delete(inv_purchase_line_t rec, const char *) {
    return entity_delete(rec);
}

// Each expansion defines a getter that gives 0 for a null line and a setter that does nothing for
// a null line. Both read or write the int member directly.
#define PURCHASE_LINE_TRANSIENT(name, member)                                                      \
    int inv_purchase_line_get_transient_##name(inv_purchase_line_t rec) {                          \
        return rec ? rec->member : 0;                                                              \
    }                                                                                              \
    void inv_purchase_line_set_transient_##name(inv_purchase_line_t rec, int value) {              \
        if (rec) rec->member = value;                                                              \
    }

// These nine pairs match the declarations in the header. A value set through the back-room setter
// replaces the one the load derived.
PURCHASE_LINE_TRANSIENT(backroom_qty, transient_br_qty)
PURCHASE_LINE_TRANSIENT(reorder_level, transient_reorder_level)
PURCHASE_LINE_TRANSIENT(kardex_id, transient_kardex_id)
PURCHASE_LINE_TRANSIENT(store_product_detail_id, transient_store_product_detail_id)
PURCHASE_LINE_TRANSIENT(discount_limit, transient_discount_limit)
PURCHASE_LINE_TRANSIENT(returned_quantity, transient_returned_quantity)
PURCHASE_LINE_TRANSIENT(stock_transfer_type, transient_stock_transfer_type)
PURCHASE_LINE_TRANSIENT(stock_transfer_quantity, transient_stock_transfer_quantity)
PURCHASE_LINE_TRANSIENT(low_stock_to_null, transient_low_stock_to_null)
