#pragma once

// Receipts written inside an operation's transaction.

#include "entities/money/inv_receipt.h"

// Call before a new receipt is saved inside an open transaction: if that
// transaction rolls back, the receipt becomes new again and loses the id and
// the numbers it got, so that its record never names a row that does not
// exist and a retry inserts it afresh. The receipt must outlive the
// transaction. Nothing for a stored receipt or outside a transaction.
void operation_forget_new_receipt_on_rollback(inv_receipt_t receipt);
