// The point-of-sale window's rules: manual prices, quantities against the
// stock, line amounts and the sale's totals, all in cents.

#include "sales/sale_rules.h"

#include <gtest/gtest.h>

namespace {

constexpr double kVat = 0.18;

// The discount is the percentage off the tag in hundredths: (12000 - 9999) / 12000 = 16.675 %,
// kept as 1668. The price stays the 9999 typed rather than being recomputed from that rounded
// percentage. Surrounding spaces and a missing decimal part are accepted.
TEST(SaleRules, ManualPriceIsChargedAsTypedWithItsDiscountAsInformation) {
    struct Case {
        const char *typed;
        long long tag, cost;
        long long price, discount;
    } cases[] = {
        {"99.99", 12000, 6000, 9999, 1668}, // not 99.98 through a rounded percentage
        {"59.00", 6900, 4720, 5900, 1449},  {"59", 6900, 4720, 5900, 1449},
        {" 80 ", 10000, 6000, 8000, 2000},  {"100", 10000, 6000, 10000, 0},
    };
    for (const Case &c : cases) {
        const sale_manual_price manual = sale_check_manual_price(c.typed, c.tag, c.cost);
        EXPECT_EQ(manual.check, sale_price_check::accepted) << c.typed;
        EXPECT_EQ(manual.price, c.price) << c.typed;
        EXPECT_EQ(manual.discount, c.discount) << c.typed;
    }
    EXPECT_EQ(sale_two_decimals(1449), "14.49");
}

// A tag at or below 0 is refused as no tag price, which also keeps the percentage from dividing by
// zero. A negative amount still parses, and is refused as not above the cost. A price equal to the
// cost is refused too.
TEST(SaleRules, ManualPriceIsRefusedWithoutTagPriceAboveTheTagOrNotAboveTheCost) {
    struct Case {
        const char *typed;
        long long tag, cost;
        sale_price_check check;
    } cases[] = {
        {"10.00", 0, 0, sale_price_check::no_tag_price}, // no division by zero
        {"10.00", -500, 0, sale_price_check::no_tag_price},
        {"", 10000, 6000, sale_price_check::not_a_price},
        {"abc", 10000, 6000, sale_price_check::not_a_price},
        {"1.2.3", 10000, 6000, sale_price_check::not_a_price},
        {nullptr, 10000, 6000, sale_price_check::not_a_price},
        {"100.01", 10000, 6000, sale_price_check::above_tag},
        {"50", 10000, 6000, sale_price_check::not_above_cost},
        {"60.00", 10000, 6000, sale_price_check::not_above_cost}, // strictly above the cost
        {"-5", 10000, 6000, sale_price_check::not_above_cost},
    };
    for (const Case &c : cases) {
        const sale_manual_price manual = sale_check_manual_price(c.typed, c.tag, c.cost);
        EXPECT_EQ(manual.check, c.check) << (c.typed ? c.typed : "null");
        EXPECT_EQ(manual.price, 0) << "a refused price is never charged";
    }
    // The cent form keeps the same limits. A price equal to the tag passes when the cost is one
    // cent lower, and fails once the cost equals it.
    EXPECT_EQ(sale_check_price(10000, 10000, 9999), sale_price_check::accepted);
    EXPECT_EQ(sale_check_price(10000, 10000, 10000), sale_price_check::not_above_cost);
}

// The shop floor is drawn on first: 5 of 2 + 3 takes 3 from the back room, 3 takes 1, and 2 takes
// none. Leading zeros are fine. Signs, letters, zero and numbers too large for an int are
// not_positive. Blank or null text is empty. More than both rooms hold is above_stock.
TEST(SaleRules, QuantityIsTheValidatedWholeNumberWithinShopFloorAndBackRoom) {
    struct Case {
        const char *typed;
        int frontshop, backroom;
        sale_quantity_check check;
        int quantity, from_backroom;
    } cases[] = {
        {"5", 2, 3, sale_quantity_check::accepted, 5, 3},
        {"2", 2, 3, sale_quantity_check::accepted, 2, 0},
        {"0003", 2, 3, sale_quantity_check::accepted, 3, 1},
        {"6", 2, 3, sale_quantity_check::above_stock, 0, 0},
        {"1", 0, 0, sale_quantity_check::above_stock, 0, 0},
        {"0", 2, 3, sale_quantity_check::not_positive, 0, 0},
        {"1a", 2, 3, sale_quantity_check::not_positive, 0, 0},
        {"-1", 2, 3, sale_quantity_check::not_positive, 0, 0},
        {"99999999999999", 2, 3, sale_quantity_check::not_positive, 0, 0},
        {"", 2, 3, sale_quantity_check::empty, 0, 0},
        {"  ", 2, 3, sale_quantity_check::empty, 0, 0},
        {nullptr, 2, 3, sale_quantity_check::empty, 0, 0},
    };
    for (const Case &c : cases) {
        const sale_quantity quantity = sale_check_quantity(c.typed, c.frontshop, c.backroom);
        const char *label = c.typed ? c.typed : "null";
        EXPECT_EQ(quantity.check, c.check) << label;
        EXPECT_EQ(quantity.quantity, c.quantity) << label;
        EXPECT_EQ(quantity.from_backroom, c.from_backroom) << label;
    }
    // Stock fields read as whole numbers: 7.0 reads as 7, and unreadable or null text reads as 0.
    EXPECT_EQ(sale_stock_quantity("7"), 7);
    EXPECT_EQ(sale_stock_quantity("7.0"), 7);
    EXPECT_EQ(sale_stock_quantity(nullptr), 0);
    EXPECT_EQ(sale_stock_quantity("x"), 0);
}

TEST(SaleRules, LineAmountsCarryDiscountVatAndCostWithoutVat) {
    // Tag 69.00, charged 59.00, cost with VAT 47.20: two units.
    const sale_line_amounts line = sale_compute_line(2, 6900, 5900, 4720, kVat);
    // The unit discount is 6900 - 5900 = 1000 and the amount is 2 × 5900 = 11800. The VAT inside
    // the amount is 11800 - 11800 / 1.18 = 1800. The cost without VAT is 4720 / 1.18 = 4000, which
    // sale_with_vat_cents turns back into 4720.
    EXPECT_EQ(line.unit_discount, 1000);
    EXPECT_EQ(line.price, 5900);
    EXPECT_EQ(line.amount, 11800);
    EXPECT_EQ(line.vat, 1800);
    EXPECT_EQ(line.unit_cost_without_vat, 4000);
    EXPECT_EQ(sale_with_vat_cents(4000, kVat), 4720);
    // Without a VAT period in force the whole amount is net.
    EXPECT_EQ(sale_compute_line(3, 1000, 999, 500, 0.0).vat, 0);
    // The VAT inside 35.70 at 18 % is 3570 - 3570 / 1.18 ≈ 3570 - 3025.42 = 544.58, which rounds
    // to 545.
    EXPECT_EQ(sale_vat_of_inclusive_cents(3570, kVat), 545);
}

// Each line gives units, unit discount and amount. Two units at 1000 off and 11800 give a discount
// of 2000 and VAT of 1800, so the subtotal is 11800 - 1800 = 10000. Neto adds the discount back to
// the total: 13800.
TEST(SaleRules, TotalsSumTheLinesInCents) {
    const sale_totals one = sale_compute_totals({{2, 1000, 11800}}, kVat);
    EXPECT_EQ(one.total, 11800);
    EXPECT_EQ(one.vat, 1800);
    EXPECT_EQ(one.subtotal, 10000);
    EXPECT_EQ(one.discount, 2000);
    EXPECT_EQ(one.neto, 13800);
    EXPECT_EQ(one.units, 2);

    // Ten lines of 0.10 add up to 1.00 exactly.
    const sale_totals dimes = sale_compute_totals(std::vector<sale_totals_line>(10, {1, 0, 10}), 0);
    EXPECT_EQ(dimes.total, 100);
    EXPECT_EQ(dimes.units, 10);

    // An empty sale leaves every total and the unit count at 0.
    const sale_totals none = sale_compute_totals({}, kVat);
    EXPECT_EQ(none.total + none.vat + none.subtotal + none.discount + none.neto + none.units, 0);
}

// 1000 off a pre-discount 10000 is 10.00 %, that is 1000 hundredths. A zero price and base give 0
// instead of dividing by zero.
TEST(SaleRules, DiscountOfAStoredLineIsWorkedOutFromItsPriceAndDiscountAmount) {
    EXPECT_EQ(sale_discount_hundredths(9000, 9000 + 1000), 1000);
    EXPECT_EQ(sale_discount_hundredths(0, 0), 0);
}

} // namespace
