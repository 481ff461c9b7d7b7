#pragma once

// The business (main) cash: one row of biz_cashes, one open at a time. It opens
// with the balance counted when the previous one closed and is closed with the
// balance counted. It is open while updated_by is empty. Receipts name it in
// cash_id with is_biz_cash "1".

#include "entities/record/entity_record.h"
#include "foundation/text/buffer.h"

enum tbl_biz_cashes_e {
    biz_cash_ai_id = 1,
    biz_biz_cash_id,
    biz_date,
    biz_host_sequence,
    biz_previous_balance,
    biz_actual_balance,
    biz_opening_host,
    biz_closing_host,
    biz_manually_opened,
    biz_created_by,
    biz_updated_by,
    biz_created_at,
    biz_updated_at,
    biz_cash_num_items
};

struct inv_biz_cash_s : entity_record_s {};
using inv_biz_cash_t = inv_biz_cash_s *;

ENTITY_RECORD_DECLARE(inv_biz_cash);
int inv_biz_cash_load(inv_biz_cash_t rec, const char *entity_id);
// New record: opens the business cash. Stored record: closes it, writing
// actual_balance and closing_host when set, and the closing user and time. On
// success updated_by is set to `user_id` in memory. A failed insert takes no id.
int inv_biz_cash_save(inv_biz_cash_t rec, const char *user_id);
int inv_biz_cash_delete(inv_biz_cash_t rec, const char *user_id);
char *inv_biz_cash_to_string(inv_biz_cash_t rec, const char *const *field_names, buffer_t buffer);

// Appends the actual_balance of the business cash closed last (highest id among
// the closed ones), with two decimals, and a zero byte; gives the buffer's
// text. Null when none was closed or the query cannot run.
char *inv_biz_cash_helper_get_previous_balance(conn_t conn, buffer_t buffer);
// 1 while this business cash's row is still open.
int inv_biz_cash_is_opened_helper(inv_biz_cash_t rec);
// 1 when exactly one business cash is open.
int inv_biz_cash_helper_check_for_an_opened_record_on_app(conn_t conn);

#define INV_BIZ_CASH_ID(r) ENTITY_VALUE(inv_biz_cash, r, biz_cash_ai_id)
#define INV_BIZ_CASH_GET_ID(r) ENTITY_GET_VALUE(inv_biz_cash, r, biz_cash_ai_id)
#define INV_BIZ_CASH_SET_ID(r, v) ENTITY_SET_VALUE(inv_biz_cash, r, biz_cash_ai_id, v)
#define INV_BIZ_CASH_BIZ_CASH_ID(r) ENTITY_VALUE(inv_biz_cash, r, biz_biz_cash_id)
#define INV_BIZ_CASH_GET_BIZ_CASH_ID(r) ENTITY_GET_VALUE(inv_biz_cash, r, biz_biz_cash_id)
#define INV_BIZ_CASH_SET_BIZ_CASH_ID(r, v) ENTITY_SET_VALUE(inv_biz_cash, r, biz_biz_cash_id, v)
#define INV_BIZ_CASH_DATE(r) ENTITY_VALUE(inv_biz_cash, r, biz_date)
#define INV_BIZ_CASH_GET_DATE(r) ENTITY_GET_VALUE(inv_biz_cash, r, biz_date)
#define INV_BIZ_CASH_SET_DATE(r, v) ENTITY_SET_VALUE(inv_biz_cash, r, biz_date, v)
#define INV_BIZ_CASH_HOST_SEQUENCE(r) ENTITY_VALUE(inv_biz_cash, r, biz_host_sequence)
#define INV_BIZ_CASH_GET_HOST_SEQUENCE(r) ENTITY_GET_VALUE(inv_biz_cash, r, biz_host_sequence)
#define INV_BIZ_CASH_SET_HOST_SEQUENCE(r, v) ENTITY_SET_VALUE(inv_biz_cash, r, biz_host_sequence, v)
#define INV_BIZ_CASH_PREVIOUS_BALANCE(r) ENTITY_VALUE(inv_biz_cash, r, biz_previous_balance)
#define INV_BIZ_CASH_GET_PREVIOUS_BALANCE(r) ENTITY_GET_VALUE(inv_biz_cash, r, biz_previous_balance)
#define INV_BIZ_CASH_SET_PREVIOUS_BALANCE(r, v)                                                    \
    ENTITY_SET_VALUE(inv_biz_cash, r, biz_previous_balance, v)
