#pragma once

// Splitting a statement over the products (aliased `p`) into ranges of their
// ids, so that its parts can be read at once (foundation/records/
// parallel_select.h).
//
//   for (const std::string &range : product_id_ranges(conn, parallel_select_parts()))
//       parts.push_back(query + " and " + range + order);

#include <string>
#include <vector>

#include "foundation/records/connection_params.h"

// The conditions of at most `count` ranges of product ids that hold about as
// many ids each, from the lowest to the highest id read on `conn`, on the
// statement's `column` of product ids: "p.id < 126", "p.id >= 126 and p.id <
// 251", ..., "p.id >= 376". Together they hold every id, each one once. Empty,
// and the statement is best read whole, when `count` is below 2 or there are no
// products.
std::vector<std::string> product_id_ranges(conn_t conn, int count,
                                           const std::string &column = "p.id");

// The same ranges on several columns of product ids at once, from one reading
// of the ids: one list of conditions per column, the same range at the same
// place in each.
std::vector<std::vector<std::string>> product_id_ranges(conn_t conn, int count,
                                                        const std::vector<std::string> &columns);
