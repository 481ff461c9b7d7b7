/*
 * Stores till sessions in pos_terminals through the shared entity record code. A column descriptor
 * tells entity_save which columns an opening insert writes and which a closing update writes.
 * Load, save, delete and to_string hand off to the generic entity calls. The helpers supply what
 * an opening needs beforehand: this machine's host name, which comes from one process-wide
 * replaceable function pointer, and the next per-host sequence read from the table. A third helper
 * counts a user's open sessions.
 */
#include "entities/money/inv_pos_terminal.h"

#include <unistd.h>

#include <climits>

#include "entities/money/cash_query.h"
#include "foundation/records/sql_safe.h"

#define QUERY_FOR_SINGLE_POS_TERMINAL                                                              \
    "Select id, pos_terminal_id, biz_cash_id, date, host_sequence, sales_number, sales_amount, "   \
    "sales_base, transactions_number, payments_total, host, manually_opened, created_by, "         \
    "updated_by, created_at, updated_at from pos_terminals Where id = PID"

// MAX over a host with no rows yields NULL, so the whole expression is NULL, which the sequence
// helper turns into "1".
#define QUERY_FOR_NEXT_HOST_SEQUENCE                                                               \
    "Select (MAX(host_sequence) + 1) as Hostsequence from pos_terminals where host = HOST_NAME"

// A session counts as open while updated_by is still null in the table.
#define QUERY_FOR_USER_OPEN_POS_TERMINALS                                                          \
    "select count(id) from pos_terminals where created_by=PUSER_ID and updated_by is null"

namespace {

// Opening writes the session's place and time; closing writes only the number
// of sales and who closed it when.
const entity_column_s k_pos_terminal_columns[] = {
    entity_bare(post_biz_cash_id, "biz_cash_id", ENTITY_OPTIONAL).insert_only(),
    entity_date(post_date, "date").insert_only(),
    entity_bare(post_host_sequence, "host_sequence").insert_only(),
    entity_text(post_host, "host").insert_only(),
    entity_bare(post_manually_opened, "manually_opened").insert_only(),
    entity_created_by(),
    entity_created_at(),
    entity_bare(post_sales_number, "sales_number").update_only(),
    entity_updated_by(),
    entity_updated_at(),
};

const entity_descriptor_s k_pos_terminal_descriptor = {
    .table = "pos_terminals",
    .num_items = post_num_items,
    .columns = k_pos_terminal_columns,
    .select_by_id = QUERY_FOR_SINGLE_POS_TERMINAL,
    .select_mode = invRS_QUERY_REPLACE,
    .delete_by_id = "Delete From \"pos_terminals\" Where id= ",
    .save_failed = ENTITY_SAVE_FAILED,
};

// The buffer is zero-filled and gethostname gets one byte less than its size, so the name stays
// terminated even when it is truncated. A failing call gives "", which the host name helper
// reports as INV_UNKNOWN_HOST_NAME.
std::string system_host_name() {
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, sizeof name - 1) != 0) return "";
    return name;
}

// Shared by every caller in the process. It is replaced only through
// inv_pos_terminal_set_host_name_source, which never lets it become null.
inv_host_name_source_t g_host_name_source = system_host_name;

} // namespace

ENTITY_RECORD_DEFINE(inv_pos_terminal, k_pos_terminal_descriptor)

int inv_pos_terminal_load(inv_pos_terminal_t rec, const char *entity_id) {
    return entity_load(rec, entity_id);
}

int inv_pos_terminal_save(inv_pos_terminal_t rec, const char *user_id) {
    if (!entity_save(rec, user_id)) return 0;
    // Only the in-memory value changes here. The open-session count reads updated_by from the
    // table, so it is unaffected until a save writes that column.
    INV_POS_TERMINAL_SET_UPDATED_BY(rec, user_id);
    return 1;
}

int inv_pos_terminal_delete(inv_pos_terminal_t rec, const char *) {
    return entity_delete(rec);
}

char *inv_pos_terminal_to_string(inv_pos_terminal_t rec, const char *const *field_names,
                                 buffer_t buffer) {
    return entity_record_to_string(rec, field_names, buffer);
}

inv_host_name_source_t inv_pos_terminal_set_host_name_source(inv_host_name_source_t source) {
    inv_host_name_source_t previous = g_host_name_source;
    g_host_name_source = source ? source : system_host_name;
    return previous;
}

char *inv_pos_terminal_helper_get_host_name(buffer_t buffer) {
    if (!buffer) return nullptr;
    const std::string name = g_host_name_source();
    // Repeated calls on one buffer append after the text already in it rather than replacing it.
    buffer_append_string(buffer, name.empty() ? INV_UNKNOWN_HOST_NAME : name.c_str());
    buffer_append_space(buffer, 1);
    return buffer_ptr(buffer);
}

char *inv_pos_terminal_helper_get_host_sequence(conn_t conn, const char *host_name,
                                                buffer_t buffer) {
    if (!buffer) return nullptr;
    // For a host whose sessions have host_sequence 3 and 7, the query returns 8 and "8" is
    // appended. With no sessions the column value is null and "1" is appended.
    const auto row = cash_query_row(
        conn, sql_fill(QUERY_FOR_NEXT_HOST_SEQUENCE, {{"HOST_NAME", SQL_TEXT, host_name}}), 1);
    if (!row) return nullptr;
    buffer_append_string(buffer, (*row)[0] ? (*row)[0]->c_str() : "1");
    buffer_append_space(buffer, 1);
    return buffer_ptr(buffer);
}

int inv_pos_terminal_helper_check_for_an_opened_record_on_app(conn_t conn, const char *user_id) {
    const auto count = cash_query_count(
        conn, sql_fill(QUERY_FOR_USER_OPEN_POS_TERMINALS, {{"PUSER_ID", SQL_INTEGER, user_id}}));
    return count == 1 ? 1 : 0;
}
