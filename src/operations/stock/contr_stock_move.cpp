/*
 * Carries out the two stock-move operations, each inside one OperationTransaction that is
 * committed only as its last step, so any earlier return leaves nothing written. Both first read
 * the user's roles as stored now. The typed move saves the transfer header, then moves each line
 * through stock_move_between_rooms, which reads the store product again and writes its ledger row.
 * The confirmation changes only the stored status through a conditional update and, when no row
 * changed, reads the status again to say why.
 */
#include "operations/stock/contr_stock_move.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "entities/stock/inv_kardex.h"
#include "entities/users/inv_user.h"
#include "foundation/records/sql_safe.h"
#include "foundation/records/statement.h"
#include "operations/operation_error.h"
#include "operations/stock/stock_rooms.h"
#include "operations/transaction.h"

// Confirms the move only where it is still pending: the engine's count of
// changed rows tells whether it was.
#define QUERY_FOR_CONFIRMATION                                                                     \
    "update stock_transfers set status = PCONFIRMED, updated_by = PUSER_ID, updated_at = PNOW "    \
    "where id = PTRANSFER_ID and status = PPENDING"

// Read only after the confirming update changed no row, to tell a move that is gone from one
// confirmed elsewhere or in another status.
#define QUERY_FOR_STORED_STATUS "select status from stock_transfers where id = PTRANSFER_ID"

namespace {

// Refuses, with 328, a user whose roles, as stored now, are neither
// supervisor nor cashier executive: the roles of the login may have been
// taken away since.
bool refuse_unless_may_move(conn_t conn, const char *user_id, Err *error) {
    std::unique_ptr<inv_user_s, decltype(&inv_user_free)> user(inv_user_alloc(conn),
                                                               &inv_user_free);
    // Short-circuits in order: no record, no id, no stored user, roles not loaded, or neither role
    // all end in the refusal below.
    const bool may = user && user_id && inv_user_load(user.get(), user_id) &&
                     inv_user_load_roles(user.get()) &&
                     inv_user_is_supervisor_or_cashier_executive(user.get());
    if (may) return true;
    OPERATION_FAIL(error, contrStockMoveErrRoleRefused,
                   "the user with id=%s may not move goods between the back room and the shop "
                   "floor: only a supervisor or a cashier executive does",
                   user_id ? user_id : "(none)");
    return false;
}

// Why a confirmation changed no row: the move's status as stored now.
int refuse_not_pending(conn_t conn, const std::string &id, Err *error) {
    // A nullopt here is reported as the move being gone.
    const std::optional<std::string> stored = entity_query_value(
        conn, sql_fill(QUERY_FOR_STORED_STATUS, {{"PTRANSFER_ID", SQL_INTEGER, id.c_str()}}));
    if (!stored)
        return OPERATION_FAIL(error, contrStockMoveErrNotPending,
                              "the stock move with id=%s is gone: it was not confirmed",
                              id.c_str());
    if (*stored == STOCK_TRANSFER_STATUS_CONFIRMATED)
        return OPERATION_FAIL(error, contrStockMoveErrNotPending,
                              "the stock move with id=%s was confirmed already, by another "
                              "user or till: it was not confirmed again",
                              id.c_str());
    return OPERATION_FAIL(error, contrStockMoveErrNotPending,
                          "the stock move with id=%s is not pending (status \"%s\"): it was not "
                          "confirmed",
                          id.c_str(), stored->c_str());
}

// Only a transfer being inserted is marked: if the transaction rolls back, its id is cleared and
// it is flagged new again, so the record matches the database and a retry inserts it afresh.
void forget_new_transfer_on_rollback(inv_stock_transfer_t self) {
    if (!inv_stock_transfer_is_new_instance(self)) return;
    operation_transaction_on_rollback(inv_stock_transfer_get_conn(self), [self] {
        INV_STOCK_TRANSFER_SET_ID(self, nullptr);
        inv_stock_transfer_set_new_instance(self);
    });
}

// Console trace of a refused line; `seen` holds the quantities of the last move attempted, so for
// a zero quantity it shows the previous line's figures, or zeros on the first line.
void print_refusal(const char *what, inv_sale_line_t line, int quantity,
                   const room_move_outcome_s &seen) {
    std::printf("contr_register_manual_stock_movement %s p.id=%s:spd.id=%s ;qty=%d;fs=%d:br=%d:"
                "ms=%d\n",
                what, entity_text_or_empty(INV_SALE_LINE_PRODUCT_ID(line)),
                entity_text_or_empty(INV_SALE_LINE_STORE_PRODUCT_ID(line)), quantity,
                seen.frontshop, seen.backroom, seen.source);
}

// The source room holds fewer units than the line moves, as stored now:
// another till sold or moved some since the window read the stock.
int refuse_short_move(inv_sale_line_t line, int quantity, bool to_shop_floor,
                      const room_move_outcome_s &seen, Err *error) {
    return OPERATION_FAIL(error, contrStockMoveErrNotEnoughStock,
                          "No se grabo el Movi de Mercaderia: de %s quedan %d en %s, no "
                          "alcanzan para mover %d",
                          entity_text_or_empty(INV_SALE_LINE_PRODUCT_NAME(line)), seen.source,
                          to_shop_floor ? "Almacen" : "Tienda", quantity);
}

} // namespace

