/*
 * Saves a product exchange in one transaction, opened by contr_sale_save_sold_change. It refuses
 * an exchange that is already stored or has no customer, inserts the exchange, and checks in SQL
 * that each line stays within its sold line. It then checks the stock of the goods taken, moves
 * units from the back room when asked, raises the shop floor of each returned product, lowers that
 * of each taken product, and writes two ledger rows per line. The store-stock step fills two
 * vectors of saved store products, one entry per line in line order. The ledger step reads them by
 * position, so it must run after that step. A failing step returns without commit. For a new
 * exchange, a rollback hook then makes it new again.
 */
#include "operations/sales/contr_sold_change.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "entities/errors/inv_error_bean.h"
#include "entities/record/entity_record.h"
#include "entities/stock/inv_kardex.h"
#include "entities/stock/inv_stock_transfer.h"
#include "foundation/records/sql_safe.h"
#include "operations/operation_error.h"
#include "operations/stock/stock_rooms.h"
#include "operations/transaction.h"

namespace {

// Line positions run from 1 to the line count, as every loop here uses them.
inv_sold_change_line_t line_at(inv_sold_change_t self, int position) {
    return inv_sold_change_get_line_by_position(self, position);
}

// *ok is false when stock_parse_quantity rejects the line's text, so callers check ok before they
// rely on the quantity.
int quantity_of(inv_sold_change_line_t line, bool *ok) {
    int quantity = 0;
    *ok = stock_parse_quantity(INV_SOLD_CHANGE_LINE_TARGET_PRODUCT_QUANTITY(line), &quantity);
    return quantity;
}

// Saves a pending transfer whose source document is this exchange. Then, for each line with
// back-room units to bring forward, it moves that many units to the shop floor under the
// transfer's id. Because result is part of the loop condition, a transfer that does not save, or
// the first move that fails, stops the loop.
int contr_sale_register_stock_movement_by_sold_change(inv_sold_change_t self, const char *user_id) {
    conn_t conn = inv_sold_change_get_conn(self);
    inv_stock_transfer_t transfer = inv_stock_transfer_alloc(conn);
    if (!transfer) return 0;
    inv_stock_transfer_set_new_instance(transfer);
    INV_STOCK_TRANSFER_SET_TYPE(transfer, KARDEX_TRANSACTION_TYPE_FACE);
    INV_STOCK_TRANSFER_SET_STATUS(transfer, STOCK_TRANSFER_STATUS_PENDANT_CONFIRMATION);
    INV_STOCK_TRANSFER_SET_SOURCE_DOCUMENT_ID(transfer, INV_SOLD_CHANGE_ID(self));
    INV_STOCK_TRANSFER_SET_SOURCE_DOCUMENT_TYPE(transfer, STOCK_TRANSFER_SOURCE_EXCHANGE);
    int result = inv_stock_transfer_save(transfer, user_id);
    const int count = inv_sold_change_get_lines_count(self);
    for (int pos = 1; result && pos <= count; ++pos) {
        inv_sold_change_line_t line = line_at(self, pos);
        const int quantity = inv_sold_change_line_get_transient_backroom_qty_to_transfer(line);
        // A line with 0 or fewer units to bring forward needs no move.
        if (quantity <= 0) continue;
        const room_move_outcome_s moved = stock_move_between_rooms(
            conn, {INV_SOLD_CHANGE_LINE_TARGET_STORE_PRODUCT_DETAIL_ID(line), quantity,
                   KARDEX_TRANSACTION_TYPE_FACE, INV_SOLD_CHANGE_DATE(self),
                   INV_STOCK_TRANSFER_ID(transfer), user_id});
        // Only a short source is logged; any outcome other than moved fails the step.
        if (moved.result == room_move_result::source_short)
            std::fprintf(stderr, "contr_sale_register_stock_movement_by_sold_change not enough "
                                 "stock quantity\n");
        if (moved.result != room_move_result::moved) result = 0;
    }
    // The transfer id is handed to the exchange whatever the result, and the transfer object is
    // then released.
    inv_sold_change_set_transient_stock_transfer_id(self, INV_STOCK_TRANSFER_ID(transfer));
    inv_stock_transfer_free(transfer);
    return result;
}

// The goods brought back go onto the shop floor, the goods taken come off it;
// each store product is read afresh, so lines sharing one add up correctly.
int contr_sale_register_sold_change_on_store_stock(inv_sold_change_t self, const char *user_id,
                                                   std::vector<store_product_ptr> &sources,
                                                   std::vector<store_product_ptr> &targets) {
    conn_t conn = inv_sold_change_get_conn(self);
    const int count = inv_sold_change_get_lines_count(self);
    for (int pos = 1; pos <= count; ++pos) {
        inv_sold_change_line_t line = line_at(self, pos);
        bool ok = false;
        const int quantity = quantity_of(line, &ok);
        if (!ok) return 0;
        store_product_ptr source = stock_load_store_product(
            conn, INV_SOLD_CHANGE_LINE_SOURCE_STORE_PRODUCT_DETAIL_ID(line));
        if (!source) return 0;
        // Example: a returned product with 3 units on the shop floor, for a line of 2, gets 5; the
        // back room stays as it is.
        stock_set_quantities(source.get(), stock_frontshop(source.get()) + quantity,
                             stock_backroom(source.get()));
        if (!inv_store_product_detail_save(source.get(), user_id)) return 0;
        // A product is pushed only after it saved, so each vector holds one entry per line that
        // fully succeeded.
        sources.push_back(std::move(source));

        const char *target_id = INV_SOLD_CHANGE_LINE_TARGET_STORE_PRODUCT_DETAIL_ID(line);
        store_product_ptr target = stock_load_store_product(conn, target_id);
        if (!target) return 0;
        // Example: 1 unit on the shop floor, for a line of 2, gives -1, and the step fails. The
        // back-room move that runs before this step is what fills the shop floor.
        const int frontshop = stock_frontshop(target.get()) - quantity;
        if (frontshop < 0) {
            std::fprintf(stderr,
                         "spd_id=%s frontshop quantity is negative when interchange "
                         "products\n",
                         entity_text_or_empty(target_id));
            return 0;
        }
        stock_set_quantities(target.get(), frontshop, stock_backroom(target.get()));
        if (!inv_store_product_detail_save(target.get(), user_id)) return 0;
        targets.push_back(std::move(target));
    }
    return 1;
}

int contr_sale_register_sold_change_on_kardex(inv_sold_change_t self, const char *user_id,
                                              const std::vector<store_product_ptr> &sources,
                                              const std::vector<store_product_ptr> &targets) {
    const int count = inv_sold_change_get_lines_count(self);
    // Both vectors must hold exactly one product per line, or nothing is written.
    if (sources.size() != static_cast<size_t>(count) || targets.size() != sources.size()) return 0;
    for (int pos = 1; pos <= count; ++pos) {
        inv_sold_change_line_t line = line_at(self, pos);
        bool ok = false;
        const int quantity = quantity_of(line, &ok);
        const size_t i = static_cast<size_t>(pos - 1);
        // Both rows carry the same quantity, type, date and exchange id. Each row id is stored on
        // the line before the check below.
        const int source_row = stock_write_kardex(
            sources[i].get(), quantity, 0, KARDEX_TRANSACTION_TYPE_PRODUCT_EXCHANGE,
            INV_SOLD_CHANGE_DATE(self), INV_SOLD_CHANGE_ID(self), user_id);
        inv_sold_change_line_set_transient_kardex_id_for_src(line, source_row);
        const int target_row = stock_write_kardex(
            targets[i].get(), quantity, 0, KARDEX_TRANSACTION_TYPE_PRODUCT_EXCHANGE,
            INV_SOLD_CHANGE_DATE(self), INV_SOLD_CHANGE_ID(self), user_id);
        inv_sold_change_line_set_transient_kardex_id_for_target(line, target_row);
        // A row id of 0 means the write failed. A quantity that did not parse fails the line, but
        // only after its rows were attempted.
        if (!ok || source_row == 0 || target_row == 0) return 0;
    }
    return 1;
}

// Every stored line of the exchange takes at least one unit, of a line of the
// exchange's sale, and the units exchanged of that sold line, by this exchange
// and the ones before, stay within what was sold on it: more would put on the
// shop floor goods that never left it.
constexpr const char *QUERY_LINES_BEYOND_THE_SOLD =
    "select count(*) from sold_change_line_items x where x.sold_change_id = PCHANGE and "
    "(x.target_product_quantity < 1 or not exists (select 1 from sale_document_line_items s "
    "where s.id = x.sale_document_line_id and s.sale_document_id = PSALE and "
    "s.product_quantity >= (select sum(y.target_product_quantity) from sold_change_line_items y "
    "where y.sale_document_line_id = s.id)))";

// Only a count of exactly "0" passes; a failed query or any other count refuses. Example: a sold
// line of 3 units, 2 taken by an earlier exchange and 2 by this one, sums to 4, so the line is
// counted and the exchange refused.
bool quantities_within_the_sold(inv_sold_change_t self) {
    const std::optional<std::string> beyond = entity_query_value(
        inv_sold_change_get_conn(self),
        sql_fill(QUERY_LINES_BEYOND_THE_SOLD,
                 {{"PCHANGE", SQL_INTEGER, INV_SOLD_CHANGE_ID(self)},
                  {"PSALE", SQL_INTEGER, INV_SOLD_CHANGE_SALE_DOCUMENT_ID(self)}}));
    return beyond && *beyond == "0";
}

// A rolled-back new exchange names no row: it becomes new again, so that
// saving it once more (after the window marked its short lines) inserts it
// instead of writing stock moves for an exchange that is not stored.
void forget_new_exchange_on_rollback(inv_sold_change_t self) {
    // A stored exchange keeps its id; only a new one is reset.
    if (!inv_sold_change_is_new_instance(self)) return;
    // The hook runs only if the transaction rolls back. It clears the id that the insert gave and
    // marks the exchange new again.
    operation_transaction_on_rollback(inv_sold_change_get_conn(self), [self] {
        INV_SOLD_CHANGE_SET_ID(self, nullptr);
        inv_sold_change_set_new_instance(self);
    });
}

} // namespace

