/*
 * Keeps the price and cost history of store products in store_product_detail_envers through the
 * shared entity record code, with k_enver_descriptor telling the generic load, save and delete
 * which columns to write and when. search_in_force is the one query for the row in force; the
 * public lookup and the closing step both use it, and it leaves that row's id in
 * previous_valid_record_id. inv_store_prod_detail_enver_record_changes drives the write path: for
 * each changed type, record_change makes a fresh record, closes the row in force and only then
 * inserts the new one, so a failed close adds no row.
 */
#include "entities/products/inv_store_prod_detail_enver.h"

#include <cstdio>

#include "entities/products/inv_store_product_detail.h"
#include "foundation/records/sql_safe.h"

// Both id queries end just before the id value, which the generic entity code puts after them.
#define QUERY_FOR_SINGLE_STORE_PROD_DETAIL_ENVER                                                   \
    "select id, store_product_detail_id, value, effect_date, end_date, enable, type, "             \
    "created_by, updated_by, created_at, updated_at  from store_product_detail_envers where id = "

// sql_fill replaces PSPDID and PTYPE; a NULL end_date is what marks a row as in force.
#define QUERY_FOR_ENVER_IN_FORCE                                                                   \
    "select id from store_product_detail_envers where store_product_detail_id=PSPDID and "         \
    "end_date IS NULL and type=PTYPE;"

// PNOW1 and PNOW2 both receive the same timestamp expression, so the closed row's end_date and
// updated_at match.
#define QUERY_FOR_ENVER_TERMINATION                                                                \
    "update store_product_detail_envers set end_date = PNOW1, updated_by=PUSER, "                  \
    "updated_at=PNOW2 where id =PID;"

#define QUERY_FOR_ENVER_DELETION_BY_PARENT                                                         \
    "delete from store_product_detail_envers where store_product_detail_id =PID;"

namespace {

// The parent id, value and type are insert_only, so an UPDATE never rewrites what a history row
// says; effect_date takes the insert time and no UPDATE writes it.
const entity_column_s k_enver_columns[] = {
    entity_bare(store_prod_detail_enver_prod_det_id, "store_product_detail_id").insert_only(),
    entity_bare(store_prod_detail_enver_value, "value").insert_only(),
    entity_bare(store_prod_detail_enver_effect_date, "effect_date")
        .on(entity_source::timestamp, entity_source::none),
    // Set to anything, the end date is written as the time of the update.
    entity_bare(store_prod_detail_enver_end_date, "end_date", ENTITY_OPTIONAL)
        .on(entity_source::none, entity_source::timestamp),
    entity_bare(store_prod_detail_enver_enable, "enable"),
    entity_text(store_prod_detail_enver_type, "type").insert_only(),
    entity_created_by(),
    entity_created_at(),
    entity_updated_by(),
    entity_updated_at(),
};

const entity_descriptor_s k_enver_descriptor = {
    .table = "store_product_detail_envers",
    .num_items = store_prod_detail_enver_num_items,
    .columns = k_enver_columns,
    .select_by_id = QUERY_FOR_SINGLE_STORE_PROD_DETAIL_ENVER,
    .select_mode = invRS_QUERY_CONCAT,
    .delete_by_id = "delete from store_product_detail_envers where id =",
    .save_failed = ENTITY_SAVE_FAILED,
};

enum class search_result { one, none, several, failed };

// Clears the kept id first, so a failed, empty or ambiguous search never leaves an older id
// behind. With 0 rows the result is none, with 1 row it is one, and with 2 rows it is several.
search_result search_in_force(inv_store_prod_detail_enver_t rec, const char *type) {
    rec->previous_valid_record_id.reset();
    const auto sql =
        sql_fill(QUERY_FOR_ENVER_IN_FORCE,
                 {
                     {"PSPDID", SQL_INTEGER, INV_STORE_PROD_DETAIL_ENVER_PROD_DET_ID(rec)},
                     {"PTYPE", SQL_TEXT, type ? type : ""},
                 });
    // sql_fill gives nothing when a value does not fit its kind, for example a column 2 that is
    // not an integer.
    if (!sql) return search_result::failed;
    recordset_t rs = nullptr;
    if (!recordset_single_select(&rs, rec->conn, sql->c_str(), nullptr, invRS_QUERY_CONCAT))
        return search_result::failed;
    const int count = recordset_count(rs);
    search_result result = search_result::none;
    if (count == 1) {
        // The query selects only the id; a row whose id comes back null is treated as none.
        const char *id = record_column_value(recordset_first(rs), 1);
        if (id) {
            rec->previous_valid_record_id.emplace(id);
            result = search_result::one;
        }
    } else if (count > 1) {
        std::fprintf(stderr, "Err\nproblem finding previous record count=%d\n", count);
        result = search_result::several;
    }
    // The recordset is freed on every path that got past the select.
    recordset_free(rs);
    return result;
}

// One new history record of `type` holding `value`, after the one in force
// was closed; nothing is opened when the closing failed.
int record_change(inv_store_product_detail_t spd, const char *user_id, const char *type,
                  const char *value) {
    // A new record on the store product's connection for each change; it is freed below whatever
    // the result.
    inv_store_prod_detail_enver_t enver = inv_store_prod_detail_enver_alloc(spd->conn);
    if (!enver) return 0;
    inv_store_prod_detail_enver_set_new_instance(enver);
    INV_STORE_PROD_DETAIL_ENVER_SET_PROD_DET_ID(enver, INV_STORE_PRODUCT_DETAIL_ID(spd));
    INV_STORE_PROD_DETAIL_ENVER_SET_ENABLE(enver, "1");
    INV_STORE_PROD_DETAIL_ENVER_SET_VALUE(enver, value);
    INV_STORE_PROD_DETAIL_ENVER_SET_TYPE(enver, type);
    // Closing must come before the save: with the new row already inserted, the search would see
    // two rows in force and close neither.
    int result = inv_store_prod_detail_enver_terminate_previous_value(enver, user_id, type);
    if (result) result = inv_store_prod_detail_enver_save(enver, user_id);
    inv_store_prod_detail_enver_free(enver);
    return result;
}

} // namespace

