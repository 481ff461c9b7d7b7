// The supplier's debit notes in the purchase window without a display: which
// notes are still free to pay with, which a saved purchase took or issued,
// the payments the picked notes become, and their sum when the purchase is
// viewed again.

#include "purchases/purchase_debit_note_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "operations/purchases/purchases_test_support.h"
#include "purchases/purchase_document_rules.h"
#include "purchases/purchase_rules.h"

namespace {

// Adds a second supplier, SUP-2, for note 5 and saves the source purchase the notes come from;
// each note gets one line item of one trouser at 11.8, so every note has lines.
class PurchaseDebitNoteRulesTest : public PurchaseStore {
  protected:
    void SetUp() override {
        PurchaseStore::SetUp();
        exec("insert into suppliers (natural_key, corporate_name) values ('SUP-2', 'Otro SA')");
        source_ = save_purchase({{trouser_, 5, 5}});
        ASSERT_NE(source_, "");
        // 1: free; 2: deducted by a purchase; 3: by a settlement; 4: annulled;
        // 5: another supplier's. Each 11.80, from a return of goods of source_.
        exec("insert into debit_notes (id, supplier_id, purchase_source_document_id, "
             "purchase_target_document_id, consigned_operation_target_document_id, date, "
             "derived_total, consigned, status) values "
             "(1, 1, " +
             source_ + ", null, null, '2024-02-29', 11.8, 0, 'C'), (2, 1, " + source_ + ", " +
             source_ + ", null, '2024-02-29', 11.8, 0, 'C'), (3, 1, " + source_ +
             ", null, 9, '2024-02-29', 11.8, 1, 'C'), (4, 1, " + source_ +
             ", null, null, '2024-02-29', 11.8, 0, 'A'), (5, 2, null, null, null, '2024-02-29', "
             "11.8, 0, 'C')");
        for (const char *note : {"1", "2", "3", "4", "5"})
            exec(std::string("insert into debit_note_line_items (debit_note_id, product_id, "
                             "product_quantity, derived_total) values (") +
                 note + ", " + trouser_ + ", 1, 11.8)");
    }
    // The ids the statement lists, joined by commas; `columns` names its
    // columns, one of them id.
    std::string ids(const std::optional<std::string> &sql,
                    const std::string &columns = "day, amount, status, id") {
        // Wraps the statement in a CTE with the given column names and joins its ids with commas,
        // giving "" when it lists no row; an absent statement fails the expectation.
        EXPECT_TRUE(sql.has_value());
        return scalar("with t(" + columns + ") as (" + sql.value_or("select null") +
                      ") select ifnull(group_concat(id, ','), '') from t");
    }
    // A new purchase paid on delivery, its cash payment the rest after the notes.
    PurchasePtr paid_purchase(const std::vector<std::string> &notes, Err *error) {
        // The pay-on-delivery terms are set before the notes are added, and the main payment only
        // after them, so it covers the rest; if the notes are refused, no purchase is returned.
        PurchasePtr purchase = new_purchase({{shirt_, 10, 10}});
        EXPECT_TRUE(purchase_pay_on_delivery(purchase.get(), "2024-02-28"));
        if (!purchase_pay_with_debit_notes(purchase.get(), notes, error)) return nullptr;
        inv_purchase_insert_main_payment(purchase.get());
        return purchase;
    }

    std::string source_;
};

TEST_F(PurchaseDebitNoteRulesTest, PickListOffersOnlyTheSuppliersNotesNoDocumentDeducted) {
    const auto free = purchase_free_debit_notes("1");
    ASSERT_TRUE(free);
    // Only note 1 is offered: note 5 is another supplier's, 2 and 3 are deducted and 4 is
    // annulled.
    EXPECT_EQ(ids(free->every), "1");
    EXPECT_NE(free->search.find("PSEARCH_PARAM"), std::string::npos)
        << "the list fills in what the user types";
    // The notes issued from the source purchase include those deducted and the annulled one, 1 to
    // 4, and leave out note 5 of the other supplier.
    EXPECT_EQ(ids(purchase_issued_debit_notes(source_), "day, id, amount"), "1,2,3,4");
    EXPECT_FALSE(purchase_free_debit_notes("1 or 1=1")) << "an id that is no number runs nothing";
    // An empty purchase id also gives no statement.
    EXPECT_FALSE(purchase_applied_debit_notes(""));
}

TEST_F(PurchaseDebitNoteRulesTest, PickedNotesPayThePurchaseAndAreListedWhenItIsViewed) {
    Err error = errNone;
    PurchasePtr purchase = paid_purchase({"1"}, &error);
    ASSERT_TRUE(purchase);
    inv_receipt_t receipt = inv_purchase_get_receipt(purchase.get());
    ASSERT_GE(inv_receipt_get_payments_count(receipt), 1);
    // 1180 cents is the 11.80 of note 1, paid before the cash rest.
    EXPECT_EQ(purchase_prepaid_cents(receipt), 1180) << "the note is paid out first";
    EXPECT_STREQ(inv_purchase_get_data(purchase.get(), purch_is_available_credit_charged), "1");
    ASSERT_EQ(contr_purchase_save(purchase.get(), cred_, &error), 1);
    const std::string id = INV_PURCHASE_GET_ID(purchase.get());

    EXPECT_EQ(ids(purchase_applied_debit_notes(id)), "1");
    PurchasePtr viewed(purchase_load_saved(conn(), id));
    ASSERT_TRUE(viewed);
    EXPECT_EQ(purchase_applied_debit_notes_sum(viewed.get()), "11.80");
    PurchasePtr unpaid(purchase_load_saved(conn(), source_));
    // A purchase that was paid with no note has no sum at all, not "0.00".
    EXPECT_EQ(purchase_applied_debit_notes_sum(unpaid.get()), std::nullopt);
}

TEST_F(PurchaseDebitNoteRulesTest, NoteDeductedElsewhereAddsNoPayment) {
    // Note 2 was taken by a purchase and note 3 by a settlement; picking either along with the
    // free note 1 refuses the whole pick.
    for (const char *taken : {"2", "3"}) {
        Err error = errNone;
        PurchasePtr purchase(inv_purchase_alloc(conn()));
        ASSERT_TRUE(purchase_pay_on_delivery(purchase.get(), "2024-02-28"));
        testing::internal::CaptureStderr();
        EXPECT_FALSE(purchase_pay_with_debit_notes(purchase.get(), {"1", taken}, &error));
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(error, contrPurchaseErrNotValidDebitNoteForReversing) << taken;
        EXPECT_EQ(inv_receipt_get_payments_count(inv_purchase_get_receipt(purchase.get())), 0)
            << "not even the free note";
        EXPECT_STRNE(inv_purchase_get_data(purchase.get(), purch_is_available_credit_charged), "1");
    }
}

TEST(PurchaseDebitNoteRules, RestIsTheTotalLessTheNotesToTheCent) {
    // Both amounts are given as decimal text and the rest comes back in cents: 100.00 less 50.50
    // is 4950, 0.30 less 0.10 is 20, and with no note picked the whole 10000 remains.
    EXPECT_EQ(purchase_rest_after_debit_notes("100.00", "50.50"), 4950);
    EXPECT_EQ(purchase_rest_after_debit_notes("0.30", "0.10"), 20);
    EXPECT_EQ(purchase_rest_after_debit_notes("100.00", ""), 10000) << "nothing picked";
}

} // namespace
