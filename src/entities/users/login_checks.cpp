/*
 * Answers the two lookups of a login against the `users` table and writes the login-log rows. Both
 * lookups go through user_row, which runs one parameterised query and keeps its first row alive
 * until the object leaves scope. The caller first fetches the salt, digests the typed password
 * with it, then has the stored digest compared by same_text. The log functions each build a
 * login-log record, save it and free it, sharing nothing between calls.
 */
#include "entities/users/login_checks.h"

#include <cstdlib>
#include <string>

#include "entities/users/inv_login_log_ctl.h"
#include "foundation/records/sql_safe.h"

#define QUERY_FOR_VALID_USR "select salt from users where username = ?;"
#define QUERY_FOR_VALID_USR_PWD "select hashed_password, enable from users where username = ?;"

namespace {

// Equal texts, in a time that depends on the lengths only.
bool same_text(const std::string &a, const std::string &b) {
    // Only a length mismatch returns early; equal lengths always walk every byte, OR-ing each XOR
    // so one differing byte leaves `difference` nonzero.
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (size_t i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

// The first row of the user name's query, or null (the record set is released).
struct user_row {
    recordset_t rs = nullptr;
    record_t row = nullptr;
    // Without a user name no query runs and `row` stays null, which callers read as no such user;
    // a failed select also leaves it null.
    user_row(conn_t conn, const char *sql, const char *username) {
        if (!username) return;
        rs = recordset_alloc();
        if (rs && recordset_select_params(rs, sql, conn, {username}) == 0)
            row = recordset_first(rs);
    }
    // The row points into the record set, so callers copy or compare its values before this
    // releases the set.
    ~user_row() { recordset_free(rs); }
    user_row(const user_row &) = delete;
    user_row &operator=(const user_row &) = delete;
};

} // namespace

char *contr_maintenance_check_valid_user(conn_t conn, const char *username, buffer_t salt) {
    user_row user(conn, QUERY_FOR_VALID_USR, username);
    if (!user.row) return nullptr;
    // A static text, so the pointer outlives the call; every call without a buffer gives the same
    // one.
    static char exists[] = "1";
    if (!salt) return exists;
    const char *value = record_column_value(user.row, 1);
    buffer_clear(salt);
    buffer_append_string(salt, value);
    if (!buffer_append_space(salt, 1)) return nullptr;
    return buffer_ptr(salt);
}

int contr_maintenance_is_user_authenticated(conn_t conn, const char *username,
                                            const char *hashed_password) {
    if (!hashed_password || !*hashed_password) return 0;
    user_row user(conn, QUERY_FOR_VALID_USR_PWD, username);
    if (!user.row) return 0;
    const char *stored = record_column_value(user.row, 1);
    const char *enable = record_column_value(user.row, 2);
    // An enable value missing or other than 1 refuses the login before any comparison, e.g. "0"
    // gives 0.
    if (!stored || !enable || std::atoi(enable) != 1) return 0;
    return same_text(stored, hashed_password) ? 1 : 0;
}

size_t contr_maintenance_register_login_log(conn_t conn, const char *user_id) {
    inv_login_log_ctl_t rec = inv_login_log_ctl_alloc(conn);
    if (!rec) return 0;
    inv_login_log_ctl_set_new_instance(rec);
    INV_LOGIN_LOG_CTL_SET_USER_ID(rec, user_id);
    size_t id = 0;
    // A save that leaves no id returns 0, the same as a failure.
    if (inv_login_log_ctl_save(rec, user_id) && INV_LOGIN_LOG_CTL_ID(rec))
        id = std::strtoul(INV_LOGIN_LOG_CTL_ID(rec), nullptr, 10);
    inv_login_log_ctl_free(rec);
    return id;
}

int contr_maintenance_update_login_log(conn_t conn, const char *user_id, size_t row_id) {
    inv_login_log_ctl_t rec = inv_login_log_ctl_alloc(conn);
    if (!rec) return 0;
    const std::string id = std::to_string(row_id);
    INV_LOGIN_LOG_CTL_SET_ID(rec, id.c_str());
    const int saved = inv_login_log_ctl_save(rec, user_id);
    inv_login_log_ctl_free(rec);
    return saved;
}