ENTITY_RECORD_DEFINE(inv_store_prod_detail_enver, k_enver_descriptor)

int inv_store_prod_detail_enver_load(inv_store_prod_detail_enver_t rec, const char *id) {
    return entity_load(rec, id);
}

int inv_store_prod_detail_enver_save(inv_store_prod_detail_enver_t rec, const char *user_id) {
    return entity_save(rec, user_id);
}

int inv_store_prod_detail_enver_delete(inv_store_prod_detail_enver_t rec) {
    return entity_delete(rec);
}

int inv_store_prod_detail_enver_delete_by_parent(inv_store_prod_detail_enver_t rec) {
    if (!rec) return 0;
    const auto sql = sql_fill(QUERY_FOR_ENVER_DELETION_BY_PARENT,
                              {{"PID", SQL_INTEGER, INV_STORE_PROD_DETAIL_ENVER_PROD_DET_ID(rec)}});
    // recordset_execute returns 0 on success; any other value, or a query that could not be built,
    // counts as a failed delete.
    if (!sql || recordset_execute(nullptr, sql->c_str(), rec->conn) != 0) {
        entity_print_diagnostic(rec, ENTITY_DELETE_FAILED);
        return 0;
    }
    return 1;
}

int inv_store_prod_detail_enver_find_previous_valid_record(inv_store_prod_detail_enver_t rec,
                                                           const char *type) {
    // The results none, several and failed all give 0.
    return rec && search_in_force(rec, type) == search_result::one ? 1 : 0;
}

int inv_store_prod_detail_enver_terminate_previous_value(inv_store_prod_detail_enver_t rec,
                                                         const char *user_id, const char *type) {
    if (!rec) return 0;
    switch (search_in_force(rec, type)) {
    case search_result::none:
    case search_result::several:
        return 1;
    case search_result::failed:
        entity_print_diagnostic(rec, ENTITY_SAVE_FAILED);
        return 0;
    case search_result::one:
        break;
    }
    // Only the one case fills previous_valid_record_id, which the UPDATE below reads as the row to
    // close.
    const char *now = entity_timestamp_expression();
    const auto sql = sql_fill(QUERY_FOR_ENVER_TERMINATION,
                              {
                                  {"PNOW1", SQL_TRUSTED, now},
                                  {"PUSER", SQL_INTEGER, user_id},
                                  {"PNOW2", SQL_TRUSTED, now},
                                  {"PID", SQL_INTEGER, rec->previous_valid_record_id->c_str()},
                              });
    if (!sql || recordset_execute(nullptr, sql->c_str(), rec->conn) != 0) {
        entity_print_diagnostic(rec, ENTITY_SAVE_FAILED);
        return 0;
    }
    return 1;
}

int inv_store_prod_detail_enver_record_changes(inv_store_product_detail_t spd,
                                               const char *user_id) {
    if (!spd) return 0;
    // Cost is handled before price; a failed cost record returns before the price is checked, even
    // when the price changed too.
    if (inv_store_product_detail_has_cost_changed(spd) &&
        !record_change(spd, user_id, ENVER_TYPE_COST, INV_STORE_PRODUCT_DETAIL_PRODUCT_COST(spd)))
        return 0;
    if (inv_store_product_detail_has_price_changed(spd) &&
        !record_change(spd, user_id, ENVER_TYPE_PRICE, INV_STORE_PRODUCT_DETAIL_PRODUCT_PRICE(spd)))
        return 0;
    return 1;
}
