#pragma once

// The cash session a receipt paid to a supplier is booked on.

#include "entities/errors/inv_errno.h"
#include "entities/money/inv_receipt.h"
#include "entities/users/credentials.h"

// Sets the receipt's cash_id (contr_cash_get_cash_id) and is_biz_cash (the
// logged user's); false, with the cash controller's error number, when the
// user has no cash session to book on.
bool supplier_receipt_on_users_cash(inv_receipt_t receipt, credentials_t credentials, Err *error);
