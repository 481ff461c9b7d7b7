/*
 * Chooses and runs the query that a lookup-table editor lists. lookup_mode_of decides from the
 * table name and category which of three base queries applies, base_query builds it, and
 * lookup_rows adds a search condition whose first keyword fits that base. Every path ends in
 * run_query, so a query that could not be built yields a null recordset instead of being run.
 */
#include "masterdata/lookup_rules.h"

#include <optional>

#include "foundation/records/sql_safe.h"
#include "foundation/records/statement.h"
#include "operations/maintenance/contr_maintenance_lookups.h"

#define QUERY_FOR_LOOKUPS "select id, desc1, name as table_name from master_list where enable=1"
#define QUERY_FOR_LOOKUP_ITEMS "select id, desc1, enable from PTABLE_NAME"
#define QUERY_FOR_LOOKUP_ITEMS_SEARCH " where desc1 like PSEARCH"
#define QUERY_FOR_CATEGORIES                                                                       \
    "select id, name, enable, short_name from biz_lines where  subline_code='00' "
#define QUERY_FOR_SUBCATEGORIES                                                                    \
    "select id, name, enable, short_name from biz_lines where line_code=PCATEGORY_CODE and "       \
    "subline_code<>'00' "
#define QUERY_FOR_BIZ_LINES_SEARCH " and name like PSEARCH"

namespace {

recordset_t run_query(conn_t conn, const std::optional<std::string> &sql) {
    // A missing statement runs nothing and gives null.
    if (!sql) return nullptr;
    recordset_t rs = nullptr;
    return recordset_single_select(&rs, conn, sql->c_str(), nullptr, invRS_QUERY_CONCAT);
}

// The statement of `mode` with its table and category filled in.
std::optional<std::string> base_query(lookup_mode mode, const std::string &table,
                                      const std::string &category_code) {
    switch (mode) {
    case lookup_mode::lookup: {
        // The name put into the statement is the one contr_maintenance_lookup_table returns, not
        // `table` itself; a name it does not know gives none.
        const char *known = contr_maintenance_lookup_table(table.c_str());
        if (known == nullptr) return std::nullopt;
        return sql_fill(QUERY_FOR_LOOKUP_ITEMS, {{"PTABLE_NAME", SQL_TRUSTED, known}});
    }
    case lookup_mode::category:
        // The categories query has no placeholder to fill.
        return QUERY_FOR_CATEGORIES;
    case lookup_mode::subcategory:
        return sql_fill(QUERY_FOR_SUBCATEGORIES,
                        {{"PCATEGORY_CODE", SQL_TEXT, category_code.c_str()}});
    }
    // Reached only for a mode value outside the three cases.
    return std::nullopt;
}

} // namespace

recordset_t lookup_tables_rows(conn_t conn) {
    return run_query(conn, QUERY_FOR_LOOKUPS);
}

lookup_mode lookup_mode_of(const std::string &table, size_t category_id,
                           const std::string &category_code) {
    if (table != LOOKUP_BIZ_LINES_TABLE) return lookup_mode::lookup;
    // A category id or a category code selects subcategory mode; biz_lines with id 0 and an empty
    // code edits the categories.
    return category_id == 0 && category_code.empty() ? lookup_mode::category
                                                     : lookup_mode::subcategory;
}

recordset_t lookup_rows(conn_t conn, lookup_mode mode, const std::string &table,
                        const std::string &category_code, const char *search) {
    std::optional<std::string> sql = base_query(mode, table, category_code);
    if (sql && search != nullptr) {
        // The lookup base has no where clause, so its search starts with " where"; the
        // business-line bases already have one and take " and".
        const auto condition = sql_fill(mode == lookup_mode::lookup ? QUERY_FOR_LOOKUP_ITEMS_SEARCH
                                                                    : QUERY_FOR_BIZ_LINES_SEARCH,
                                        {{"PSEARCH", SQL_LIKE_CONTAINS, search}});
        // A condition that cannot be filled drops the whole query, rather than listing without the
        // filter.
        sql = condition ? std::optional(*sql + *condition) : std::nullopt;
    }
    return run_query(conn, sql);
}
