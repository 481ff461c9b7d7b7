/*
 * Answers stock and single-value questions with one read each. The two disabling checks share
 * count_is_zero, which puts the id into a count query as SQL_INTEGER. A failed query counts as
 * "not ready", so a read error never allows disabling.
 */
#include "operations/maintenance/contr_maintenance_checks.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "entities/record/entity_record.h"
#include "foundation/records/sql_safe.h"

namespace {

// 1 when the count query composed from `templ` and `id` ran and gave 0.
int count_is_zero(conn_t conn, const char *templ, const char *id) {
    std::optional<std::string> count =
        entity_query_value(conn, sql_fill(templ, {{"PID", SQL_INTEGER, id}}));
    // A nullopt from entity_query_value gives 0; otherwise the leading digits of the text are
    // compared with 0.
    return count && std::strtol(count->c_str(), nullptr, 10) == 0 ? 1 : 0;
}

} // namespace

// Counts stock-holding detail rows of the product across every store row in store_product_details.
int contr_maintenance_is_biz_product_ready_for_disabling(conn_t conn, const char *product_id) {
    return count_is_zero(conn,
                         "select count(product_id) from store_product_details where product_id = "
                         "PID and (frontshop_quantity + backroom_quantity) >0;",
                         product_id);
}

int contr_maintenance_is_store_product_ready_for_disabling(conn_t conn,
                                                           const char *store_product_id) {
    return count_is_zero(conn,
                         "select count(id) from store_product_details where id = PID and "
                         "(frontshop_quantity + backroom_quantity) >0;",
                         store_product_id);
}

int contr_maintenance_get_single_numeric_value_from_query(conn_t conn, const char *sql) {
    // A null query gives 0 without running anything.
    if (sql == nullptr) return 0;
    return static_cast<int>(entity_query_count(conn, std::string(sql)));
}
