/*
 * Drives a stock take through its life: saving the header and its agents, saving typed counts,
 * counting what is pending, closing and reopening. Each writing operation runs in one
 * OperationTransaction committed as its last step, rereads the stored status inside it instead of
 * trusting the loaded record, and registers a rollback hook restoring the record's status, and for
 * a new record its id and flag. Closing and reopening share change_status, a conditional update
 * plus a log row; closing then inserts pending lines from the caller's query, reopening deletes
 * lines.
 */
#include "operations/stock_control/contr_asset_control.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "entities/products/inv_store_product_detail.h"
#include "entities/stock_control/inv_stock_take_line.h"
#include "foundation/records/sql_safe.h"
#include "foundation/records/statement.h"
#include "operations/operation_error.h"
#include "operations/transaction.h"

// Every status change, and the creation, leaves one row here with the status before and after.
#define QUERY_FOR_STOCK_TAKE_LOG                                                                   \
    "insert into stock_take_logs (stock_take_id, previous_status, new_status, created_by, "        \
    "created_at) values( PSTOCK_TAKE_ID, PPREVIOUS_STATUS, PNEW_STATUS, PUSER_ID, PNOW );"

// Open stock takes the user is ascribed to; the caller is given the id only when this count is
// exactly 1.
#define QUERY_FOR_AGENT_OPEN_STOCK_TAKES_COUNT                                                     \
    "select count(stock_take_id) from stock_take_ascribes, stock_takes st where stock_take_id = "  \
    "st.id AND st.status='O' AND user_id=PUSER_ID"

#define QUERY_FOR_AGENT_OPEN_STOCK_TAKE                                                            \
    "select stock_take_id from stock_take_ascribes, stock_takes st where stock_take_id = st.id "   \
    "AND st.status='O' AND user_id=PUSER_ID"

#define QUERY_FOR_STOCK_TAKE_LINES_COUNT                                                           \
    "select count(id) from stock_take_line_items where stock_take_id=PSTOCK_TAKE_ID"

// A count of -1, the value pending lines are inserted with, marks a room not yet counted; either
// room at -1 makes the line half done.
#define QUERY_FOR_STOCK_TAKE_HALF_DONE_LINES_COUNT                                                 \
    "select count(id) from stock_take_line_items where stock_take_id=PSTOCK_TAKE_ID and "          \
    "(frontshop_quantity=-1 or backroom_quantity=-1)"

// The columns of a pending line, in the table's column order.
#define QUERY_FOR_PENDING_LINE_COLUMNS                                                             \
    "NULL as id, PSTOCK_TAKE_ID as stock_take_id, spd.id as store_product_detail_id, -1 as "       \
    "fronthop_quantity, -1 as backroom_quantity, spd.frontshop_quantity as "                       \
    "frontshop_quantity_real, spd.backroom_quantity as backroom_quantity_real, 'P' as status, "    \
    "PUSER_ID as created_by, NULL as updated_by, PNOW as created_at, NULL as updated_at"

// Closing puts the pending-line columns in place of the first occurrence of this text in the
// caller's pending-count query, turning a count into a select of whole rows.
#define PENDANT_QUERY_SELECT_LIST "count(spd.id)"
#define QUERY_FOR_PENDING_LINES_INSERTION "INSERT INTO stock_take_line_items "

#define QUERY_FOR_STORED_STATUS "select status from stock_takes where id = PSTOCK_TAKE_ID"

// Changes the status only where it still is the one the operation starts
// from: the engine's count of changed rows tells whether it was.
#define QUERY_FOR_STATUS_CHANGE                                                                    \
    "update stock_takes set status = PNEW_STATUS, updated_by = PUSER_ID, updated_at = PNOW where " \
    "id = PSTOCK_TAKE_ID and status = PPREVIOUS_STATUS"

// Deletes every line of the stock take whose status is set, which includes the 'P' lines closing
// inserted.
#define QUERY_FOR_PENDING_LINES_DELETION                                                           \
    "delete from stock_take_line_items where stock_take_id = PSTOCK_TAKE_ID  and status is not "   \
    "null"

