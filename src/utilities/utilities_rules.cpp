/*
 * Decides whether a typed query may run as "Run Select", holds a connection read-only, and builds
 * the operations browser's statement. run_select_refusal compiles the text under an authorizer
 * that notes and denies everything except reading. It then picks a reason from those notes, the
 * engine's own read-only verdict and what follows the first statement. operations_query fills one
 * document_picker_filter for each kind of document and joins the results.
 */
#include "utilities/utilities_rules.h"

#include <sqlite3.h>

#include <cctype>

#include "reports/document_picker_rules.h"

namespace {

// What the authorizer saw that a read may not do.
struct select_check {
    bool attaches = false;
    bool sets_pragma = false;
    bool writes = false;
};

int authorize(void *data, int action, const char *, const char *value, const char *, const char *) {
    auto *check = static_cast<select_check *>(data);
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
        check->attaches = true;
        return SQLITE_DENY;
    case SQLITE_PRAGMA:
        if (value == nullptr) return SQLITE_OK; // reads a setting
        check->sets_pragma = true;
        return SQLITE_DENY;
    default:
        check->writes = true;
        return SQLITE_DENY;
    }
}

// A null text, or one holding only spaces and semicolons such as "  ;; ", counts as no statement.
// The same test is applied to the whole input and to the tail after the first statement.
bool blank(const char *text) {
    for (; text && *text; ++text)
        if (!isspace(static_cast<unsigned char>(*text)) && *text != ';') return false;
    return true;
}

} // namespace

bool utilities_user_is_admin(credentials_t cred) {
    return credentials_has_role(cred, "admin") != 0;
}

std::optional<std::string> run_select_refusal(conn_t conn, const char *sql) {
    sqlite3 *db = connection_params_get_sqlite_database_reference(conn);
    if (db == nullptr) return "No hay base de datos";
    if (blank(sql)) return "No hay consulta";
    select_check check;
    // The engine consults the authorizer while it compiles, so `check` is filled by prepare. The
    // authorizer is removed right after, so later statements on this connection run unchecked by
    // it.
    sqlite3_set_authorizer(db, authorize, &check);
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, &tail);
    sqlite3_set_authorizer(db, nullptr, nullptr);
    // The read-only flag and the message are read before sqlite3_finalize releases the statement.
    // After that, `stmt` is only compared with null.
    const bool read_only = stmt != nullptr && sqlite3_stmt_readonly(stmt) != 0;
    const std::string engine_message = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    // A denied action also makes prepare fail, so the authorizer's specific reasons are checked
    // before the generic invalid-query message. For example, "ATTACH 'x' AS y" is refused as
    // ATTACH, not as invalid.
    if (check.attaches) return "ATTACH no esta permitido en Run Select";
    if (check.sets_pragma) return "Un PRAGMA que cambia algo no esta permitido en Run Select";
    if (check.writes || (rc == SQLITE_OK && stmt && !read_only))
        return "Run Select solo lee: la consulta cambiaria datos";
    if (rc != SQLITE_OK) return "La consulta no es valida: " + engine_message;
    // Prepare can succeed without a statement when the text holds only a comment.
    if (stmt == nullptr) return "No hay consulta";
    // `tail` points just past the first statement: "select 1; select 2" is refused, while "select
    // 1;  " passes.
    if (!blank(tail)) return "Run Select ejecuta una sola consulta";
    return std::nullopt;
}

read_only_scope::read_only_scope(conn_t conn) : conn_(conn) {
    if (sqlite3 *db = connection_params_get_sqlite_database_reference(conn_))
        sqlite3_exec(db, "PRAGMA query_only = 1", nullptr, nullptr, nullptr);
}

read_only_scope::~read_only_scope() {
    if (sqlite3 *db = connection_params_get_sqlite_database_reference(conn_))
        sqlite3_exec(db, "PRAGMA query_only = 0", nullptr, nullptr, nullptr);
}

// With one kind, the picker orders its own part (`ordered`). With both, each part is left
// unordered and a single "order by" goes after the union, because a compound statement takes its
// ordering only at the end. With neither kind, the text stays empty.
std::optional<std::string> operations_query(const operations_filter &filter) {
    const bool purchases = filter.purchases_in_force || filter.purchases_annulled;
    const bool sales = filter.sales_in_force || filter.sales_annulled;
    document_picker_filter picker;
    picker.from = filter.from;
    picker.to = filter.to;
    picker.search = filter.search;
    picker.cashier_user_id = filter.cashier_user_id;
    picker.cashier_purchases = true;
    std::string statement;
    if (purchases) {
        picker.purchases = true;
        picker.in_force = filter.purchases_in_force;
        picker.annulled = filter.purchases_annulled;
        picker.ordered = !sales;
        std::optional<std::string> part = document_picker_query(picker);
        if (!part) return std::nullopt;
        statement = *part;
    }
    if (sales) {
        picker.purchases = false;
        picker.in_force = filter.sales_in_force;
        picker.annulled = filter.sales_annulled;
        picker.ordered = !purchases;
        std::optional<std::string> part = document_picker_query(picker);
        if (!part) return std::nullopt;
        // " union " is placed only between two parts. Being a union rather than "union all", it
        // also drops identical rows.
        statement += (statement.empty() ? "" : " union ") + *part;
    }
    // Both kinds: one union, newest day first; the engine merges the two in
    // the order of every column, so within a day by id, then the others.
    if (purchases && sales) statement += " order by date desc";
    return statement;
}
