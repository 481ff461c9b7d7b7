/*
 * Runs SQL texts on a connection's SQLite handle and turns result rows into record sets or hands
 * them to caller callbacks. Unbound texts go through sqlite3_exec with embedded_callback. Texts
 * with parameters go through run_bound: a statement is taken from the connection's cache, checked
 * and bound by ready_to_run, stepped by step_rows with a row handler (rows_into, texts_of_rows or
 * a sql_row lambda), and given back before the insert id is read. Both paths feed
 * recordset_collect_row, which builds the record set's descriptors from the first row. The
 * remembered insert id is a file static shared by every connection.
 */
#include "foundation/records/statement.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/records/sql_safe.h"
#include "foundation/records/statement_cache.h"

namespace {

// The low 32 bits of the row id of the last successful "insert into ", and the
// text last handed out for it. Process-wide, used from the window thread only.
uint32_t m_sqlite3_last_insert_rowid = 0;
std::string m_recordset_last_identity;

constexpr char kInsertPrefix[] = "insert into ";

// Server-based connections and those without an open handle run nothing; callers turn this into 0,
// or -1 for recordset_changed_rows.
bool runs_nothing(conn_t conn) {
    return conn->is_server_based != 0 || conn->sqlite_database == nullptr;
}

void remember_insert_id(const char *sql, conn_t conn) {
    // Only the exact lower-case prefix counts, so "INSERT INTO" or a leading blank leaves the
    // remembered id unchanged; sizeof minus one drops the terminating null, comparing 12
    // characters.
    if (strncmp(sql, kInsertPrefix, sizeof(kInsertPrefix) - 1) == 0)
        m_sqlite3_last_insert_rowid =
            static_cast<uint32_t>(sqlite3_last_insert_rowid(conn->sqlite_database));
}

} // namespace

bool recordset_collect_row(recordset_t rs, int columns, const char *const *values,
                           const char *const *names, const size_t *lengths) {
    // A null record set means rows are not wanted, so each row is accepted and dropped;
    // recordset_execute_with_binary_binding relies on this.
    if (rs == nullptr || columns < 1) return true;
    // Descriptors are built only while the record set has none, so the first row's names fix the
    // columns: each is a character field of width 0, and a null name becomes an empty one.
    if (lomi_list_get_size(recordset_get_fields(rs)) == 0) {
        fields_t fields = fields_alloc();
        if (fields == nullptr) return false;
        for (int i = 0; i < columns; ++i) {
            field_t field = field_alloc(names[i] != nullptr ? names[i] : "", RS_CHAR, 0);
            // On a failed insert both the unstored field and the partial list are released, and
            // the record set keeps its old, empty list.
            if (fields_insert(fields, field) == 0) {
                field_free(field);
                fields_free(fields);
                return false;
            }
        }
        // The old list is empty but still owned by the record set, so it is released before the
        // new one replaces it.
        fields_free(recordset_get_fields(rs));
        recordset_set_fields(rs, fields);
    }
    return recordset_insert_texts(rs, columns, values, lengths) == 1;
}

void statement_report_error(const char *message, const char *sql) {
    fprintf(stderr, "SQL error: %s\nSQL sentence: \n%s\n", message, sql);
}

