/*
 * Exercises the supplier-payment operations against the seeded store from PurchaseStore. The
 * operations covered are saving a forward payment with its receipt, adding advance reversals to a
 * payment receipt, applying one receipt to several purchases, and annulling the payment or the
 * advance. Helpers build entities the way the windows fill them. They read results back through
 * SQL as joined strings, so each expectation compares one text. An advance must be put on the
 * receipt by the fill helper before apply_documents_payment names it. Annulments take a reloaded
 * receipt or advance whose status is set to cancelled in memory. Refusals are checked by comparing
 * snapshot() before and after, and by reading the last-error number and text.
 */
#include "operations/purchases/contr_supplier_payment.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "entities/buying/inv_supplier_forward_payment.h"
#include "entities/money/money_test_support.h"
#include "operations/purchases/purchases_test_support.h"

namespace {

using ForwardPaymentPtr = Owned<inv_supplier_forward_payment_s, inv_supplier_forward_payment_free>;
using IdListPtr = Owned<lomi_list_s, lomi_list_free>;

// Builds a list of strdup copies that the list frees with std::free, matching the allocation. An
// empty vector yields an empty list, which the "no purchase" and "no advance" cases rely on.
IdListPtr ids(const std::vector<std::string> &values) {
    IdListPtr list(lomi_list_alloc([](void *text) { std::free(text); }));
    for (const std::string &value : values)
        lomi_list_insert_tail(list.get(), strdup(value.c_str()));
    return list;
}

class SupplierPaymentTest : public PurchaseStore {
  protected:
    // Takes the first terminal id. The expectations assume the seeded store has exactly one till
    // and that receipts record it as cash_id.
    std::string till() { return scalar("select id from pos_terminals"); }

