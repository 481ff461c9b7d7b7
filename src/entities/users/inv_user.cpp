/*
 * Stores users through the generic entity engine and adds the statements the engine does not
 * cover: password changes, role lookup by username, and replacing a user's role ascriptions inside
 * a savepoint. Roles live in a list on the record that owns its map items; inv_user_add_role feeds
 * that list and raises the supervisor flag, while the role queries search it by exact name. The
 * transient values (full name, cash ids and the POS flag) are set or computed per login, cached on
 * the record and wiped by the destructor. Failures of save, delete and password change are
 * reported as text on stdout.
 */
#include "entities/users/inv_user.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "foundation/records/sql_safe.h"
#include "foundation/records/statement.h"
#include "foundation/registry/app_context.h"

// The salt and hashed_password columns are read with the user, although the column table writes
// them only when a user is inserted.
#define QUERY_FOR_SINGLE_USER                                                                      \
    "select id, first_name, last_name, email, username, hashed_password, salt, "                   \
    "change_password_next_logon, discount_limit, enable, created_by, updated_by, created_at, "     \
    "updated_at from users where id ="

#define QUERY_FOR_USER_DELETION "Delete From \"users\" Where id= "

#define QUERY_FOR_PASSWORD_CHANGE                                                                  \
    "update users set salt=?, hashed_password=?, change_password_next_logon=PFLAG, "               \
    "updated_by=PUSER, updated_at=PNOW where id =PID;"

// The user is matched by username through a subquery, with the name bound to the ? marker. The
// query returns r.id as column 1 and r.name as column 2.
#define QUERY_FOR_USR_ROLES                                                                        \
    "SELECT r.id, r.name FROM roles r, ascribes ur WHERE ur.user_id = (Select id From users "      \
    "Where username=?) AND r.id = ur.role_id"

#define QUERY_FOR_ASCRIBED_ROLES_DELETION "delete from ascribes where user_id =PID"

// Every new ascription is written enabled (1) and stamped with the acting user and the timestamp
// expression.
#define QUERY_FOR_ROLE_ASCRIPTION                                                                  \
    "insert into ascribes (user_id, role_id, enable, created_by, created_at) values( PID, "        \
    "PROLE, 1, PUSER, PNOW );"

#define USER_SAVE_FAILED "3\nErr inv_user_save\n"
#define USER_PASSWORD_CHANGE_FAILED "3\nErr inv_user_save_password_change\n"
#define USER_DELETE_FAILED "delete_user recordset_execution\nErr\n"

