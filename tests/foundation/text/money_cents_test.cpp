// Money text read as whole cents and written back with two decimals.

#include <gtest/gtest.h>

#include "foundation/text/money_cents.h"

namespace {

// Halves round away from zero: 0.285 gives 28.5 and then 29, and -0.005 gives -1. An exponent, a
// leading plus and a bare leading or trailing dot are all accepted.
TEST(MoneyCents, TextsReadAsCentsRoundedHalfAwayFromZero) {
    struct Case {
        const char *text;
        long long cents;
    } cases[] = {
        {"150", 15000},   {"150.5", 15050}, {"150.00", 15000}, {"0.285", 29},
        {"-0.285", -29},  {"-12.3", -1230}, {".5", 50},        {"7.", 700},
        {"1.5e2", 15000}, {"+3.10", 310},   {"0.004", 0},      {"-0.005", -1},
    };
    for (const Case &c : cases) {
        long long cents = 0;
        EXPECT_TRUE(money_parse_cents(c.text, &cents)) << c.text;
        EXPECT_EQ(cents, c.cents) << c.text;
    }
}

TEST(MoneyCents, NonNumbersAreRefusedAndCountAsZero) {
    // These cover a comma decimal, trailing letters, a double minus and an overflowing exponent.
    for (const char *text : {"", "-", ".", "abc", "1,50", "12abc", "--5", "1e999"}) {
        long long cents = 77;
        EXPECT_FALSE(money_parse_cents(text, &cents)) << text;
        // A refused text leaves the output untouched, so the 77 survives.
        EXPECT_EQ(cents, 77) << text;
        EXPECT_EQ(money_cents_or_zero(text), 0) << text;
    }
    EXPECT_FALSE(money_parse_cents(nullptr, nullptr));
    EXPECT_EQ(money_cents_or_zero(nullptr), 0);
}

TEST(MoneyCents, WrittenWithTwoDecimalsAndNegatedWithoutDoubleMinus) {
    // There are always two decimals and a leading zero before the point.
    EXPECT_EQ(money_format_cents(1500), "15.00");
    EXPECT_EQ(money_format_cents(5), "0.05");
    EXPECT_EQ(money_format_cents(-5), "-0.05");
    EXPECT_EQ(money_format_cents(0), "0.00");
    // Negating an amount that is already negative gives a positive text.
    EXPECT_EQ(money_format_cents(-money_cents_or_zero("-20.50")), "20.50");
}

} // namespace
