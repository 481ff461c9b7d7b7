#include "sales/exchange_rules.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/test_database.h"

TEST(ExchangeQuantity, AcceptedOnlyFromOneToWhatIsLeftOfTheSale) {
    const struct {
        const char *typed;
        int left;
        int accepted; // 0: refused
    } cases[] = {
        {"1", 3, 1},  {"3", 3, 3},  {"4", 3, 0}, {"0", 3, 0},   {"", 3, 0},
        {"2a", 3, 0}, {"-1", 3, 0}, {"1", 0, 0}, {"999", 3, 0},
    };
    for (const auto &c : cases) {
        const std::optional<int> quantity = exchange_quantity_accepted(c.typed, c.left);
        if (c.accepted)
            EXPECT_EQ(quantity, c.accepted) << c.typed << " of " << c.left;
        else
            EXPECT_FALSE(quantity) << c.typed << " of " << c.left;
    }
}

TEST(ExchangeQuantity, LeftIsTheSoldLessStoredAndPlannedExchangesNeverBelowZero) {
    EXPECT_EQ(exchange_quantity_left(3, 0, 0), 3);
    EXPECT_EQ(exchange_quantity_left(3, 1, 1), 1);
    EXPECT_EQ(exchange_quantity_left(3, 2, 2), 0);
}

TEST(ExchangeBackroomMove, OnlyThePartTheShopFloorLacksWhenBothRoomsHoldIt) {
    // Shop floor 2, back room 3.
    const int moved[] = {0, 0, 0, 1, 2, 3, 0};
    for (int quantity = 0; quantity <= 6; ++quantity)
        EXPECT_EQ(exchange_backroom_move(2, 3, quantity), moved[quantity]) << quantity;
}

TEST_F(DatabaseTest, ExchangedBeforeSumsTheStoredLinesOfThatSoldLineOnly) {
    db_.exec("insert into sold_change_line_items (sold_change_id, sale_document_line_id, "
             "target_product_quantity) values (1, 7, 2), (2, 7, 1), (2, 8, 5)");
    EXPECT_EQ(exchange_quantity_exchanged_before(db_.conn(), "7"), 3);
    EXPECT_EQ(exchange_quantity_exchanged_before(db_.conn(), "9"), 0);
    EXPECT_FALSE(exchange_quantity_exchanged_before(db_.conn(), "7 or 1=1"));
    EXPECT_FALSE(exchange_quantity_exchanged_before(db_.conn(), nullptr));
}

TEST(ExchangeBrowserInterval, StartsTheSettingsMonthsBackOnTheSameDayOrTheMonthsLast) {
    const struct {
        const char *today;
        int months;
        const char *start;
    } cases[] = {
        {"2024-05-15", 3, "2024-02-15"},
        {"2024-05-31", 3, "2024-02-29"},
        {"2024-01-31", 1, "2023-12-31"},
        {"2024-03-31", 13, "2023-02-28"},
        {"2024-05-15", 0, "2024-05-15"},
        {"2024-02-30", 3, ""},
        {"20240515", 3, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(exchange_browser_start_date(c.today, c.months), c.start) << c.today;
}

TEST_F(DatabaseTest, BrowserMonthsComeFromTheSettingOrThreeWhenItIsNoNumber) {
    for (const auto &[value, months] : std::vector<std::pair<const char *, int>>{
             {"6", 6}, {"0", 0}, {"seis", 3}, {"-2", 3}, {"", 3}}) {
        db_.exec("delete from settings where var = 'rpt-unsalable-products'");
        db_.exec(std::string("insert into settings (var, value) values "
                             "('rpt-unsalable-products', '") +
                 value + "')");
        EXPECT_EQ(exchange_browser_months(db_.register_settings()), months) << value;
    }
    db_.exec("delete from settings where var = 'rpt-unsalable-products'");
    EXPECT_EQ(exchange_browser_months(db_.register_settings()), 3);
}