namespace {

// Adapts a free function given as a template argument into a unique_ptr deleter.
template <auto Free> struct FreeWith {
    template <typename T> void operator()(T *record) const { Free(record); }
};
using StoreProductPtr =
    std::unique_ptr<inv_store_product_detail_s, FreeWith<inv_store_product_detail_free>>;
using StockTakeLinePtr = std::unique_ptr<inv_stock_take_line_s, FreeWith<inv_stock_take_line_free>>;

// A refused fill (nullopt) and a failed statement both give false.
bool run(conn_t conn, const std::optional<std::string> &sql) {
    return sql && stmt_execute_query(sql->c_str(), conn, -1, nullptr) == 1;
}

// The status stored now, read inside the operation's transaction, whose write
// lock keeps every other user from changing it until the operation ends;
// nullopt when the stock take is not stored.
std::optional<std::string> stored_status(inv_stock_take_t stock_take) {
    return entity_query_value(inv_stock_take_get_conn(stock_take),
                              sql_fill(QUERY_FOR_STORED_STATUS, {{"PSTOCK_TAKE_ID", SQL_INTEGER,
                                                                  INV_STOCK_TAKE_ID(stock_take)}}));
}

// Any other status is shown quoted as stored, e.g. a stored X reads "X" in the message.
std::string status_name(const std::string &status) {
    if (status == STOCK_TAKE_STATUS_OPENED) return "open";
    if (status == STOCK_TAKE_STATUS_FINISHED) return "finished";
    return "\"" + status + "\"";
}

// Refuses, with `number` and its reason, a stock take whose stored status is
// not `status`: another user may have closed or reopened it after the caller
// loaded it.
bool refuse_unless_stored_status(inv_stock_take_t stock_take, const char *status, Err number,
                                 const char *outcome, Err *error) {
    // A matching stored status passes; a missing row and a different status are refused with the
    // same number, only the message differs.
    const std::optional<std::string> stored = stored_status(stock_take);
    if (stored && *stored == status) return true;
    const char *id = entity_text_or_empty(INV_STOCK_TAKE_ID(stock_take));
    if (!stored)
        return OPERATION_FAIL(error, number, "the stock take with id=%s is not stored", id);
    return OPERATION_FAIL(error, number, "the stock take with id=%s is %s, not %s: %s", id,
                          status_name(*stored).c_str(), status_name(status).c_str(), outcome);
}

// Keeps null apart from empty text, so rollback can restore a null status or id.
std::optional<std::string> copy_of(const char *text) {
    return text ? std::optional<std::string>(text) : std::nullopt;
}

// The record's status, and for a new record its id and new-record flag, come
// back if the open transaction rolls back: the record then describes the rows
// the database still holds.
void restore_on_rollback(inv_stock_take_t stock_take) {
    // Copies are taken now, before the operation changes the record; the hook applies them only on
    // rollback.
    const auto status = copy_of(INV_STOCK_TAKE_STATUS(stock_take));
    const auto id = copy_of(INV_STOCK_TAKE_ID(stock_take));
    const bool was_new = inv_stock_take_is_new_instance(stock_take) != 0;
    operation_transaction_on_rollback(inv_stock_take_get_conn(stock_take), [=] {
        INV_STOCK_TAKE_SET_STATUS(stock_take, status ? status->c_str() : nullptr);
        if (!was_new) return;
        INV_STOCK_TAKE_SET_ID(stock_take, id ? id->c_str() : nullptr);
        inv_stock_take_set_new_instance(stock_take);
    });
}

// Status change and log row: the common steps of closing and reopening,
// inside their transaction. The change is made only where the stored status
// is still `from`; otherwise it is refused with `number` and the reason.
bool change_status(inv_stock_take_t stock_take, const char *from, const char *to,
                   const char *user_id, Err number, const char *outcome, Err *error) {
    conn_t conn = inv_stock_take_get_conn(stock_take);
    if (!run(conn, sql_fill(QUERY_FOR_STATUS_CHANGE,
                            {
                                {"PNEW_STATUS", SQL_TEXT, to},
                                {"PUSER_ID", SQL_INTEGER, user_id},
                                {"PNOW", SQL_TRUSTED, entity_timestamp_expression()},
                                {"PSTOCK_TAKE_ID", SQL_INTEGER, INV_STOCK_TAKE_ID(stock_take)},
                                {"PPREVIOUS_STATUS", SQL_TEXT, from},
                            })))
        return false;
    // 0 rows means the stored status was not `from` or the row is gone; rereading the status tells
    // which.
    if (recordset_changed_rows(conn) != 1)
        return refuse_unless_stored_status(stock_take, from, number, outcome, error);
    // The record takes the new status before the log row, which writes it as the new status; if
    // the log fails, the rollback hook puts the old one back.
    INV_STOCK_TAKE_SET_STATUS(stock_take, to);
    return contr_asset_control_save_stock_take_log(stock_take, from, user_id);
}

// The insert of the pending lines, from the pending-count query; nullopt when
// the query lacks its select list or a value is refused.
std::optional<std::string> pending_lines_insertion(inv_stock_take_t stock_take,
                                                   const char *pendant_query, const char *user_id) {
    // E.g. "select count(spd.id) from ... spd where ..." becomes "INSERT INTO
    // stock_take_line_items select NULL as id, <stock take id> as stock_take_id, ... from ... spd
    // where ...", so every product the count covered gets a line with both counts -1 and status
    // 'P'.
    std::string query = pendant_query;
    const size_t at = query.find(PENDANT_QUERY_SELECT_LIST);
    if (at == std::string::npos) {
        std::fprintf(stderr, "contr_asset_control_close_stock_take: the pending-count query has "
                             "no " PENDANT_QUERY_SELECT_LIST "\n");
        return std::nullopt;
    }
    const auto columns =
        sql_fill(QUERY_FOR_PENDING_LINE_COLUMNS,
                 {
                     {"PSTOCK_TAKE_ID", SQL_INTEGER, INV_STOCK_TAKE_ID(stock_take)},
                     {"PUSER_ID", SQL_INTEGER, user_id},
                     {"PNOW", SQL_TRUSTED, entity_timestamp_expression()},
                 });
    if (!columns) return std::nullopt;
    // Only the first occurrence is replaced; the rest of the query, its filters included, stays as
    // the caller wrote it.
    query.replace(at, std::strlen(PENDANT_QUERY_SELECT_LIST), *columns);
    return QUERY_FOR_PENDING_LINES_INSERTION + query;
}

// The stock take's line of the row's store product, loaded or new, holding the
// row's counts and the store product's book quantities.
StockTakeLinePtr counted_line(inv_stock_take_t stock_take, record_t row, conn_t conn) {
    // Columns read from each row: 2 the shop-floor count, 3 the back-room count, 4 the store
    // product id.
    const char *spd_id = record_column_value(row, 4);
    StoreProductPtr spd(inv_store_product_detail_alloc(conn));
    if (!spd || !inv_store_product_detail_load(spd.get(), spd_id)) {
        std::fprintf(stderr,
                     "contr_asset_control_save_stock_take_items store product %s not "
                     "found\n",
                     spd_id ? spd_id : "(null)");
        return nullptr;
    }
    StockTakeLinePtr line(inv_stock_take_line_alloc(conn));
    if (!line) return nullptr;
    // A product already counted in this stock take updates its line; otherwise the record is
    // cleared and set up as a new line of this stock take and store product.
    if (!inv_stock_take_line_find_by_stock_take(line.get(), INV_STOCK_TAKE_ID(stock_take),
                                                spd_id)) {
        inv_stock_take_line_data_free(line.get());
        inv_stock_take_line_set_new_instance(line.get());
        INV_STOCK_TAKE_LINE_SET_STOCK_TAKE_ID(line.get(), INV_STOCK_TAKE_ID(stock_take));
        INV_STOCK_TAKE_LINE_SET_STORE_PRODUCT_DETAIL_ID(line.get(), spd_id);
    }
    INV_STOCK_TAKE_LINE_SET_FRONTSHOP_QUANTITY(line.get(), record_column_value(row, 2));
    INV_STOCK_TAKE_LINE_SET_BACKROOM_QUANTITY(line.get(), record_column_value(row, 3));
    // The book quantities come from the store product as loaded now, so each save records what was
    // stored at the moment of the count.
    INV_STOCK_TAKE_LINE_SET_FRONTSHOP_QUANTITY_REAL(
        line.get(), INV_STORE_PRODUCT_DETAIL_FRONTSHOP_QUANTITY(spd.get()));
    INV_STOCK_TAKE_LINE_SET_BACKROOM_QUANTITY_REAL(
        line.get(), INV_STORE_PRODUCT_DETAIL_BACKROOM_QUANTITY(spd.get()));
    return line;
}

} // namespace

