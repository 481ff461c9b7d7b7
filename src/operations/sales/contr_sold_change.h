#pragma once

// The product exchange: a customer brings back sold goods and takes the same
// quantity of other goods (another size or colour). In one transaction: the
// exchange with its lines, the stock check of the goods taken, the automatic
// move from the back room where the window asked for one, the goods brought
// back onto the shop floor and the goods taken off it, and two ledger rows
// "E" per line. No receipt, no money, nothing printed.

#include "entities/errors/inv_errno.h"
#include "entities/selling/inv_sold_change.h"
#include "entities/users/credentials.h"

// Source type of the automatic stock transfer of an exchange.
#define STOCK_TRANSFER_SOURCE_EXCHANGE "E"

// Why an exchange whose lines take more units of a sold line than are left of
// it (or none, or a line of another sale) is refused.
#define LABEL_SOLD_CHANGE_BEYOND_THE_SOLD                                                          \
    "Sold Change quantity is not within what is left of the quantity sold"

// 1 saved and committed; 0 rolled back, with 269 (no customer), 256 (not
// saved, an exchange already stored: it is never saved twice, or a quantity
// not from 1 to what is left of its sold line after the exchanges before) or
// 270 (goods taken above stock) in `error`.
int contr_sale_save_sold_change(inv_sold_change_t self, credentials_t credentials, Err *error);

// 1 when every line's quantity fits in shop floor plus back room of its
// target store product; lines that do not are marked out of stock and the
// check goes on. 0 at once for a line whose target does not load.
int contr_sale_sold_change_has_enough_stock_on_store(inv_sold_change_t self);
