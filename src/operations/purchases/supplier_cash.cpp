/*
 * Books a supplier receipt on the logged user's cash session by setting its cash_id and
 * is_biz_cash.
 */
#include "operations/purchases/supplier_cash.h"

#include "entities/users/inv_user.h"
#include "operations/cash/contr_cash.h"

bool supplier_receipt_on_users_cash(inv_receipt_t receipt, credentials_t credentials, Err *error) {
    const char *cash_id = contr_cash_get_cash_id(credentials, error);
    // Returns before touching the receipt, so a user without a session leaves it unchanged.
    if (!cash_id) return false;
    INV_RECEIPT_SET_CASH_ID(receipt, cash_id);
    INV_RECEIPT_SET_IS_BIZ_CASH(receipt, inv_user_get_transient_is_biz_cash_id_as_string(
                                             credentials_get_logged_user(credentials)));
    return true;
}
