#pragma once

// Stock takes: creating one, recording what its agents count, closing it and
// reopening it, each in one transaction (operations/transaction.h), with a row
// of stock_take_logs for every change of status:
//
//   created  "C" -> "O"   the stock take is open while its agents count
//   closed   "O" -> "F"   every product of its scope that nobody counted gets
//                         a pending line (status "P", counts -1, the book
//                         quantities of that moment)
//   reopened "F" -> "O"   the pending lines go again; the counted lines stay
//
// A failed operation rolls everything back, gives 0 and leaves the stock take
// record as it was before the call (its status, and for a new one its
// new-record flag and the absence of an id). A record whose operation joins an
// enclosing transaction must outlive that transaction.
//
// Several users work on one stock take from several tills, so the operations
// go by the status stored, read inside their transaction (which holds the
// write lock), never by the status of the record the window loaded: counts
// and a closing are refused with 314 (contrStockTakeErrNotOpen) once the stock
// take is no longer open, a reopening with 315 (contrStockTakeErrNotFinished)
// unless it is finished, each with its reason in the last-error record and,
// when the caller gives one, its Err. Saving the header never changes a stored
// stock take's status.
//
// The pending-count query is composed by the counting window for the stock
// take's store, id and scope. It begins "select count(spd.id) from
// store_product_details spd" and selects the store products of the scope that
// have no line in this stock take; the closing reuses it, replacing its first
// "count(spd.id)" by the columns of a pending line.

#include "entities/errors/inv_errno.h"
#include "entities/stock_control/inv_stock_take.h"
#include "foundation/records/connection_params.h"
#include "foundation/records/recordset.h"

#define STOCK_TAKE_LOG_STATUS_CREATION "C"
#define STOCK_TAKE_LINE_STATUS_PENDING "P"

// A new stock take: status "O", inserted, and the log row "C" -> "O". A stored
// one: its note and enable flag are updated; the record takes the status
// stored. 1 committed, 0 rolled back.
int contr_asset_control_save_stock_take(inv_stock_take_t stock_take, const char *user_id);

// The same save of the header and, when `agent_ids` is not null, its agents
// ("4|7|9"; "" leaves it without agents) in the same transaction: when either
// fails nothing is written, the stored agents stay, and the record is as it
// was before the call. 1 committed, 0 rolled back.
int contr_asset_control_save_stock_take_with_agents(inv_stock_take_t stock_take,
                                                    const char *agent_ids, const char *user_id);

// The number of open stock takes the agent is ascribed to (whatever the
// store); -1 when it cannot be counted. When it is exactly 1, that stock
// take's id goes to *stock_take_id; otherwise *stock_take_id is left alone.
int contr_asset_control_get_agent_stock_takes_count(const char *agent_user_id, conn_t conn,
                                                    int *stock_take_id);

// The counts the agents typed, one row per store product: column 2 the
// shop-floor count, 3 the back-room count, 4 the store product's id. Each row
// updates the stock take's line of that store product, or inserts one, with
// the store product's book quantities beside the counts. 1 when every row was
// saved and committed; 0, with nothing saved, when the stock take is no longer
// open (314), a row fails (an unknown store product, a count that is not a
// number), without a record set, or for a record set without rows.
int contr_asset_control_save_stock_take_items(inv_stock_take_t stock_take, recordset_t counts,
                                              conn_t conn, const char *user_id,
                                              Err *error = nullptr);

// The number the pending-count query gives (0 when it cannot run). Sets
// *lines_count to the number of lines of the stock take (left alone when it
// cannot be counted) and *half_done to 1 when some line still has a count of
// -1, else 0.
int contr_asset_control_get_stock_take_pendant_items_count(inv_stock_take_t stock_take,
                                                           const char *pendant_query,
                                                           int *lines_count, int *half_done);

// Closes an open stock take: the pending lines of the query's store products,
// status "F", the log row "O" -> "F". `pendant_count` is not used. 1
// committed; 0 rolled back: at once for a query without "count(spd.id)", and
// with 314 for a stock take whose stored status is not open (closed by
// another user meanwhile: no second log row, no lines added).
int contr_asset_control_close_stock_take(inv_stock_take_t stock_take, int pendant_count,
                                         const char *pendant_query, const char *user_id,
                                         Err *error = nullptr);

// Reopens a finished stock take: its pending lines deleted, status "O", the
// log row "F" -> "O". 1 committed; 0 rolled back, with 315 for a stock take
// whose stored status is not finished.
int contr_asset_control_reopen_stock_take(inv_stock_take_t stock_take, const char *user_id,
                                          Err *error = nullptr);

// Inserts the log row from `previous_status` to the stock take's current
// status. 1 when the row was inserted. Opens no transaction.
int contr_asset_control_save_stock_take_log(inv_stock_take_t stock_take,
                                            const char *previous_status, const char *user_id);
