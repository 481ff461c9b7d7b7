#pragma once

// The one safe way to put values into SQL.
//
// A value that is not a constant of the program -- anything a user typed, read
// from a file or loaded from the database -- must never change what a
// statement does. It reaches SQL in exactly one of these three ways:
//
// 1. Bound parameters: the preferred form for a statement that carries user
//    text. One statement per call; each "?" takes the next text (null binds
//    NULL). Column affinity turns texts into numbers where the column is numeric.
//
//      recordset_t rs = recordset_alloc();
//      if (recordset_select_params(rs, "select id from users where username = ?", conn,
//                                  {typed_name}) != 0) { ...failed... }
//      recordset_execute_params(nullptr, "update customers set note = ? where id = ?", conn,
//                               {note, id});
//
// 2. A template filled in one pass. The template holds upper-case placeholder
//    words; each placeholder is given with the kind of its value, which decides
//    how the value is written (quoted text, checked number, escaped LIKE
//    pattern). The template is scanned once, so a value that happens to contain
//    another placeholder word is written literally, never rewritten.
//
//      std::optional<std::string> sql = sql_fill(
//          "select id from products where name like PSEARCH and supplier_id = PID", {
//              {"PSEARCH", SQL_LIKE_CONTAINS, typed_text},
//              {"PID", SQL_INTEGER, supplier_id},
//          });
//      if (!sql) { ...a value was not what its kind requires: run nothing... }
//
//    sql_fill_buffer does the same on a template composed in a buffer_t.
//
// 3. Appending to a statement being composed in a buffer_t, value by value:
//
//      sql_append(buf, SQL_TEXT, name);       // 'O''Brien'
//      if (!sql_append(buf, SQL_INTEGER, id)) { ...not a number: run nothing... }
//
// sql_quote is the one quoting function; sql_literal gives any kind as a
// std::string. Nothing here trims or changes case: the caller does that first.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/records/connection_params.h"
#include "foundation/records/recordset.h"
#include "foundation/text/buffer.h"

struct sqlite3_stmt;

// How a value is written into SQL text.
enum sql_kind {
    // Text between single quotes, every ' doubled: O'Brien -> 'O''Brien'.
    // A null value is written as NULL.
    SQL_TEXT,
    // An integer (ids, quantities, flags): optional "-" and digits only, written
    // bare. Anything else, null included, is refused.
    SQL_INTEGER,
    // A decimal number (money, rates): optional "-", digits, and optionally "."
    // and digits; written bare. Anything else, null included, is refused.
    SQL_DECIMAL,
    // LIKE patterns matching the text anywhere / at the start / at the end /
    // exactly: % and _ (and the escape mark \) in the text are escaped, the
    // wildcards added, the whole quoted and followed by " ESCAPE '\'":
    // 100% -> '%100\%%' ESCAPE '\'. Write them right after LIKE, with no quotes
    // or wildcards of your own. A null value is refused.
    SQL_LIKE_CONTAINS,
    SQL_LIKE_PREFIX,
    SQL_LIKE_SUFFIX,
    SQL_LIKE_EXACT,
    // SQL the program made itself, written as is: a dialect's date literal, a
    // column name picked from a fixed list. Never a value a user typed. A null
    // value is refused, so a failed dialect date makes the whole fill fail.
    SQL_TRUSTED,
};

// One placeholder of a template and the value that replaces it.
struct sql_placeholder {
    const char *name; // the placeholder word, e.g. "PID"
    sql_kind kind;
    const char *value;
};

// 'text' with every single quote doubled; NULL for a null text.
std::string sql_quote(const char *text);

// True when `text` is an optional "-" followed by one or more digits.
bool sql_is_integer(const char *text);
// True when `text` is an optional "-", digits, and optionally "." and digits.
bool sql_is_decimal(const char *text);

// The SQL form of `value` for `kind` (see sql_kind); nullopt when refused.
std::optional<std::string> sql_literal(sql_kind kind, const char *value);