    // A forward payment of `amount` saved through its operation; its id.
    std::string save_forward_payment(const char *amount) {
        // Uses EXPECT rather than ASSERT because gtest ASSERT cannot return from a function that
        // yields a value. A failed save still returns whatever id the entity holds.
        ForwardPaymentPtr sfp(inv_supplier_forward_payment_alloc(conn()));
        INV_SUPPLIER_FORWARD_PAYMENT_SET_SUPPLIER_ID(sfp.get(), "1");
        INV_SUPPLIER_FORWARD_PAYMENT_SET_AMOUNT(sfp.get(), amount);
        INV_SUPPLIER_FORWARD_PAYMENT_SET_STATUS(sfp.get(), SUPPLIER_FORWARD_PAYMENT_STATUS_CREATED);
        INV_SUPPLIER_FORWARD_PAYMENT_SET_NOTES(sfp.get(), "adelanto");
        inv_receipt_t receipt = inv_receipt_alloc(conn());
        // The receipt carries a cash payment of the negated amount, so "100.00" is stored as a
        // payment of -100.00. If negation yields nothing, the payment total is "".
        inv_receipt_add_payment(receipt, make_payment(conn(), DB_LUT_PAYMENT_TYPE_CASH,
                                                      money_negate(amount).value_or("").c_str()));
        inv_supplier_forward_payment_set_receipt(sfp.get(), receipt);
        Err err = 0;
        EXPECT_EQ(contr_purchase_save_forward_payment(sfp.get(), cred_, &err), 1);
        return INV_SUPPLIER_FORWARD_PAYMENT_GET_ID(sfp.get());
    }
    // The stored forward payment with its receipt, its status set to "A".
    ForwardPaymentPtr forward_payment_to_annul(const std::string &id) {
        ForwardPaymentPtr sfp(inv_supplier_forward_payment_alloc(conn()));
        // Loads the row and then its receipt. Only the in-memory status becomes cancelled, and the
        // annulment operation is what stores it.
        EXPECT_EQ(inv_supplier_forward_payment_load(sfp.get(), id.c_str()), 1);
        EXPECT_EQ(inv_supplier_forward_payment_load_receipt(sfp.get()), 1);
        INV_SUPPLIER_FORWARD_PAYMENT_SET_STATUS(sfp.get(),
                                                SUPPLIER_FORWARD_PAYMENT_STATUS_CANCELLED);
        return sfp;
    }
    // A receipt of supplier 1 with a cash payment, as the outstanding-payments
    // window fills it.
    ReceiptPtr payment_receipt(const char *cash = "-254.00") {
        // Defaults to the cash that, with a 100.00 advance, pays three purchases: 254.00 + 100.00
        // = 354.00, which is three times the 118.00 derived total new_purchase sets. A null `cash`
        // leaves the receipt with no payment.
        ReceiptPtr receipt(inv_receipt_alloc(conn()));
        INV_RECEIPT_SET_PERSON_ID(receipt.get(), "1");
        if (cash)
            inv_receipt_add_payment(receipt.get(),
                                    make_payment(conn(), DB_LUT_PAYMENT_TYPE_CASH, cash));
        return receipt;
    }
    ReceiptPtr receipt_to_annul(const std::string &id) {
        // Each call loads its own copy. Two calls give a copy to annul and a stale one that still
        // believes the payment stands.
        ReceiptPtr receipt(inv_receipt_alloc(conn()));
        EXPECT_EQ(inv_receipt_load(receipt.get(), id.c_str()), 1);
        INV_RECEIPT_SET_STATUS(receipt.get(), RECEIPT_STATUS_CANCELLED);
        return receipt;
    }
    std::string payed_at(const std::string &purchase) {
        // Yields only the date part of payed_at, or "unpaid" while it is null.
        return scalar(
            "select ifnull(date(payed_at), 'unpaid') from purchase_documents where id = " +
            purchase);
    }
    std::string forward_payment(const std::string &id) {
        // Reads as "status:target". For example, "C:15" is an advance used by receipt 15, and
        // "C:free" is one still available.
        return scalar("select status || ':' || ifnull(target_receipt_id, 'free') from "
                      "supplier_forward_payments where id = " +
                      id);
    }
};

// The advance row points at its source receipt and has no target. The receipt names the advance as
// its document, with supplier 1 and this till. The payment total is the negated amount.
TEST_F(SupplierPaymentTest, ForwardPaymentIsSavedWithItsReceiptNamingIt) {
    const std::string id = save_forward_payment("100.00");
    const std::string receipt = scalar("select id from receipts");
    EXPECT_EQ(
        scalar("select status || ':' || source_receipt_id || ':' || ifnull(target_receipt_id, "
               "'free') || ':' || printf('%.2f', amount) from supplier_forward_payments"),
        "C:" + receipt + ":free:100.00");
    EXPECT_EQ(scalar("select type || ':' || document_id || ':' || person_id || ':' || cash_id || "
                     "':' || status from receipts"),
              "8:" + id + ":1:" + till() + ":C");
    EXPECT_EQ(scalar("select document_id || ':' || printf('%.2f', total) from payments"),
              id + ":-100.00");
}

TEST_F(SupplierPaymentTest, ThreePurchasesPaidInOneReceiptWithAForwardPaymentThenAnnulled) {
    // The cash left after the advance covers the three purchases exactly, as worked out at
    // payment_receipt.
    const std::string advance = save_forward_payment("100.00");
    const std::vector<std::string> purchases = {save_purchase({{shirt_, 10, 4}}),
                                                save_purchase({{trouser_, 5, 5}}),
                                                save_purchase({{shirt_, 2, 2}})};
    ReceiptPtr receipt = payment_receipt();
    Err err = 0;
    // Appends a reversal of the advance to the receipt, which already holds the cash payment. The
    // appended payment is therefore the last one, and its total is the negated advance amount.
    ASSERT_EQ(contr_purchase_fill_reverse_forward_payments_on_receipt_helper(
                  receipt.get(), ids({advance}).get(), &err),
              1);
    inv_payment_t advance_payment = inv_receipt_get_last_payment(receipt.get());
    EXPECT_STREQ(INV_PAYMENT_TYPE(advance_payment), DB_LUT_PAYMENT_TYPE_FORWARD_PAYMENT_REVERSE);
    EXPECT_STREQ(INV_PAYMENT_TOTAL(advance_payment), "-100.00");
    EXPECT_EQ(INV_PAYMENT_GET_DOCUMENT_ID(advance_payment), advance);

    // Stores the receipt and links every purchase and the advance to it. Both lists must name the
    // same advances the fill helper put on the receipt.
    ASSERT_EQ(contr_purchase_apply_documents_payment(receipt.get(), ids(purchases).get(),
                                                     ids({advance}).get(), cred_, &err),
              1);
    const std::string id = INV_RECEIPT_GET_ID(receipt.get());
    // The payment is dated on the business date, not on the purchases' own date, and is stored
    // under this till.
    EXPECT_EQ(
        scalar("select type || ':' || has_documents || ':' || date(date) || ':' || status || ':' "
               "|| cash_id from receipts where id = " +
               id),
        "2:1:2024-03-01:C:" + till());
    for (const std::string &purchase : purchases)
        EXPECT_EQ(payed_at(purchase), "2024-03-01");
    EXPECT_EQ(scalar("select group_concat(purchase_document_id || ':' || status, ' ') from "
                     "receipts_purchase_documents where receipt_id = " +
                     id),
              purchases[0] + ":C " + purchases[1] + ":C " + purchases[2] + ":C");
    // The advance now has this receipt as its target, so it can no longer be reversed elsewhere.
    EXPECT_EQ(forward_payment(advance), "C:" + id);
    EXPECT_EQ(scalar("select supplier_forward_payment_id || ':' || status from "
                     "receipts_supplier_forward_payment where receipt_id = " +
                     id),
              advance + ":C");

    // A purchase paid this way is not annulled while the payment stands.
    PurchasePtr paid = purchase_to_annul(purchases[1]);
    // Stderr is captured and discarded only to keep the refusal's log out of the test output.
    testing::internal::CaptureStderr();
    // A paid purchase is refused with contrPurchaseErrReceiptNotPresent while the payment stands.
    EXPECT_EQ(contr_purchase_save_to_nil(paid.get(), cred_, &err), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, contrPurchaseErrReceiptNotPresent);

    // Loaded before the annulment, so this copy still reads status "C" from the database when it
    // is handed in again later.
    ReceiptPtr stale = receipt_to_annul(id);
    ReceiptPtr annulled = receipt_to_annul(id);
    // Annulment unpays every purchase and marks the links, the receipt and both of its payments as
    // annulled. "AA" counts the cash payment and the reversal.
    ASSERT_EQ(contr_purchase_nil_documents_payment(annulled.get(), cred_, &err), 1);
    for (const std::string &purchase : purchases)
        EXPECT_EQ(payed_at(purchase), "unpaid");
    EXPECT_EQ(scalar("select group_concat(status, '') from receipts_purchase_documents"), "AAA");
    EXPECT_EQ(scalar("select status from receipts where id = " + id), "A");
    EXPECT_EQ(scalar("select group_concat(status, '') from payments where receipt_id = " + id),
              "AA");
    // The advance keeps status "C" but loses its target, which makes it free to use again.
    EXPECT_EQ(forward_payment(advance), "C:free");
    EXPECT_EQ(scalar("select status from receipts_supplier_forward_payment"), "A");

    // Read again inside the transaction: a second annulment changes nothing.
    const std::string before = snapshot();
    err = 0;
    testing::internal::CaptureStderr();
    // The stale copy is refused with contrErrorClass because the operation rereads the receipt
    // inside its transaction. The unchanged snapshot shows nothing was written.
    EXPECT_EQ(contr_purchase_nil_documents_payment(stale.get(), cred_, &err), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, contrErrorClass);
    EXPECT_EQ(snapshot(), before);

    // The forward payment can pay again.
    ReceiptPtr next = payment_receipt();
    // After the annulment the freed advance is accepted on a new receipt.
    EXPECT_EQ(contr_purchase_fill_reverse_forward_payments_on_receipt_helper(
                  next.get(), ids({advance}).get(), &err),
              1);
}

// Read inside the payment's transaction, where another till's payment may
// have paid a purchase or taken an advance since the window listed them:
// every refusal stores nothing and tells its reason.
TEST_F(SupplierPaymentTest, PaymentThatCannotPayEveryPurchaseStoresNothingAndSaysWhy) {
    const std::string open = save_purchase({{shirt_, 10, 4}});
    const std::string paid = save_purchase({{trouser_, 5, 5}});
    // The rows are altered directly, as another till would leave them. One purchase gets paid,
    // another is annulled, one advance gets target 99 and another is annulled.
    exec("update purchase_documents set payed_at = '2024-02-28' where id = " + paid);
    const std::string annulled = save_purchase({{shirt_, 2, 2}});
    exec("update purchase_documents set status = 'A' where id = " + annulled);
    const std::string advance = save_forward_payment("100.00");
    const std::string used = save_forward_payment("50.00");
    exec("update supplier_forward_payments set target_receipt_id = 99 where id = " + used);
    const std::string annulled_advance = save_forward_payment("20.00");
    exec("update supplier_forward_payments set status = 'A' where id = " + annulled_advance);

    // Common prefix of every advance refusal. The id and the reason follow it.
    const std::string invalid_advance =
        "Purchase invalid forward payment to reverse. The doc with id=";
    // Each case lists the open purchase first, so the refusal can only come from the other entry,
    // from the advance list or from the cash.
    const struct {
        const char *name;
        std::vector<std::string> purchases;
        std::vector<std::string> advances;
        const char *cash;
        Err expected;
        std::string reason;
    } cases[] = {
        {"already paid",
         {open, paid},
         {},
         "-254.00",
         contrPurchaseErrPurchaseNotPayable,
         "the purchase with id=" + paid + " has been paid before, on 2024-02-28"},
        {"annulled",
         {open, annulled},
         {advance},
         "-254.00",
         contrPurchaseErrPurchaseNotPayable,
         "the purchase with id=" + annulled + " to pay is annulled"},
        {"missing",
         {open, "999"},
         {},
         "-254.00",
         contrPurchaseErrPurchaseNotPayable,
         "the purchase with id=999 to pay does not exist"},
        {"no purchase",
         {},
         {},
         "-254.00",
         contrPurchaseErrNoPurchaseToPay,
         "Purchase payment names no purchase to pay"},
        {"forward payment used",
         {open},
         {advance, used},
         "-254.00",
         contrPurchaseErrNotValidForwardPaymentForReversing,
         invalid_advance + used + " has been reversed before"},
        {"forward payment annulled",
         {open},
         {annulled_advance},
         "-254.00",
         contrPurchaseErrNotValidForwardPaymentForReversing,
         invalid_advance + annulled_advance + " is annulled"},
        {"forward payment missing",
         {open},
         {"999"},
         "-254.00",
         contrPurchaseErrNotValidForwardPaymentForReversing,
         invalid_advance + "999 does not exist"},
        {"no payment",
         {open},
         {},
         nullptr,
         contrPurchaseErrReceiptDoesNotHavePayment,
         "Purchase payment receipt does not have at least a payment"},
    };
    // A single snapshot serves every case, because each refusal must leave the store exactly as it
    // was before all of them.
    const std::string before = snapshot();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ReceiptPtr receipt = payment_receipt(c.cash);
        Err err = 0;
        testing::internal::CaptureStderr();
        EXPECT_EQ(contr_purchase_apply_documents_payment(receipt.get(), ids(c.purchases).get(),
                                                         ids(c.advances).get(), cred_, &err),
                  0);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, c.expected);
        EXPECT_EQ(store_.error_text(), c.reason);
        EXPECT_EQ(snapshot(), before);
        // A refused payment gets no id, so a retry would still be saved as new.
        EXPECT_EQ(INV_RECEIPT_ID(receipt.get()), nullptr);
    }
}

