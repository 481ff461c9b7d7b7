#include "operations/reports/product_id_ranges.h"

#include <optional>
#include <utility>

#include "foundation/records/sql_safe.h"

namespace {

// The lowest and highest product ids; nullopt without products. Each asked
// on its own, so that the engine reads one end of the table for it: asked
// together, they cost a pass over every product.
std::optional<std::pair<long long, long long>> product_id_range(conn_t conn) {
    std::optional<std::pair<long long, long long>> range;
    recordset_select_row_values("select (select min(id) from products), (select max(id) from "
                                "products)",
                                conn, {}, [&range](const sql_row &row) {
                                    if (row.text(0) != nullptr)
                                        range.emplace(row.integer(0), row.integer(1));
                                    return sql_row_step::enough;
                                });
    return range;
}

// Ids that split the products into `count` ranges of about as many ids.
std::vector<std::string> product_id_bounds(conn_t conn, int count) {
    std::vector<std::string> bounds;
    const auto range = product_id_range(conn);
    if (!range) return bounds;
    const long long span = range->second - range->first + 1;
    for (int part = 1; part < count; ++part) {
        const std::string bound = std::to_string(range->first + span * part / count);
        if (bounds.empty() || bounds.back() != bound) bounds.push_back(bound);
    }
    return bounds;
}

} // namespace

std::vector<std::string> product_id_ranges(conn_t conn, int count, const std::string &column) {
    return product_id_ranges(conn, count, std::vector<std::string>{column}).front();
}

std::vector<std::vector<std::string>> product_id_ranges(conn_t conn, int count,
                                                        const std::vector<std::string> &columns) {
    std::vector<std::vector<std::string>> ranges(columns.size());
    if (count < 2) return ranges;
    const std::vector<std::string> bounds = product_id_bounds(conn, count);
    if (bounds.empty()) return ranges;
    // Below the first bound, from one bound to the next, from the last one on.
    for (size_t part = 0; part <= bounds.size(); ++part)
        for (size_t i = 0; i < columns.size(); ++i) {
            std::string condition;
            if (part > 0) condition = columns[i] + " >= " + bounds[part - 1];
            if (part < bounds.size())
                condition += (part > 0 ? " and " : "") + columns[i] + " < " + bounds[part];
            ranges[i].push_back(condition);
        }
    return ranges;
}
