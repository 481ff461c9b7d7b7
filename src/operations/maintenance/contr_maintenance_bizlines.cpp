/*
 * Writes and reads the business-line rows: renames, inserts with the next two-digit code, deletes
 * by name, and checks short names for duplicates. A new row's code is a max() query plus one,
 * turned into text by contr_maintenance_bizline_code. The read of that code and the insert run
 * inside one contr_transaction. Statements are composed by sql_fill, with names as SQL_TEXT and
 * ids as SQL_INTEGER, and run through recordset_execute. Any composing or running failure ends in
 * statement_failed.
 */
#include "operations/maintenance/contr_maintenance_bizlines.h"

#include <cstdio>
#include <string>

#include "operations/contr_fail.h"
#include "entities/record/entity_record.h"
#include "foundation/records/sql_safe.h"
#include "foundation/records/statement.h"
#include "operations/contr_transaction.h"

namespace {

// The shared failure path: contr_fail with contrMaintenanceErrStatementFailed; its return value
// becomes the caller's result.
int statement_failed(Err *err) {
    return contr_fail(contrMaintenanceErrStatementFailed, "No se pudo guardar la linea de negocio",
                      err);
}

// False both when sql_fill gave no statement (nullopt) and when recordset_execute returned
// nonzero; the short-circuit keeps a nullopt from being dereferenced.
bool run(conn_t conn, const std::optional<std::string> &sql) {
    return sql && recordset_execute(nullptr, sql->c_str(), conn) == 0;
}

// Only the name and the updated_by/updated_at columns change; line_code, subline_code and
// short_name stay. PNOW is SQL_TRUSTED because it is a timestamp expression, not a quoted value.
int rename_bizline(conn_t conn, const char *id, const char *name, const char *user_id, Err *err) {
    bool ran = run(conn, sql_fill("update biz_lines set name=PNAME, updated_by=PUSER, "
                                  "updated_at=PNOW where id=PID",
                                  {{"PNAME", SQL_TEXT, name},
                                   {"PUSER", SQL_INTEGER, user_id},
                                   {"PNOW", SQL_TRUSTED, entity_timestamp_expression()},
                                   {"PID", SQL_INTEGER, id}}));
    return ran ? 1 : statement_failed(err);
}

} // namespace

// Example: 7 gives "07", 42 gives "42", 100 gives nullopt; the 1..99 bound keeps the text at two
// digits, well inside the 8-byte buffer.
std::optional<std::string> contr_maintenance_bizline_code(int n) {
    if (n < 1 || n > 99) return std::nullopt;
    char code[8];
    std::snprintf(code, sizeof code, "%02d", n);
    return code;
}

// Only category rows (subline '00') count. Example: a highest line code "07" gives 8. Zero-padded
// codes order as text the same as numbers.
int contr_maintenance_get_next_category_code(conn_t conn) {
    return static_cast<int>(entity_query_count(
               conn,
               std::string("select max(line_code) from biz_lines where subline_code = '00'"))) +
           1;
}

// The subquery turns the category's row id into its line code. The max covers the category's own
// "00" row, so a category without subcategories gives 0 + 1 = 1.
int contr_maintenance_get_next_code_by_category(conn_t conn, int category_id) {
    std::string id = std::to_string(category_id);
    return static_cast<int>(entity_query_count(
               conn, sql_fill("select max(subline_code) from biz_lines where line_code = "
                              "(select line_code from biz_lines where id=PID)",
                              {{"PID", SQL_INTEGER, id.c_str()}}))) +
           1;
}

int contr_maintenance_save_bizline_item(conn_t conn, const char *id, const char *name,
                                        const char *short_name, int is_category, int category_id,
                                        const char *category_code, const char *user_id, Err *err) {
    // With an id the call is only a rename: short_name, is_category, category_id and category_code
    // are ignored.
    if (id != nullptr) return rename_bizline(conn, id, name, user_id, err);

    // Opened before the next code is read, so the max() read and the insert belong to the same
    // transaction.
    contr_transaction tx(conn);
    if (!tx.begun()) return statement_failed(err);
    std::optional<std::string> code = contr_maintenance_bizline_code(
        is_category ? contr_maintenance_get_next_category_code(conn)
                    : contr_maintenance_get_next_code_by_category(conn, category_id));
    // Past 99 nothing has been inserted yet and no commit is made.
    if (!code)
        return contr_fail(contrMaintenanceErrCodesExhausted,
                          "No quedan codigos de dos cifras para una nueva linea de negocio", err);
    // Example: a subcategory under category "03" whose highest subline is "02" gets line "03",
    // subline "03". A new category gets the next line code and subline "00".
    const char *line_code = is_category ? code->c_str() : category_code;
    const char *subline_code = is_category ? "00" : code->c_str();
    if (!run(conn, sql_fill("insert into biz_lines (line_code, subline_code, name, short_name, "
                            "enable, created_by, created_at) values( PLINE, PSUBLINE, PNAME, "
                            "PSHORT, 1, PUSER, PNOW) ",
                            {{"PLINE", SQL_TEXT, line_code},
                             {"PSUBLINE", SQL_TEXT, subline_code},
                             {"PNAME", SQL_TEXT, name},
                             {"PSHORT", SQL_TEXT, short_name},
                             {"PUSER", SQL_INTEGER, user_id},
                             {"PNOW", SQL_TRUSTED, entity_timestamp_expression()}})) ||
        !tx.commit())
        return statement_failed(err);
    return 1;
}

// Deletes every row carrying this name, whatever its codes.
int contr_maintenance_delete_bizline_item(conn_t conn, const char *name, Err *err) {
    if (run(conn, sql_fill("delete from biz_lines where name=PNAME;", {{"PNAME", SQL_TEXT, name}})))
        return 1;
    return statement_failed(err);
}

// Counts rows whether enabled or not.
int contr_maintenance_is_bizline_shortname_duplicated(conn_t conn, const char *short_name) {
    return entity_query_count(conn, sql_fill("select count(id) from biz_lines where short_name=PID",
                                             {{"PID", SQL_TEXT, short_name}})) > 0
               ? 1
               : 0;
}
