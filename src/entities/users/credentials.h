#pragma once

// The logged-in user's session: user id and name, the loaded user with its
// roles, the store the login works for and the id of the login's login-log
// row. One per process, in the registry under credentials_free (see
// entities/app_object_macros.h); releasing it writes the logout time.
//
// A login: credentials_alloc with the user name and the user's id, register it,
// then credentials_loading_user. The typed password is not kept.

#include <cstddef>
#include <optional>
#include <string>

#include "entities/users/inv_user.h"
#include "foundation/records/connection_params.h"

// The user's preferences for the login: the store id.
struct inv_user_preference_bean_s {
    std::optional<std::string> store_id;
};
using inv_user_preference_bean_t = inv_user_preference_bean_s *;

// A preference with a copy of `store_id` (may be null); null when memory runs out.
inv_user_preference_bean_t inv_user_preference_bean_alloc(const char *store_id);
void inv_user_preference_bean_free(inv_user_preference_bean_t pref); // accepts null

struct credentials_s {
    conn_t conn = nullptr;
    std::optional<std::string> user_id;
    std::optional<std::string> username;
    std::optional<std::string> password;                  // a login leaves it unset
    inv_user_t logged_user = nullptr;                     // owned
    inv_user_preference_bean_t user_preference = nullptr; // owned
    size_t transient_login_log_ctl_id = 0;                // 0: no login-log row held
};
using credentials_t = credentials_s *;

// New credentials with copies of the texts (user id and password may be null);
// null when memory runs out.
credentials_t credentials_alloc(conn_t conn, const char *username, const char *user_id,
                                const char *password);
// Accepts null. Writes the logout time when a login-log row is held, then
// releases everything, wiping the texts.
void credentials_free(credentials_t cred);

// Once per credentials: loads the user by id, inserts the login-log row (even
// when the user was not found) and, when both worked, loads the user's roles
// and the store. Gives the load's result; 0 for null or already loaded
// credentials.
int credentials_loading_user(credentials_t cred);

// inv_user_has_role of the logged user; 0 for null credentials.
int credentials_has_role(credentials_t cred, const char *role_name);
// inv_user_is_supervisor_or_cashier_executive of the logged user; false for
// null credentials.
bool credentials_is_supervisor_or_cashier_executive(credentials_t cred);
const char *credentials_get_user_id(credentials_t cred);
// "first_name, last_name" of the logged user.
const char *credentials_get_user_fullname(credentials_t cred);
inv_user_t credentials_get_logged_user(credentials_t cred);
// The store id of the login; null until the preference was loaded.
const char *credentials_get_user_store_id(credentials_t cred);
// Makes the preference with the main store id of the registry's business
// settings ("0" without them).
void credentials_load_user_preferences(credentials_t cred);
