/*
 * Copies the application's SQLite database to a dated file in a backup folder, and loads such
 * copies back, using SQLite's online backup. make_backup finds the live handle and builds the path
 * from the base folder, the database's file name and today's digits. It then creates the folder,
 * writes the copy through a temporary file and records an audit row. The file-name helpers split a
 * name at its last dot and append their text to buffers, each followed by one space.
 */
#include "operations/maintenance/contr_maintenance_backup.h"

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

#include "operations/contr_fail.h"
#include "foundation/config/properties.h"
#include "foundation/registry/app_context.h"
#include "foundation/registry/objects.h"
#include "foundation/text/paths.h"
#include "operations/maintenance/contr_maintenance_audit.h"

namespace fs = std::filesystem;

namespace {

struct name_parts {
    std::string name;
    std::string extension;
};

// The file name of `path` (after its last "/" or "\") split at its last ".".
name_parts split_file_name(const std::string &path) {
    // Both separators are accepted, so a Windows path splits the same way.
    size_t slash = path.find_last_of("/\\");
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = file.find_last_of('.');
    // A name without a dot has no extension, and ".hidden" splits into an empty name and
    // ".hidden".
    if (dot == std::string::npos) return {file, ""};
    return {file.substr(0, dot), file.substr(dot)};
}

std::string today_yyyymmdd() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d", &local);
    return text;
}

const char *property(const char *key) {
    return properties_list_get(objects_get<&properties_list_free>(get_global_app_objects()), key);
}

std::string base_folder() {
    // The bin-path property wins; without it, the folder holding the executable is the base.
    if (const char *bin_path = property("bin-path"); bin_path && *bin_path) return bin_path;
    char executable[512];
    return fs::path(portable_functions_GetExecutablePath(executable)).parent_path().string();
}

std::optional<std::string> database_name(conn_t conn) {
    // The configured file name is preferred to the name the connection was opened with. With
    // neither, there is no backup path.
    if (const char *name = property("sql_file_name"); name && *name) return name;
    if (const char *name = connection_params_get_sqlite_database_name(conn); name && *name)
        return name;
    return std::nullopt;
}

std::optional<std::string> todays_backup_path(conn_t conn) {
    std::optional<std::string> db_name = database_name(conn);
    if (!db_name) return std::nullopt;
    return contr_maintenance_backup_path(base_folder().c_str(), db_name->c_str(),
                                         today_yyyymmdd().c_str());
}

void append_text(buffer_t buffer, const std::string &text) {
    buffer_append_string(buffer, text.c_str());
    buffer_append_space(buffer, 1);
}

// One pass of the online backup from `source` to `target`; SQLITE_OK or the
// error of the copy.
int copy_database(sqlite3 *target, sqlite3 *source) {
    sqlite3_backup *backup = sqlite3_backup_init(target, "main", source, "main");
    if (backup == nullptr) return sqlite3_errcode(target);
    // A page count of -1 copies every page in one step, so anything but SQLITE_DONE is a failure.
    // Finish is always called to release the backup object.
    int step = sqlite3_backup_step(backup, -1);
    int finish = sqlite3_backup_finish(backup);
    if (step != SQLITE_DONE) return step == SQLITE_OK ? SQLITE_ERROR : step;
    return finish;
}

int save_copy(sqlite3 *db, const std::string &target) {
    const std::string temporary = target + ".tmp";
    std::error_code ignored;
    // A temporary file left by an earlier failed run is removed, so the copy goes into a new file.
    fs::remove(temporary, ignored);
    sqlite3 *file = nullptr;
    int rc = sqlite3_open_v2(temporary.c_str(), &file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc == SQLITE_OK) rc = copy_database(file, db);
    // A failed close still counts as an I/O error when the copy itself succeeded.
    if (sqlite3_close(file) != SQLITE_OK && rc == SQLITE_OK) rc = SQLITE_IOERR;
    if (rc == SQLITE_OK) {
        std::error_code renamed;
        // The copy takes the target's name only once it is complete, so a failure never leaves a
        // partial file under the backup name.
        fs::rename(temporary, target, renamed);
        if (!renamed) return SQLITE_OK;
        rc = SQLITE_IOERR;
    }
    fs::remove(temporary, ignored);
    return rc;
}

