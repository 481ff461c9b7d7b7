/*
 * Checks the money helpers that read decimal text as whole cents and write cents back as
 * two-decimal text. Covered are rounding, rejection of malformed text, exact sums, negation and
 * normalizing.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "entities/money/money_cents.h"

namespace {

// Rounding is half away from zero: 15.005 gives 1501, -0.005 gives -1, and 15.0049 stays 1500.
// Exponents and a leading sign are read. Empty text, stray characters, a trailing blank, a doubled
// sign and null give no value.
TEST(MoneyCents, TextIsReadAsWholeCentsRoundedHalfAwayFromZero) {
    struct Case {
        const char *text;
        std::optional<long long> cents;
    };
    const Case cases[] = {
        {"15", 1500},
        {"15.5", 1550},
        {"15.50", 1550},
        {"0.1", 10},
        {"15.005", 1501},
        {"15.0049", 1500},
        {"-0.005", -1},
        {"-25.00", -2500},
        {"+3.2", 320},
        {".5", 50},
        {"1e3", 100000},
        {"1.5e+2", 15000},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1.2.3", std::nullopt},
        {"--25", std::nullopt},
        {"12 ", std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(money_parse_cents(c.text), c.cents) << (c.text ? c.text : "<null>");
}

// Ten times 10 cents is exactly 1000, printed "1.00". Text that is not money counts as 0.
TEST(MoneyCents, SumsInCentsStayExactWhereDoublesDrift) {
    long long sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += money_cents_or_zero("0.10");
    EXPECT_EQ(money_format_cents(sum), "1.00");
    EXPECT_EQ(money_format_cents(money_cents_or_zero("0.1") + money_cents_or_zero("0.2")), "0.30");
    EXPECT_EQ(money_cents_or_zero("not money"), 0);
}

// Negation parses the number, flips its sign and reformats it, so "25" gives "-25.00" and "-25.00"
// gives "25.00". Zero stays unsigned, and text that is not a number gives no value.
TEST(MoneyCents, NegationNegatesTheNumberNeverPrefixesTheText) {
    EXPECT_EQ(money_negate("25.00"), "-25.00");
    EXPECT_EQ(money_negate("25"), "-25.00");
    EXPECT_EQ(money_negate("-25.00"), "25.00"); // a second negation never makes "--"
    EXPECT_EQ(money_negate("0"), "0.00");
    EXPECT_EQ(money_negate("x"), std::nullopt);
    EXPECT_EQ(money_format_cents(-5), "-0.05");
    EXPECT_EQ(money_normalize("15"), "15.00");
    EXPECT_EQ(money_normalize(nullptr), std::nullopt);
}

} // namespace