// Appends the SQL form of `value` to the composed text in `buf`; false (and
// nothing appended) when refused. Like buffer_append_string, it does not
// terminate the text.
bool sql_append(buffer_t buf, sql_kind kind, const char *value);

// Fills `templ` in one left-to-right scan: at each position the longest
// placeholder name not yet used that starts there is replaced by its value's
// SQL form. Each placeholder replaces its first occurrence only (a value needed
// twice takes two numbered placeholders, PDATE1 and PDATE2); a placeholder that
// does not occur is ignored. nullopt when any value is refused or a name is
// null or empty: then no statement should run.
std::optional<std::string> sql_fill(const char *templ,
                                    const std::vector<sql_placeholder> &placeholders);

// sql_fill on the content of `buf` (up to its first zero byte), which is then
// replaced by the result followed by one zero byte. On failure `buf` is left
// untouched and false is given.
bool sql_fill_buffer(buffer_t buf, const std::vector<sql_placeholder> &placeholders);

// A value bound to one "?" of a statement. A text (null binds NULL) is bound
// as text. A number -- sql_param::number, an id, quantity or amount the
// program wrote as text -- must read as SQL_DECIMAL requires and is bound as
// the number it spells (an integer, or a real when it has a decimal point or
// does not fit 64 bits): the same value the engine would read had the text
// been written bare into the statement. A number that does not read so makes
// the statement fail without running.
struct sql_param {
    const char *value;
    bool is_number = false;

    sql_param(const char *text) : value(text) {}
    static sql_param number(const char *text) {
        sql_param param(text);
        param.is_number = true;
        return param;
    }
};

// Run ONE statement with its "?" parameters bound, in order, to `params`;
// result rows go into `rs` as with recordset_select (`rs` may be null). 0 on
// success; 1 when the statement cannot be prepared, the text holds more than
// one statement, the number of "?" differs from the number of params, a
// number does not read as one, or the statement fails when run -- with the
// engine's message on the error stream. After a successful "insert into " the
// new row id is remembered as with recordset_select.
//
// The statement is prepared once per connection and kept for the next call
// with the same text (foundation/records/statement_cache.h): write the values
// as parameters, never into the text, and the text stays the same.
int recordset_select_params(recordset_t rs, const char *sql, conn_t conn,
                            const std::vector<sql_param> &params);
// The same operation, named for statements that change data.
int recordset_execute_params(recordset_t rs, const char *sql, conn_t conn,
                             const std::vector<sql_param> &params);

// What a row handler of recordset_select_rows says after a row.
enum class sql_row_step { more, enough, failed };
// A row handler: the row's column count, its values (null for SQL NULL) and
// its column names, all valid only during the call.
using sql_row_sink =
    std::function<sql_row_step(int columns, const char *const *values, const char *const *names)>;

// Runs one statement as recordset_select_params does, handing each row to
// `take` in place of collecting it into a record set, until the rows end or
// `take` answers `enough` (the statement then stops there). 0 on success, with
// or without rows; 1 as recordset_select_params, or when `take` answers
// `failed`.
int recordset_select_rows(const char *sql, conn_t conn, const std::vector<sql_param> &params,
                          const sql_row_sink &take);

// A row of a statement being read, as recordset_select_row_values hands it:
// each value read as the caller needs it, a number as a number, without
// passing through a text. Columns are numbered from 0; valid only during the
// call.
class sql_row {
  public:
    sql_row(sqlite3_stmt *stmt, int columns) : stmt_(stmt), columns_(columns) {}
    int columns() const { return columns_; }
    // The value as text; null for an SQL NULL.
    const char *text(int column) const;
    // The value as a 64-bit integer, as the engine converts it (0 for NULL).
    long long integer(int column) const;

  private:
    sqlite3_stmt *stmt_;
    int columns_;
};
using sql_row_values_sink = std::function<sql_row_step(const sql_row &row)>;

// recordset_select_rows handing each row as an sql_row.
int recordset_select_row_values(const char *sql, conn_t conn, const std::vector<sql_param> &params,
                                const sql_row_values_sink &take);
