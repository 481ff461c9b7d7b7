/*
 * Maps rows of biz_cashes onto the generic entity record, so load, save, delete and printing all
 * go through entity_* with the column table and descriptor below. A row counts as open while
 * updated_by is null, and closing it is a save that fills updated_by. The helpers each query that
 * rule: the balance of the last closed row, whether this row is still open, and whether exactly
 * one row is open. Only actual_balance, closing_host and the update stamps can change once a row
 * is stored.
 */
#include "entities/money/inv_biz_cash.h"

#include "entities/money/cash_query.h"
#include "entities/money/money_cents.h"
#include "foundation/records/sql_safe.h"

// Columns are listed in tbl_biz_cashes_e order, starting at the id, so result positions line up
// with the enum.
#define QUERY_FOR_SINGLE_BIZ_CASH                                                                  \
    "Select id, biz_cash_id, date, host_sequence, previous_balance, actual_balance, "              \
    "opening_host, closing_host, manually_opened, created_by, updated_by, created_at, "            \
    "updated_at from biz_cashes Where id = PID"

// Only closed rows are candidates, so an open row is never picked even when its id is the highest.
#define QUERY_FOR_PREVIOUS_BALANCE_FROM_BIZ_CASH                                                   \
    "Select actual_balance From biz_cashes where updated_by IS NOT NULL order by id desc limit 1"

// A count above 0 means the row both exists and still has no closing user.
#define QUERY_FOR_BIZ_CASH_STILL_OPEN                                                              \
    "select count(id) from biz_cashes where id=PCASHID and updated_by is null"

#define QUERY_FOR_OPEN_BIZ_CASHES "select count(id) from biz_cashes where updated_by is null"

namespace {

// Closing writes the balance counted and the closing host when they are set.
const entity_column_s k_biz_cash_columns[] = {
    entity_bare(biz_biz_cash_id, "biz_cash_id", ENTITY_OPTIONAL).insert_only(),
    entity_date(biz_date, "date").insert_only(),
    entity_bare(biz_host_sequence, "host_sequence").insert_only(),
    entity_bare(biz_previous_balance, "previous_balance").insert_only(),
    entity_bare(biz_actual_balance, "actual_balance", ENTITY_OPTIONAL),
    entity_text(biz_opening_host, "opening_host").insert_only(),
    entity_text(biz_closing_host, "closing_host", ENTITY_OPTIONAL),
    entity_bare(biz_manually_opened, "manually_opened").insert_only(),
    entity_created_by(),
    entity_created_at(),
    entity_updated_by(),
    entity_updated_at(),
};

const entity_descriptor_s k_biz_cash_descriptor = {
    .table = "biz_cashes",
    .num_items = biz_cash_num_items,
    .columns = k_biz_cash_columns,
    .select_by_id = QUERY_FOR_SINGLE_BIZ_CASH,
    .select_mode = invRS_QUERY_REPLACE,
    .delete_by_id = "Delete From \"biz_cashes\" Where id= ",
    .save_failed = ENTITY_SAVE_FAILED,
};

} // namespace

ENTITY_RECORD_DEFINE(inv_biz_cash, k_biz_cash_descriptor)

int inv_biz_cash_load(inv_biz_cash_t rec, const char *entity_id) {
    return entity_load(rec, entity_id);
}

// updated_by takes user_id in memory only after a successful save. A failed close leaves the
// record reading as open.
int inv_biz_cash_save(inv_biz_cash_t rec, const char *user_id) {
    if (!entity_save(rec, user_id)) return 0;
    INV_BIZ_CASH_SET_UPDATED_BY(rec, user_id);
    return 1;
}

int inv_biz_cash_delete(inv_biz_cash_t rec, const char *) {
    return entity_delete(rec);
}

char *inv_biz_cash_to_string(inv_biz_cash_t rec, const char *const *field_names, buffer_t buffer) {
    return entity_record_to_string(rec, field_names, buffer);
}

char *inv_biz_cash_helper_get_previous_balance(conn_t conn, buffer_t buffer) {
    if (!buffer) return nullptr;
    // Asks for one column, actual_balance.
    const auto row = cash_query_row(conn, std::string(QUERY_FOR_PREVIOUS_BALANCE_FROM_BIZ_CASH), 1);
    // A failed query, no closed row, or a null balance all give null before the buffer is touched.
    if (!row || !(*row)[0]) return nullptr;
    buffer_append_string(buffer, money_normalize((*row)[0]->c_str())->c_str());
    // The buffer is appended to, not cleared. Text already in it precedes the balance, and a
    // buffer that was not empty never takes this null branch.
    if (buffer_len(buffer) == 0) return nullptr;
    // Adds the trailing zero byte so that buffer_ptr can be read as a C string.
    buffer_append_space(buffer, 1);
    return buffer_ptr(buffer);
}

int inv_biz_cash_is_opened_helper(inv_biz_cash_t rec) {
    if (!rec) return 0;
    const auto count =
        cash_query_count(rec->conn, sql_fill(QUERY_FOR_BIZ_CASH_STILL_OPEN,
                                             {{"PCASHID", SQL_INTEGER, INV_BIZ_CASH_ID(rec)}}));
    // A count that could not be obtained is treated like 0 rows and gives 0.
    return count && *count > 0 ? 1 : 0;
}

int inv_biz_cash_helper_check_for_an_opened_record_on_app(conn_t conn) {
    // A failed query yields no count and compares unequal to 1, so it gives 0. Two or more open
    // rows also give 0.
    return cash_query_count(conn, std::string(QUERY_FOR_OPEN_BIZ_CASHES)) == 1 ? 1 : 0;
}
