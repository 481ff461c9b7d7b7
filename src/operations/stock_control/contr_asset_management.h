#pragma once

// Write-offs ("Retiro de Mercaderia"): goods taken out of stock as damaged,
// lost or otherwise unsalable.

#include "entities/errors/inv_errno.h"
#include "entities/stock_control/inv_asset_disposal.h"

// Saves the new write-off with its lines and takes each line's units out of
// its store product, from the shop floor when the document's frontshop_type
// is "1", else from the back room, with one stock-ledger row of type "H" per
// line (the quantity written as both moved quantities; the rooms' quantities
// before and after show which one fell; `transaction_date` "%Y-%m-%d" as its
// date and the document as its source). The lines apply in order, each
// against the stock the previous ones left; each line keeps the id of its
// ledger row in memory.
//
// 1 when everything was committed. 0 when the transaction was rolled back:
// for a line quantity that is not a whole number above 0 ("...qty_is_zero"
// on the standard output) or above the stock of its place as stored now
// ("...not enough", and 329, contrAssetDisposalErrNotEnoughStock, in `error`
// and the last-error record, naming the product and the units the place
// holds), an unknown store product, or any failed save; and at once, with
// nothing written, for a document that is stored already. A database another
// till held too long gives 319. After a rollback the document is new again,
// without ids on it or its lines, so that saving it again inserts it afresh.
int contr_asset_management_save_disposal(inv_asset_disposal_t disposal, const char *user_id,
                                         const char *transaction_date, Err *error = nullptr);
