/*
 * Runs an administrator's SQL file as one transaction, and executes statements the program
 * composed. process_query_file checks the admin role of the global credentials, reads the whole
 * file and rejects an empty one. It then runs the script and writes the audit row inside one
 * OperationTransaction, so both commit together or neither does.
 */
#include "operations/maintenance/contr_maintenance_sql.h"

#include <cstdio>
#include <optional>
#include <string>

#include "entities/app_object_macros.h"
#include "operations/operation_error.h"
#include "foundation/records/statement.h"
#include "foundation/registry/app_context.h"
#include "foundation/text/whole_file.h"
#include "operations/transaction.h"
#include "operations/maintenance/contr_maintenance_audit.h"

namespace {

bool logged_user_is_administrator() {
    // Only a return of exactly 1 counts as administrator.
    return credentials_has_role(objects_get_credentials(get_global_app_objects()), "admin") == 1;
}

} // namespace

int contr_maintenance_process_query_file(conn_t conn, const char *file_name, const char *user_id,
                                         Err *err) {
    if (!logged_user_is_administrator())
        return OPERATION_FAIL(err, contrMaintenanceErrNotAdministrator, "%s",
                              "Solo un administrador puede ejecutar un archivo SQL");
    const std::optional<std::string> script = read_whole_text_file(file_name);
    // A null file name prints as "(null)"; both an unreadable and an empty file end as
    // contrMaintenanceErrCannotReadFile.
    if (!script) {
        std::fprintf(stderr, "Err\ncontr_maintenance_process_query_file can't read file:%s file\n",
                     file_name ? file_name : "(null)");
        return OPERATION_FAIL(err, contrMaintenanceErrCannotReadFile, "%s",
                              "No se pudo leer el archivo SQL");
    }
    std::printf("contr_maintenance_process_query_file reading file %s\n", file_name);
    if (script->empty())
        return OPERATION_FAIL(err, contrMaintenanceErrCannotReadFile, "%s",
                              "El archivo SQL esta vacio");

    OperationTransaction tx(conn);
    // The whole script goes through a single recordset_execute call. The audit row records the
    // file name under AUDIT_TRAIL_SQL_FILE.
    if (!tx.is_open() || recordset_execute(nullptr, script->c_str(), conn) != 0 ||
        !contr_maintenance_save_audit_trail(conn, user_id, AUDIT_TRAIL_SQL_FILE, file_name) ||
        !tx.commit())
        return OPERATION_FAIL(err, contrMaintenanceErrStatementFailed, "%s",
                              "El archivo SQL fallo; no se aplico ningun cambio");
    return 1;
}

int contr_maintenance_execute(conn_t conn, const char *sql) {
    // No role check, transaction or audit row here; a null statement gives 0.
    return sql != nullptr && recordset_execute(nullptr, sql, conn) == 0 ? 1 : 0;
}
