#pragma once

// Backup copies of the SQLite database, made with SQLite's online backup.
//
// A copy is named <base>/backup/<database name>_<YYYYMMDD><extension>, the
// date being today's local date: with the database file data/shop.db, a copy
// made on 31 December 2023 is <base>/backup/shop_20231231.db. The base folder
// is the property "bin-path" of the registry's property list (the folder of
// the executable, set at start-up), or the executable's own folder when the
// property is missing; tests point it elsewhere through that property. The
// database name is the property "sql_file_name", or the connection's file.
// Paths are built with "/"; both "/" and "\" separate folders in a database
// file name.

#include <string>

#include "entities/errors/inv_errno.h"
#include "foundation/records/connection_params.h"
#include "foundation/text/buffer.h"

// <base_dir>/backup/<name>_<yyyymmdd><extension> for the database file
// `db_file_name`.
std::string contr_maintenance_backup_path(const char *base_dir, const char *db_file_name,
                                          const char *yyyymmdd);

// Appends today's backup path (base and database name as above, the database
// of the registry's connection) and a zero byte to `buffer` and gives the
// buffer's text; null without a buffer or without a database name.
char *contr_maintenance_get_backup_name(buffer_t buffer);

// Appends the file name of `db_file_name` without folders and extension to
// `name`, and the extension with its dot ("" when none) to `extension`, each
// ended by a zero byte. 0 done; 1 for a null or empty name (nothing appended).
int contr_maintenance_separate_file_name_assist(const char *db_file_name, buffer_t name,
                                                buffer_t extension);

// Copies a whole database between the open database `db` and the file
// `file_name`: with is_save set from `db` to the file, else from the file into
// `db`. A save writes a temporary file beside the target ("<file>.tmp") and
// renames it over the target only when the copy is complete, so an existing
// copy survives a failed one and no partial file is left. A load opens the
// file read-only and never creates it: a missing file leaves `db` untouched.
// SQLITE_OK on success, else the SQLite error code of the copy (SQLITE_IOERR
// when the rename failed).
int contr_maintenance_loadOrSaveDb(sqlite3 *db, const char *file_name, int is_save);

// The utilities window's backup: creates the backup folder when missing, saves
// today's copy of the connection's database over any earlier one of the same
// day, then writes the "B" audit row with the copy's full path. The path is
// appended to `path_out` (when given) as get_backup_name does. A failed copy
// writes no audit row (contrMaintenanceErrBackupFailed); a failed audit row
// keeps the copy (contrMaintenanceErrStatementFailed). 1 on success; on
// failure 0, with the number in *err (when given) and in the last-error record.
int contr_maintenance_make_backup(conn_t conn, const char *user_id, buffer_t path_out,
                                  Err *err = nullptr);
