#pragma once

// Purchases, debit notes and forward payments filled the way the purchase,
// return-to-supplier and forward-payment windows fill them, for the tests of
// the buying side.

#include <string>

#include "entities/buying/inv_debit_note.h"
#include "entities/buying/inv_purchase.h"
#include "entities/buying/inv_supplier_forward_payment.h"
#include "entities/money/money_cents.h"
#include "entities/money/money_test_support.h"
#include "support/test_database.h"

using PurchasePtr = Owned<inv_purchase_s, inv_purchase_free>;
using DebitNotePtr = Owned<inv_debit_note_s, inv_debit_note_free>;
using ForwardPaymentPtr = Owned<inv_supplier_forward_payment_s, inv_supplier_forward_payment_free>;

inline constexpr const char *kBusinessDate = "2024-03-15";

// Registers the business settings with the transaction date kBusinessDate.
inline void register_business_date(TestDatabase &db) {
    bizcfg_t cfg = db.register_settings();
    ASSERT_NE(cfg, nullptr);
    ASSERT_NE(bizcfg_set_transaction_date(cfg, "20240315"), nullptr);
}

// A line of `quantity` units of store product `spd_id`, `frontshop` of them
// for the shop floor.
inline inv_purchase_line_t make_purchase_line(conn_t conn, const char *spd_id, const char *quantity,
                                              const char *frontshop, const char *name = "Camisa") {
    inv_purchase_line_t line = inv_purchase_line_alloc(conn);
    INV_PURCHASE_LINE_SET_PRODUCT_ID(line, "7");
    INV_PURCHASE_LINE_SET_STORE_PRODUCT_DETAIL_ID(line, spd_id);
    INV_PURCHASE_LINE_SET_PRODUCT_NAME(line, name);
    INV_PURCHASE_LINE_SET_PURCHASE_QUANTITY(line, quantity);
    INV_PURCHASE_LINE_SET_UNIT_COST(line, "10.00");
    INV_PURCHASE_LINE_SET_DISCOUNT(line, "0.00");
    INV_PURCHASE_LINE_SET_PURCHASE_VALUE(line, "100.00");
    INV_PURCHASE_LINE_SET_PURCHASE_COST(line, "100.00");
    INV_PURCHASE_LINE_SET_DERIVED_VAT_PAYABLE(line, "18.00");
    INV_PURCHASE_LINE_SET_LINE_AMOUNT(line, "118.00");
    INV_PURCHASE_LINE_SET_RECORDED_SALE_PRICE(line, "25.00");
    INV_PURCHASE_LINE_SET_FRONTSHOP_QUANTITY(line, frontshop);
    return line;
}

// A new standing purchase from supplier 4 with only the mandatory columns set.
inline PurchasePtr make_purchase(conn_t conn, const char *derived_total = "236.00") {
    PurchasePtr purchase(inv_purchase_alloc(conn));
    inv_purchase_set_new_instance(purchase.get());
    INV_PURCHASE_SET_SUPPLIER_ID(purchase.get(), "4");
    INV_PURCHASE_SET_SUPPLIER_NATURAL_KEY(purchase.get(), "SUP-004");
    INV_PURCHASE_SET_TRANSACTION_DATE(purchase.get(), "2024-03-10");
    INV_PURCHASE_SET_TOTAL(purchase.get(), "200.00");
    INV_PURCHASE_SET_DERIVED_VAT(purchase.get(), "36.00");
    INV_PURCHASE_SET_DERIVED_TOTAL(purchase.get(), derived_total);
    INV_PURCHASE_SET_STATUS(purchase.get(), PURCHASE_STATUS_CREATED);
    return purchase;
}

// A receipt for a document's own save to fill: the cash session and cash kind
// only, as the operations set them, with one payment.
inline inv_receipt_t make_document_receipt(conn_t conn, const char *payment_type,
                                           const char *total) {
    inv_receipt_t receipt = inv_receipt_alloc(conn);
    INV_RECEIPT_SET_CASH_ID(receipt, "1");
    INV_RECEIPT_SET_IS_BIZ_CASH(receipt, "0");
    inv_receipt_add_payment(receipt, make_payment(conn, payment_type, total));
    return receipt;
}

// A line returning `quantity` units of store product `spd_id`.
inline inv_debit_note_line_t make_debit_note_line(conn_t conn, const char *spd_id,
                                                  const char *quantity) {
    inv_debit_note_line_t line = inv_debit_note_line_alloc(conn);
    INV_DEBIT_NOTE_LINE_SET_STORE_PRODUCT_DETAIL_ID(line, spd_id);
    INV_DEBIT_NOTE_LINE_SET_PRODUCT_ID(line, "7");
    INV_DEBIT_NOTE_LINE_SET_PRODUCT_NAME(line, "Camisa");
    INV_DEBIT_NOTE_LINE_SET_PRODUCT_QUANTITY(line, quantity);
    INV_DEBIT_NOTE_LINE_SET_PRODUCT_PRICE(line, "25.00");
    INV_DEBIT_NOTE_LINE_SET_PRODUCT_COST(line, "10.00");
    INV_DEBIT_NOTE_LINE_SET_ITEM_DISCOUNT(line, "0.00");
    INV_DEBIT_NOTE_LINE_SET_DERIVED_VAT_PAYABLE(line, "1.80");
    INV_DEBIT_NOTE_LINE_SET_DERIVED_TOTAL(line, "11.80");
    return line;
}

// A new debit note of supplier 4 for `derived_total`, returning goods of
// purchase `purchase_id`, without lines.
inline DebitNotePtr make_debit_note(conn_t conn, const char *purchase_id,
                                    const char *derived_total = "11.80") {
    DebitNotePtr note(inv_debit_note_alloc(conn));
    inv_debit_note_set_new_instance(note.get());
    INV_DEBIT_NOTE_SET_SUPPLIER_ID(note.get(), "4");
    INV_DEBIT_NOTE_SET_PURCHASE_SOURCE_DOCUMENT_ID(note.get(), purchase_id);
    INV_DEBIT_NOTE_SET_DATE(note.get(), "20240312");
    INV_DEBIT_NOTE_SET_DERIVED_VAT(note.get(), "1.80");
    INV_DEBIT_NOTE_SET_DERIVED_TOTAL(note.get(), derived_total);
    INV_DEBIT_NOTE_SET_CONSIGNED(note.get(), "0");
    INV_DEBIT_NOTE_SET_STATUS(note.get(), RETURN_STATUS_CREATED);
    return note;
}

// The amount stored in the first column of `sql`, in cents.
inline long long stored_cents(TestDatabase &db, const std::string &sql) {
    return money_cents_or_zero(db.scalar(sql).c_str());
}
