/*
 * Builds a wire-transfer receipt that carries one payment, and loads the newest business cash of
 * the logged user. transfer_receipt sets the receipt's status to created, its date to the
 * configured transaction date and its cash fields from the caller, and marks it as a new instance.
 * It returns the receipt without saving it. Both functions hand back smart pointers, so on a
 * failure the caller gets null and whatever was allocated is released.
 */
#include "cash/cash_transfer_rules.h"

#include "entities/money/inv_payment.h"
#include "entities/money/money_cents.h"
#include "entities/users/inv_user.h"
#include "foundation/registry/app_context.h"
#include "foundation/settings/bizcfg.h"
#include "operations/cash/contr_cash.h"

CashReceiptPtr transfer_receipt(conn_t conn, const char *payment_type, long long cents,
                                const char *cash_id, const char *is_biz_cash,
                                const char *document_id, const char *notes) {
    CashReceiptPtr receipt(inv_receipt_alloc(conn));
    inv_payment_t payment = inv_payment_alloc(conn);
    // When the receipt exists but allocating or attaching the payment fails, the payment is freed
    // here and the smart pointer releases the receipt.
    if (!receipt || !payment || !inv_receipt_add_payment(receipt.get(), payment)) {
        inv_payment_free(payment);
        return nullptr;
    }
    bizcfg_t settings = objects_get<&bizcfg_free>(get_global_app_objects());
    INV_RECEIPT_SET_STATUS(receipt.get(), RECEIPT_STATUS_CREATED);
    INV_RECEIPT_SET_TYPE(receipt.get(), DB_LUT_RECEIPT_TYPE_WIRETRANSFER);
    INV_RECEIPT_SET_DATE(receipt.get(), bizcfg_get_transaction_date_iso_dashes(settings));
    INV_RECEIPT_SET_DOCUMENT_ID(receipt.get(), document_id);
    INV_RECEIPT_SET_CASH_ID(receipt.get(), cash_id);
    INV_RECEIPT_SET_IS_BIZ_CASH(receipt.get(), is_biz_cash);
    inv_receipt_set_new_instance(receipt.get());
    INV_PAYMENT_SET_TYPE(payment, payment_type);
    // The amount is formatted from cents to two decimals.
    INV_PAYMENT_SET_TOTAL(payment, money_format_cents(cents).c_str());
    if (notes) INV_PAYMENT_SET_NOTES(payment, notes);
    return receipt;
}

CashBizCashPtr newest_biz_cash(credentials_t credentials) {
    inv_user_t user = credentials_get_logged_user(credentials);
    if (!user) return nullptr;
    // A 64-byte buffer receives the id. It is freed only after the load, which uses found first.
    buffer_t id = buffer_alloc(64);
    CashBizCashPtr cash;
    if (const char *found = contr_cash_get_last_used_biz_cash_id(user, id, nullptr)) {
        cash.reset(inv_biz_cash_alloc(inv_user_get_conn(user)));
        // A cash that does not load is reported as null, the same result as when there is no cash.
        if (cash && !inv_biz_cash_load(cash.get(), found)) cash.reset();
    }
    buffer_free(id);
    return cash;
}
