#pragma once

// A till session: one row of pos_terminals, opened by one user on one machine
// (whose host name it carries) and closed by the save of the stored record. It
// is open while updated_by is empty. Receipts name it in cash_id with
// is_biz_cash "0".
//
// The host name of this machine comes from one replaceable source
// (inv_pos_terminal_set_host_name_source), the system's host name by default.

#include <string>

#include "entities/record/entity_record.h"
#include "foundation/text/buffer.h"

// The name when the system gives none.
#define INV_UNKNOWN_HOST_NAME "Unknown_Host_Name"

enum tbl_pos_terminal_e {
    post_ai_id = 1,
    post_pos_terminal_id,
    post_biz_cash_id,
    post_date,
    post_host_sequence,
    post_sales_number,
    post_sales_amount,
    post_sales_base,
    post_transactions_number,
    post_payments_total,
    post_host,
    post_manually_opened,
    post_created_by,
    post_updated_by,
    post_created_at,
    post_updated_at,
    post_num_items
};

struct inv_pos_terminal_s : entity_record_s {};
using inv_pos_terminal_t = inv_pos_terminal_s *;

ENTITY_RECORD_DECLARE(inv_pos_terminal);
int inv_pos_terminal_load(inv_pos_terminal_t rec, const char *entity_id);
// New record: opens the session (biz_cash_id when set, date, host_sequence,
// host, manually_opened, the opening user and time). Stored record: closes it,
// writing sales_number (which must be set), the closing user and time. On
// success updated_by is set to `user_id` in memory (also after an opening).
int inv_pos_terminal_save(inv_pos_terminal_t rec, const char *user_id);
int inv_pos_terminal_delete(inv_pos_terminal_t rec, const char *user_id);
char *inv_pos_terminal_to_string(inv_pos_terminal_t rec, const char *const *field_names,
                                 buffer_t buffer);

// Where this machine's host name comes from. A source that gives "" stands for
// a system that gives no name. Setting null restores the system's host name;
// the previous source is returned.
using inv_host_name_source_t = std::string (*)();
inv_host_name_source_t inv_pos_terminal_set_host_name_source(inv_host_name_source_t source);

// Appends this machine's host name (INV_UNKNOWN_HOST_NAME when there is none)
// and a zero byte; gives the buffer's text, or null for a null buffer.
char *inv_pos_terminal_helper_get_host_name(buffer_t buffer);
// Appends the next host sequence of `host_name` (one above the highest of its
// till sessions, "1" for none) and a zero byte; gives the buffer's text, or
// null when the query cannot run.
char *inv_pos_terminal_helper_get_host_sequence(conn_t conn, const char *host_name,
                                                buffer_t buffer);
// 1 when `user_id` has exactly one open till session; 0 for any other count
// or when the query cannot run.
int inv_pos_terminal_helper_check_for_an_opened_record_on_app(conn_t conn, const char *user_id);

#define INV_POS_TERMINAL_ID(r) ENTITY_VALUE(inv_pos_terminal, r, post_ai_id)
#define INV_POS_TERMINAL_GET_ID(r) ENTITY_GET_VALUE(inv_pos_terminal, r, post_ai_id)
#define INV_POS_TERMINAL_SET_ID(r, v) ENTITY_SET_VALUE(inv_pos_terminal, r, post_ai_id, v)
#define INV_POS_TERMINAL_POS_TERMINAL_ID(r) ENTITY_VALUE(inv_pos_terminal, r, post_pos_terminal_id)
#define INV_POS_TERMINAL_GET_POS_TERMINAL_ID(r)                                                    \
    ENTITY_GET_VALUE(inv_pos_terminal, r, post_pos_terminal_id)
#define INV_POS_TERMINAL_SET_POS_TERMINAL_ID(r, v)                                                 \
    ENTITY_SET_VALUE(inv_pos_terminal, r, post_pos_terminal_id, v)
#define INV_POS_TERMINAL_BIZ_CASH_ID(r) ENTITY_VALUE(inv_pos_terminal, r, post_biz_cash_id)
#define INV_POS_TERMINAL_GET_BIZ_CASH_ID(r) ENTITY_GET_VALUE(inv_pos_terminal, r, post_biz_cash_id)
#define INV_POS_TERMINAL_SET_BIZ_CASH_ID(r, v)                                                     \
    ENTITY_SET_VALUE(inv_pos_terminal, r, post_biz_cash_id, v)
#define INV_POS_TERMINAL_DATE(r) ENTITY_VALUE(inv_pos_terminal, r, post_date)
#define INV_POS_TERMINAL_GET_DATE(r) ENTITY_GET_VALUE(inv_pos_terminal, r, post_date)
#define INV_POS_TERMINAL_SET_DATE(r, v) ENTITY_SET_VALUE(inv_pos_terminal, r, post_date, v)
#define INV_POS_TERMINAL_HOST_SEQUENCE(r) ENTITY_VALUE(inv_pos_terminal, r, post_host_sequence)
#define INV_POS_TERMINAL_GET_HOST_SEQUENCE(r)                                                      \
    ENTITY_GET_VALUE(inv_pos_terminal, r, post_host_sequence)
#define INV_POS_TERMINAL_SET_HOST_SEQUENCE(r, v)                                                   \
    ENTITY_SET_VALUE(inv_pos_terminal, r, post_host_sequence, v)