int contr_asset_control_save_stock_take_log(inv_stock_take_t stock_take,
                                            const char *previous_status, const char *user_id) {
    // The record's status is written as the log row's new status, so it must be set; the previous
    // one comes from the caller.
    if (!stock_take || !previous_status || !INV_STOCK_TAKE_STATUS(stock_take)) return 0;
    return run(inv_stock_take_get_conn(stock_take),
               sql_fill(QUERY_FOR_STOCK_TAKE_LOG,
                        {
                            {"PSTOCK_TAKE_ID", SQL_INTEGER, INV_STOCK_TAKE_ID(stock_take)},
                            {"PPREVIOUS_STATUS", SQL_TEXT, previous_status},
                            {"PNEW_STATUS", SQL_TEXT, INV_STOCK_TAKE_STATUS(stock_take)},
                            {"PUSER_ID", SQL_INTEGER, user_id},
                            {"PNOW", SQL_TRUSTED, entity_timestamp_expression()},
                        }))
               ? 1
               : 0;
}

int contr_asset_control_save_stock_take(inv_stock_take_t stock_take, const char *user_id) {
    if (!stock_take) return 0;
    OperationTransaction tx(inv_stock_take_get_conn(stock_take));
    if (!tx.is_open()) return 0;
    // Taken before the save, so the status chosen and the creation log row follow whether this
    // call inserts.
    const bool creating = inv_stock_take_is_new_instance(stock_take) != 0;
    restore_on_rollback(stock_take);
    // Only closing and reopening change a stored stock take's status: a header
    // saved from a window loaded before another user closed it keeps it closed.
    const std::optional<std::string> stored = creating ? std::nullopt : stored_status(stock_take);
    // An existing stock take whose row is gone is not saved.
    if (!creating && !stored) return 0;
    // E.g. a window loaded while open and saved after another user finished the stock take writes
    // the finished status back, not open.
    INV_STOCK_TAKE_SET_STATUS(stock_take, creating ? STOCK_TAKE_STATUS_OPENED : stored->c_str());
    if (!inv_stock_take_save(stock_take, user_id)) return 0;
    // A stock take never stands without the log row of its creation.
    if (creating && !contr_asset_control_save_stock_take_log(
                        stock_take, STOCK_TAKE_LOG_STATUS_CREATION, user_id))
        return 0;
    return tx.commit();
}

