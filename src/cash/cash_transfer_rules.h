#pragma once

// The pieces of a transfer between a till and the business cash that both
// cash windows build: one receipt of the pair, and the newest business cash.

#include <memory>

#include "entities/money/inv_biz_cash.h"
#include "entities/money/inv_receipt.h"
#include "entities/users/credentials.h"

template <auto Free> struct CashFreeWith {
    template <typename T> void operator()(T *record) const { Free(record); }
};
using CashReceiptPtr = std::unique_ptr<inv_receipt_s, CashFreeWith<inv_receipt_free>>;
using CashBizCashPtr = std::unique_ptr<inv_biz_cash_s, CashFreeWith<inv_biz_cash_free>>;

// A new receipt of type "9", status "C", dated with the transaction date, on
// `cash_id` (`is_biz_cash` "0" or "1") naming the counterpart cash as its
// document, with one payment of `payment_type` for `cents` (two decimals) and
// `notes` when given. Null when it cannot be made.
CashReceiptPtr transfer_receipt(conn_t conn, const char *payment_type, long long cents,
                                const char *cash_id, const char *is_biz_cash,
                                const char *document_id, const char *notes);

// The business cash with the highest id, open or not; null when there is none.
CashBizCashPtr newest_biz_cash(credentials_t credentials);