namespace {

int embedded_callback(void *context, int columns, char **values, char **names) {
    // A nonzero return makes sqlite3_exec stop with an abort, which recordset_select prints and
    // turns into 1.
    return recordset_collect_row(static_cast<recordset_t>(context), columns, values, names) ? 0 : 1;
}

// True for a null tail or one holding only spaces, tabs, line ends and semicolons: "select 1;"
// passes, "select 1; select 2" does not, and a trailing SQL comment counts as more text.
bool only_blanks_left(const char *tail) {
    for (; tail != nullptr && *tail != '\0'; ++tail)
        if (strchr(" \t\r\n;", *tail) == nullptr) return false;
    return true;
}

// An optional "-" and digits that fit 64 bits. Larger integers and decimals
// are read as reals, as the engine reads them.
bool read_integer(const char *text, long long *value) {
    // For "-42" the loop reads 4 and 2 into 42 with count 2 and gives -42. An empty text, a lone
    // "-", a "+" sign or any non-digit, as in "1.5" or "12a", gives false and leaves the text to
    // sql_is_decimal.
    const bool negative = *text == '-';
    const char *digits = negative ? text + 1 : text;
    long long read = 0;
    int count = 0;
    for (; *digits >= '0' && *digits <= '9'; ++digits, ++count)
        if (count < 18) read = read * 10 + (*digits - '0');
    if (*digits != '\0' || count == 0) return false;
    if (count > 18) { // near the 64-bit limit: let the library say whether it fits
        char *end = nullptr;
        errno = 0;
        read = std::strtoll(text, &end, 10);
        // For "9999999999999999999" strtoll sets ERANGE, so false is given and the caller tries
        // the decimal path.
        if (errno != 0 || *end != '\0') return false;
        *value = read;
        return true;
    }
    *value = negative ? -read : read;
    return true;
}

// The value of a text sql_is_decimal accepts. With at most 15 digits both the
// digits and the power of ten are exact doubles, so one division rounds as the
// library's reading does, at a fraction of its cost.
double read_decimal(const char *text) {
    constexpr double k_powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = *text == '-';
    long long digits = 0;
    int count = 0, decimals = 0;
    bool point = false;
    // For "-12.50" the loop gathers 1250 over 4 digits, 2 after the point, and gives -(1250 / 100)
    // = -12.5. The point is not counted, so decimals stays within 15 and indexes k_powers.
    for (const char *p = negative ? text + 1 : text; *p != '\0'; ++p) {
        if (*p == '.') {
            point = true;
            continue;
        }
        // The sixteenth digit falls back to strtod on the whole text, sign included.
        if (++count > 15) return std::strtod(text, nullptr);
        digits = digits * 10 + (*p - '0');
        if (point) ++decimals;
    }
    const double value = static_cast<double>(digits) / k_powers[decimals];
    return negative ? -value : value;
}

// Binds one parameter; false (with the reason on the error stream) when it
// cannot be bound.
bool bind_param(sqlite3_stmt *stmt, int index, const sql_param &param, const char *sql) {
    int rc = SQLITE_OK;
    if (param.is_number) {
        // Integers, the most common numbers, are read in one pass.
        long long integer = 0;
        if (param.value != nullptr && read_integer(param.value, &integer)) {
            rc = sqlite3_bind_int64(stmt, index, integer);
        } else if (sql_is_decimal(param.value)) {
            rc = sqlite3_bind_double(stmt, index, read_decimal(param.value));
        } else {
            statement_report_error("a number parameter does not read as a number", sql);
            return false;
        }
    } else if (param.value != nullptr) {
        // SQLITE_STATIC means the engine does not copy the text, so param.value must outlive the
        // run; the bindings are cleared when the statement is given back.
        rc = sqlite3_bind_text(stmt, index, param.value, -1, SQLITE_STATIC);
    } else {
        rc = sqlite3_bind_null(stmt, index);
    }
    if (rc == SQLITE_OK) return true;
    statement_report_error(sqlite3_errmsg(sqlite3_db_handle(stmt)), sql);
    return false;
}

// Checks the prepared statement against the call and binds its parameters.
bool ready_to_run(const cached_statement &taken, const char *sql,
                  const std::vector<sql_param> &params) {
    // A kept statement's tail is rebuilt from the cache offset, so this applies to cached and
    // fresh statements alike; "update t set a=?; delete from t" is refused before anything is
    // bound.
    if (!only_blanks_left(taken.tail)) {
        statement_report_error("more than one statement in a bound call", sql);
        return false;
    }
    // The engine counts parameters by their largest index, so "where a = ?1 or b = ?1" needs
    // exactly one value; too many values are refused as well as too few.
    if (sqlite3_bind_parameter_count(taken.stmt) != static_cast<int>(params.size())) {
        statement_report_error("the number of parameters does not match the statement", sql);
        return false;
    }
    for (size_t i = 0; i < params.size(); ++i)
        if (!bind_param(taken.stmt, static_cast<int>(i) + 1, params[i], sql)) return false;
    return true;
}

// Steps the statement until it ends or `take` has had enough, handing it the
// statement at each row. SQLITE_DONE then; otherwise the engine's code
// (SQLITE_NOMEM when `take` failed), with the reason on the error stream
// unless the file was busy and the caller asked for `quiet_when_busy`.
template <typename Take>
int step_rows(sqlite3_stmt *stmt, Take &&take, const char *sql, bool quiet_when_busy = false) {
    int rc = SQLITE_DONE;
    sql_row_step next = sql_row_step::more;
    // take is called only on SQLITE_ROW; any answer other than more stops stepping, and one other
    // than failed still gives SQLITE_DONE even though rows remained.
    while (next == sql_row_step::more && (rc = sqlite3_step(stmt)) == SQLITE_ROW)
        next = take(stmt);
    if (next == sql_row_step::failed) {
        statement_report_error("out of memory while collecting rows", sql);
        return SQLITE_NOMEM;
    }
    // With next still more, the loop ended on the engine's code, and anything but SQLITE_DONE is a
    // failure such as a broken constraint or a busy file.
    if (next == sql_row_step::more && rc != SQLITE_DONE) {
        if (rc != SQLITE_BUSY || !quiet_when_busy)
            statement_report_error(sqlite3_errmsg(sqlite3_db_handle(stmt)), sql);
        return rc;
    }
    return SQLITE_DONE;
}

// `take` as a handler of a statement's rows: each row's texts and names.
auto texts_of_rows(const sql_row_sink &take) {
    // The vectors live in the lambda and are reused for each row. The pointers belong to the
    // engine and last only until the next step, so take must copy what it keeps.
    return [&take, values = std::vector<const char *>(),
            names = std::vector<const char *>()](sqlite3_stmt *stmt) mutable {
        const int columns = sqlite3_column_count(stmt);
        values.resize(static_cast<size_t>(columns));
        names.resize(static_cast<size_t>(columns));
        for (int i = 0; i < columns; ++i) {
            values[static_cast<size_t>(i)] =
                reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
            names[static_cast<size_t>(i)] = sqlite3_column_name(stmt, i);
        }
        return take(columns, values.data(), names.data());
    };
}

// A handler of a statement's rows that collects each into `rs`, its texts
// read with their lengths.
auto rows_into(recordset_t rs) {
    return [rs, values = std::vector<const char *>(), lengths = std::vector<size_t>(),
            names = std::vector<const char *>()](sqlite3_stmt *stmt) mutable {
        const int columns = sqlite3_column_count(stmt);
        const auto count = static_cast<size_t>(columns);
        values.resize(count);
        lengths.resize(count);
        names.resize(count);
        for (size_t i = 0; i < count; ++i) {
            const int column = static_cast<int>(i);
            values[i] = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
            // The byte count is read after sqlite3_column_text, so it measures the text form; a
            // NULL column keeps a null pointer with length 0.
            lengths[i] = values[i] ? static_cast<size_t>(sqlite3_column_bytes(stmt, column)) : 0;
            names[i] = sqlite3_column_name(stmt, column);
        }
        return recordset_collect_row(rs, columns, values.data(), names.data(), lengths.data())
                   ? sql_row_step::more
                   : sql_row_step::failed;
    };
}

template <typename Take>
int run_bound(const char *sql, conn_t conn, const std::vector<sql_param> &params, Take &&take) {
    if (sql == nullptr || conn == nullptr) return 1;
    if (runs_nothing(conn)) return 0;
    const cached_statement taken = statement_cache_take(conn, sql);
    // The engine's message is read from the connection handle, where statement_cache_take leaves
    // it.
    if (!taken.prepared) {
        statement_report_error(sqlite3_errmsg(conn->sqlite_database), sql);
        return 1;
    }
    if (taken.stmt == nullptr) return 0; // nothing but blanks or comments
    const bool ran =
        ready_to_run(taken, sql, params) && step_rows(taken.stmt, take, sql) == SQLITE_DONE;
    // Given back before the insert id is read: the reset keeps the engine's
    // last insert row id and the count of changed rows.
    statement_cache_give_back(taken);
    if (!ran) return 1;
    // Only a run that reached SQLITE_DONE updates the remembered insert id.
    remember_insert_id(sql, conn);
    return 0;
}

int run_bound(recordset_t rs, const char *sql, conn_t conn, const std::vector<sql_param> &params) {
    return run_bound(sql, conn, params, rows_into(rs));
}

} // namespace

