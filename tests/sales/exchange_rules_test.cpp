#include "sales/exchange_rules.h"

#include <gtest/gtest.h>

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
