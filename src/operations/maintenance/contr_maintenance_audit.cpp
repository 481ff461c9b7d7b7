#include "operations/maintenance/contr_maintenance_audit.h"

#include "entities/record/entity_record.h"
#include "foundation/records/sql_safe.h"
#include "foundation/records/statement.h"

int contr_maintenance_save_audit_trail(conn_t conn, const char *user_id, const char *operation_type,
                                       const char *description) {
    std::optional<std::string> sql =
        sql_fill("insert into audit_trail_ctl (user_id, operation_type, descr, created_at) "
                 "values( PUSER, PTYPE, PDESCR, PNOW );",
                 {{"PUSER", SQL_INTEGER, user_id},
                  {"PTYPE", SQL_TEXT, operation_type},
                  {"PDESCR", SQL_TEXT, description},
                  {"PNOW", SQL_TRUSTED, entity_timestamp_expression()}});
    return sql && recordset_execute(nullptr, sql->c_str(), conn) == 0 ? 1 : 0;
}

int contr_maintenance_get_audit_trail_trace(conn_t conn, const char *description) {
    if (description == nullptr) return 0;
    return entity_query_count(conn,
                              sql_fill("select count(id) from audit_trail_ctl where descr=PID",
                                       {{"PID", SQL_TEXT, description}})) > 0
               ? 1
               : 0;
}
