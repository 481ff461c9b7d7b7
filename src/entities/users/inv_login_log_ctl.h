#pragma once

// The login log: one row of `login_log_ctl` per login, with the user and the
// time of the login; the logout time stays NULL while the user is logged in.
//
// Saving a new row writes the user id and the current time as login time;
// saving a stored row writes the current time as logout time and nothing else.
// The machine and crash columns are never written here.

#include "entities/record/entity_record.h"

enum tbl_login_log_e {
    login_log_ai_id = 1,
    login_log_user_id,
    login_log_machine,
    login_log_app_crashed,
    login_log_login_at,
    login_log_logout_at,
    login_log_num_items
};

struct inv_login_log_ctl_s : entity_record_s {};
using inv_login_log_ctl_t = inv_login_log_ctl_s *;

ENTITY_RECORD_DECLARE(inv_login_log_ctl);
int inv_login_log_ctl_load(inv_login_log_ctl_t rec, const char *id);
int inv_login_log_ctl_save(inv_login_log_ctl_t rec, const char *user_id);
int inv_login_log_ctl_delete(inv_login_log_ctl_t rec, const char *user_id);

#define INV_LOGIN_LOG_CTL_ID(r) ENTITY_VALUE(inv_login_log_ctl, r, login_log_ai_id)
#define INV_LOGIN_LOG_CTL_GET_ID(r) ENTITY_GET_VALUE(inv_login_log_ctl, r, login_log_ai_id)
#define INV_LOGIN_LOG_CTL_SET_ID(r, v) ENTITY_SET_VALUE(inv_login_log_ctl, r, login_log_ai_id, v)
#define INV_LOGIN_LOG_CTL_USER_ID(r) ENTITY_VALUE(inv_login_log_ctl, r, login_log_user_id)
#define INV_LOGIN_LOG_CTL_GET_USER_ID(r) ENTITY_GET_VALUE(inv_login_log_ctl, r, login_log_user_id)
#define INV_LOGIN_LOG_CTL_SET_USER_ID(r, v)                                                        \
    ENTITY_SET_VALUE(inv_login_log_ctl, r, login_log_user_id, v)
#define INV_LOGIN_LOG_CTL_MACHINE(r) ENTITY_VALUE(inv_login_log_ctl, r, login_log_machine)
#define INV_LOGIN_LOG_CTL_GET_MACHINE(r) ENTITY_GET_VALUE(inv_login_log_ctl, r, login_log_machine)
#define INV_LOGIN_LOG_CTL_SET_MACHINE(r, v)                                                        \
    ENTITY_SET_VALUE(inv_login_log_ctl, r, login_log_machine, v)
#define INV_LOGIN_LOG_CTL_APP_CRASHED(r) ENTITY_VALUE(inv_login_log_ctl, r, login_log_app_crashed)
#define INV_LOGIN_LOG_CTL_GET_APP_CRASHED(r)                                                       \
    ENTITY_GET_VALUE(inv_login_log_ctl, r, login_log_app_crashed)
#define INV_LOGIN_LOG_CTL_SET_APP_CRASHED(r, v)                                                    \
    ENTITY_SET_VALUE(inv_login_log_ctl, r, login_log_app_crashed, v)
#define INV_LOGIN_LOG_CTL_LOGIN_AT(r) ENTITY_VALUE(inv_login_log_ctl, r, login_log_login_at)
#define INV_LOGIN_LOG_CTL_GET_LOGIN_AT(r) ENTITY_GET_VALUE(inv_login_log_ctl, r, login_log_login_at)
#define INV_LOGIN_LOG_CTL_SET_LOGIN_AT(r, v)                                                       \
    ENTITY_SET_VALUE(inv_login_log_ctl, r, login_log_login_at, v)
#define INV_LOGIN_LOG_CTL_LOGOUT_AT(r) ENTITY_VALUE(inv_login_log_ctl, r, login_log_logout_at)
#define INV_LOGIN_LOG_CTL_GET_LOGOUT_AT(r)                                                         \
    ENTITY_GET_VALUE(inv_login_log_ctl, r, login_log_logout_at)
#define INV_LOGIN_LOG_CTL_SET_LOGOUT_AT(r, v)                                                      \
    ENTITY_SET_VALUE(inv_login_log_ctl, r, login_log_logout_at, v)