#define INV_POS_TERMINAL_SALES_NUMBER(r) ENTITY_VALUE(inv_pos_terminal, r, post_sales_number)
#define INV_POS_TERMINAL_GET_SALES_NUMBER(r)                                                       \
    ENTITY_GET_VALUE(inv_pos_terminal, r, post_sales_number)
#define INV_POS_TERMINAL_SET_SALES_NUMBER(r, v)                                                    \
    ENTITY_SET_VALUE(inv_pos_terminal, r, post_sales_number, v)
#define INV_POS_TERMINAL_SALES_AMOUNT(r) ENTITY_VALUE(inv_pos_terminal, r, post_sales_amount)
#define INV_POS_TERMINAL_GET_SALES_AMOUNT(r)                                                       \
    ENTITY_GET_VALUE(inv_pos_terminal, r, post_sales_amount)
#define INV_POS_TERMINAL_SET_SALES_AMOUNT(r, v)                                                    \
    ENTITY_SET_VALUE(inv_pos_terminal, r, post_sales_amount, v)
#define INV_POS_TERMINAL_SALES_BASE(r) ENTITY_VALUE(inv_pos_terminal, r, post_sales_base)
#define INV_POS_TERMINAL_GET_SALES_BASE(r) ENTITY_GET_VALUE(inv_pos_terminal, r, post_sales_base)
#define INV_POS_TERMINAL_SET_SALES_BASE(r, v)                                                      \
    ENTITY_SET_VALUE(inv_pos_terminal, r, post_sales_base, v)
#define INV_POS_TERMINAL_TRANSACTIONS_NUMBER(r)                                                    \
    ENTITY_VALUE(inv_pos_terminal, r, post_transactions_number)
#define INV_POS_TERMINAL_GET_TRANSACTIONS_NUMBER(r)                                                \
    ENTITY_GET_VALUE(inv_pos_terminal, r, post_transactions_number)
#define INV_POS_TERMINAL_SET_TRANSACTIONS_NUMBER(r, v)                                             \
    ENTITY_SET_VALUE(inv_pos_terminal, r, post_transactions_number, v)
#define INV_POS_TERMINAL_PAYMENTS_TOTAL(r) ENTITY_VALUE(inv_pos_terminal, r, post_payments_total)
#define INV_POS_TERMINAL_GET_PAYMENTS_TOTAL(r)                                                     \
    ENTITY_GET_VALUE(inv_pos_terminal, r, post_payments_total)
#define INV_POS_TERMINAL_SET_PAYMENTS_TOTAL(r, v)                                                  \
    ENTITY_SET_VALUE(inv_pos_terminal, r, post_payments_total, v)
#define INV_POS_TERMINAL_HOST(r) ENTITY_VALUE(inv_pos_terminal, r, post_host)
#define INV_POS_TERMINAL_GET_HOST(r) ENTITY_GET_VALUE(inv_pos_terminal, r, post_host)
#define INV_POS_TERMINAL_SET_HOST(r, v) ENTITY_SET_VALUE(inv_pos_terminal, r, post_host, v)
#define INV_POS_TERMINAL_MANUALLY_OPENED(r) ENTITY_VALUE(inv_pos_terminal, r, post_manually_opened)
#define INV_POS_TERMINAL_GET_MANUALLY_OPENED(r)                                                    \
    ENTITY_GET_VALUE(inv_pos_terminal, r, post_manually_opened)
#define INV_POS_TERMINAL_SET_MANUALLY_OPENED(r, v)                                                 \
    ENTITY_SET_VALUE(inv_pos_terminal, r, post_manually_opened, v)
#define INV_POS_TERMINAL_CREATED_BY(r) ENTITY_VALUE(inv_pos_terminal, r, post_created_by)
#define INV_POS_TERMINAL_GET_CREATED_BY(r) ENTITY_GET_VALUE(inv_pos_terminal, r, post_created_by)
#define INV_POS_TERMINAL_SET_CREATED_BY(r, v)                                                      \
    ENTITY_SET_VALUE(inv_pos_terminal, r, post_created_by, v)
#define INV_POS_TERMINAL_UPDATED_BY(r) ENTITY_VALUE(inv_pos_terminal, r, post_updated_by)
#define INV_POS_TERMINAL_GET_UPDATED_BY(r) ENTITY_GET_VALUE(inv_pos_terminal, r, post_updated_by)
#define INV_POS_TERMINAL_SET_UPDATED_BY(r, v)                                                      \
    ENTITY_SET_VALUE(inv_pos_terminal, r, post_updated_by, v)
#define INV_POS_TERMINAL_CREATED_AT(r) ENTITY_VALUE(inv_pos_terminal, r, post_created_at)
#define INV_POS_TERMINAL_GET_CREATED_AT(r) ENTITY_GET_VALUE(inv_pos_terminal, r, post_created_at)
#define INV_POS_TERMINAL_SET_CREATED_AT(r, v)                                                      \
    ENTITY_SET_VALUE(inv_pos_terminal, r, post_created_at, v)
#define INV_POS_TERMINAL_UPDATED_AT(r) ENTITY_VALUE(inv_pos_terminal, r, post_updated_at)
#define INV_POS_TERMINAL_GET_UPDATED_AT(r) ENTITY_GET_VALUE(inv_pos_terminal, r, post_updated_at)
#define INV_POS_TERMINAL_SET_UPDATED_AT(r, v)                                                      \
    ENTITY_SET_VALUE(inv_pos_terminal, r, post_updated_at, v)