// Every way the annulment of a payment of purchases can fail stores nothing
// and leaves its number and its reason in the last-error record: what the
// caller handed in, what the database holds now (another till may have
// annulled the payment since it was listed), a row that is gone or not
// written, and a transaction that cannot begin.
TEST_F(SupplierPaymentTest, AnnulmentThatFailsStoresNothingAndSaysWhy) {
    const std::string advance = save_forward_payment("100.00");
    const std::string purchase = save_purchase({{shirt_, 10, 4}});
    ReceiptPtr payment = payment_receipt();
    Err err = 0;
    ASSERT_EQ(contr_purchase_fill_reverse_forward_payments_on_receipt_helper(
                  payment.get(), ids({advance}).get(), &err),
              1);
    // Builds a stored payment of one purchase with one advance, which the failure cases then try
    // to annul.
    ASSERT_EQ(contr_purchase_apply_documents_payment(payment.get(), ids({purchase}).get(),
                                                     ids({advance}).get(), cred_, &err),
              1);
    const std::string id = INV_RECEIPT_GET_ID(payment.get());
    // The only other receipt is the one the advance saved. It is used to hand in a receipt that is
    // not a payment of purchases.
    const std::string advance_receipt = scalar("select id from receipts where type = '8'");
    // A trigger that aborts every update of one table makes that single write fail. This simulates
    // a row the annulment could not save.
    const std::string trigger_on = "create trigger refused before update on ";
    const std::string aborts = " begin select raise(abort, 'refused'); end";
    sqlite3 *other_till = nullptr;
    // A second connection to the same file stands for another till, used for the busy case at the
    // end.
    ASSERT_EQ(sqlite3_open(store_.db.path().c_str(), &other_till), SQLITE_OK);
    // Waits only 50 ms for a lock, so the busy case fails quickly instead of blocking.
    sqlite3_busy_timeout(conn()->sqlite_database, 50);

    const struct {
        const char *name;
        // An empty id hands in a null receipt.
        std::string receipt_id; // the receipt loaded and set to "A"; empty: none
        bool annulled = true;   // set to "A" before the call
        bool logged_in = true;
        // The `before` statement sets the database up for the case and `after` undoes it, so the
        // shared snapshot stays valid.
        std::string before, after; // SQL run around the call
        Err expected = contrErrorClass;
        std::string reason;
    } cases[] = {
        {"no receipt", "", true, true, "", "", contrErrorClass,
         "there is no supplier payment to annul"},
        {"no user", id, true, false, "", "", contrErrorClass,
         "no user is logged in: the supplier payment with id=" + id + " was not annulled"},
        {"not set to annul", id, false, true, "", "", contrErrorClass,
         "the supplier payment with id=" + id + " is stored: only its annulment can be saved"},
        {"gone", id, true, true, "update receipts set id = 999 where id = " + id,
         "update receipts set id = " + id + " where id = 999", contrErrorClass,
         "the supplier payment with id=" + id + " to annul does not exist"},
        {"no payment of purchases", advance_receipt, true, true, "", "", contrErrorClass,
         "the receipt with id=" + advance_receipt + " is not a payment of purchases"},
        {"annulled meanwhile", id, true, true, "update receipts set status = 'A' where id = " + id,
         "update receipts set status = 'C' where id = " + id, contrErrorClass,
         "the supplier payment with id=" + id + " has been annulled before"},
        {"forward payment gone", id, true, true,
         "update supplier_forward_payments set id = 999 where id = " + advance,
         "update supplier_forward_payments set id = " + advance + " where id = 999",
         contrErrorClass,
         "the forward payment with id=" + advance + " that the supplier payment with id=" + id +
             " used does not exist"},
        {"forward payment not freed", id, true, true,
         trigger_on + "supplier_forward_payments" + aborts, "drop trigger refused", contrErrorClass,
         "the forward payment with id=" + advance + " was not freed"},
        {"forward payment link not annulled", id, true, true,
         trigger_on + "receipts_supplier_forward_payment" + aborts, "drop trigger refused",
         contrErrorClass,
         "the link of the forward payment with id=" + advance +
             " to the supplier payment with id=" + id + " was not annulled"},
        {"purchase gone", id, true, true,
         "update purchase_documents set id = 999 where id = " + purchase,
         "update purchase_documents set id = " + purchase + " where id = 999", contrErrorClass,
         "the purchase with id=" + purchase + " that the supplier payment with id=" + id +
             " paid does not exist"},
        {"purchase not unpaid", id, true, true, trigger_on + "purchase_documents" + aborts,
         "drop trigger refused", contrErrorClass,
         "the purchase with id=" + purchase + " was not saved unpaid"},
        {"purchase link not annulled", id, true, true,
         trigger_on + "receipts_purchase_documents" + aborts, "drop trigger refused",
         contrErrorClass,
         "the link of the purchase with id=" + purchase + " to the supplier payment with id=" + id +
             " was not annulled"},
        {"receipt not saved", id, true, true, trigger_on + "receipts" + aborts,
         "drop trigger refused", contrErrorClass,
         "the supplier payment with id=" + id + " was not saved annulled"},
        {"transaction refused", id, true, true, "begin transaction", "rollback", contrErrorClass,
         "the annulment of the supplier payment with id=" + id + " could not begin"},
    };
    const std::string before = snapshot();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ReceiptPtr receipt;
        // With no id the receipt stays null, which is the "no receipt" case.
        if (!c.receipt_id.empty()) {
            receipt.reset(inv_receipt_alloc(conn()));
            ASSERT_EQ(inv_receipt_load(receipt.get(), c.receipt_id.c_str()), 1);
            if (c.annulled) INV_RECEIPT_SET_STATUS(receipt.get(), RECEIPT_STATUS_CANCELLED);
        }
        if (!c.before.empty()) exec(c.before);
        // Clearing the error record ensures the number and text checked below come from this call
        // alone.
        inv_error_bean_clear(store_.error_bean());
        err = 0;
        testing::internal::CaptureStderr();
        // A logged-out case passes null credentials.
        EXPECT_EQ(contr_purchase_nil_documents_payment(receipt.get(), c.logged_in ? cred_ : nullptr,
                                                       &err),
                  0);
        testing::internal::GetCapturedStderr();
        // Undoes the case's change before the snapshot is compared, so only writes made by the
        // operation could show up as a difference.
        if (!c.after.empty()) exec(c.after);
        EXPECT_EQ(err, c.expected);
        EXPECT_EQ(store_.error_number(), c.expected);
        EXPECT_EQ(store_.error_text(), c.reason);
        EXPECT_EQ(snapshot(), before);
    }

    // Another till holds the database longer than this one waits.
    ASSERT_EQ(sqlite3_exec(other_till, "begin immediate", nullptr, nullptr, nullptr), SQLITE_OK);
    ReceiptPtr receipt = receipt_to_annul(id);
    err = 0;
    testing::internal::CaptureStderr();
    EXPECT_EQ(contr_purchase_nil_documents_payment(receipt.get(), cred_, &err), 0);
    testing::internal::GetCapturedStderr();
    // Releases the other till's lock before the retry below.
    sqlite3_exec(other_till, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(other_till);
    EXPECT_EQ(err, contrErrDatabaseBusy);
    EXPECT_EQ(store_.error_number(), contrErrDatabaseBusy);
    EXPECT_EQ(store_.error_text(),
              "The database is busy: another till is using it. Nothing was saved; try again.");
    EXPECT_EQ(snapshot(), before);

    // The receipt object that failed with busy still annuls once the lock is gone.
    ASSERT_EQ(contr_purchase_nil_documents_payment(receipt.get(), cred_, &err), 1)
        << "once all is well again, it is annulled";
    EXPECT_EQ(payed_at(purchase), "unpaid");
}

