/*
 * Maps the kardex ledger table onto the shared entity record code. A column table and a descriptor
 * say which columns are written on insert or update, and which statements select and delete a row.
 * The load, save and delete functions forward to that code. A hook run after load puts the store
 * and product ids into their own slots. inv_kardex_fill_data builds a new ledger row from a store
 * product detail, and the latest-row lookup finds the highest kardex id of a store product detail
 * and loads that row.
 */
#include "entities/stock/inv_kardex.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "entities/products/inv_store_product_detail.h"
#include "foundation/records/sql_safe.h"

// The statement reads product_id before store_id; each goes to its own column.
#define QUERY_FOR_SINGLE_KARDEX                                                                    \
    "select id, store_product_detail_id, product_id, store_id, transaction_date, "                 \
    "frontshop_quantity, backroom_quantity, cost, price, discount, total, "                        \
    "initial_frontshop_quantity, final_frontshop_quantity, initial_backroom_quantity, "            \
    "final_backroom_quantity, transaction_type, previous_kardex_id, source_document_id, enable, "  \
    "created_by, updated_by, created_at, updated_at  FROM kardex WHERE id = "

// sql_fill replaces the appended PID with the store product detail id, and max(id) picks the
// highest id stored for it.
#define QUERY_FOR_LATEST_KARDEX "select max(id) from kardex where store_product_detail_id="

namespace {

// The select lists product_id third and store_id fourth, while kar_store_id is 3 and
// kar_product_id is 4. Swapping the two slots after load leaves each id in its own slot.
// Reordering either the select or the enum means changing or removing this swap.
void put_store_and_product_in_place(entity_record_s *rec) {
    std::swap(rec->data[kar_store_id], rec->data[kar_product_id]);
}

// Every ledger column is insert-only except transaction_type and the audit columns, so saving a
// stored row rewrites only its type. The id is not listed here, and the ENTITY_OPTIONAL columns
// may stay unset.
const entity_column_s k_kardex_columns[] = {
    entity_bare(kar_store_product_detail_id, "store_product_detail_id").insert_only(),
    entity_bare(kar_store_id, "store_id").insert_only(),
    entity_bare(kar_product_id, "product_id").insert_only(),
    entity_date_smart(kar_transaction_date, "transaction_date").insert_only(),
    entity_bare(kar_frontshop_quantity, "frontshop_quantity").insert_only(),
    entity_bare(kar_backroom_quantity, "backroom_quantity").insert_only(),
    entity_bare(kar_cost, "cost", ENTITY_OPTIONAL).insert_only(),
    entity_bare(kar_price, "price", ENTITY_OPTIONAL).insert_only(),
    entity_bare(kar_discount, "discount", ENTITY_OPTIONAL).insert_only(),
    entity_bare(kar_total, "total", ENTITY_OPTIONAL).insert_only(),
    entity_bare(kar_initial_frontshop_quantity, "initial_frontshop_quantity").insert_only(),
    entity_bare(kar_final_frontshop_quantity, "final_frontshop_quantity").insert_only(),
    entity_bare(kar_initial_backroom_quantity, "initial_backroom_quantity").insert_only(),
    entity_bare(kar_final_backroom_quantity, "final_backroom_quantity").insert_only(),
    entity_text(kar_transaction_type, "transaction_type"),
    entity_bare(kar_previous_kardex_id, "previous_kardex_id", ENTITY_OPTIONAL).insert_only(),
    entity_bare(kar_source_document_id, "source_document_id", ENTITY_OPTIONAL).insert_only(),
    entity_bare(kar_enable, "enable").insert_only(),
    entity_created_by(),
    entity_created_at(),
    entity_updated_by(),
    entity_updated_at(),
};

// select_by_id and delete_by_id both end just before the id, and with invRS_QUERY_CONCAT the id is
// appended, e.g. "... WHERE id = 17".
const entity_descriptor_s k_kardex_descriptor = {
    .table = "kardex",
    .num_items = kar_num_items,
    .columns = k_kardex_columns,
    .select_by_id = QUERY_FOR_SINGLE_KARDEX,
    .select_mode = invRS_QUERY_CONCAT,
    .delete_by_id = "delete from kardex where id =",
    .save_failed = ENTITY_EXECUTE_FAILED,
    .delete_failed = "delete_kardex recordset_execution\nErr\n",
    .after_load = put_store_and_product_in_place,
};

// Record values are text, so the int is written in decimal, e.g. -3 becomes "-3".
void set_quantity(inv_kardex_t rec, int column, int quantity) {
    inv_kardex_set_data(rec, column, std::to_string(quantity).c_str());
}

} // namespace