int contr_sale_sold_change_has_enough_stock_on_store(inv_sold_change_t self) {
    const int count = inv_sold_change_get_lines_count(self);
    int enough = 1;
    for (int pos = 1; pos <= count; ++pos) {
        inv_sold_change_line_t line = line_at(self, pos);
        store_product_ptr target =
            line ? stock_load_store_product(
                       inv_sold_change_get_conn(self),
                       INV_SOLD_CHANGE_LINE_TARGET_STORE_PRODUCT_DETAIL_ID(line))
                 : nullptr;
        if (!target) {
            std::fprintf(stderr, "contr_sale_sold_change_has_enough_stock_on_store inconsistency "
                                 "spd does not exist\n");
            return 0;
        }
        bool ok = false;
        const int quantity = quantity_of(line, &ok);
        // A quantity that does not parse counts as not fitting. Example: 1 on the shop floor and 4
        // in the back room fit a quantity of 5; a quantity of 6 marks the line out of stock.
        const bool fits =
            ok && quantity <= stock_frontshop(target.get()) + stock_backroom(target.get());
        inv_sold_change_line_set_transient_out_of_stock(line, fits ? 0 : 1);
        if (!fits) enough = 0;
    }
    return enough;
}

int contr_sale_save_sold_change(inv_sold_change_t self, credentials_t credentials, Err *error) {
    if (!self) return 0;
    // An exchange that is already stored is refused before any transaction opens.
    if (OPERATION_REFUSE_STORED(error, self, "product exchange")) return 0;
    const char *user_id = credentials_get_user_id(credentials);
    OperationTransaction transaction(inv_sold_change_get_conn(self));
    // When the transaction cannot open, 0 comes back without an error number.
    if (!transaction.is_open()) return 0;
    if (!INV_SOLD_CHANGE_CUSTOMER_ID(self))
        return inv_error_bean_set_data_helper(contrSaleSoldChangeErrCustomerNotPresent,
                                              "Sold Change does not have customer", error);
    // The hook is registered before the insert, so a rollback also clears the id the insert gives.
    forget_new_exchange_on_rollback(self);
    if (!inv_sold_change_save(self, user_id)) {
        std::fprintf(stderr, "inv_sold_change_save Err\n");
        return inv_error_bean_set_data_helper(contrErrorClass, "inv_sold_change_save Err\n", error);
    }
    // This check must run after the save, because the query sums this exchange's stored lines
    // together with the earlier ones.
    if (!quantities_within_the_sold(self))
        return inv_error_bean_set_data_helper(contrErrorClass, LABEL_SOLD_CHANGE_BEYOND_THE_SOLD,
                                              error);
    if (!contr_sale_sold_change_has_enough_stock_on_store(self)) {
        if (error) *error = contrSaleSoldChangeErrNotEnoughStock;
        return 0;
    }
    // The back-room move runs only when the exchange asks for it, and before the shop-floor step,
    // whose subtraction would otherwise fail for units still in the back room.
    if (inv_sold_change_has_stock_transfers(self) &&
        !contr_sale_register_stock_movement_by_sold_change(self, user_id))
        return 0;
    std::vector<store_product_ptr> sources;
    std::vector<store_product_ptr> targets;
    if (!contr_sale_register_sold_change_on_store_stock(self, user_id, sources, targets) ||
        !contr_sale_register_sold_change_on_kardex(self, user_id, sources, targets))
        return 0;
    // The result of the commit is the result of the save.
    return transaction.commit();
}