TEST_F(SupplierPaymentTest, UsedOrAnnulledForwardPaymentCannotBeHandedIn) {
    const std::string advance = save_forward_payment("100.00");
    const std::string used = save_forward_payment("50.00");
    exec("update supplier_forward_payments set target_receipt_id = 99 where id = " + used);
    const std::string annulled = save_forward_payment("30.00");
    exec("update supplier_forward_payments set status = 'A' where id = " + annulled);

    // Neither a used advance nor an annulled one is accepted. In both cases the expected text says
    // it has been reversed before.
    for (const std::string &refused : {used, annulled}) {
        SCOPED_TRACE(refused);
        ReceiptPtr receipt = payment_receipt();
        Err err = 0;
        EXPECT_EQ(contr_purchase_fill_reverse_forward_payments_on_receipt_helper(
                      receipt.get(), ids({advance, refused}).get(), &err),
                  0);
        EXPECT_EQ(err, contrPurchaseErrNotValidForwardPaymentForReversing);
        EXPECT_EQ(store_.error_text(),
                  "Purchase invalid forward payment to reverse. The doc with id=" + refused +
                      " has been reversed before");
        // Only the cash payment remains. Even the valid advance listed before the refused one was
        // not added.
        EXPECT_EQ(inv_receipt_get_payments_count(receipt.get()), 1);
    }
    ReceiptPtr receipt = payment_receipt();
    Err err = 0;
    // An empty advance list succeeds and adds nothing. A null receipt is refused.
    EXPECT_EQ(contr_purchase_fill_reverse_forward_payments_on_receipt_helper(receipt.get(),
                                                                             ids({}).get(), &err),
              1);
    EXPECT_EQ(contr_purchase_fill_reverse_forward_payments_on_receipt_helper(
                  nullptr, ids({advance}).get(), &err),
              0);
}

