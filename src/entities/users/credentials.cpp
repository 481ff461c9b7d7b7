/*
 * Owns the logged-in session's texts and objects, and releases them in an order that still lets
 * the logout be recorded. Texts are held as optional strings: they are copied from C strings on
 * the way in, handed back as C strings (null when unset) and wiped before release. Loading the
 * user also opens the login-log row whose id credentials_free later uses to write the logout time.
 * Preferences are rebuilt from the business settings in the global registry.
 */
#include "entities/users/credentials.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "entities/users/login_checks.h"
#include "foundation/registry/app_context.h"
#include "foundation/settings/bizcfg.h"

namespace {

// Zeroes the characters with explicit_bzero, which the compiler may not drop as a dead store,
// before the string itself is released.
void wipe(std::optional<std::string> &text) {
    if (text) {
        explicit_bzero(text->data(), text->size());
        text.reset();
    }
}

std::optional<std::string> copy_of(const char *text) {
    return text ? std::optional<std::string>(text) : std::nullopt;
}

const char *text_of(const std::optional<std::string> &text) {
    return text ? text->c_str() : nullptr;
}

} // namespace

inv_user_preference_bean_t inv_user_preference_bean_alloc(const char *store_id) {
    try {
        return new inv_user_preference_bean_s{copy_of(store_id)};
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

void inv_user_preference_bean_free(inv_user_preference_bean_t pref) {
    if (!pref) return;
    wipe(pref->store_id);
    delete pref;
}

credentials_t credentials_alloc(conn_t conn, const char *username, const char *user_id,
                                const char *password) {
    try {
        auto *cred = new credentials_s;
        cred->conn = conn;
        cred->username = copy_of(username);
        cred->user_id = copy_of(user_id);
        cred->password = copy_of(password);
        return cred;
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

void credentials_free(credentials_t cred) {
    if (!cred) return;
    wipe(cred->username);
    wipe(cred->password);
    // The logout is written with user_id, so user_id is wiped only after this call.
    if (cred->transient_login_log_ctl_id != 0)
        contr_maintenance_update_login_log(cred->conn, text_of(cred->user_id),
                                           cred->transient_login_log_ctl_id);
    wipe(cred->user_id);
    inv_user_free(cred->logged_user);
    inv_user_preference_bean_free(cred->user_preference);
    delete cred;
}

int credentials_loading_user(credentials_t cred) {
    // A second call on the same credentials is refused here, so the user object and the login-log
    // row are each created once.
    if (!cred || cred->logged_user) {
        std::fputs("credentials_loading_user user has been already loaded \n", stdout);
        return 0;
    }
    // The login-log row is inserted whatever the load returned, so even a failed load leaves an id
    // that credentials_free later closes.
    cred->logged_user = inv_user_alloc(cred->conn);
    const int loaded = inv_user_load(cred->logged_user, text_of(cred->user_id));
    cred->transient_login_log_ctl_id =
        contr_maintenance_register_login_log(cred->conn, text_of(cred->user_id));
    if (loaded && cred->transient_login_log_ctl_id != 0) {
        inv_user_load_roles(cred->logged_user);
        credentials_load_user_preferences(cred);
    }
    return loaded;
}

int credentials_has_role(credentials_t cred, const char *role_name) {
    return cred ? inv_user_has_role(cred->logged_user, role_name) : 0;
}

bool credentials_is_supervisor_or_cashier_executive(credentials_t cred) {
    return cred && inv_user_is_supervisor_or_cashier_executive(cred->logged_user);
}

const char *credentials_get_user_id(credentials_t cred) {
    return cred ? text_of(cred->user_id) : nullptr;
}

const char *credentials_get_user_fullname(credentials_t cred) {
    return cred ? inv_user_get_transient_full_name(cred->logged_user) : nullptr;
}

inv_user_t credentials_get_logged_user(credentials_t cred) {
    return cred ? cred->logged_user : nullptr;
}

const char *credentials_get_user_store_id(credentials_t cred) {
    return cred && cred->user_preference ? text_of(cred->user_preference->store_id) : nullptr;
}

void credentials_load_user_preferences(credentials_t cred) {
    if (!cred) return;
    // The store id setting is cast to int before it is formatted, so a setting of 3 gives the text
    // "3".
    bizcfg_t settings = objects_get<&bizcfg_free>(get_global_app_objects());
    const std::string store_id =
        std::to_string(static_cast<int>(bizcfg_get(settings, BIZCFG_STORE_ID)));
    // The previous preference is released first, so a second call replaces the store rather than
    // keeping two. When the new allocation fails, the preference stays null and the store id reads
    // as null.
    inv_user_preference_bean_free(cred->user_preference);
    cred->user_preference = inv_user_preference_bean_alloc(store_id.c_str());
}
