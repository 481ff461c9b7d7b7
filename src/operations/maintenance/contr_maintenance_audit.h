#pragma once

// The audit trail of the maintenance tools: one row per SQL file run, receipt
// template stored and backup copy made, with the user and a description (the
// file name as given, or the copy's full path).

#include "foundation/records/connection_params.h"

#define AUDIT_TRAIL_SQL_FILE "E" // an SQL file was run
#define AUDIT_TRAIL_TEMPLATE "P" // a receipt template was stored
#define AUDIT_TRAIL_BACKUP "B"   // a backup copy was made

// Inserts an audit row; 1 when it ran. The description is stored as given.
int contr_maintenance_save_audit_trail(conn_t conn, const char *user_id, const char *operation_type,
                                       const char *description);
// 1 when an audit row with exactly this description exists.
int contr_maintenance_get_audit_trail_trace(conn_t conn, const char *description);
