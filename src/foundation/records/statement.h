#pragma once

// Running SQL texts on the connection and collecting their rows as text into
// record sets. SQL errors are printed here ("SQL error: ..." on the error
// stream); callers only see a result code, and the connection stays usable.
//
// These functions run a text AS GIVEN. A text that carries a value typed by a
// user (or read from a file or the database) must be composed with the safe
// layer first: see foundation/records/sql_safe.h.

#include "foundation/records/connection_params.h"
#include "foundation/records/recordset.h"

// How recordset_single_select composes its SQL from the part and the parameter.
enum inv_rs_query_enum {
    invRS_QUERY_CONCAT = 0,  // the parameter is appended to the part
    invRS_QUERY_REPLACE = 1, // the parameter replaces the first "PID" of the part
};

// Run `sql` (one or more statements) and collect every result row into `rs`
// (which may be null when no rows are wanted). The first result row makes the
// column descriptors. 0 on success, 1 on an SQL error or a null text or
// connection; a server-based connection or one without a handle runs nothing
// and gives 0. After a successful text beginning with exactly "insert into "
// (lower case) the new row id is remembered for recordset_get_last_identity.
int recordset_select(recordset_t rs, const char *sql, conn_t conn);
// The same operation, named for statements that change data.
int recordset_execute(recordset_t rs, const char *sql, conn_t conn);

// Reads the rows of the one statement `sql` on the handle `db` (a reading
// handle of a connection, say) into `rs`, as recordset_select does:
// SQLITE_OK, or the engine's code. A file busy beyond the handle's patience
// gives SQLITE_BUSY without a message (the caller may try again elsewhere);
// any other failure writes its reason on the error stream. Nothing of the
// connection's (kept statements, the last insert id) is used or changed.
int recordset_select_on_handle(recordset_t rs, const char *sql, sqlite3 *db);

// Appends one result row of `columns` texts (a null text is an SQL NULL) to
// `rs`, making the descriptors from `names` when it has none yet; with
// `lengths`, as recordset_insert_texts takes them. True for a null `rs` or no
// columns; false when memory runs out.
bool recordset_collect_row(recordset_t rs, int columns, const char *const *values,
                           const char *const *names, const size_t *lengths = nullptr);

// Writes "SQL error: <message>" and the statement to the error stream.
void statement_report_error(const char *message, const char *sql);

// Run one statement whose single "?" is bound to `text` (null binds NULL).
// 0 on success; 1 when the statement cannot be prepared, holds more than one
// statement or parameter, or fails when run (a broken constraint, for
// instance), with the engine's message on the error stream. `rs` is not used.
int recordset_execute_with_binary_binding(recordset_t rs, const char *sql, conn_t conn,
                                          const char *text);

// The id of the row inserted by the last successful statement that began with
// "insert into ", as signed 32-bit decimal text. The text belongs to this layer
// and stays valid until the next call: copy it at once, right after your own
// insert (any later insert, a receipt counter included, replaces it). Null for
// a server-based connection.
const char *recordset_get_last_identity(conn_t conn);

// Rows inserted, changed or deleted by the connection's last INSERT, UPDATE
// or DELETE, as the engine counts them; -1 for a null or server-based
// connection or one without a handle.
int recordset_changed_rows(conn_t conn);

// Composes `sql_part` with `param` (appended, or replacing the first "PID",
// per `mode`; a null parameter leaves the part alone), runs it into a new
// record set stored in *rs_var and gives that record set (the caller releases
// it with recordset_free). On an SQL error or when no record set can be had,
// prints a diagnostic, sets *rs_var to null and gives null. An empty result is
// a success. `param` is pasted as SQL: give it an id checked by sql_is_integer
// or a text made by sql_quote (foundation/records/sql_safe.h).
recordset_t recordset_single_select(recordset_t *rs_var, conn_t conn, const char *sql_part,
                                    const char *param, inv_rs_query_enum mode);

// Runs `sql` and, when there is a first row and n > 1, sets out[0..n-1] to null
// and copies columns 1 to n - 1 of that row into out[1..n-1] (a NULL column
// stays null; out[0] stays null). The caller frees the copies with free(). With
// no row the array is untouched, so clear it beforehand. 1 when the text ran,
// 0 on an SQL error. Pass n = -1 for statements that return nothing.
int stmt_execute_query(const char *sql, conn_t conn, int n, char **out);
