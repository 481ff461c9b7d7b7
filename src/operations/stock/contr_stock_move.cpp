#include "operations/stock/contr_stock_move.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "entities/stock/inv_kardex.h"
#include "operations/stock/stock_rooms.h"
#include "operations/transaction.h"

namespace {

void forget_new_transfer_on_rollback(inv_stock_transfer_t self) {
    if (!inv_stock_transfer_is_new_instance(self)) return;
    operation_transaction_on_rollback(inv_stock_transfer_get_conn(self), [self] {
        INV_STOCK_TRANSFER_SET_ID(self, nullptr);
        inv_stock_transfer_set_new_instance(self);
    });
}

void print_refusal(const char *what, inv_sale_line_t line, int quantity,
                   const room_move_outcome_s &seen) {
    std::printf("contr_register_manual_stock_movement %s p.id=%s:spd.id=%s ;qty=%d;fs=%d:br=%d:"
                "ms=%d\n",
                what, entity_text_or_empty(INV_SALE_LINE_PRODUCT_ID(line)),
                entity_text_or_empty(INV_SALE_LINE_STORE_PRODUCT_ID(line)), quantity,
                seen.frontshop, seen.backroom, seen.source);
}

} // namespace

int contr_register_manual_stock_movement(inv_stock_transfer_t self, int lines_count,
                                         const char *user_id, const char *date) {
    if (!self) return 0;
    conn_t conn = inv_stock_transfer_get_conn(self);
    OperationTransaction transaction(conn);
    if (!transaction.is_open()) return 0;
    forget_new_transfer_on_rollback(self);
    if (!inv_stock_transfer_save(self, user_id)) return 0;
    const char *type_text = INV_STOCK_TRANSFER_TYPE(self);
    const bool to_shop_floor =
        type_text && std::strcmp(type_text, KARDEX_TRANSACTION_TYPE_FACE) == 0;
    const char *type =
        to_shop_floor ? KARDEX_TRANSACTION_TYPE_FACE : KARDEX_TRANSACTION_TYPE_UNFACE;
    room_move_outcome_s last_seen; // the quantities last read, for the messages
    for (int pos = 1; pos <= lines_count; ++pos) {
        inv_sale_line_t line = inv_stock_transfer_get_line_by_position(self, pos);
        if (!line) return 0;
        const int quantity = to_shop_floor
                                 ? inv_sale_line_get_transient_backroom_qty_to_transfer(line)
                                 : inv_sale_line_get_transient_frontshop_qty_to_transfer(line);
        if (quantity <= 0) {
            print_refusal("qty_is_zero", line, quantity, last_seen);
            return 0;
        }
        const room_move_outcome_s moved =
            stock_move_between_rooms(conn, {INV_SALE_LINE_STORE_PRODUCT_ID(line), quantity, type,
                                            date, INV_STOCK_TRANSFER_ID(self), user_id});
        last_seen = moved;
        if (moved.result == room_move_result::source_short) {
            print_refusal("not enough", line, quantity, moved);
            return 0;
        }
        if (moved.result != room_move_result::moved) return 0;
        inv_sale_line_set_transient_mv_kardex_id(line, moved.kardex_id);
    }
    return transaction.commit();
}

int contr_sale_confirm_automatic_stock_movement(conn_t conn, int stock_transfer_id,
                                                const char *user_id) {
    OperationTransaction transaction(conn);
    if (!transaction.is_open()) return 0;
    inv_stock_transfer_t transfer = inv_stock_transfer_alloc(conn);
    if (!transfer) return 0;
    INV_STOCK_TRANSFER_SET_ID(transfer, std::to_string(stock_transfer_id).c_str());
    INV_STOCK_TRANSFER_SET_STATUS(transfer, STOCK_TRANSFER_STATUS_CONFIRMATED);
    const int saved = inv_stock_transfer_save(transfer, user_id);
    inv_stock_transfer_free(transfer);
    return saved ? transaction.commit() : 0;
}
