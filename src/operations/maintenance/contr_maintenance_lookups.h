#pragma once

// The simple lookup tables (sizes, colours, banks, segments, seasons, weaves,
// materials, write-off reasons, stock-take types): add, rename, enable and
// delete their rows. Each runs one statement.
//
// The table name comes from the lookups window (master_list.name), yet it is
// written into SQL only when it is one of the fixed list below; any other name
// is refused with contrMaintenanceErrUnknownLookupTable and runs nothing. The
// texts travel quoted by the safe layer, so "O'Neil" or "%" are stored as typed.
//
// Results: 1 when the statement ran; 0 otherwise, with the error number in
// *err (when given) and in the last-error record.

#include "entities/errors/inv_errno.h"
#include "foundation/records/connection_params.h"

// The fixed list's own copy of `table` ("sizes" ...), or null when the name is
// not an editable lookup table.
const char *contr_maintenance_lookup_table(const char *table);

// Inserts a row with `text` (id null) or renames row `id`.
int contr_maintenance_save_lookup_item(conn_t conn, const char *id, const char *text,
                                       const char *table, const char *user_id, Err *err = nullptr);
// Sets `enable` (nonzero: 1) of row `id`; also of a business line, with the
// table "biz_lines".
int contr_maintenance_save_enable_lookup_item(conn_t conn, const char *id, int enable,
                                              const char *table, const char *user_id,
                                              Err *err = nullptr);
// Deletes the rows whose desc1 is `text`.
int contr_maintenance_delete_lookup_item(conn_t conn, const char *text, const char *table,
                                         Err *err = nullptr);

// A new copy of the desc1 of size `size_id` (release it with free()); null
// when there is no such size.
char *contr_maintenance_get_size_desc(conn_t conn, const char *size_id);
