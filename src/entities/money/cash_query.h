#pragma once

// One-row lookups of the cash sessions and their totals.

#include <optional>
#include <string>
#include <vector>

#include "foundation/records/connection_params.h"

using cash_row = std::vector<std::optional<std::string>>;

// The first `columns` values of the first row of `sql` (SQL NULL, and every
// value when there is no row, stay unset); nullopt when `sql` is nullopt (a
// value was refused) or the query cannot run.
std::optional<cash_row> cash_query_row(conn_t conn, const std::optional<std::string> &sql,
                                       int columns);

// The first value of `sql` read as an integer; nullopt as above or when unset.
std::optional<long long> cash_query_count(conn_t conn, const std::optional<std::string> &sql);
