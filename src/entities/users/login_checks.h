#pragma once

// The checks of a login and the login log rows.
//
// A login: the salt of the typed user name (contr_maintenance_check_valid_user),
// the digest of that salt and the typed password (credentials_helper_encrypt),
// then contr_maintenance_is_user_authenticated. The user name is always bound
// as a parameter, so whatever was typed is only ever compared as a name.

#include <cstddef>

#include "foundation/records/connection_params.h"
#include "foundation/text/buffer.h"

// Looks the user name up (enabled or not). When the user exists: with a
// buffer, the buffer is emptied, receives the salt and a zero byte, and its
// text is given; without a buffer a non-null text ("1") is given. Null when
// there is no such user or the query fails.
char *contr_maintenance_check_valid_user(conn_t conn, const char *username, buffer_t salt);

// 1 when an enabled user has this user name and this digest (compared in
// constant time); 0 otherwise, also when the query fails.
int contr_maintenance_is_user_authenticated(conn_t conn, const char *username,
                                            const char *hashed_password);

// Inserts the login-log row of a new login of `user_id` and gives its id; 0
// when the row could not be written.
size_t contr_maintenance_register_login_log(conn_t conn, const char *user_id);

// Writes the logout time of login-log row `row_id`. 1 or 0.
int contr_maintenance_update_login_log(conn_t conn, const char *user_id, size_t row_id);