int contr_asset_control_save_stock_take_with_agents(inv_stock_take_t stock_take,
                                                    const char *agent_ids, const char *user_id) {
    if (!stock_take) return 0;
    OperationTransaction tx(inv_stock_take_get_conn(stock_take));
    if (!tx.is_open()) return 0;
    // Header first, then agents only when a list is given; a failure in either returns before the
    // outer commit.
    if (!contr_asset_control_save_stock_take(stock_take, user_id)) return 0;
    if (agent_ids && !inv_stock_take_save_stock_agents(stock_take, agent_ids, user_id)) return 0;
    return tx.commit();
}

int contr_asset_control_get_agent_stock_takes_count(const char *agent_user_id, conn_t conn,
                                                    int *stock_take_id) {
    const auto count =
        entity_query_value(conn, sql_fill(QUERY_FOR_AGENT_OPEN_STOCK_TAKES_COUNT,
                                          {{"PUSER_ID", SQL_INTEGER, agent_user_id}}));
    // -1 tells a failed count apart from zero open stock takes.
    if (!count) return -1;
    const int number = std::atoi(count->c_str());
    // With 2 or more open stock takes, or when the id query gives nothing, *stock_take_id stays as
    // it was.
    if (number == 1 && stock_take_id) {
        const auto id =
            entity_query_value(conn, sql_fill(QUERY_FOR_AGENT_OPEN_STOCK_TAKE,
                                              {{"PUSER_ID", SQL_INTEGER, agent_user_id}}));
        if (id) *stock_take_id = std::atoi(id->c_str());
    }
    return number;
}

