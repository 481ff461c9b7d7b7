#pragma once

// Moves of goods between the back room and the shop floor: the moves a user
// types on the stock-transfer window, and the confirmation that a move a sale
// or exchange made by itself was carried out.
//
// Both are for a supervisor or a cashier executive: each operation reads the
// roles stored for `user_id` inside its transaction and refuses any other
// user with 328 (contrStockMoveErrRoleRefused), storing nothing. A refusal
// fills the last-error record and gives its number through `error` (when
// not null); a database another till held too long gives 319.

#include "entities/errors/inv_errno.h"
#include "entities/stock/inv_stock_transfer.h"

// Saves a new typed transfer ("F" to the shop floor, "U" to the back room,
// status "C") and moves the goods of its first `lines_count` lines, one
// ledger row of the transfer's type per line (its id in the line's
// transient_mv_kardex_id), in one transaction. The quantity of a line is its
// transient_br_qty_to_transfer for "F", its transient_fs_qty_to_transfer for
// "U"; a quantity of 0 or less, or more than the source room holds as stored
// now, rolls everything back, the transfer included (the latter refused with
// 329, contrStockMoveErrNotEnoughStock, naming the product and the units the
// room holds). `date` is the business date (YYYY-MM-DD). 1 or 0.
int contr_register_manual_stock_movement(inv_stock_transfer_t self, int lines_count,
                                         const char *user_id, const char *date,
                                         Err *error = nullptr);

// Sets the status of transfer `stock_transfer_id` from "P" to "C"; its stock
// and ledger rows stay as they are. The change is made only where the stored
// status is still "P": a move another till confirmed meanwhile, or one that
// is gone, is refused with 327 (contrStockMoveErrNotPending) and nothing is
// written. 1 or 0.
int contr_sale_confirm_automatic_stock_movement(conn_t conn, int stock_transfer_id,
                                                const char *user_id, Err *error = nullptr);
