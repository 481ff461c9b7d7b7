/*
 * Runs one guarded UPDATE after replacing PNOW with the dialect's timestamp expression. It maps
 * the engine's changed-row count to an outcome: one row is done, zero is refused, and more rows or
 * an execution error are failed.
 */
#include "operations/conditional_update.h"

#include "entities/record/entity_record.h"
#include "foundation/records/statement.h"

conditional_update operation_update_if(conn_t conn, const char *sql,
                                       const std::vector<sql_param> &params) {
    const auto statement = sql_fill(sql, {{"PNOW", SQL_TRUSTED, entity_timestamp_expression()}});
    if (!statement || recordset_execute_params(nullptr, statement->c_str(), conn, params) != 0)
        return conditional_update::failed;
    switch (recordset_changed_rows(conn)) {
    case 1:
        return conditional_update::done;
    case 0:
        return conditional_update::refused;
    default:
        return conditional_update::failed;
    }
}