int contr_asset_control_save_stock_take_items(inv_stock_take_t stock_take, recordset_t counts,
                                              conn_t conn, const char *user_id, Err *error) {
    if (!stock_take || !counts) return 0;
    OperationTransaction tx(conn, error);
    if (!tx.is_open()) return 0;
    // Counts are written only while the stored status is open, as read inside this transaction.
    if (!refuse_unless_stored_status(stock_take, STOCK_TAKE_STATUS_OPENED, contrStockTakeErrNotOpen,
                                     "the counts typed were not saved", error))
        return 0;
    int saved = 0;
    for (record_t row = recordset_first(counts); row; row = recordset_movenext(counts)) {
        StockTakeLinePtr line = counted_line(stock_take, row, conn);
        if (!line || !inv_stock_take_line_save(line.get(), user_id)) return 0;
        ++saved;
    }
    // An empty record set saves nothing and returns 0.
    if (saved == 0) return 0;
    return tx.commit();
}

int contr_asset_control_get_stock_take_pendant_items_count(inv_stock_take_t stock_take,
                                                           const char *pendant_query,
                                                           int *lines_count, int *half_done) {
    if (half_done) *half_done = 0;
    if (!stock_take) return 0;
    conn_t conn = inv_stock_take_get_conn(stock_take);
    // Without a pending query the pending count is 0; a given query is run as it stands.
    const int pending =
        pendant_query ? static_cast<int>(entity_query_count(conn, std::string(pendant_query))) : 0;
    const char *id = INV_STOCK_TAKE_ID(stock_take);
    // *half_done was cleared on entry, so it ends 1 only when some line still has a room at -1.
    if (half_done && entity_query_count(conn, sql_fill(QUERY_FOR_STOCK_TAKE_HALF_DONE_LINES_COUNT,
                                                       {{"PSTOCK_TAKE_ID", SQL_INTEGER, id}})) != 0)
        *half_done = 1;
    const auto lines = entity_query_value(
        conn, sql_fill(QUERY_FOR_STOCK_TAKE_LINES_COUNT, {{"PSTOCK_TAKE_ID", SQL_INTEGER, id}}));
    // *lines_count is left as it was when the count query gives nothing.
    if (lines && lines_count) *lines_count = std::atoi(lines->c_str());
    return pending;
}

int contr_asset_control_close_stock_take(inv_stock_take_t stock_take, int,
                                         const char *pendant_query, const char *user_id,
                                         Err *error) {
    if (!stock_take || !pendant_query) return 0;
    // Built before the transaction opens, so a pending query lacking the select list fails without
    // touching the database.
    const auto insertion = pending_lines_insertion(stock_take, pendant_query, user_id);
    if (!insertion) return 0;
    conn_t conn = inv_stock_take_get_conn(stock_take);
    OperationTransaction tx(conn, error);
    if (!tx.is_open()) return 0;
    restore_on_rollback(stock_take);
    // The status changes first: a refused change returns before any pending line is inserted.
    if (!change_status(stock_take, STOCK_TAKE_STATUS_OPENED, STOCK_TAKE_STATUS_FINISHED, user_id,
                       contrStockTakeErrNotOpen, "it cannot be finished", error))
        return 0;
    if (!run(conn, insertion)) return 0;
    return tx.commit();
}

int contr_asset_control_reopen_stock_take(inv_stock_take_t stock_take, const char *user_id,
                                          Err *error) {
    if (!stock_take) return 0;
    conn_t conn = inv_stock_take_get_conn(stock_take);
    OperationTransaction tx(conn, error);
    if (!tx.is_open()) return 0;
    // If the deletion below fails, the hook puts the record's finished status back.
    restore_on_rollback(stock_take);
    if (!change_status(stock_take, STOCK_TAKE_STATUS_FINISHED, STOCK_TAKE_STATUS_OPENED, user_id,
                       contrStockTakeErrNotFinished, "it cannot be reopened", error))
        return 0;
    // Runs only after the status changed to open, inside the same transaction.
    if (!run(conn, sql_fill(QUERY_FOR_PENDING_LINES_DELETION,
                            {{"PSTOCK_TAKE_ID", SQL_INTEGER, INV_STOCK_TAKE_ID(stock_take)}})))
        return 0;
    return tx.commit();
}
