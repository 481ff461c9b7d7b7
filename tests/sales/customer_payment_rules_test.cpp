/*
 * Checks that customer_debt_cents reads stored debt in cents, counts a null or empty debt as zero,
 * and gives no value for an unknown or null id.
 */
#include <gtest/gtest.h>

#include "sales/customer_payment_rules.h"
#include "support/test_database.h"

namespace {

TEST(CustomerPaymentRules, StoredDebtReadsInCentsAndAnUnsetOneAsNothingOwed) {
    TestDatabase db;
    db.exec("insert into customers (id, name, current_debt) values (1, 'A', 45), (2, 'B', 12.5), "
            "(3, 'C', null), (4, 'D', '')");
    // For example, debt 12.5 must come back as 1250 cents, and id 9, which no row has, as no
    // value.
    const struct {
        const char *id;
        std::optional<long long> cents;
    } cases[] = {{"1", 4500}, {"2", 1250},         {"3", 0},
                 {"4", 0},    {"9", std::nullopt}, {nullptr, std::nullopt}};
    for (const auto &c : cases)
        EXPECT_EQ(customer_debt_cents(db.conn(), c.id), c.cents) << (c.id ? c.id : "null");
}

} // namespace
