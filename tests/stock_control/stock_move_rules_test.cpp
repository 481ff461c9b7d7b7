/*
 * Checks the stock-move rules: each line's check of chosen product, typed quantity and available
 * stock, disposal amounts kept as whole cents, and the five-part product description read from the
 * small test store.
 */
#include "stock_control/stock_move_rules.h"

#include <gtest/gtest.h>

#include "entities/money/money_cents.h"
#include "stock_control/stock_store.h"

namespace {

TEST(StockMoveRules, ALineIsCheckedForProductQuantityAndStock) {
    using fault = stock_line_fault;
    const struct {
        bool product;
        const char *typed;
        fault expected;
    } cases[] = {
        {false, "1", fault::no_product},    {true, "", fault::no_quantity},
        {true, "0", fault::not_above_zero}, {true, "-1", fault::not_above_zero},
        {true, "5", fault::none},           {true, "6", fault::above_stock},
        {true, "3x", fault::none},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // Every case runs against a stock of 5, so "5" fits and "6" is above it; "3x" passes too.
        EXPECT_EQ(stock_line_check(c.product, c.typed, 5), c.expected);
    }
    EXPECT_TRUE(stock_quantity_fits("5", 5));
    EXPECT_FALSE(stock_quantity_fits("0", 5));
}

TEST(StockMoveRules, DisposalAmountsAreWholeCents) {
    // 3 units at 12.50 give 3750 cents, formatted 37.50; a price that does not parse gives 0.
    EXPECT_EQ(money_format_cents(stock_disposal_line_cents(3, "12.50")), "37.50");
    EXPECT_EQ(money_format_cents(2 * stock_disposal_line_cents(3, "12.5")), "75.00");
    EXPECT_EQ(stock_disposal_line_cents(3, "abc"), 0);
}

TEST(StockMoveRules, TheDescriptionAlwaysHasItsFiveParts) {
    TestDatabase db(TestDatabase::Contents::Seeded);
    add_stock_store(db);
    EXPECT_EQ(stock_product_description(db.conn(), "1", "Camisa 1"), "ACME/CAM//M/Camisa 1")
        << "a product without colour";
    // An unknown product id still yields five parts, four of them empty.
    EXPECT_EQ(stock_product_description(db.conn(), "999", "x"), "////x");
}

} // namespace