namespace {

// Declared here because k_user_descriptor names it before it is defined.
void before_save(entity_record_s *rec);

// Salt and hashed_password are written only on insert, so saving a stored user leaves the password
// alone; inv_user_save_password_change writes them afterwards. The discount_limit column is
// written only on update, so a new user gets no discount_limit from the record.
const entity_column_s k_user_columns[] = {
    entity_text(user_first_name, "first_name"),
    entity_text(user_last_name, "last_name"),
    entity_text(user_username, "username"),
    entity_text(user_salt, "salt").insert_only(),
    entity_text(user_hashed_password, "hashed_password").insert_only(),
    entity_bare(user_discount_limit, "discount_limit", ENTITY_OPTIONAL).update_only(),
    entity_bare(user_change_password_next_logon, "change_password_next_logon", ENTITY_OPTIONAL),
    entity_bare(user_enable, "enable"),
    entity_created_by(),
    entity_created_at(),
    entity_updated_by(),
    entity_updated_at(),
};

// The entity's own texts go to stdout from the functions below, so the
// engine's diagnostics are left empty.
const entity_descriptor_s k_user_descriptor = {
    .table = "users",
    .num_items = user_num_items,
    .columns = k_user_columns,
    .select_by_id = QUERY_FOR_SINGLE_USER,
    .select_mode = invRS_QUERY_CONCAT,
    .delete_by_id = QUERY_FOR_USER_DELETION,
    .save_failed = "",
    .delete_failed = "",
    .before_save = before_save,
};

// A new user always has to change the password at the first login.
void before_save(entity_record_s *rec) {
    // This runs after any value the caller set, so a new user is saved with 1 whatever the record
    // held.
    if (rec->is_new_record) entity_set_data(rec, user_change_password_next_logon, "1");
}

void wipe(std::optional<std::string> &text) {
    if (text) {
        explicit_bzero(text->data(), text->size());
        text.reset();
    }
}

// Gives 0 without running anything when sql_fill produced no text, and 1 only when the statement
// ran.
int run(conn_t conn, const std::optional<std::string> &sql) {
    return sql && stmt_execute_query(sql->c_str(), conn, -1, nullptr) ? 1 : 0;
}

// The pieces of "2|5", each an id; none for the empty text (a user without
// roles); nullopt when any piece is not a number.
std::optional<std::vector<std::string>> split_role_ids(const char *role_ids) {
    if (!role_ids) return std::nullopt;
    std::vector<std::string> ids;
    const std::string text = role_ids;
    // An empty text yields an empty list, which inv_user_save_roles treats as removing every role;
    // only null is refused here.
    if (text.empty()) return ids;
    size_t start = 0;
    for (;;) {
        const size_t bar = text.find('|', start);
        // When no bar is left, npos as the length takes the rest of the text. For "2|5" the loop
        // yields "2", moves start to 2, then yields "5".
        std::string piece = text.substr(start, bar == std::string::npos ? bar : bar - start);
        // A single non-number piece rejects the whole text, so "2|x" gives nullopt and no
        // ascription is touched.
        if (!sql_is_integer(piece.c_str())) return std::nullopt;
        ids.push_back(std::move(piece));
        if (bar == std::string::npos) return ids;
        start = bar + 1;
    }
}

// Tests exact equality of the whole name and gives 0 on a match. The supervisor flag in
// inv_user_add_role matches a prefix instead.
int compare_role_name(const void *item, const void *name) {
    return static_cast<const map_item_s *>(item)->description == static_cast<const char *>(name)
               ? 0
               : 1;
}

} // namespace

