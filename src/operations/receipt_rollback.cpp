/*
 * Registers an undo for a receipt created inside a transaction: on rollback, the receipt and its
 * payments lose their ids and numbers, and the receipt becomes new again so it can be saved
 * afresh.
 */
#include "operations/receipt_rollback.h"

#include "operations/transaction.h"

void operation_forget_new_receipt_on_rollback(inv_receipt_t receipt) {
    // A receipt that is already stored is left alone.
    if (!receipt || !receipt->is_new_record) return;
    operation_transaction_on_rollback(inv_receipt_get_conn(receipt), [receipt] {
        INV_RECEIPT_SET_ID(receipt, nullptr);
        INV_RECEIPT_SET_NUMBER(receipt, nullptr);
        INV_RECEIPT_SET_COMPLETE_NUMBER(receipt, nullptr);
        const int count = inv_receipt_get_payments_count(receipt);
        // Payment positions run from 1 to count inclusive.
        for (int pos = 1; pos <= count; ++pos) {
            inv_payment_t payment = inv_receipt_get_payment_by_position(receipt, pos);
            INV_PAYMENT_SET_ID(payment, nullptr);
            INV_PAYMENT_SET_RECEIPT_ID(payment, nullptr);
        }
        inv_receipt_set_new_instance(receipt);
    });
}
