/*
 * Table-driven checks of cash rules that need no window: which cash menu buttons a mode, role and
 * open-cash state give, which typed business payment amounts are accepted and how they are
 * rewritten with two decimals, and which ids the payment-detail SQL builders accept.
 */
#include <gtest/gtest.h>

#include "cash/cash_rules.h"

namespace {

// One menu state with the four button flags it should give; the business cash view is not in the
// table because it is expected to follow `executive` alone.
struct MenuCase {
    const char *name;
    CashMenuState state;
    bool open_cash;
    bool init_balance;
    bool customer_payment;
    bool past_sessions;
};

// retail_seller, cashier, executive, biz_cash_open, own_till_open, previous_balance
const MenuCase kMenuCases[] = {
    {"retail executive before any balance",
     {true, false, true, false, false, false},
     true,
     true,
     false,
     true},
    {"retail executive with a balance",
     {true, false, true, false, false, true},
     true,
     false,
     false,
     true},
    {"retail executive, business cash open",
     {true, false, true, true, false, true},
     false,
     false,
     false,
     true},
    {"retail cashier, business cash open",
     {true, true, false, true, false, true},
     false,
     false,
     true,
     false},
    {"retail cashier, none open",
     {true, true, false, false, false, true},
     true,
     false,
     true,
     false},
    {"store executive", {false, false, true, false, false, true}, false, false, false, true},
    {"store cashier with his till open",
     {false, true, false, false, true, true},
     false,
     false,
     true,
     false},
    {"store cashier without an open till",
     {false, true, false, false, false, true},
     true,
     false,
     true,
     false},
};

// Every case checks all five outputs. In the table, an executive sees past sessions, and a cashier
// gets customer payments. Open cash is shown while nothing relevant is open (retail: the business
// cash, store: the cashier's own till). Init balance appears only for a retail executive with no
// previous balance.
TEST(CashMenuButtons, FollowModeRolesAndOpenCashes) {
    for (const auto &c : kMenuCases) {
        SCOPED_TRACE(c.name);
        const CashMenuButtons b = cash_menu_buttons(c.state);
        EXPECT_EQ(b.open_cash_shown, c.open_cash);
        EXPECT_EQ(b.init_balance_shown, c.init_balance);
        EXPECT_EQ(b.customer_payment_enabled, c.customer_payment);
        EXPECT_EQ(b.past_sessions_shown, c.past_sessions);
        EXPECT_EQ(b.business_cash_view, c.state.executive);
    }
}

// Accepted amounts are rewritten with two decimals ("20.5" → "20.50", "0.01" stays). Zero,
// "0.004", negatives, empty, non-numeric and null input all give nullopt.
TEST(BusinessPaymentAmount, OnlyMoreThanZeroCentsWithTwoDecimals) {
    const std::pair<const char *, std::optional<std::string>> cases[] = {
        {"20", "20.00"},        {"20.5", "20.50"},       {"0.01", "0.01"},     {"0", std::nullopt},
        {"0.00", std::nullopt}, {"0.004", std::nullopt}, {"-5", std::nullopt}, {"", std::nullopt},
        {"abc", std::nullopt},  {nullptr, std::nullopt},
    };
    for (const auto &[typed, expected] : cases) {
        // SCOPED_TRACE needs printable text, so the null case is traced as "(null)".
        SCOPED_TRACE(typed ? typed : "(null)");
        EXPECT_EQ(business_payment_amount(typed), expected);
    }
}

// Each builder's result is tested for truth. A statement is made only when both the session id and
// the payment row's id are plain numbers, and the business variant also refuses an empty id or an
// amount with a quote.
TEST(CashPaymentDetails, IdsThatAreNoNumbersMakeNoStatement) {
    const CashPaymentRow cash{"Efectivo", "118.00", "1"};
    const CashPaymentRow typed{"Efectivo", "118.00", "1 or 1=1"};
    EXPECT_TRUE(till_payment_details_sql("7", cash, false));
    EXPECT_FALSE(till_payment_details_sql("7 or 1=1", cash, false));
    EXPECT_FALSE(till_payment_details_sql(nullptr, cash, true));
    EXPECT_FALSE(till_payment_details_sql("7", typed, false));
    EXPECT_TRUE(business_cash_payment_details_sql("3", "20"));
    EXPECT_FALSE(business_cash_payment_details_sql("3", "20'"));
    EXPECT_FALSE(business_cash_payment_details_sql("", "20"));
}

} // namespace