inv_role_t role_item_alloc(int id, const char *name) {
    try {
        return new map_item_s{id, name ? name : ""};
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

void role_item_free(inv_role_t item) {
    delete item;
}

bool inv_user_s::allocate_children() {
    // The list frees each role item with role_item_free, so any item inserted into it belongs to
    // the list.
    roles_l = lomi_list_alloc([](void *item) { role_item_free(static_cast<inv_role_t>(item)); });
    return roles_l != nullptr;
}

// Frees the roles list together with its items, and zeroes the cached texts before their memory is
// released.
inv_user_s::~inv_user_s() {
    lomi_list_free(roles_l);
    wipe(ransient_full_name);
    wipe(ransient_cash_id);
    wipe(ransient_biz_cash_id);
    wipe(ransient_is_pos_cash_id);
}

ENTITY_RECORD_DEFINE(inv_user, k_user_descriptor)

int inv_user_load(inv_user_t rec, const char *id) {
    return entity_load(rec, id);
}

int inv_user_save(inv_user_t rec, const char *user_id) {
    if (entity_save(rec, user_id)) return 1;
    std::fputs(USER_SAVE_FAILED, stdout);
    return 0;
}

int inv_user_delete(inv_user_t rec, const char *) {
    if (entity_delete(rec)) return 1;
    std::fputs(USER_DELETE_FAILED, stdout);
    return 0;
}

int inv_user_save_password_change(inv_user_t rec, const char *user_id) {
    if (!rec) return 0;
    const char *now = entity_timestamp_expression();
    const auto sql = sql_fill(QUERY_FOR_PASSWORD_CHANGE,
                              {
                                  {"PFLAG", SQL_INTEGER, INV_USER_CHANGE_PASSWORD_NEXT_LOGON(rec)},
                                  {"PUSER", SQL_INTEGER, user_id},
                                  {"PNOW", SQL_TRUSTED, now},
                                  {"PID", SQL_INTEGER, INV_USER_ID(rec)},
                              });
    // Salt and digest travel as bound parameters: they never appear in a
    // statement text, and so never in an SQL error message.
    const bool written = sql &&
                         recordset_execute_params(
                             nullptr, sql->c_str(), rec->conn,
                             {INV_USER_GET_SALT(rec), INV_USER_GET_HASHED_PASSWORD(rec)}) == 0 &&
                         recordset_changed_rows(rec->conn) > 0;
    // Counts as written only when the statement succeeded and changed at least one row, so an id
    // that matches no user is also a failure.
    if (written) return 1;
    std::fputs(USER_PASSWORD_CHANGE_FAILED, stdout);
    return 0;
}

int inv_user_load_roles(inv_user_t rec) {
    if (!rec) return 0;
    recordset_t rs = recordset_alloc();
    if (!rs) return 0;
    int found = 0;
    // Rows are appended to the roles list as it stands, because nothing empties the list first.
    // The found flag stays 0 when the query fails or the user has no roles.
    if (recordset_select_params(rs, QUERY_FOR_USR_ROLES, rec->conn, {INV_USER_GET_USERNAME(rec)}) ==
        0) {
        for (record_t row = recordset_first(rs); row; row = recordset_movenext(rs)) {
            const char *id = record_column_value(row, 1);
            inv_user_add_role(rec, id ? std::atoi(id) : 0, record_column_value(row, 2));
            found = 1;
        }
    }
    recordset_free(rs);
    return found;
}

line_e_t inv_user_add_role(inv_user_t rec, int role_id, const char *role_name) {
    if (!rec || !rec->roles_l) return nullptr;
    inv_role_t item = role_item_alloc(role_id, role_name);
    if (!item) return nullptr;
    line_e_t line = lomi_list_insert_tail(rec->roles_l, item);
    if (!line) {
        role_item_free(item);
        return nullptr;
    }
    // compare(0, 10, ...) tests the first ten characters, which is the length of "supervisor". So
    // "supervisor" and any name starting with it set the flag, and nothing here clears it.
    if (item->description.compare(0, 10, "supervisor") == 0) rec->ransient_is_supervisor = 1;
    return line;
}

int inv_user_get_roles_count(inv_user_t rec) {
    return rec ? lomi_list_get_size(rec->roles_l) : 0;
}

int inv_user_has_role(inv_user_t rec, const char *role_name) {
    if (!rec || !role_name) return 0;
    return lomi_list_search(rec->roles_l, compare_role_name, role_name) ? 1 : 0;
}

bool inv_user_is_supervisor_or_cashier_executive(inv_user_t rec) {
    return inv_user_has_role(rec, "supervisor") || inv_user_has_role(rec, "cashier_executive");
}

char *inv_user_get_ascribed_role_ids(inv_user_t rec, buffer_t buffer) {
    const int count = inv_user_get_roles_count(rec);
    // A user with no roles, or a missing buffer, gives null rather than an empty text.
    if (count == 0 || !buffer) return nullptr;
    std::string ids;
    // List positions start at 1. Ids are joined with commas, so roles 2 and 5 give "2,5", unlike
    // the bars that inv_user_save_roles splits on.
    for (int pos = 1; pos <= count; ++pos) {
        auto *role = static_cast<inv_role_t>(
            lomi_list_search_by_position(rec->roles_l, static_cast<size_t>(pos)));
        if (pos > 1) ids += ",";
        ids += std::to_string(role->id);
    }
    buffer_append_string(buffer, ids.c_str());
    if (!buffer_append_space(buffer, 1)) return nullptr;
    return buffer_ptr(buffer);
}

int inv_user_ascribe_role(inv_user_t rec, const char *role_id, const char *user_id) {
    if (!rec) return 0;
    return run(rec->conn, sql_fill(QUERY_FOR_ROLE_ASCRIPTION,
                                   {
                                       {"PID", SQL_INTEGER, INV_USER_ID(rec)},
                                       {"PROLE", SQL_INTEGER, role_id},
                                       {"PUSER", SQL_INTEGER, user_id},
                                       {"PNOW", SQL_TRUSTED, entity_timestamp_expression()},
                                   }));
}

int inv_user_save_roles(inv_user_t rec, const char *role_ids, const char *user_id) {
    if (!rec) return 0;
    const auto ids = split_role_ids(role_ids);
    // Every id is checked before the savepoint opens, so a rejected list leaves the ascriptions
    // untouched.
    if (!ids || !sql_is_integer(INV_USER_ID(rec)) || !sql_is_integer(user_id)) return 0;

    entity_savepoint unit(rec->conn, "inv_user_roles");
    if (!unit.is_open()) return 0;
    // The old ascriptions are deleted first. From here on, each failure returns before
    // unit.release(), so a partial replacement never releases the savepoint.
    if (!run(rec->conn,
             sql_fill(QUERY_FOR_ASCRIBED_ROLES_DELETION, {{"PID", SQL_INTEGER, INV_USER_ID(rec)}})))
        return 0;
    for (const std::string &id : *ids) {
        if (!inv_user_ascribe_role(rec, id.c_str(), user_id)) return 0;
    }
    return unit.release() ? 1 : 0;
}

const char *inv_user_get_transient_full_name(inv_user_t rec) {
    if (!rec) return nullptr;
    // The name is built once and cached: first name A and last name B give "A, B", and a later
    // change of either name is not seen. With no first name, nothing is cached and each call tries
    // again.
    if (!rec->ransient_full_name) {
        const char *first = INV_USER_FIRST_NAME(rec);
        if (!first) return nullptr;
        rec->ransient_full_name.emplace(std::string(first) + ", " + INV_USER_GET_LAST_NAME(rec));
    }
    return rec->ransient_full_name->c_str();
}

namespace {

void set_cash_id(inv_user_t rec, std::optional<std::string> &slot, const char *cash_id) {
    if (!rec) return;
    std::optional<std::string> copy;
    if (cash_id) copy.emplace(cash_id); // taken first: `cash_id` may point into the old text
    wipe(slot);
    // The loaded flag is shared by the cash id and the business cash id and follows the last call
    // of either setter. Clearing either id clears the flag, even while the other still holds a
    // text.
    rec->ransient_is_cash_id_loaded = 0;
    if (copy) {
        slot = std::move(copy);
        rec->ransient_is_cash_id_loaded = 1;
    }
}

} // namespace

void inv_user_set_transient_cash_id(inv_user_t rec, const char *cash_id) {
    if (rec) set_cash_id(rec, rec->ransient_cash_id, cash_id);
}

const char *inv_user_get_transient_cash_id(inv_user_t rec) {
    return rec && rec->ransient_cash_id ? rec->ransient_cash_id->c_str() : nullptr;
}

void inv_user_set_transient_biz_cash_id(inv_user_t rec, const char *cash_id) {
    if (rec) set_cash_id(rec, rec->ransient_biz_cash_id, cash_id);
}

const char *inv_user_get_transient_biz_cash_id(inv_user_t rec) {
    return rec && rec->ransient_biz_cash_id ? rec->ransient_biz_cash_id->c_str() : nullptr;
}

const char *inv_user_get_transient_is_pos_cash_id_as_string(inv_user_t rec) {
    if (!rec) return nullptr;
    if (!rec->ransient_is_pos_cash_id) {
        // The flag is cached on first use. A cashier_executive, or a supervisor in retail seller
        // mode, gets "0" and every other user gets "1"; roles loaded afterwards do not change it.
        const bool on_business_cash =
            inv_user_has_role(rec, "cashier_executive") ||
            (inv_user_has_role(rec, "supervisor") && get_global_app_mode_is_retail_seller_mode());
        rec->ransient_is_pos_cash_id.emplace(on_business_cash ? "0" : "1");
    }
    return rec->ransient_is_pos_cash_id->c_str();
}

int inv_user_get_transient_is_pos_cash_id(inv_user_t rec) {
    const char *text = inv_user_get_transient_is_pos_cash_id_as_string(rec);
    return text ? std::atoi(text) : 0;
}

const char *inv_user_get_transient_is_biz_cash_id_as_string(inv_user_t rec) {
    return inv_user_get_transient_is_pos_cash_id(rec) ? "0" : "1";
}

int inv_user_transient_is_cash_loaded(inv_user_t rec) {
    return rec ? rec->ransient_is_cash_id_loaded : 0;
}

int inv_user_transient_is_supervisor(inv_user_t rec) {
    return rec ? rec->ransient_is_supervisor : 0;
}

void inv_user_transient_set_is_pop_opened_on_another_machine(inv_user_t rec, int flag) {
    // The flag is ORed in, so once set it stays set; passing 0 never clears it.
    if (rec) rec->ransient_is_cash_id_opened_other_machine |= flag;
}

int inv_user_transient_is_pop_opened_on_another_machine(inv_user_t rec) {
    return rec ? rec->ransient_is_cash_id_opened_other_machine : 0;
}