int load_copy(sqlite3 *db, const char *source_name) {
    sqlite3 *file = nullptr;
    int rc = sqlite3_open_v2(source_name, &file, SQLITE_OPEN_READONLY, nullptr);
    // The copy overwrites the main contents of the open database with those of the file.
    if (rc == SQLITE_OK) rc = copy_database(db, file);
    sqlite3_close(file);
    return rc;
}

int backup_failed(const std::string &why, Err *err) {
    std::string text = "No se pudo hacer la copia de seguridad: " + why;
    return contr_fail(contrMaintenanceErrBackupFailed, text.c_str(), err);
}

} // namespace

std::string contr_maintenance_backup_path(const char *base_dir, const char *db_file_name,
                                          const char *yyyymmdd) {
    name_parts parts = split_file_name(db_file_name ? db_file_name : "");
    fs::path folder = fs::path(base_dir ? base_dir : "") / "backup";
    // For base dir "base", file "data/store.db" and digits D, the result is base/backup/store_D.db
    // with the platform's separator; a name without a dot gives base/backup/store_D.
    return (folder / (parts.name + "_" + (yyyymmdd ? yyyymmdd : "") + parts.extension)).string();
}

char *contr_maintenance_get_backup_name(buffer_t buffer) {
    if (buffer == nullptr) return nullptr;
    std::optional<std::string> path =
        todays_backup_path(objects_get<&connection_params_free>(get_global_app_objects()));
    if (!path) return nullptr;
    append_text(buffer, *path);
    return buffer_ptr(buffer);
}

int contr_maintenance_separate_file_name_assist(const char *db_file_name, buffer_t name,
                                                buffer_t extension) {
    // 1 means there is no name to split, and both buffers stay untouched.
    if (db_file_name == nullptr || *db_file_name == '\0') return 1;
    name_parts parts = split_file_name(db_file_name);
    if (name) append_text(name, parts.name);
    if (extension) append_text(extension, parts.extension);
    return 0;
}

int contr_maintenance_loadOrSaveDb(sqlite3 *db, const char *file_name, int is_save) {
    if (db == nullptr || file_name == nullptr || *file_name == '\0') return SQLITE_MISUSE;
    return is_save ? save_copy(db, file_name) : load_copy(db, file_name);
}

int contr_maintenance_make_backup(conn_t conn, const char *user_id, buffer_t path_out, Err *err) {
    sqlite3 *db = connection_params_get_sqlite_database_reference(conn);
    // Only a local file database has pages to copy, so a server-based connection is refused.
    if (db == nullptr || connection_params_is_server_based(conn))
        return backup_failed("la base de datos no es un archivo", err);
    std::optional<std::string> path = todays_backup_path(conn);
    if (!path) return backup_failed("no se conoce el nombre de la base de datos", err);

    std::error_code created;
    fs::create_directories(fs::path(*path).parent_path(), created);
    if (created) return backup_failed(created.message(), err);
    int rc = contr_maintenance_loadOrSaveDb(db, path->c_str(), 1);
    if (rc != SQLITE_OK) {
        std::fprintf(stderr, "Err\ncontr_maintenance_make_backup %s: %s\n", path->c_str(),
                     sqlite3_errstr(rc));
        return backup_failed(sqlite3_errstr(rc), err);
    }
    if (path_out) append_text(path_out, *path);
    // This failure comes after the copy is saved and the path appended, so a 0 here still leaves
    // the backup file on disk.
    if (!contr_maintenance_save_audit_trail(conn, user_id, AUDIT_TRAIL_BACKUP, path->c_str()))
        return contr_fail(contrMaintenanceErrStatementFailed,
                          "La copia se hizo, pero no se pudo registrar en la auditoria", err);
    return 1;
}
