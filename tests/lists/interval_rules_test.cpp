/*
 * Checks both interval date conversions: eight typed digits become an ISO date only when they name
 * a real calendar day, and an ISO date turns back into eight digits.
 */
#include "lists/interval_rules.h"

#include <gtest/gtest.h>

TEST(IntervalDates, TypedDigitsBecomeIsoOnlyForRealDays) {
    const struct {
        const char *typed;
        const char *iso; // null: refused
    } cases[] = {
        {"20230131", "2023-01-31"}, {"20240229", "2024-02-29"},
        {"20230230", nullptr},      {"20230229", nullptr},
        {"20231301", nullptr},      {"20230100", nullptr},
        {"2023013", nullptr},       {"202301311", nullptr},
        {"2023-1-1", nullptr},      {"", nullptr},
        {"2023013a", nullptr},
    };
    // 2024 is a leap year, so 20240229 passes while 20230229 fails. Wrong lengths, separators and
    // letters are all refused.
    for (const auto &c : cases) {
        const auto iso = interval_iso_date(c.typed);
        if (c.iso)
            EXPECT_EQ(iso, std::string(c.iso)) << c.typed;
        else
            EXPECT_FALSE(iso) << c.typed;
    }
}

TEST(IntervalDates, IsoDatesShowAsEightDigits) {
    // The reverse conversion yields an empty string for an impossible day, a trailing time or a
    // null pointer.
    EXPECT_EQ(interval_typed_date("2023-02-01"), "20230201");
    EXPECT_EQ(interval_typed_date("2023-02-28"), "20230228");
    EXPECT_EQ(interval_typed_date("2023-02-30"), "");
    EXPECT_EQ(interval_typed_date("2023-02-01 10:00"), "");
    EXPECT_EQ(interval_typed_date(nullptr), "");
}