#define INV_BIZ_CASH_ACTUAL_BALANCE(r) ENTITY_VALUE(inv_biz_cash, r, biz_actual_balance)
#define INV_BIZ_CASH_GET_ACTUAL_BALANCE(r) ENTITY_GET_VALUE(inv_biz_cash, r, biz_actual_balance)
#define INV_BIZ_CASH_SET_ACTUAL_BALANCE(r, v)                                                      \
    ENTITY_SET_VALUE(inv_biz_cash, r, biz_actual_balance, v)
#define INV_BIZ_CASH_OPENING_HOST(r) ENTITY_VALUE(inv_biz_cash, r, biz_opening_host)
#define INV_BIZ_CASH_GET_OPENING_HOST(r) ENTITY_GET_VALUE(inv_biz_cash, r, biz_opening_host)
#define INV_BIZ_CASH_SET_OPENING_HOST(r, v) ENTITY_SET_VALUE(inv_biz_cash, r, biz_opening_host, v)
#define INV_BIZ_CASH_CLOSING_HOST(r) ENTITY_VALUE(inv_biz_cash, r, biz_closing_host)
#define INV_BIZ_CASH_GET_CLOSING_HOST(r) ENTITY_GET_VALUE(inv_biz_cash, r, biz_closing_host)
#define INV_BIZ_CASH_SET_CLOSING_HOST(r, v) ENTITY_SET_VALUE(inv_biz_cash, r, biz_closing_host, v)
#define INV_BIZ_CASH_MANUALLY_OPENED(r) ENTITY_VALUE(inv_biz_cash, r, biz_manually_opened)
#define INV_BIZ_CASH_GET_MANUALLY_OPENED(r) ENTITY_GET_VALUE(inv_biz_cash, r, biz_manually_opened)
#define INV_BIZ_CASH_SET_MANUALLY_OPENED(r, v)                                                     \
    ENTITY_SET_VALUE(inv_biz_cash, r, biz_manually_opened, v)
#define INV_BIZ_CASH_CREATED_BY(r) ENTITY_VALUE(inv_biz_cash, r, biz_created_by)
#define INV_BIZ_CASH_GET_CREATED_BY(r) ENTITY_GET_VALUE(inv_biz_cash, r, biz_created_by)
#define INV_BIZ_CASH_SET_CREATED_BY(r, v) ENTITY_SET_VALUE(inv_biz_cash, r, biz_created_by, v)
#define INV_BIZ_CASH_UPDATED_BY(r) ENTITY_VALUE(inv_biz_cash, r, biz_updated_by)
#define INV_BIZ_CASH_GET_UPDATED_BY(r) ENTITY_GET_VALUE(inv_biz_cash, r, biz_updated_by)
#define INV_BIZ_CASH_SET_UPDATED_BY(r, v) ENTITY_SET_VALUE(inv_biz_cash, r, biz_updated_by, v)
#define INV_BIZ_CASH_CREATED_AT(r) ENTITY_VALUE(inv_biz_cash, r, biz_created_at)
#define INV_BIZ_CASH_GET_CREATED_AT(r) ENTITY_GET_VALUE(inv_biz_cash, r, biz_created_at)
#define INV_BIZ_CASH_SET_CREATED_AT(r, v) ENTITY_SET_VALUE(inv_biz_cash, r, biz_created_at, v)
#define INV_BIZ_CASH_UPDATED_AT(r) ENTITY_VALUE(inv_biz_cash, r, biz_updated_at)
#define INV_BIZ_CASH_GET_UPDATED_AT(r) ENTITY_GET_VALUE(inv_biz_cash, r, biz_updated_at)
#define INV_BIZ_CASH_SET_UPDATED_AT(r, v) ENTITY_SET_VALUE(inv_biz_cash, r, biz_updated_at, v)
