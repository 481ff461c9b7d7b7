/*
 * Tests the receipt entity against a test database. The receipt and payment calls are checked for
 * saving and loading a receipt with its payments, merging a sale's payments per type, grouping
 * payments by type, annulment, failed saves, deletion, handing over the payment list, payment
 * names, negated totals and the text dump. Each test builds receipts with make_receipt and
 * make_payment and drives them through the inv_receipt calls. It then reads the stored rows
 * directly through db_.scalar. Amounts are compared as whole cents or as two-decimal text, so
 * "15.5" and "15.50" count as the same value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entities/money/inv_receipt.h"
#include "entities/record/entity_lines.h"
#include "entities/money/money_cents.h"
#include "entities/money/money_test_support.h"
#include "support/test_database.h"

namespace {

class ReceiptTest : public DatabaseTest {
  protected:
    // Runs a one-value query and reads its text as whole cents. Text that is not money counts as
    // 0, as money_cents_or_zero gives for "not money".
    long long cents(const std::string &sql) { return money_cents_or_zero(db_.scalar(sql).c_str()); }

    // Saves a new receipt with the given payments and gives its id.
    std::string saved_receipt(std::vector<inv_payment_t> payments, const char *user = "3") {
        ReceiptPtr receipt = make_receipt(db_.conn());
        // Each payment is handed to the receipt through inv_receipt_add_payment, and the vector's
        // handles are never freed here.
        for (inv_payment_t payment : payments)
            inv_receipt_add_payment(receipt.get(), payment);
        // EXPECT_EQ rather than ASSERT_EQ, because gtest's fatal assertions can only be used in
        // functions returning void.
        EXPECT_EQ(inv_receipt_save(receipt.get(), user), 1);
        // A successful save sets the id on the receipt. The helper copies it out before the
        // ReceiptPtr frees the receipt.
        return INV_RECEIPT_GET_ID(receipt.get());
    }
};

// Saves a receipt with a customer, a number, a complete number holding an apostrophe, and two
// payments. The first is cash with total 10.00 and tendered 20.00. The second is a cash check
// whose document fields hold quotes and SQL text. The test then checks the written rows and a
// fresh load of every value.
TEST_F(ReceiptTest, ReceiptWithPaymentsIsSavedAndLoadedWhole) {
    ReceiptPtr receipt = make_receipt(db_.conn());
    INV_RECEIPT_SET_CUSTOMER_ID(receipt.get(), "7");
    INV_RECEIPT_SET_NUMBER(receipt.get(), "42");
    INV_RECEIPT_SET_COMPLETE_NUMBER(receipt.get(), "B'001-00042");
    inv_receipt_add_payment(receipt.get(),
                            make_payment(db_.conn(), DB_LUT_PAYMENT_TYPE_CASH, "10.00", "20.00"));
    inv_payment_t cheque = make_payment(db_.conn(), DB_LUT_PAYMENT_TYPE_CASH_CHECK, "5.50");
    // Quote and statement text in a field must be stored as given, with the payments table still
    // present afterwards.
    INV_PAYMENT_SET_DOCUMENT_NUMBER(cheque, "x'); drop table payments; --");
    INV_PAYMENT_SET_DOCUMENT_RECEIVER(cheque, "O'Brien");
    inv_receipt_add_payment(receipt.get(), cheque);

    ASSERT_EQ(inv_receipt_save(receipt.get(), "3"), 1);
    // A successful save turns the receipt from new into stored, so a later save takes the update
    // path that the annulment test relies on.
    EXPECT_EQ(inv_receipt_is_new_instance(receipt.get()), 0);
    const std::string id = INV_RECEIPT_GET_ID(receipt.get());
    // created_by takes the user passed to save.
    EXPECT_EQ(db_.scalar("select created_by from receipts where id = " + id), "3");
    // Both payments were written with the receipt's created status, 'C'.
    EXPECT_EQ(
        db_.scalar("select count(*) from payments where receipt_id = " + id + " and status = 'C'"),
        "2");
    // The payments held in memory are marked stored too, not only the receipt.
    EXPECT_EQ(inv_payment_is_new_instance(inv_receipt_get_payment_by_position(receipt.get(), 1)),
              0);

    // A separate receipt, so every value checked below comes from the database rather than from
    // memory.
    ReceiptPtr loaded(inv_receipt_alloc(db_.conn()));
    ASSERT_EQ(inv_receipt_load(loaded.get(), id.c_str()), 1);
    // The default sale type that make_receipt sets reads back as "1".
    EXPECT_STREQ(INV_RECEIPT_GET_TYPE(loaded.get()), "1");
    EXPECT_STREQ(INV_RECEIPT_GET_CUSTOMER_ID(loaded.get()), "7");
    EXPECT_STREQ(INV_RECEIPT_GET_COMPLETE_NUMBER(loaded.get()), "B'001-00042");
    EXPECT_STREQ(INV_RECEIPT_GET_STATUS(loaded.get()), "C");
    // Only the YYYY-MM-DD part is compared, so any time part the database returns with the date
    // does not matter.
    EXPECT_EQ(std::string(INV_RECEIPT_GET_DATE(loaded.get())).substr(0, 10), "2024-03-01");
    // Payments come back in the order they were added, at 1-based positions.
    ASSERT_EQ(inv_receipt_get_payments_count(loaded.get()), 2);
    inv_payment_t first = inv_receipt_get_payment_by_position(loaded.get(), 1);
    inv_payment_t second = inv_receipt_get_payment_by_position(loaded.get(), 2);
    EXPECT_STREQ(INV_PAYMENT_GET_TYPE(first), "1");
    // The 2000 cents are the 20.00 tendered on the first payment.
    EXPECT_EQ(money_cents_or_zero(INV_PAYMENT_TENDERED(first)), 2000);
    EXPECT_STREQ(INV_PAYMENT_GET_DOCUMENT_NUMBER(second), "x'); drop table payments; --");
    EXPECT_STREQ(INV_PAYMENT_GET_DOCUMENT_RECEIVER(second), "O'Brien");
    // Each loaded payment carries the id of the receipt it was saved under.
    EXPECT_STREQ(INV_PAYMENT_GET_RECEIPT_ID(second), id.c_str());
    // The sums use totals only: 1000 + 550 = 1550 cents. The tendered 20.00 is not counted. The
    // double sum is 15.5 from the same totals.
    EXPECT_EQ(inv_receipt_sum_all_payments_cents(loaded.get()), 1550);
    EXPECT_DOUBLE_EQ(inv_receipt_sum_all_payments(loaded.get()), 15.5);
}

// One sale's payments, as the payment dialog hands them over and as they are stored.
struct PaymentRow {
    // Amounts are text as entered. Expected amounts are two-decimal text as shown() prints them.
    // An expected note of "" means a stored empty note, while "-" means none.
    std::string type, total, tendered, notes; // "-" for unset
};

// One merge scenario: the payments added in order, then the rows expected after consolidating,
// saving and reloading, in position order.
struct MergeCase {
    const char *name;
    std::vector<PaymentRow> entered;
    std::vector<PaymentRow> stored;
};

// Turns the "-" marker into a null pointer so make_payment leaves that field unset. The pointer is
// only valid while v lives.
const char *opt(const std::string &v) {
    return v == "-" ? nullptr : v.c_str();
}

// Prints a money text through cents at two decimals, so "10" becomes 1000 cents and then "10.00".
// A null field is shown as "-".
std::string shown(const char *money) {
    return money ? money_format_cents(money_cents_or_zero(money)) : "-";
}

// Checks inv_receipt_consolidate_payments_before_saving_sale by saving each case's payments and
// comparing the reloaded rows with the expected ones.
TEST_F(ReceiptTest, SalePaymentsAreMergedPerTypeInCents) {
    // In the cases, a merged row holds the summed total, a tendered amount equal to that total,
    // and an empty note, even when the first payment had "first" as its note. When a type "5"
    // payment is present, nothing merges. Type "14" payments stay apart. The last case sums 1000 +
    // 550 + 2 = 1552 cents, since 0.015 rounds half away to 2, and stores 15.52.
    const MergeCase cases[] = {
        {"two cash payments become one",
         {{"1", "10.00", "20.00", "first"}, {"1", "5.00", "-", "-"}},
         {{"1", "15.00", "15.00", ""}}},
        {"a credit note applied stops the merging",
         {{"1", "10.00", "20.00", "-"}, {"5", "3.00", "-", "-"}, {"1", "5.00", "-", "-"}},
         {{"1", "10.00", "20.00", "-"}, {"5", "3.00", "-", "-"}, {"1", "5.00", "-", "-"}}},
        {"one cash and one cheque stay apart",
         {{"1", "10.00", "-", "-"}, {"11", "5.00", "-", "-"}},
         {{"1", "10.00", "-", "-"}, {"11", "5.00", "-", "-"}}},
        {"two cheques merge around a card, which keeps its place after them",
         {{"11", "7.10", "-", "-"}, {"14", "20.00", "-", "-"}, {"11", "0.20", "-", "-"}},
         {{"11", "7.30", "7.30", ""}, {"14", "20.00", "-", "-"}}},
        {"cards are never merged, bank payments are",
         {{"14", "1.00", "-", "-"},
          {"12", "0.10", "-", "-"},
          {"14", "2.00", "-", "-"},
          {"12", "0.20", "-", "-"}},
         {{"14", "1.00", "-", "-"}, {"14", "2.00", "-", "-"}, {"12", "0.30", "0.30", ""}}},
        {"amounts as the database gives them back are summed in cents",
         {{"1", "10", "-", "-"}, {"1", "5.5", "-", "-"}, {"1", "0.015", "-", "-"}},
         {{"1", "15.52", "15.52", ""}}},
    };
    for (const MergeCase &c : cases) {
        // Labels each failure with the case name, because all cases run in one test.
        SCOPED_TRACE(c.name);
        // Each case gets a fresh receipt, but every case writes to the same database. Rows are
        // therefore found through this receipt's own id.
        ReceiptPtr receipt = make_receipt(db_.conn());
        for (const PaymentRow &p : c.entered)
            inv_receipt_add_payment(receipt.get(),
                                    make_payment(db_.conn(), p.type.c_str(), opt(p.total),
                                                 opt(p.tendered), opt(p.notes)));
        // Consolidation works on the payments in memory and must run before save for the merged
        // rows to be the ones written.
        inv_receipt_consolidate_payments_before_saving_sale(receipt.get());
        ASSERT_EQ(inv_receipt_save(receipt.get(), "1"), 1);

        ReceiptPtr loaded(inv_receipt_alloc(db_.conn()));
        // Reloads by id into a new receipt, so positions and amounts come from the stored rows.
        ASSERT_EQ(inv_receipt_load(loaded.get(), INV_RECEIPT_ID(receipt.get())), 1);
        ASSERT_EQ(inv_receipt_get_payments_count(loaded.get()), static_cast<int>(c.stored.size()));
        for (size_t i = 0; i < c.stored.size(); ++i) {
            // Positions are 1-based, hence i + 1. The streamed i names the row that differs.
            inv_payment_t p = inv_receipt_get_payment_by_position(loaded.get(), int(i) + 1);
            const PaymentRow &want = c.stored[i];
            EXPECT_EQ(INV_PAYMENT_GET_TYPE(p), want.type) << i;
            EXPECT_EQ(shown(INV_PAYMENT_TOTAL(p)), want.total) << i;
            EXPECT_EQ(shown(INV_PAYMENT_TENDERED(p)), want.tendered) << i;
            // A null note is shown as "-" to match the table's marker.
            EXPECT_EQ(INV_PAYMENT_NOTES(p) ? INV_PAYMENT_NOTES(p) : "-", want.notes) << i;
        }
    }
}

// Groups payments by type. Each group counts lines and payments and sums totals in cents. A null
// list or a null payment is ignored, and a payment without a type gets a group of its own with
// empty type text.
TEST_F(ReceiptTest, PaymentTypeGroupsCountAndSumEachType) {
    // The list frees its beans through entity_killer, so the lomi_list_free at the end releases
    // every group.
    lomi_list_t groups = lomi_list_alloc(entity_killer<&inv_payment_type_bean_free>);
    PaymentPtr cash(make_payment(db_.conn(), "1", "0.10"));
    PaymentPtr more_cash(make_payment(db_.conn(), "1", "0.20"));
    PaymentPtr untyped(make_payment(db_.conn(), nullptr, "1.00"));
    inv_payment_type_bean_count_payment(groups, cash.get());
    inv_payment_type_bean_count_payment(groups, untyped.get());
    inv_payment_type_bean_count_payment(groups, more_cash.get());
    // Neither this call nor the next adds a group, as the size of 2 below shows.
    inv_payment_type_bean_count_payment(nullptr, cash.get());
    inv_payment_type_bean_count_payment(groups, nullptr);
    cash.reset(); // the groups keep copies, type text included
    // Two groups in first-seen order: type "1" from both cash payments, then the untyped payment's
    // group.
    ASSERT_EQ(lomi_list_get_size(groups), 2);
    auto *first = static_cast<inv_payment_type_bean_t>(lomi_list_search_by_position(groups, 1));
    auto *second = static_cast<inv_payment_type_bean_t>(lomi_list_search_by_position(groups, 2));
    EXPECT_STREQ(inv_payment_type_bean_get_payment_type(first), "1");
    EXPECT_EQ(inv_payment_type_bean_get_lines_count(first), 2);
    EXPECT_EQ(inv_payment_type_bean_get_payments_count(first), 2);
    // 0.10 + 0.20 is 10 + 20 = 30 cents exactly. The double getter is checked with
    // EXPECT_DOUBLE_EQ, which tolerates a few units in the last place.
    EXPECT_EQ(inv_payment_type_bean_get_quantity_sum_cents(first), 30);
    EXPECT_DOUBLE_EQ(inv_payment_type_bean_get_quantity_sum(first), 0.3);
    EXPECT_STREQ(inv_payment_type_bean_get_payment_type(second), "");
    // A null bean gives a sum of 0, and allocating a bean from a null payment gives null.
    EXPECT_EQ(inv_payment_type_bean_get_quantity_sum(nullptr), 0);
    EXPECT_EQ(inv_payment_type_bean_alloc(nullptr), nullptr);
    lomi_list_free(groups);
}

// Saving a loaded receipt writes only the receipt row. Saving it with the cancelled status also
// writes that status, and any other payment changes held in memory, to every payment, without
// inserting new payment rows.
TEST_F(ReceiptTest, AnnulmentPassesTheStatusToEveryPayment) {
    const std::string id = saved_receipt({make_payment(db_.conn(), "1", "10.00"),
                                          make_payment(db_.conn(), "14", "20.00"),
                                          make_payment(db_.conn(), "11", "5.00")});
    ReceiptPtr receipt(inv_receipt_alloc(db_.conn()));
    ASSERT_EQ(inv_receipt_load(receipt.get(), id.c_str()), 1);

    // A stored receipt saved as standing writes its own row only.
    INV_PAYMENT_SET_NOTES(inv_receipt_get_payment_by_position(receipt.get(), 2), "changed");
    ASSERT_EQ(inv_receipt_save(receipt.get(), "1"), 1);
    // The edited note reached no payment row, so the plain save left the payments untouched.
    EXPECT_EQ(db_.scalar("select count(*) from payments where notes is not null"), "0");

    // From here the next save passes the status to each payment, carrying the earlier note change
    // along with it.
    INV_RECEIPT_SET_STATUS(receipt.get(), RECEIPT_STATUS_CANCELLED);
    ASSERT_EQ(inv_receipt_save(receipt.get(), "1"), 1);
    // The cancelled status is stored as 'A'.
    EXPECT_EQ(db_.scalar("select status from receipts where id = " + id), "A");
    // group_concat with an empty separator joins the three payment statuses into one string, so
    // "AAA" means every payment was annulled.
    EXPECT_EQ(db_.scalar("select group_concat(status, '') from payments where receipt_id = " + id),
              "AAA");
    EXPECT_EQ(db_.scalar("select notes from payments where type = '14'"), "changed");
    // Still three rows: the payments were updated in place, not inserted again.
    EXPECT_EQ(db_.scalar("select count(*) from payments"), "3");
}

// A receipt inserted already cancelled writes its one payment with status 'A' and nothing more.
TEST_F(ReceiptTest, NewReceiptSavedAnnulledStoresEveryPaymentAnnulled) {
    ReceiptPtr receipt = make_receipt(db_.conn());
    INV_RECEIPT_SET_STATUS(receipt.get(), RECEIPT_STATUS_CANCELLED);
    inv_receipt_add_payment(receipt.get(), make_payment(db_.conn(), "1", "4.00"));
    ASSERT_EQ(inv_receipt_save(receipt.get(), "1"), 1);
    EXPECT_EQ(db_.scalar("select group_concat(status, '') from payments"), "A");
    EXPECT_EQ(db_.scalar("select count(*) from payments"), "1");
}

// inv_receipt_load returns 1 only when the receipt row and at least one payment load. It gives 0
// for a receipt without payments, a missing id, an id that is not a plain number, and queries that
// fail.
TEST_F(ReceiptTest, ReceiptLoadsOnlyWithPaymentsAndFailsWhenItsQueriesCannotRun) {
    const std::string empty_id = saved_receipt({});
    ReceiptPtr receipt(inv_receipt_alloc(db_.conn()));
    // The empty receipt's row exists, yet the load reports 0 because it has no payments.
    EXPECT_EQ(inv_receipt_load(receipt.get(), empty_id.c_str()), 0);
    EXPECT_STREQ(INV_RECEIPT_GET_TYPE(receipt.get()), "1"); // the columns did load
    // 999 matches no row, and after this failed load the receipt holds no id.
    EXPECT_EQ(inv_receipt_load(receipt.get(), "999"), 0);
    EXPECT_EQ(INV_RECEIPT_ID(receipt.get()), nullptr);
    // Id text carrying a condition finds nothing instead of every row.
    EXPECT_EQ(inv_receipt_load(receipt.get(), "1 or 1=1"), 0);

    const std::string id = saved_receipt({make_payment(db_.conn(), "1", "1.00")});
    ASSERT_EQ(inv_receipt_load(receipt.get(), id.c_str()), 1);
    // Dropping the table makes the payment query fail, without touching the receipt row.
    db_.exec("drop table payments");
    // The payments already held must not pass for a successful reload.
    EXPECT_EQ(inv_receipt_load_payments(receipt.get()), 0);
    // The payment loaded earlier stays in memory. Only the 0 returned reports the failure.
    EXPECT_EQ(inv_receipt_get_payments_count(receipt.get()), 1);
    EXPECT_EQ(inv_receipt_load(receipt.get(), id.c_str()), 0);
    db_.exec("drop table receipts");
    EXPECT_EQ(inv_receipt_load(receipt.get(), id.c_str()), 0);
}

// A failed insert leaves the receipt new, without an id, and with no payment rows written. The
// same receipt saved again after the cause is removed inserts once, with exactly one payment row.
TEST_F(ReceiptTest, FailedInsertSavesNoPaymentAndCanBeRetried) {
    ReceiptPtr receipt = make_receipt(db_.conn());
    // The test relies on the insert failing when there is no till session id.
    INV_RECEIPT_SET_CASH_ID(receipt.get(), nullptr);
    inv_receipt_add_payment(receipt.get(), make_payment(db_.conn(), "1", "1.00"));
    EXPECT_EQ(inv_receipt_save(receipt.get(), "1"), 0);
    EXPECT_EQ(inv_receipt_is_new_instance(receipt.get()), 1);
    EXPECT_EQ(INV_RECEIPT_ID(receipt.get()), nullptr);
    EXPECT_EQ(db_.scalar("select count(*) from payments"), "0");

    INV_RECEIPT_SET_CASH_ID(receipt.get(), "1");
    EXPECT_EQ(inv_receipt_save(receipt.get(), "1"), 1);
    EXPECT_EQ(db_.scalar("select count(*) from payments"), "1");
}

// Payments are saved in order, and the save stops at the first one that fails. 1.00 is written,
// "not money" fails, and the 3.00 payment behind it is not written, leaving one row and a result
// of 0.
TEST_F(ReceiptTest, PaymentThatCannotBeSavedStopsThePaymentsBehindIt) {
    ReceiptPtr receipt = make_receipt(db_.conn());
    inv_receipt_add_payment(receipt.get(), make_payment(db_.conn(), "1", "1.00"));
    inv_receipt_add_payment(receipt.get(), make_payment(db_.conn(), "1", "not money"));
    inv_receipt_add_payment(receipt.get(), make_payment(db_.conn(), "14", "3.00"));
    EXPECT_EQ(inv_receipt_save(receipt.get(), "1"), 0);
    EXPECT_EQ(db_.scalar("select count(*) from payments"), "1");
}

TEST_F(ReceiptTest, DeleteRemovesPaymentsThenTheReceipt) {
    // This receipt has two payments. The second receipt, with one payment, must be untouched by
    // the delete.
    const std::string id = saved_receipt(
        {make_payment(db_.conn(), "1", "1.00"), make_payment(db_.conn(), "14", "2.00")});
    saved_receipt({make_payment(db_.conn(), "1", "9.00")});
    ReceiptPtr receipt(inv_receipt_alloc(db_.conn()));
    ASSERT_EQ(inv_receipt_load(receipt.get(), id.c_str()), 1);
    // Removes this receipt's two payments and then its row. One receipt and one payment remain,
    // both from the other receipt.
    EXPECT_EQ(inv_receipt_delete(receipt.get(), "1"), 1);
    EXPECT_EQ(db_.scalar("select count(*) from receipts"), "1");
    EXPECT_EQ(db_.scalar("select count(*) from payments"), "1");
}

// Checks where payments go as the list is changed and who frees them. Adding and inserting hand a
// payment to the receipt. Removing the last one hands it back to the caller. Cloning copies every
// payment.
TEST_F(ReceiptTest, PaymentListOperationsHandOverOwnership) {
    ReceiptPtr receipt = make_receipt(db_.conn());
    // On an empty list there is nothing to remove, so the result is null.
    EXPECT_EQ(inv_receipt_remove_last_payment(receipt.get()), nullptr);
    // Adding a null payment returns null and adds nothing.
    EXPECT_EQ(inv_receipt_add_payment(receipt.get(), nullptr), nullptr);
    inv_receipt_add_payment(receipt.get(), make_payment(db_.conn(), "1", "1.00"));
    // Inserting puts the payment at the front, so the type "14" payment takes position 1.
    inv_receipt_insert_payment(receipt.get(), make_payment(db_.conn(), "14", "2.00"));
    EXPECT_STREQ(INV_PAYMENT_GET_TYPE(inv_receipt_get_payment_by_position(receipt.get(), 1)), "14");
    // Position 0 is outside the 1-based range and gives null. A null receipt counts 0 payments.
    EXPECT_EQ(inv_receipt_get_payment_by_position(receipt.get(), 0), nullptr);
    EXPECT_EQ(inv_receipt_get_payments_count(nullptr), 0);

    // The clone is a new instance, so saving it would insert. Its payments are separate objects,
    // as the differing pointers show.
    ReceiptPtr copy(inv_receipt_clone(receipt.get()));
    EXPECT_EQ(inv_receipt_is_new_instance(copy.get()), 1);
    EXPECT_STREQ(INV_RECEIPT_GET_TYPE(copy.get()), "1");
    ASSERT_EQ(inv_receipt_get_payments_count(copy.get()), 2);
    EXPECT_NE(inv_receipt_get_payment_by_position(copy.get(), 1),
              inv_receipt_get_payment_by_position(receipt.get(), 1));

    // The last payment is the cash one, because the inserted card went to the front. PaymentPtr
    // now owns it and frees it.
    PaymentPtr last(inv_receipt_remove_last_payment(receipt.get()));
    EXPECT_STREQ(INV_PAYMENT_GET_TYPE(last.get()), "1");
    EXPECT_EQ(inv_receipt_get_payments_count(receipt.get()), 1);
    // After the removal, the single card payment is both the first and the last.
    EXPECT_EQ(inv_receipt_get_last_payment(receipt.get()),
              inv_receipt_get_payment_by_position(receipt.get(), 1));
}

// A cash payment is named "CASH" only when its total is above zero. Zero, negative or unset
// totals, and type "14", all give "1". A payment without a type, or a null payment, has no name.
// Totals are then negated for a purchase receipt that pays money out.
TEST_F(ReceiptTest, PaymentNamesAndMoneyPaidOut) {
    struct Case {
        const char *type, *total, *name;
    };
    const Case cases[] = {
        {"1", "12.00", "CASH"},  {"1", "0.00", "1"},     {"1", "-3.00", "1"},  {"1", nullptr, "1"},
        {"11", "1.00", "CHECK"}, {"12", "1.00", "BANK"}, {"14", "20.00", "1"},
    };
    for (const Case &c : cases) {
        PaymentPtr payment(make_payment(db_.conn(), c.type, c.total));
        EXPECT_STREQ(inv_payment_get_payment_name(payment.get()), c.name) << c.type;
    }
    PaymentPtr untyped(make_payment(db_.conn(), nullptr, "1.00"));
    EXPECT_EQ(inv_payment_get_payment_name(untyped.get()), nullptr);
    EXPECT_EQ(inv_payment_get_payment_name(nullptr), nullptr);

    ReceiptPtr receipt = make_receipt(db_.conn(), DB_LUT_RECEIPT_TYPE_PURCHASE);
    inv_payment_t paid_out = make_payment(db_.conn(), "1", "25.00");
    // Three calls in all leave "-25.00": the sign is never prefixed twice.
    inv_payment_convert_total_to_negative_helper(paid_out);
    EXPECT_STREQ(INV_PAYMENT_GET_TOTAL(paid_out), "-25.00");
    inv_payment_convert_total_to_negative_helper(paid_out);
    inv_payment_convert_total_to_negative_helper(paid_out);
    EXPECT_STREQ(INV_PAYMENT_GET_TOTAL(paid_out), "-25.00"); // never "--25.00"
    inv_receipt_add_payment(receipt.get(), paid_out);
    ASSERT_EQ(inv_receipt_save(receipt.get(), "1"), 1);
    // The stored total reads back as -2500 cents.
    EXPECT_EQ(cents("select total from payments"), -2500);

    PaymentPtr no_total(make_payment(db_.conn(), "1", nullptr));
    // A payment without a total keeps no total after the helper runs.
    inv_payment_convert_total_to_negative_helper(no_total.get());
    EXPECT_EQ(INV_PAYMENT_TOTAL(no_total.get()), nullptr);
}

// inv_payment_update_document_id writes only the document link of a stored payment. Link text that
// is not a plain number makes it return 0, and every row stays in place.
TEST_F(ReceiptTest, PaymentDocumentLinkIsUpdatedAlone) {
    const std::string id = saved_receipt({make_payment(db_.conn(), "5", "3.00")});
    ReceiptPtr receipt(inv_receipt_alloc(db_.conn()));
    ASSERT_EQ(inv_receipt_load(receipt.get(), id.c_str()), 1);
    inv_payment_t payment = inv_receipt_get_payment_by_position(receipt.get(), 1);
    INV_PAYMENT_SET_DOCUMENT_ID(payment, "12");
    EXPECT_EQ(inv_payment_update_document_id(payment, "1"), 1);
    EXPECT_EQ(db_.scalar("select document_id from payments"), "12");
    INV_PAYMENT_SET_DOCUMENT_ID(payment, "12; delete from payments");
    EXPECT_EQ(inv_payment_update_document_id(payment, "1"), 0);
    EXPECT_EQ(db_.scalar("select count(*) from payments"), "1");
}

// The dump writes each column that make_receipt set as index=value on its own line. Each payment
// follows, prefixed with pmt and its position.
TEST_F(ReceiptTest, DumpListsColumnsThenEachPayment) {
    ReceiptPtr receipt = make_receipt(db_.conn());
    inv_receipt_add_payment(receipt.get(), make_payment(db_.conn(), "1", "2.00"));
    // The buffer holds the dump text and is freed only after the comparison has used it.
    buffer_t buffer = buffer_alloc(DEFAULT_ARRAY_SIZE);
    const char *text = inv_receipt_to_string(receipt.get(), nullptr, buffer);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text), "2=1\n3=1\n4=2024-03-01\n5=0\n12=0\n13=C\npmt1=3=1\n5=2.00\n");
    buffer_free(buffer);
}

} // namespace