int recordset_select_on_handle(recordset_t rs, const char *sql, sqlite3 *db) {
    // Null arguments give SQLITE_MISUSE here, and the statement is prepared and finalized locally
    // instead of taken from the cache.
    if (rs == nullptr || sql == nullptr || db == nullptr) return SQLITE_MISUSE;
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, &tail) != SQLITE_OK) {
        const int rc = sqlite3_errcode(db);
        // A busy file returns silently so the caller can retry, like the quiet stepping below.
        if (rc != SQLITE_BUSY) statement_report_error(sqlite3_errmsg(db), sql);
        return rc;
    }
    // An empty text gives a null statement, which sqlite3_finalize accepts; it is refused like a
    // text holding two statements.
    if (stmt == nullptr || !only_blanks_left(tail)) {
        sqlite3_finalize(stmt);
        statement_report_error("not one statement", sql);
        return SQLITE_ERROR;
    }
    const int rc = step_rows(stmt, rows_into(rs), sql, true);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int recordset_select(recordset_t rs, const char *sql, conn_t conn) {
    if (sql == nullptr || conn == nullptr) return 1;
    if (runs_nothing(conn)) return 0;
    char *message = nullptr;
    if (sqlite3_exec(conn->sqlite_database, sql, embedded_callback, rs, &message) != SQLITE_OK) {
        // The message from sqlite3_exec is preferred; sqlite3_free accepts null when none was
        // written.
        statement_report_error(message != nullptr ? message : sqlite3_errmsg(conn->sqlite_database),
                               sql);
        sqlite3_free(message);
        return 1;
    }
    remember_insert_id(sql, conn);
    return 0;
}

