/*
 * Edits the lookup tables named by the caller's text. Each entry point first maps that name
 * through contr_maintenance_lookup_table onto a pointer into k_lookup_tables. Only such a literal
 * is spliced in as SQL_TRUSTED; user texts go in as SQL_TEXT and ids as SQL_INTEGER. Refused names
 * and failed statements both end in OPERATION_FAIL, each with its own error number. The enable
 * switch alone also accepts biz_lines.
 */
#include "operations/maintenance/contr_maintenance_lookups.h"

#include <array>
#include <cstring>
#include <optional>
#include <string>

#include "operations/operation_error.h"
#include "entities/record/entity_record.h"
#include "foundation/records/sql_safe.h"
#include "foundation/records/statement.h"

namespace {

// The only table names that can reach SQL. Any table listed here is edited by every statement
// below, so it must have the columns desc1, enable, created_by/created_at and
// updated_by/updated_at.
constexpr std::array<const char *, 9> k_lookup_tables = {
    "sizes",
    "colors",
    "banks",
    "biz_segments",
    "biz_seasons",
    "biz_weaves",
    "biz_materials",
    "asset_disposal_reasons",
    "stock_take_types",
};

// Kept out of k_lookup_tables, so insert, rename and delete refuse it; only the enable switch
// accepts it.
constexpr const char *k_biz_lines_table = "biz_lines";

int refuse_table(const char *table, Err *err) {
    // A null table name shows as "" in the message.
    std::string text = "La tabla \"" + std::string(table ? table : "") + "\" no es editable";
    return OPERATION_FAIL(err, contrMaintenanceErrUnknownLookupTable, "%s", text.c_str());
}

int run(conn_t conn, const std::optional<std::string> &sql, Err *err) {
    // A nullopt from sql_fill and a nonzero recordset_execute both end as
    // contrMaintenanceErrStatementFailed.
    if (sql && recordset_execute(nullptr, sql->c_str(), conn) == 0) return 1;
    return OPERATION_FAIL(err, contrMaintenanceErrStatementFailed, "%s",
                          "No se pudo guardar el cambio en la tabla");
}

} // namespace

// Returns the array's own pointer rather than the argument, so what goes into SQL is always one of
// the literals. The match is exact and case-sensitive: "Sizes" is refused.
const char *contr_maintenance_lookup_table(const char *table) {
    if (table == nullptr) return nullptr;
    for (const char *name : k_lookup_tables)
        if (std::strcmp(name, table) == 0) return name;
    return nullptr;
}

int contr_maintenance_save_lookup_item(conn_t conn, const char *id, const char *text,
                                       const char *table, const char *user_id, Err *err) {
    const char *known = contr_maintenance_lookup_table(table);
    // The name is checked before any SQL is composed, so a refused table runs nothing.
    if (known == nullptr) return refuse_table(table, err);
    // A null id means insert; a new row starts enabled (enable 1).
    if (id == nullptr)
        return run(conn,
                   sql_fill("insert into PTABLE (desc1, enable, created_by, created_at) values( "
                            "PTEXT, 1, PUSER, PNOW );",
                            {{"PTABLE", SQL_TRUSTED, known},
                             {"PTEXT", SQL_TEXT, text},
                             {"PUSER", SQL_INTEGER, user_id},
                             {"PNOW", SQL_TRUSTED, entity_timestamp_expression()}}),
                   err);
    return run(conn,
               sql_fill("update PTABLE set desc1=PTEXT, updated_by=PUSER, updated_at=PNOW "
                        "where id=PID",
                        {{"PTABLE", SQL_TRUSTED, known},
                         {"PTEXT", SQL_TEXT, text},
                         {"PUSER", SQL_INTEGER, user_id},
                         {"PNOW", SQL_TRUSTED, entity_timestamp_expression()},
                         {"PID", SQL_INTEGER, id}}),
               err);
}

int contr_maintenance_save_enable_lookup_item(conn_t conn, const char *id, int enable,
                                              const char *table, const char *user_id, Err *err) {
    // The business lines are switched on and off as the lookup rows are.
    const char *known = table != nullptr && std::strcmp(table, k_biz_lines_table) == 0
                            ? k_biz_lines_table
                            : contr_maintenance_lookup_table(table);
    if (known == nullptr) return refuse_table(table, err);
    // PENABLE can be trusted text because it is only ever the literal "1" or "0".
    return run(conn,
               sql_fill("update PTABLE set enable=PENABLE, updated_by=PUSER, updated_at=PNOW "
                        "where id=PID",
                        {{"PTABLE", SQL_TRUSTED, known},
                         {"PENABLE", SQL_TRUSTED, enable ? "1" : "0"},
                         {"PUSER", SQL_INTEGER, user_id},
                         {"PNOW", SQL_TRUSTED, entity_timestamp_expression()},
                         {"PID", SQL_INTEGER, id}}),
               err);
}

// Matches by text, not by id, so every row sharing that desc1 is deleted.
int contr_maintenance_delete_lookup_item(conn_t conn, const char *text, const char *table,
                                         Err *err) {
    const char *known = contr_maintenance_lookup_table(table);
    if (known == nullptr) return refuse_table(table, err);
    return run(conn,
               sql_fill("delete from PTABLE where desc1=PTEXT;",
                        {{"PTABLE", SQL_TRUSTED, known}, {"PTEXT", SQL_TEXT, text}}),
               err);
}

char *contr_maintenance_get_size_desc(conn_t conn, const char *size_id) {
    std::optional<std::string> desc = entity_query_value(
        conn, sql_fill("select desc1 from sizes where id=PID", {{"PID", SQL_INTEGER, size_id}}));
    // strdup gives a heap copy the caller frees. Null also when the query failed.
    return desc ? strdup(desc->c_str()) : nullptr;
}
