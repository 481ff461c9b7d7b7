#include "operations/maintenance/contr_maintenance_sql.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "entities/app_object_macros.h"
#include "operations/contr_fail.h"
#include "foundation/records/statement.h"
#include "foundation/registry/app_context.h"
#include "operations/contr_transaction.h"
#include "operations/maintenance/contr_maintenance_audit.h"

namespace {

bool logged_user_is_administrator() {
    return credentials_has_role(objects_get_credentials(get_global_app_objects()), "admin") == 1;
}

std::optional<std::string> read_whole_file(const char *file_name) {
    std::ifstream file(file_name, std::ios::binary);
    if (!file) return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) return std::nullopt;
    return text;
}

} // namespace

int contr_maintenance_process_query_file(conn_t conn, const char *file_name, const char *user_id,
                                         Err *err) {
    if (!logged_user_is_administrator())
        return contr_fail(contrMaintenanceErrNotAdministrator,
                          "Solo un administrador puede ejecutar un archivo SQL", err);
    std::optional<std::string> script;
    if (file_name != nullptr) script = read_whole_file(file_name);
    if (!script) {
        std::fprintf(stderr, "Err\ncontr_maintenance_process_query_file can't read file:%s file\n",
                     file_name ? file_name : "(null)");
        return contr_fail(contrMaintenanceErrCannotReadFile, "No se pudo leer el archivo SQL", err);
    }
    std::printf("contr_maintenance_process_query_file reading file %s\n", file_name);
    if (script->empty())
        return contr_fail(contrMaintenanceErrCannotReadFile, "El archivo SQL esta vacio", err);

    contr_transaction tx(conn);
    if (!tx.begun() || recordset_execute(nullptr, script->c_str(), conn) != 0 ||
        !contr_maintenance_save_audit_trail(conn, user_id, AUDIT_TRAIL_SQL_FILE, file_name) ||
        !tx.commit())
        return contr_fail(contrMaintenanceErrStatementFailed,
                          "El archivo SQL fallo; no se aplico ningun cambio", err);
    return 1;
}

int contr_maintenance_execute(conn_t conn, const char *sql) {
    return sql != nullptr && recordset_execute(nullptr, sql, conn) == 0 ? 1 : 0;
}
