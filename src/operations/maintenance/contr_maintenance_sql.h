#pragma once

// Running SQL: an administrator's script file, and one statement text of the
// program's own.

#include "entities/errors/inv_errno.h"
#include "foundation/records/connection_params.h"

// Runs the whole text of `file_name` as one SQL script (several statements
// allowed) and writes the "E" audit row with the file name as given, all in
// one transaction: a script that fails part-way leaves nothing behind, and
// the audit row exists only for a script that ran to the end. The script must
// not begin or end transactions of its own.
//
// This is an administrator's tool whatever window calls it: unless the logged
// user of the registry holds the role "admin", nothing is read or run
// (contrMaintenanceErrNotAdministrator). A file that cannot be read or is
// empty runs nothing (contrMaintenanceErrCannotReadFile); a failing script is
// rolled back (contrMaintenanceErrStatementFailed). 1 on success; on failure 0,
// with the number in *err (when given) and in the last-error record.
int contr_maintenance_process_query_file(conn_t conn, const char *file_name, const char *user_id,
                                         Err *err = nullptr);

// Runs `sql` (one statement text, as given) on the connection; 1 on success.
// Only for texts the program composed itself, values put in through the safe
// layer (foundation/records/sql_safe.h).
int contr_maintenance_execute(conn_t conn, const char *sql);
