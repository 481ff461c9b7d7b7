/*
 * Saves the two receipts of a till and business-cash transfer in one transaction. The sending
 * receipt is saved first, so that its new id can be written into the received payment's
 * document_id before the receiving receipt is saved.
 */
#include "operations/cash/contr_cash_transfer.h"

#include "operations/receipt_rollback.h"
#include "operations/transaction.h"

int contr_payment_featuring_transfers_save_transfer(inv_receipt_t sending, inv_receipt_t receiving,
                                                    credentials_t credentials, Err *) {
    const char *user_id = credentials_get_user_id(credentials);
    inv_payment_t received = inv_receipt_get_last_payment(receiving);
    if (!sending || !received || !user_id) return 0;

    OperationTransaction tx(inv_receipt_get_conn(sending));
    if (!tx.is_open()) return 0;
    // Both receipts are registered before any save, so a rollback on any later failure returns
    // each of them to new.
    operation_forget_new_receipt_on_rollback(sending);
    operation_forget_new_receipt_on_rollback(receiving);
    if (!inv_receipt_save(sending, user_id)) return 0;
    INV_PAYMENT_SET_DOCUMENT_ID(received, INV_RECEIPT_ID(sending));
    if (!inv_receipt_save(receiving, user_id)) return 0;
    return tx.commit();
}