ENTITY_RECORD_DEFINE(inv_kardex, k_kardex_descriptor)

int inv_kardex_load(inv_kardex_t rec, const char *id) {
    return entity_load(rec, id);
}

int inv_kardex_save(inv_kardex_t rec, const char *user_id) {
    return entity_save(rec, user_id);
}

int inv_kardex_delete(inv_kardex_t rec, const char *) {
    // The user id is ignored, and the row is removed by the descriptor's delete statement.
    return entity_delete(rec);
}

void inv_kardex_fill_data(inv_kardex_t rec, inv_store_product_detail_t spd, int frontshop_qty,
                          int backroom_qty, const char *transaction_type) {
    if (!rec || !spd) return;
    INV_KARDEX_SET_STORE_PRODUCT_DETAIL_ID(rec, INV_STORE_PRODUCT_DETAIL_GET_ID(spd));
    INV_KARDEX_SET_STORE_ID(rec, INV_STORE_PRODUCT_DETAIL_GET_STORE_ID(spd));
    INV_KARDEX_SET_PRODUCT_ID(rec, INV_STORE_PRODUCT_DETAIL_GET_PRODUCT_ID(spd));
    set_quantity(rec, kar_frontshop_quantity, frontshop_qty);
    set_quantity(rec, kar_backroom_quantity, backroom_qty);
    // The before-quantities come from the store product's transient values, so the caller must
    // record those before changing its quantities. For example, a sale of 3 from a shop floor of
    // 10 gives initial 10, and with the current quantity then 7, final 7.
    set_quantity(rec, kar_initial_frontshop_quantity,
                 inv_store_product_detail_get_transient_frontshop_qty(spd));
    set_quantity(rec, kar_initial_backroom_quantity,
                 inv_store_product_detail_get_transient_backroom_qty(spd));
    // The final quantities are copied from the store product's current values, not recomputed from
    // the moved quantities.
    INV_KARDEX_SET_FINAL_FRONTSHOP_QUANTITY(rec, INV_STORE_PRODUCT_DETAIL_FRONTSHOP_QUANTITY(spd));
    INV_KARDEX_SET_FINAL_BACKROOM_QUANTITY(rec, INV_STORE_PRODUCT_DETAIL_BACKROOM_QUANTITY(spd));
    INV_KARDEX_SET_TRANSACTION_TYPE(rec, transaction_type);
    INV_KARDEX_SET_ENABLE(rec, "1");
}

int inv_store_product_detail_get_latest_kardex(inv_store_product_detail_t spd,
                                               inv_kardex_t kardex) {
    if (!spd || !kardex) return 0;
    // The id is typed SQL_INTEGER for sql_fill, which replaces PID, e.g. id 42 gives
    // "...store_product_detail_id=42".
    const auto id =
        entity_query_value(inv_store_product_detail_get_conn(spd),
                           sql_fill(QUERY_FOR_LATEST_KARDEX "PID",
                                    {{"PID", SQL_INTEGER, INV_STORE_PRODUCT_DETAIL_ID(spd)}}));
    // When no value comes back, the kardex record is not loaded and 0 is returned. Otherwise the
    // result is that of inv_kardex_load.
    return id ? inv_kardex_load(kardex, id->c_str()) : 0;
}
