#pragma once

// A user of the system: one row of `users` with the login name, the salted
// password digest (64 lowercase hexadecimal characters, and so is the salt),
// the flag that forces a password change at the next login, a discount limit
// and an enable flag. The user's roles (table `roles`, held through rows of
// `ascribes`) are loaded into an owned list on request.
//
// Saving a new user inserts names, user name, salt, digest, enable and always
// change_password_next_logon = 1; email and discount limit take the database
// defaults. Saving a stored user updates names, user name, discount limit and
// the change flag (each of these two only while set), enable and the audit
// columns; salt and digest are written only by inv_user_save_password_change.
//
// The cash-session values (till or business cash id, the loaded and
// supervisor flags) live only in memory for the length of a login.

#include <optional>
#include <string>

#include "entities/record/entity_record.h"
#include "foundation/list/lomi_list.h"
#include "foundation/text/buffer.h"

enum tbl_user_e {
    user_ai_id = 1,
    user_first_name,
    user_last_name,
    user_email,
    user_username,
    user_hashed_password,
    user_salt,
    user_change_password_next_logon,
    user_discount_limit,
    user_enable,
    user_created_by,
    user_updated_by,
    user_created_at,
    user_updated_at,
    user_num_items
};

// One role of a user: the role's id and its name.
struct map_item_s {
    int id = 0;
    std::string description;
};
using inv_role_t = map_item_s *;

// A role item with a copy of `name` (null counts as ""); null when memory runs out.
inv_role_t role_item_alloc(int id, const char *name);
void role_item_free(inv_role_t item); // accepts null

struct inv_user_s : entity_record_s {
    lomi_list_t roles_l = nullptr; // inv_role_t items, owned
    std::optional<std::string> ransient_full_name;
    std::optional<std::string> ransient_cash_id;     // the user's open till session
    std::optional<std::string> ransient_biz_cash_id; // the open business cash session
    std::optional<std::string> ransient_is_pos_cash_id;
    int ransient_is_cash_id_opened_other_machine = 0;
    int ransient_is_cash_id_loaded = 0;
    int ransient_is_supervisor = 0;

    bool allocate_children();
    ~inv_user_s() override;
};
using inv_user_t = inv_user_s *;

ENTITY_RECORD_DECLARE(inv_user);
// Loads the row by id (roles are not loaded).
int inv_user_load(inv_user_t rec, const char *id);
// Inserts or updates (see above). On failure prints "3\nErr inv_user_save\n" on
// stdout and gives 0.
int inv_user_save(inv_user_t rec, const char *user_id);
// Deletes the row; the user's ascribes rows stay.
int inv_user_delete(inv_user_t rec, const char *user_id);

// Writes the record's salt, digest and change flag to its row. 1 when the row
// was changed; 0 when a value is missing or malformed, the statement fails or
// no row has the record's id.
int inv_user_save_password_change(inv_user_t rec, const char *user_id);

// Appends the roles ascribed to the record's user name, in the order the query
// gives them (the list is not emptied first). 1 when at least one came back.
int inv_user_load_roles(inv_user_t rec);
// Appends a role; sets the supervisor flag when the name starts with
// "supervisor". The list element, or null.
line_e_t inv_user_add_role(inv_user_t rec, int role_id, const char *role_name);
int inv_user_get_roles_count(inv_user_t rec);
// 1 when a loaded role's name equals `role_name` exactly.
int inv_user_has_role(inv_user_t rec, const char *role_name);
// True when a loaded role is "supervisor" or "cashier_executive": the users who
// run the store's stock, its purchases, its supplier payments and its returns
// to suppliers. False for null.
bool inv_user_is_supervisor_or_cashier_executive(inv_user_t rec);
// Appends the loaded role ids joined with "," ("3,7") and a zero byte to
// `buffer` and gives its text; null when the user has no role.
char *inv_user_get_ascribed_role_ids(inv_user_t rec, buffer_t buffer);
// Inserts one ascribes row for the record's user and `role_id`.
int inv_user_ascribe_role(inv_user_t rec, const char *role_id, const char *user_id);
// Replaces the user's ascribes rows by one row per id of `role_ids` ("2|5";
// the empty text takes every role away), all or nothing: 1 when every row was
// written; 0, with the stored roles left as they were, when an id is not a
// number (an empty piece included) or any statement fails.
int inv_user_save_roles(inv_user_t rec, const char *role_ids, const char *user_id);

// "first_name, last_name", built on the first request; null without a first name.
const char *inv_user_get_transient_full_name(inv_user_t rec);

// The till / business cash session ids. Setting either replaces the old id
// and clears the shared loaded flag; a non-null id sets it again.
void inv_user_set_transient_cash_id(inv_user_t rec, const char *cash_id);
const char *inv_user_get_transient_cash_id(inv_user_t rec);
void inv_user_set_transient_biz_cash_id(inv_user_t rec, const char *cash_id);
const char *inv_user_get_transient_biz_cash_id(inv_user_t rec);
// "0" when the user works on the business cash (a cashier executive, or a
// supervisor in retail-seller mode), "1" on a till; decided on the first
// request from the loaded roles. Null for a null record.
const char *inv_user_get_transient_is_pos_cash_id_as_string(inv_user_t rec);
int inv_user_get_transient_is_pos_cash_id(inv_user_t rec);
// "0" when the user works on a till, "1" otherwise.
const char *inv_user_get_transient_is_biz_cash_id_as_string(inv_user_t rec);
int inv_user_transient_is_cash_loaded(inv_user_t rec);
int inv_user_transient_is_supervisor(inv_user_t rec);
// The flag that the user's till session is open on another computer (set ors).
void inv_user_transient_set_is_pop_opened_on_another_machine(inv_user_t rec, int flag);
int inv_user_transient_is_pop_opened_on_another_machine(inv_user_t rec);

