/*
 * Builds and runs the two product look-ups of the sale window. compose assembles one SQL template
 * from a select head, the store condition, an optional text condition and an optional exclusion of
 * the chosen ids, then fills its placeholders with sql_fill. first_value runs the result and reads
 * the first column of the first row as an integer. The two exported functions differ only in the
 * select head: a count, or the first product id. When compose gives nullopt (a chosen id that is
 * not a number, or a value sql_fill does not accept), first_value returns -1 and no query runs.
 */
#include "operations/sales/contr_sale_lookup.h"

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/records/sql_safe.h"
#include "foundation/records/statement.h"

#define QUERY_COUNT_MATCHES "select count(spd.product_id) from store_product_details spd, products"
#define QUERY_FIRST_MATCH "select spd.product_id from store_product_details spd, products"

namespace {

// The chosen ids, each checked as a number, joined again by commas;
// nullopt when one is not a number.
std::optional<std::string> checked_id_list(const char *ids) {
    std::stringstream input(ids);
    std::string id;
    std::string joined;
    // Each comma-separated piece is trimmed of spaces and checked on its own, so "4, 9 ,12" comes
    // back as "4,9,12". An empty piece, as in "4,,9", becomes "" and goes through the same check.
    while (std::getline(input, id, ',')) {
        const size_t first = id.find_first_not_of(' ');
        const size_t last = id.find_last_not_of(' ');
        // first is npos only for a piece that is empty or all spaces; last is used only when first
        // is not npos.
        id = first == std::string::npos ? "" : id.substr(first, last - first + 1);
        if (!sql_is_integer(id.c_str())) return std::nullopt;
        if (!joined.empty()) joined += ",";
        joined += id;
    }
    return joined;
}

std::optional<std::string> compose(const char *select, const char *search_string,
                                   const char *store_id, const char *selected_products) {
    std::string templ = std::string(select) +
                        " where spd.store_id=PSTORE and spd.product_id = products.id and "
                        "spd.enable=1";
    std::vector<sql_placeholder> values = {{"PSTORE", SQL_INTEGER, store_id}};
    if (search_string) {
        // The same typed text fills two placeholders, one for each column.
        templ += " and (products.name like PTEXT1 or products.natural_key like PTEXT2)";
        values.push_back({"PTEXT1", SQL_LIKE_CONTAINS, search_string});
        values.push_back({"PTEXT2", SQL_LIKE_CONTAINS, search_string});
    }
    std::optional<std::string> ids;
    if (selected_products && *selected_products) {
        ids = checked_id_list(selected_products);
        if (!ids) return std::nullopt;
        templ += " and spd.product_id not in (PIDS)";
        // The list goes in unquoted, inside the not-in parentheses, exactly as checked_id_list
        // rebuilt it from pieces that each passed sql_is_integer.
        values.push_back({"PIDS", SQL_TRUSTED, ids->c_str()});
    }
    templ += " ";
    return sql_fill(templ.c_str(), values);
}

// The first column of the first row as an integer; -1 when the query fails
// or gives no value.
int first_value(const std::optional<std::string> &sql, conn_t conn) {
    if (!sql) return -1;
    char *out[2] = {nullptr, nullptr};
    // Only out[1] is read and freed. A failed query and a missing value both give -1; a value that
    // is not numeric gives 0 through atoi.
    if (!stmt_execute_query(sql->c_str(), conn, 2, out) || !out[1]) {
        std::free(out[1]);
        return -1;
    }
    const int value = std::atoi(out[1]);
    std::free(out[1]);
    return value;
}

} // namespace

int contr_sale_get_count_on_store_products_matches_aux(const char *search_string, conn_t conn,
                                                       const char *store_id,
                                                       const char *selected_products) {
    return first_value(compose(QUERY_COUNT_MATCHES, search_string, store_id, selected_products),
                       conn);
}

int contr_sale_get_on_store_product_match_aux(const char *search_string, conn_t conn,
                                              const char *store_id, const char *selected_products) {
    // When nothing matches, no value comes back and first_value gives -1.
    return first_value(compose(QUERY_FIRST_MATCH, search_string, store_id, selected_products),
                       conn);
}
