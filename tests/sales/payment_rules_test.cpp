// The payment dialog's rules: payments settle the amount due in whole cents,
// the change of a cash payment and the credit a customer has left.

#include "sales/payment_rules.h"

#include <gtest/gtest.h>

#include "entities/money/money_test_support.h"
#include "support/test_database.h"

namespace {

// Amounts are compared as integer cents, so 10.00 plus 1.12 is exactly 1112. A payment settles
// only when the paid sum equals the amount due and is above zero.
TEST(PaymentRules, PaymentsSettleTheAmountDueInWholeCents) {
    // 10.00 + 1.12 as doubles is 11.120000000000001, not 11.12.
    ASSERT_NE(10.00 + 1.12, 11.12);
    EXPECT_TRUE(payment_settles(payment_field_cents("11.12"),
                                payment_field_cents("10.00") + payment_field_cents("1.12")));
    EXPECT_TRUE(payment_settles(3570, 2000 + 1570));
    EXPECT_FALSE(payment_settles(3570, 3569));
    // Settling requires equality, so paying more than the amount due fails just as paying less
    // does.
    EXPECT_FALSE(payment_settles(3570, 5000)) << "a cheque above the amount is no settlement";
    EXPECT_FALSE(payment_settles(0, 0)) << "nothing paid never settles";
}

// For a debt, any paid total from 1 cent up to the debt settles. More than the debt does not
// settle, and neither does zero.
TEST(PaymentRules, DebtPaymentsSettleAnyPartOfTheDebtButNoMore) {
    EXPECT_TRUE(payment_settles_debt(4500, 2000 + 1000)) << "a part leaves the rest owed";
    EXPECT_TRUE(payment_settles_debt(4500, 4500));
    EXPECT_FALSE(payment_settles_debt(4500, 4501)) << "the debt would turn into credit";
    EXPECT_FALSE(payment_settles_debt(4500, 0)) << "nothing paid";
}

// Empty, non-numeric and null fields all read as 0 cents. A whole number reads as units, so 50 is
// 5000.
TEST(PaymentRules, FieldsReadAsMoneyAndNothingElse) {
    EXPECT_EQ(payment_field_cents("35.70"), 3570);
    EXPECT_EQ(payment_field_cents("50"), 5000);
    EXPECT_EQ(payment_field_cents(""), 0);
    EXPECT_EQ(payment_field_cents("abc"), 0);
    EXPECT_EQ(payment_field_cents(nullptr), 0);
}

// Change is cash minus the remaining amount, 5000 - 3570 = 1430. It is clamped to 0 when the cash
// falls short.
TEST(PaymentRules, ChangeIsWhatTheCashExceedsTheRemaining) {
    EXPECT_EQ(payment_change_cents(5000, 3570), 1430);
    EXPECT_EQ(payment_change_cents(3570, 3570), 0);
    EXPECT_EQ(payment_change_cents(2000, 3570), 0);
}

// The room left is the limit minus the current debt: 10000 - 8000 = 2000. That falls short of
// 5000, so bound is the 2000. When the room covers the remaining amount, as 5000 of 5000 does,
// bound is 0. No limit, or a debt at or beyond it, offers nothing and leaves 0.
TEST(PaymentRules, CreditIsOfferedWithinTheLimitAndBoundWhenItDoesNotCoverTheRemaining) {
    struct Case {
        long long limit, current, remaining;
        bool offered;
        long long left, bound;
    } cases[] = {
        {10000, 8000, 5000, true, 2000, 2000}, {10000, 0, 5000, true, 10000, 0},
        {10000, 5000, 5000, true, 5000, 0},    {0, 0, 5000, false, 0, 0},
        {10000, 10000, 5000, false, 0, 0},     {10000, 12000, 5000, false, 0, 0},
    };
    for (const Case &c : cases) {
        const payment_credit credit = payment_credit_for(c.limit, c.current, c.remaining);
        EXPECT_EQ(credit.offered, c.offered) << c.limit << "/" << c.current;
        EXPECT_EQ(credit.left, c.left) << c.limit << "/" << c.current;
        EXPECT_EQ(credit.bound, c.bound) << c.limit << "/" << c.current;
    }
}

// Credit notes of 10.00 and 15.50 plus cash of 1.12 and -3.00 are added. The positive total is
// 1000 + 1550 + 112 = 2662, with the negative cash left out. The credit notes alone give 2550. A
// null receipt sums to 0.
TEST(PaymentRules, ReceiptSumsCountPositivePaymentsAndCreditNotesApart) {
    TestDatabase db;
    ReceiptPtr receipt(inv_receipt_alloc(db.conn()));
    for (auto [type, total] : {std::pair{DB_LUT_PAYMENT_TYPE_CREDIT_NOTE_REVERSE, "10.00"},
                               std::pair{DB_LUT_PAYMENT_TYPE_CREDIT_NOTE_REVERSE, "15.50"},
                               std::pair{DB_LUT_PAYMENT_TYPE_CASH, "1.12"},
                               std::pair{DB_LUT_PAYMENT_TYPE_CASH, "-3.00"}})
        inv_receipt_add_payment(receipt.get(), make_payment(db.conn(), type, total));
    EXPECT_EQ(payment_positive_total_cents(receipt.get()), 2662);
    EXPECT_EQ(payment_credit_notes_cents(receipt.get()), 2550);
    EXPECT_EQ(payment_positive_total_cents(nullptr), 0);
}

} // namespace