// Annulling an unused advance marks it, its receipt and its payment as annulled, and it stays
// without a target.
TEST_F(SupplierPaymentTest, ForwardPaymentIsAnnulledOnlyWhileStandingAndUnused) {
    const std::string advance = save_forward_payment("100.00");
    ForwardPaymentPtr stale = forward_payment_to_annul(advance);
    // Loaded after `stale`. Both copies are set to cancelled in memory, but only this one is
    // annulled first.
    ForwardPaymentPtr sfp = forward_payment_to_annul(advance);
    Err err = 0;
    ASSERT_EQ(contr_purchase_nil_forward_payment(sfp.get(), cred_, &err), 1);
    EXPECT_EQ(forward_payment(advance), "A:free");
    EXPECT_EQ(scalar("select status from receipts where type = '8'"), "A");
    EXPECT_EQ(scalar("select status from payments"), "A");

    // A used forward payment, and one annulled before, stay as they are.
    const std::string used = save_forward_payment("50.00");
    ReceiptPtr receipt = payment_receipt();
    ASSERT_EQ(contr_purchase_fill_reverse_forward_payments_on_receipt_helper(
                  receipt.get(), ids({used}).get(), &err),
              1);
    ASSERT_EQ(contr_purchase_apply_documents_payment(receipt.get(),
                                                     ids({save_purchase({{shirt_, 10, 4}})}).get(),
                                                     ids({used}).get(), cred_, &err),
              1);
    // This advance is now the target of a stored payment, so its annulment must be refused.
    ForwardPaymentPtr used_sfp = forward_payment_to_annul(used);
    const std::string before = snapshot();
    testing::internal::CaptureStderr();
    EXPECT_EQ(contr_purchase_nil_forward_payment(used_sfp.get(), cred_, &err), 0);
    // The stale copy is refused because the database already holds the advance as annulled.
    EXPECT_EQ(contr_purchase_nil_forward_payment(stale.get(), cred_, &err), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(snapshot(), before);
}

TEST_F(SupplierPaymentTest, RefusedOrFailedForwardPaymentStoresNothing) {
    // With no payment the save is refused with contrPurchaseErrReceiptDoesNotHavePayment. When the
    // payment row cannot be updated the save fails with err left at 0.
    const struct {
        const char *name;
        bool payment;
        const char *trigger;
        Err expected;
    } cases[] = {
        {"no payment", false, nullptr, contrPurchaseErrReceiptDoesNotHavePayment},
        {"payment not linked", true,
         "create trigger closed_payments before update on payments begin select raise(abort, "
         "'closed'); end",
         0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The trigger aborts every update of payments, so the save fails at the step that links
        // the payment.
        if (c.trigger) exec(c.trigger);
        ForwardPaymentPtr sfp(inv_supplier_forward_payment_alloc(conn()));
        INV_SUPPLIER_FORWARD_PAYMENT_SET_SUPPLIER_ID(sfp.get(), "1");
        INV_SUPPLIER_FORWARD_PAYMENT_SET_AMOUNT(sfp.get(), "100.00");
        INV_SUPPLIER_FORWARD_PAYMENT_SET_STATUS(sfp.get(), SUPPLIER_FORWARD_PAYMENT_STATUS_CREATED);
        inv_receipt_t receipt = inv_receipt_alloc(conn());
        if (c.payment)
            inv_receipt_add_payment(receipt,
                                    make_payment(conn(), DB_LUT_PAYMENT_TYPE_CASH, "-100.00"));
        inv_supplier_forward_payment_set_receipt(sfp.get(), receipt);
        Err err = 0;
        testing::internal::CaptureStderr();
        EXPECT_EQ(contr_purchase_save_forward_payment(sfp.get(), cred_, &err), 0);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, c.expected);
        // Failing at any step leaves no advance, receipt or payment row behind. Neither entity is
        // given an id.
        EXPECT_EQ(count("supplier_forward_payments"), 0);
        EXPECT_EQ(count("receipts"), 0);
        EXPECT_EQ(count("payments"), 0);
        EXPECT_EQ(INV_SUPPLIER_FORWARD_PAYMENT_ID(sfp.get()), nullptr);
        EXPECT_EQ(INV_RECEIPT_ID(receipt), nullptr);
    }
}

} // namespace
