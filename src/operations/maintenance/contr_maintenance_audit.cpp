/*
 * Writes and looks up rows of audit_trail_ctl. Each insert stamps its row with the entity layer's
 * timestamp expression, and the lookup counts rows by exact description.
 */
#include "operations/maintenance/contr_maintenance_audit.h"

#include <cstdlib>

#include "entities/record/entity_record.h"
#include "foundation/records/sql_safe.h"
#include "foundation/records/statement.h"

int contr_maintenance_save_audit_trail(conn_t conn, const char *user_id, const char *operation_type,
                                       const char *description) {
    // A file's path or a copy's name is any text: it travels as a bound value.
    if (!sql_is_integer(user_id)) return 0;
    // Only the timestamp expression is spliced into the text. The user, type and description are
    // bound, in that order, to the three placeholders.
    std::optional<std::string> sql =
        sql_fill("insert into audit_trail_ctl (user_id, operation_type, descr, created_at) "
                 "values( ?, ?, ?, PNOW );",
                 {{"PNOW", SQL_TRUSTED, entity_timestamp_expression()}});
    return sql && recordset_execute_params(nullptr, sql->c_str(), conn,
                                           {user_id, operation_type, description}) == 0
               ? 1
               : 0;
}

int contr_maintenance_get_audit_trail_trace(conn_t conn, const char *description) {
    if (description == nullptr) return 0;
    recordset_t rs = recordset_alloc();
    // The count is the first column of the first row. A failed query or an empty result reads as
    // not found.
    const bool found =
        recordset_select_params(rs, "select count(id) from audit_trail_ctl where descr = ?", conn,
                                {description}) == 0 &&
        recordset_count(rs) > 0 && atoi(record_column_value(recordset_first(rs), 1)) > 0;
    recordset_free(rs);
    return found ? 1 : 0;
}
