#pragma once

// A transfer of money between a till session and the business cash: a pair of
// receipts of type "9", saved in one transaction.
//
// The caller prepares both as new receipts with type "9", status "C",
// document_id "0", their own cash_id and is_biz_cash ("1" on the business-cash
// side, "0" on the till side) and one payment each: type "19" (sent) on the
// sending receipt and type "20" (received) on the receiving one, with the
// amount ("%.2f"). The received payment's document_id is set to the id of the
// sending receipt; the sending side names nothing.

#include "entities/errors/inv_errno.h"
#include "entities/money/inv_receipt.h"
#include "entities/users/credentials.h"

// Saves both receipts; either both are stored or neither is (and then both
// records are new again). 1 or 0; `error` is not written.
int contr_payment_featuring_transfers_save_transfer(inv_receipt_t sending, inv_receipt_t receiving,
                                                    credentials_t credentials, Err *error);
