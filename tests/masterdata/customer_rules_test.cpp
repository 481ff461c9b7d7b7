/*
 * Checks the customer rules, some against a test database and some as plain calls: the SQL built
 * for the customers list and for a customer's debt log, the parsing of a typed credit limit, the
 * birthday text shown and accepted, and which debt log rows can be reverted. The query tests run
 * the built statement inside a group_concat so a whole result compares as one string, and a
 * builder returning no value counts as refusing its input.
 */
#include "masterdata/customer_rules.h"

#include <gtest/gtest.h>

#include "support/test_database.h"

namespace {

class CustomersListQuery : public DatabaseTest {
  protected:
    CustomersListQuery() {
        // Names sort as Ana O'Hara (7), Beto (12), Carla_x (120), Carlaxx (8), Zoila 12 (3);
        // Carla_x and Carlaxx differ only where a wildcard _ would match both.
        db_.exec("insert into customers (id, name, enable) values (3, 'Zoila 12', 1), "
                 "(12, 'Beto', 1), (7, 'Ana O''Hara', 0), (120, 'Carla_x', 1), (8, 'Carlaxx', 1)");
    }
    std::string listed(const char *search) {
        const auto sql = customers_list_query(search);
        if (!sql) return "<refused>";
        // The built statement runs as a subquery, and its ids come back joined by single spaces.
        return db_.scalar("select group_concat(id, ' ') from (" + *sql + ")");
    }
};

TEST_F(CustomersListQuery, EveryCustomerByNameAndASearchMatchesIdOrNameLiterally) {
    EXPECT_EQ(listed(nullptr), "7 12 120 8 3") << "disabled customers too";
    EXPECT_EQ(listed("12"), "12 120 3") << "ids and names holding 12";
    EXPECT_EQ(listed("O'H"), "7");
    // If _ were a wildcard, "a_" would also match Carlaxx, Ana O'Hara and Zoila 12.
    EXPECT_EQ(listed("a_"), "120") << "_ is no wildcard";
    // No name holds a literal %, and the group_concat of no rows is NULL, which scalar shows as
    // <null>.
    EXPECT_EQ(listed("%"), "<null>");
}

TEST_F(CustomersListQuery, TheDebtLogShowsTheSignedChangeNewestFirst) {
    db_.exec("insert into customer_debt_balances (customer_id, receipt_id, debt_amount, "
             "debt_balance, type, created_by, created_at) values "
             "(12, 40, 0, 100, '1', 1, '2024-03-01 10:00:00'), "
             "(12, 41, 100, 60, '3', 1, '2024-03-02 10:00:00'), "
             "(3, 42, 0, 5, '1', 1, '2024-03-03 10:00:00')");
    const auto sql = customer_debt_log_query("12");
    ASSERT_TRUE(sql);
    // qty is the new balance less the old one: receipt 40 goes from 0 to 100 (+100) and receipt 41
    // from 100 to 60 (-40); customer 3's row stays out.
    EXPECT_EQ(db_.scalar("select group_concat(receipt || ':' || qty || ':' || type, ' ') from (" +
                         *sql + ")"),
              "41:-40:3 40:100:1");
    EXPECT_FALSE(customer_debt_log_query(""));
    EXPECT_FALSE(customer_debt_log_query("1 or 1=1"));
}

TEST(CustomerRules, AnEmptyCreditLimitIsZeroAndATypedOneHasTwoDecimals) {
    const struct {
        const char *typed;
        std::optional<std::string> stored;
    } cases[] = {
        {"", "0.00"},          {"   ", "0.00"},       {"1234.5", "1234.50"}, {"0", "0.00"},
        {"10", "10.00"},       {"0.005", "0.01"},     {"-5", std::nullopt},  {"abc", std::nullopt},
        {"1e3", std::nullopt}, {"1,5", std::nullopt}, {"5 ", "5.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // Blank input stores zero, 0.005 rounds up to 0.01 and a trailing space is allowed, while
        // a minus sign, letters, an exponent or a comma give nullopt.
        EXPECT_EQ(credit_limit_for_save(c.typed), c.stored);
    }
    EXPECT_EQ(amount_for_display("1234.5"), "1234.50");
    EXPECT_EQ(amount_for_display("0"), "0.00");
    EXPECT_EQ(amount_for_display(nullptr), "");
}

TEST(CustomerRules, AStoredBirthdayShowsAsTheEightDigitsOfTheDateField) {
    EXPECT_EQ(birthday_for_display("1980-02-29 00:00:00"), "19800229");
    EXPECT_EQ(birthday_for_display("1980-02-29"), "19800229");
    EXPECT_EQ(birthday_for_display("19800229"), "19800229");
    // 30 February is no date, so the text is shown unchanged.
    EXPECT_EQ(birthday_for_display("1980-02-30"), "1980-02-30");
    EXPECT_EQ(birthday_for_display(nullptr), "");
}

TEST(CustomerRules, ABirthdayIsARealDateNotLaterThanToday) {
    const struct {
        const char *text;
        bool acceptable;
    } cases[] = {
        {"19800229", true},   {"1980-02-29", true},  {"19810229", false}, {"19801301", false},
        {"19800100", false},  {"2024-05-31", true},  {"20240601", false}, {"1980229", false},
        {"1980-2-29", false}, {"1980/02/29", false}, {"abcdefgh", false}, {"", false},
        {"2000-02-29", true}, {"19000229", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // Today is fixed at 2024-05-31, so that day passes and 2024-06-01 does not; 2000 is a leap
        // year, while 1900 and 1981 are not.
        EXPECT_EQ(birthday_is_acceptable(c.text, "2024-05-31"), c.acceptable);
    }
}

TEST(CustomerRules, OnlyAStandingDebtPaymentIsRevertible) {
    // Only type 3 rows can be reverted, and only while they are not reverted already.
    EXPECT_EQ(debt_row_reversal_of("3", false), debt_row_reversal::revertible);
    EXPECT_EQ(debt_row_reversal_of("3", true), debt_row_reversal::already_reverted);
    for (const char *type : {"1", "2", "4", ""})
        EXPECT_EQ(debt_row_reversal_of(type, false), debt_row_reversal::not_a_debt_payment) << type;
    EXPECT_EQ(debt_row_reversal_of(nullptr, false), debt_row_reversal::not_a_debt_payment);
}

} // namespace
