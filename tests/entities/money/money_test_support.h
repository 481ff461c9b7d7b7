#pragma once

// Receipts and payments built the way the payment dialogs build them, for the
// tests of receipts, sales and cash sessions.

#include <string>

#include "entities/entity_test_support.h"
#include "entities/money/inv_receipt.h"

using ReceiptPtr = Owned<inv_receipt_s, inv_receipt_free>;
using PaymentPtr = Owned<inv_payment_s, inv_payment_free>;

// A payment of `type` and `total`; tendered and notes only when given.
inline inv_payment_t make_payment(conn_t conn, const char *type, const char *total,
                                  const char *tendered = nullptr, const char *notes = nullptr) {
    inv_payment_t payment = inv_payment_alloc(conn);
    INV_PAYMENT_SET_TYPE(payment, type);
    INV_PAYMENT_SET_TOTAL(payment, total);
    INV_PAYMENT_SET_TENDERED(payment, tendered);
    INV_PAYMENT_SET_NOTES(payment, notes);
    return payment;
}

// A new standing receipt of `type` on till session `cash_id`, without payments.
inline ReceiptPtr make_receipt(conn_t conn, const char *type = DB_LUT_RECEIPT_TYPE_SALE,
                               const char *cash_id = "1") {
    ReceiptPtr receipt(inv_receipt_alloc(conn));
    inv_receipt_set_new_instance(receipt.get());
    INV_RECEIPT_SET_CASH_ID(receipt.get(), cash_id);
    INV_RECEIPT_SET_TYPE(receipt.get(), type);
    INV_RECEIPT_SET_DATE(receipt.get(), "2024-03-01");
    INV_RECEIPT_SET_DOCUMENT_ID(receipt.get(), "0");
    INV_RECEIPT_SET_IS_BIZ_CASH(receipt.get(), "0");
    INV_RECEIPT_SET_STATUS(receipt.get(), RECEIPT_STATUS_CREATED);
    return receipt;
}