int recordset_execute(recordset_t rs, const char *sql, conn_t conn) {
    return recordset_select(rs, sql, conn);
}

int recordset_execute_with_binary_binding(recordset_t /*rs*/, const char *sql, conn_t conn,
                                          const char *text) {
    // The one text becomes a one-element parameter list, and the null record set makes rows_into
    // drop any rows.
    return run_bound(nullptr, sql, conn, {text});
}

int recordset_select_params(recordset_t rs, const char *sql, conn_t conn,
                            const std::vector<sql_param> &params) {
    return run_bound(rs, sql, conn, params);
}

int recordset_execute_params(recordset_t rs, const char *sql, conn_t conn,
                             const std::vector<sql_param> &params) {
    return run_bound(rs, sql, conn, params);
}

int recordset_changed_rows(conn_t conn) {
    if (conn == nullptr || runs_nothing(conn)) return -1;
    return sqlite3_changes(conn->sqlite_database);
}

int recordset_select_rows(const char *sql, conn_t conn, const std::vector<sql_param> &params,
                          const sql_row_sink &take) {
    return run_bound(sql, conn, params, texts_of_rows(take));
}

const char *sql_row::text(int column) const {
    // The pointer belongs to the engine and lasts only until the next step; a NULL column gives
    // null.
    return reinterpret_cast<const char *>(sqlite3_column_text(stmt_, column));
}

long long sql_row::integer(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

int recordset_select_row_values(const char *sql, conn_t conn, const std::vector<sql_param> &params,
                                const sql_row_values_sink &take) {
    // Captured by reference, so the first row sets the count and later rows reuse it.
    int columns = -1; // the statement's, asked of the engine once
    return run_bound(sql, conn, params, [&take, &columns](sqlite3_stmt *stmt) {
        if (columns < 0) columns = sqlite3_column_count(stmt);
        return take(sql_row(stmt, columns));
    });
}

const char *recordset_get_last_identity(conn_t conn) {
    if (conn == nullptr || conn->is_server_based != 0) return nullptr;
    // Only the low 32 bits were kept, read as signed: a row id of 3000000000 appears as
    // "-1294967296".
    m_recordset_last_identity = std::to_string(static_cast<int32_t>(m_sqlite3_last_insert_rowid));
    return m_recordset_last_identity.c_str();
}

recordset_t recordset_single_select(recordset_t *rs_var, conn_t conn, const char *sql_part,
                                    const char *param, inv_rs_query_enum mode) {
    recordset_t local = nullptr;
    // Without a caller's variable the record set is held locally and reaches the caller only as
    // the return value.
    if (rs_var == nullptr) rs_var = &local;
    std::string sql = sql_part != nullptr ? sql_part : "";
    if (param != nullptr) {
        if (mode == invRS_QUERY_REPLACE) {
            // Only the first "PID", three characters, is replaced: "select * from t where id=PID"
            // with "7" becomes "select * from t where id=7"; without "PID" the part runs
            // unchanged.
            size_t at = sql.find("PID");
            if (at != std::string::npos) sql.replace(at, 3, param);
        } else {
            sql += param;
        }
    }
    *rs_var = recordset_alloc();
    if (*rs_var == nullptr) {
        fprintf(stderr, "recordset alloc[file %s, line %d]: \nErr\n", __FILE__, __LINE__);
        return nullptr;
    }
    // The partly filled record set is released and *rs_var cleared, so the caller is not left
    // holding a freed pointer.
    if (recordset_select(*rs_var, sql.c_str(), conn) != 0) {
        fprintf(stderr, "recordset select[file %s, line %d]: \nErr\n", __FILE__, __LINE__);
        recordset_free(*rs_var);
        *rs_var = nullptr;
        return nullptr;
    }
    return *rs_var;
}

int stmt_execute_query(const char *sql, conn_t conn, int n, char **out) {
    recordset_t rs = nullptr;
    if (recordset_single_select(&rs, conn, sql, nullptr, invRS_QUERY_CONCAT) == nullptr) return 0;
    record_t row = recordset_first(rs);
    // Column 0 is never copied; with n of 1 or less, or no row, out is left as it was and 1 is
    // still given.
    if (row != nullptr && n > 1 && out != nullptr) {
        for (int i = 0; i < n; ++i)
            out[i] = nullptr;
        for (int i = 1; i < n; ++i) {
            const char *value = record_column_value(row, i);
            // A failed strdup leaves the slot null.
            if (value != nullptr) out[i] = strdup(value);
        }
    }
    recordset_free(rs);
    return 1;
}
