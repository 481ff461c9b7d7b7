#pragma once

// The lookup tables an administrator edits (the enabled rows of master_list)
// and what their editor lists: the rows of one id/description table, the
// categories of the business lines, or the subcategories of one category.
//
// A table name reaches SQL only as the name of a table the program knows
// (the editable lookup tables, or biz_lines): whatever else a master_list row
// names lists nothing.

#include <string>

#include "foundation/records/connection_params.h"
#include "foundation/records/recordset.h"

// The master_list row whose editor works on the subcategories of a category
// chosen first.
inline constexpr int LOOKUP_SUBCATEGORIES_ENTRY = 5;
inline constexpr const char *LOOKUP_BIZ_LINES_TABLE = "biz_lines";

// The enabled rows of master_list: id, desc1, table_name, in the table's order.
// Null when the query fails.
recordset_t lookup_tables_rows(conn_t conn);

enum class lookup_mode {
    lookup,      // an id/description table
    category,    // the categories of biz_lines (subline code "00")
    subcategory, // the subcategories of one category
};

// biz_lines with no category id and no category code edits the categories,
// biz_lines otherwise the subcategories of that category; any other table
// is an id/description table.
lookup_mode lookup_mode_of(const std::string &table, size_t category_id,
                           const std::string &category_code);

// The rows the editor lists: id, description, enable, and in the business-line
// modes the short name; with a search text only those whose description
// contains it. Null when the query fails or, in lookup mode, `table` is not an
// editable lookup table.
recordset_t lookup_rows(conn_t conn, lookup_mode mode, const std::string &table,
                        const std::string &category_code, const char *search);