int contr_register_manual_stock_movement(inv_stock_transfer_t self, int lines_count,
                                         const char *user_id, const char *date, Err *error) {
    // Reset first, so a failure that records no refusal leaves errNone.
    if (error) *error = errNone;
    if (!self) return 0;
    conn_t conn = inv_stock_transfer_get_conn(self);
    OperationTransaction transaction(conn, error);
    if (!transaction.is_open()) return 0;
    // Checked after the transaction opens and before anything is saved, so the roles read are the
    // ones stored while it runs.
    if (!refuse_unless_may_move(conn, user_id, error)) return 0;
    forget_new_transfer_on_rollback(self);
    if (!inv_stock_transfer_save(self, user_id)) return 0;
    const char *type_text = INV_STOCK_TRANSFER_TYPE(self);
    // Any type other than "F", null included, is booked as a move to the back room ("U").
    const bool to_shop_floor =
        type_text && std::strcmp(type_text, KARDEX_TRANSACTION_TYPE_FACE) == 0;
    const char *type =
        to_shop_floor ? KARDEX_TRANSACTION_TYPE_FACE : KARDEX_TRANSACTION_TYPE_UNFACE;
    room_move_outcome_s last_seen; // the quantities last read, for the messages
    // Positions are 1-based; a missing line aborts the whole operation, the transfer header
    // included.
    for (int pos = 1; pos <= lines_count; ++pos) {
        inv_sale_line_t line = inv_stock_transfer_get_line_by_position(self, pos);
        if (!line) return 0;
        const int quantity = to_shop_floor
                                 ? inv_sale_line_get_transient_backroom_qty_to_transfer(line)
                                 : inv_sale_line_get_transient_frontshop_qty_to_transfer(line);
        // Checked before any stock is touched for this line; the moves of earlier lines roll back
        // with the rest.
        if (quantity <= 0) {
            print_refusal("qty_is_zero", line, quantity, last_seen);
            return 0;
        }
        const room_move_outcome_s moved =
            stock_move_between_rooms(conn, {INV_SALE_LINE_STORE_PRODUCT_ID(line), quantity, type,
                                            date, INV_STOCK_TRANSFER_ID(self), user_id});
        last_seen = moved;
        // E.g. a back room holding 2 for a line moving 3 to the shop floor. Any other failure
        // (store product not loaded or not saved, ledger row not written) returns 0 below without
        // a refusal number.
        if (moved.result == room_move_result::source_short) {
            print_refusal("not enough", line, quantity, moved);
            return refuse_short_move(line, quantity, to_shop_floor, moved, error);
        }
        if (moved.result != room_move_result::moved) return 0;
        // The ledger row's id is kept on the line.
        inv_sale_line_set_transient_mv_kardex_id(line, moved.kardex_id);
    }
    return transaction.commit();
}

int contr_sale_confirm_automatic_stock_movement(conn_t conn, int stock_transfer_id,
                                                const char *user_id, Err *error) {
    if (error) *error = errNone;
    OperationTransaction transaction(conn, error);
    if (!transaction.is_open()) return 0;
    if (!refuse_unless_may_move(conn, user_id, error)) return 0;
    // The id goes through sql_fill as text, like every other value.
    const std::string id = std::to_string(stock_transfer_id);
    const auto confirmation =
        sql_fill(QUERY_FOR_CONFIRMATION,
                 {
                     {"PCONFIRMED", SQL_TEXT, STOCK_TRANSFER_STATUS_CONFIRMATED},
                     {"PUSER_ID", SQL_INTEGER, user_id},
                     {"PNOW", SQL_TRUSTED, entity_timestamp_expression()},
                     {"PTRANSFER_ID", SQL_INTEGER, id.c_str()},
                     {"PPENDING", SQL_TEXT, STOCK_TRANSFER_STATUS_PENDANT_CONFIRMATION},
                 });
    // A refused fill or a failed statement returns 0 without a refusal of its own.
    if (!confirmation || stmt_execute_query(confirmation->c_str(), conn, -1, nullptr) != 1)
        return 0;
    // With the status test in the where clause, 0 changed rows means the move was not pending:
    // another till confirmed it, it is gone, or it holds another status; the stored status tells
    // which.
    if (recordset_changed_rows(conn) != 1) return refuse_not_pending(conn, id, error);
    return transaction.commit();
}
