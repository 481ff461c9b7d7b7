/*
 * Maps login_log_ctl onto a generic entity record whose saves write only the user and the two
 * timestamps. Load, save and delete pass straight to the entity engine.
 */
#include "entities/users/inv_login_log_ctl.h"

#define QUERY_FOR_SINGLE_LOGIN_LOG                                                                 \
    "Select id, user_id, machine, app_crashed, login_at, logout_at From login_log_ctl Where id = " \
    "PID"

namespace {

// The time columns take 0 as their value index because their text comes from the timestamp source
// named in on(): at insert for login_at, and at update for logout_at.
const entity_column_s k_login_log_columns[] = {
    entity_bare(login_log_user_id, "user_id").insert_only(),
    entity_bare(0, "login_at").on(entity_source::timestamp, entity_source::none),
    entity_bare(0, "logout_at").on(entity_source::none, entity_source::timestamp),
};

const entity_descriptor_s k_login_log_descriptor = {
    .table = "login_log_ctl",
    .num_items = login_log_num_items,
    .columns = k_login_log_columns,
    .select_by_id = QUERY_FOR_SINGLE_LOGIN_LOG,
    .select_mode = invRS_QUERY_REPLACE,
    .delete_by_id = "Delete From \"login_log_ctl\" Where id= ",
    .save_failed = ENTITY_SAVE_FAILED,
};

} // namespace

ENTITY_RECORD_DEFINE(inv_login_log_ctl, k_login_log_descriptor)

int inv_login_log_ctl_load(inv_login_log_ctl_t rec, const char *id) {
    return entity_load(rec, id);
}

int inv_login_log_ctl_save(inv_login_log_ctl_t rec, const char *user_id) {
    return entity_save(rec, user_id);
}

int inv_login_log_ctl_delete(inv_login_log_ctl_t rec, const char *) {
    return entity_delete(rec);
}