#define INV_USER_ID(r) ENTITY_VALUE(inv_user, r, user_ai_id)
#define INV_USER_GET_ID(r) ENTITY_GET_VALUE(inv_user, r, user_ai_id)
#define INV_USER_SET_ID(r, v) ENTITY_SET_VALUE(inv_user, r, user_ai_id, v)
#define INV_USER_FIRST_NAME(r) ENTITY_VALUE(inv_user, r, user_first_name)
#define INV_USER_GET_FIRST_NAME(r) ENTITY_GET_VALUE(inv_user, r, user_first_name)
#define INV_USER_SET_FIRST_NAME(r, v) ENTITY_SET_VALUE(inv_user, r, user_first_name, v)
#define INV_USER_LAST_NAME(r) ENTITY_VALUE(inv_user, r, user_last_name)
#define INV_USER_GET_LAST_NAME(r) ENTITY_GET_VALUE(inv_user, r, user_last_name)
#define INV_USER_SET_LAST_NAME(r, v) ENTITY_SET_VALUE(inv_user, r, user_last_name, v)
#define INV_USER_EMAIL(r) ENTITY_VALUE(inv_user, r, user_email)
#define INV_USER_GET_EMAIL(r) ENTITY_GET_VALUE(inv_user, r, user_email)
#define INV_USER_SET_EMAIL(r, v) ENTITY_SET_VALUE(inv_user, r, user_email, v)
#define INV_USER_USERNAME(r) ENTITY_VALUE(inv_user, r, user_username)
#define INV_USER_GET_USERNAME(r) ENTITY_GET_VALUE(inv_user, r, user_username)
#define INV_USER_SET_USERNAME(r, v) ENTITY_SET_VALUE(inv_user, r, user_username, v)
#define INV_USER_HASHED_PASSWORD(r) ENTITY_VALUE(inv_user, r, user_hashed_password)
#define INV_USER_GET_HASHED_PASSWORD(r) ENTITY_GET_VALUE(inv_user, r, user_hashed_password)
#define INV_USER_SET_HASHED_PASSWORD(r, v) ENTITY_SET_VALUE(inv_user, r, user_hashed_password, v)
#define INV_USER_SALT(r) ENTITY_VALUE(inv_user, r, user_salt)
#define INV_USER_GET_SALT(r) ENTITY_GET_VALUE(inv_user, r, user_salt)
#define INV_USER_SET_SALT(r, v) ENTITY_SET_VALUE(inv_user, r, user_salt, v)
#define INV_USER_CHANGE_PASSWORD_NEXT_LOGON(r)                                                     \
    ENTITY_VALUE(inv_user, r, user_change_password_next_logon)
#define INV_USER_GET_CHANGE_PASSWORD_NEXT_LOGON(r)                                                 \
    ENTITY_GET_VALUE(inv_user, r, user_change_password_next_logon)
#define INV_USER_SET_CHANGE_PASSWORD_NEXT_LOGON(r, v)                                              \
    ENTITY_SET_VALUE(inv_user, r, user_change_password_next_logon, v)
#define INV_USER_DISCOUNT_LIMIT(r) ENTITY_VALUE(inv_user, r, user_discount_limit)
#define INV_USER_GET_DISCOUNT_LIMIT(r) ENTITY_GET_VALUE(inv_user, r, user_discount_limit)
#define INV_USER_SET_DISCOUNT_LIMIT(r, v) ENTITY_SET_VALUE(inv_user, r, user_discount_limit, v)
#define INV_USER_ENABLE(r) ENTITY_VALUE(inv_user, r, user_enable)
#define INV_USER_GET_ENABLE(r) ENTITY_GET_VALUE(inv_user, r, user_enable)
#define INV_USER_SET_ENABLE(r, v) ENTITY_SET_VALUE(inv_user, r, user_enable, v)
#define INV_USER_CREATED_BY(r) ENTITY_VALUE(inv_user, r, user_created_by)
#define INV_USER_GET_CREATED_BY(r) ENTITY_GET_VALUE(inv_user, r, user_created_by)
#define INV_USER_SET_CREATED_BY(r, v) ENTITY_SET_VALUE(inv_user, r, user_created_by, v)
#define INV_USER_UPDATED_BY(r) ENTITY_VALUE(inv_user, r, user_updated_by)
#define INV_USER_GET_UPDATED_BY(r) ENTITY_GET_VALUE(inv_user, r, user_updated_by)
#define INV_USER_SET_UPDATED_BY(r, v) ENTITY_SET_VALUE(inv_user, r, user_updated_by, v)
#define INV_USER_CREATED_AT(r) ENTITY_VALUE(inv_user, r, user_created_at)
#define INV_USER_GET_CREATED_AT(r) ENTITY_GET_VALUE(inv_user, r, user_created_at)
#define INV_USER_SET_CREATED_AT(r, v) ENTITY_SET_VALUE(inv_user, r, user_created_at, v)
#define INV_USER_UPDATED_AT(r) ENTITY_VALUE(inv_user, r, user_updated_at)
#define INV_USER_GET_UPDATED_AT(r) ENTITY_GET_VALUE(inv_user, r, user_updated_at)
#define INV_USER_SET_UPDATED_AT(r, v) ENTITY_SET_VALUE(inv_user, r, user_updated_at, v)
