/*
 * Maps one row of stock_take_line_items onto a generic entity record. The column table says which
 * values a save writes on insert and which on update, and the descriptor supplies the table, the
 * select and delete texts and the failure text. Load, save and delete hand the record straight to
 * the entity engine. Only the lookup by stock take and store product builds its own statement,
 * filling both ids into the query as integers through sql_fill.
 */
#include "entities/stock_control/inv_stock_take_line.h"

#include "foundation/records/sql_safe.h"

// Lists the columns in the order of tbl_stock_take_line_e, from id (1) through updated_at (11),
// and skips the table's status column.
#define QUERY_FOR_SINGLE_STOCK_TAKE_LINE                                                           \
    "Select id, stock_take_id, store_product_detail_id, frontshop_quantity, backroom_quantity, "   \
    "frontshop_quantity_real, backroom_quantity_real, created_by, updated_by, created_at, "        \
    "updated_at From stock_take_line_items Where id = PID"

// Selects the same columns in the same order as the query by id, but matches on both the stock
// take and the store product detail instead of on the line's own id.
#define QUERY_FOR_SINGLE_STOCK_TAKE_LINE_BY_STOCK_TAKE_AND_SPD                                     \
    "Select id, stock_take_id, store_product_detail_id, frontshop_quantity, backroom_quantity, "   \
    "frontshop_quantity_real, backroom_quantity_real, created_by, updated_by, created_at, "        \
    "updated_at From stock_take_line_items Where stock_take_id=PSTOCK_TAKE_ID and "                \
    "store_product_detail_id=PSPDID"

#define QUERY_FOR_STOCK_TAKE_LINE_DELETION "Delete From \"stock_take_line_items\" Where id= "

namespace {

// status is never written: the lines of counted products keep it NULL.
const entity_column_s k_stock_take_line_columns[] = {
    entity_bare(stock_t_line_stock_take_id, "stock_take_id").insert_only(),
    entity_bare(stock_t_line_store_product_detail_id, "store_product_detail_id").insert_only(),
    entity_bare(stock_t_line_frontshop_quantity, "frontshop_quantity", ENTITY_OPTIONAL)
        .insert_only(),
    entity_bare(stock_t_line_frontshop_quantity, "frontshop_quantity").update_only(),
    entity_bare(stock_t_line_backroom_quantity, "backroom_quantity", ENTITY_OPTIONAL),
    entity_bare(stock_t_line_frontshop_quantity_real, "frontshop_quantity_real", ENTITY_OPTIONAL),
    entity_bare(stock_t_line_backroom_quantity_real, "backroom_quantity_real", ENTITY_OPTIONAL),
    entity_created_by(),
    entity_created_at(),
    entity_updated_by(),
    entity_updated_at(),
};

// The select by id carries the PID placeholder and pairs with invRS_QUERY_REPLACE. The users
// descriptor, whose select ends open at "id =", uses invRS_QUERY_CONCAT instead.
const entity_descriptor_s k_stock_take_line_descriptor = {
    .table = "stock_take_line_items",
    .num_items = stock_t_line_num_items,
    .columns = k_stock_take_line_columns,
    .select_by_id = QUERY_FOR_SINGLE_STOCK_TAKE_LINE,
    .select_mode = invRS_QUERY_REPLACE,
    .delete_by_id = QUERY_FOR_STOCK_TAKE_LINE_DELETION,
    .save_failed = ENTITY_SAVE_FAILED,
};

} // namespace

ENTITY_RECORD_DEFINE(inv_stock_take_line, k_stock_take_line_descriptor)

int inv_stock_take_line_load(inv_stock_take_line_t rec, const char *id) {
    return entity_load(rec, id);
}

int inv_stock_take_line_find_by_stock_take(inv_stock_take_line_t rec, const char *stock_take_id,
                                           const char *store_product_detail_id) {
    // A null record gives 0 before any statement text is built.
    if (!rec) return 0;
    return entity_load_sql(rec, sql_fill(QUERY_FOR_SINGLE_STOCK_TAKE_LINE_BY_STOCK_TAKE_AND_SPD,
                                         {
                                             {"PSTOCK_TAKE_ID", SQL_INTEGER, stock_take_id},
                                             {"PSPDID", SQL_INTEGER, store_product_detail_id},
                                         }));
}

int inv_stock_take_line_save(inv_stock_take_line_t rec, const char *user_id) {
    return entity_save(rec, user_id);
}

// The user id is ignored because deletion writes no audit column.
int inv_stock_take_line_delete(inv_stock_take_line_t rec, const char *) {
    return entity_delete(rec);
}
