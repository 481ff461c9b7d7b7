/*
 * Runs one-row queries through stmt_execute_query and turns its output buffers into owned optional
 * strings; counts read the first of them as an integer.
 */
#include "entities/money/cash_query.h"

#include <cstdlib>

#include "foundation/records/statement.h"

std::optional<cash_row> cash_query_row(conn_t conn, const std::optional<std::string> &sql,
                                       int columns) {
    if (!sql || columns < 1) return std::nullopt;
    // The statement takes columns + 1 slots and fills from index 1, so slot 0 stays unused.
    std::vector<char *> out(static_cast<size_t>(columns) + 1, nullptr);
    const int ran = stmt_execute_query(sql->c_str(), conn, columns + 1, out.data());
    cash_row row(static_cast<size_t>(columns));
    for (int i = 1; i <= columns; ++i) {
        if (out[static_cast<size_t>(i)])
            row[static_cast<size_t>(i - 1)] = out[static_cast<size_t>(i)];
        // Every buffer is freed with std::free, even when the query failed.
        std::free(out[static_cast<size_t>(i)]);
    }
    if (!ran) return std::nullopt;
    return row;
}

std::optional<long long> cash_query_count(conn_t conn, const std::optional<std::string> &sql) {
    const auto row = cash_query_row(conn, sql, 1);
    if (!row || !(*row)[0]) return std::nullopt;
    // Base 10; text that is not a number reads as 0.
    return std::strtoll((*row)[0]->c_str(), nullptr, 10);
}
