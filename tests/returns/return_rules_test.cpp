// The returns windows' rules: a line's amounts and the queries of the list.

#include "returns/return_rules.h"

#include <gtest/gtest.h>

namespace {

// Amounts are in hundredths. With a quantity of 2 at 10.00 the amount is 2000. The expected VAT of
// 305 is the 18% share inside that amount: 2000 − 2000/1.18 ≈ 305.08, which rounds to 305.
TEST(ReturnLine, IsTheQuantityTimesTheStoredPriceWithTheDiscountShareAndVat) {
    const return_line_amounts line = return_compute_line(2, "10.00", "2.50", "5.00", 0.18);
    EXPECT_EQ(line.price, 1000);
    EXPECT_EQ(line.unit_discount, 250);
    EXPECT_EQ(line.cost, 500);
    EXPECT_EQ(line.discount_hundredths, 2000);
    EXPECT_EQ(line.amount, 2000);
    // At a price of 10.004, three units give 30.012, or 3001 hundredths. The price rounded to
    // 10.00 would give 3000.
    EXPECT_EQ(line.vat, 305);
    // The amount uses the price as stored, not its two-decimal text.
    EXPECT_EQ(return_compute_line(3, "10.004", "0", "0", 0.18).amount, 3001);
}

// A null price, an empty discount and a cost of "x" must all give a zero discount share, not an
// error.
TEST(ReturnLine, ADiscountShareOfNothingIsZero) {
    EXPECT_EQ(return_discount_hundredths(0, 0), 0);
    EXPECT_EQ(return_compute_line(1, nullptr, "", "x", 0.18).discount_hundredths, 0);
}

// The expected refusal texts show the order of the checks. For a debit note, zero stock refuses
// with no_stock even when no units are left. The "all returned" text only shows when stock is
// positive. Negative stock counts as none.
TEST(ReturnPick, ACreditNoteNeedsUnitsLeftAndADebitNoteGoodsInStockToo) {
    struct pick_case {
        note_type type;
        bool in_store;
        int rest;
        int stock;
        const char *refusal; // null: accepted
    };
    const char *const stock_zero = "Productos con stock 0 no pueden ser seleccionados";
    const char *const all_returned =
        "Ya ha sido devuelta toda la cantidad que fue comprada del producto";
    // The trailing space is part of the text, and EXPECT_STREQ compares it exactly.
    const char *const no_stock = "Producto no tiene stock en el inventario ";
    for (const pick_case &c : {
             pick_case{note_type::credit, true, 2, 0, nullptr}, // sold goods need no stock
             pick_case{note_type::credit, true, 0, 5, stock_zero},
             pick_case{note_type::credit, false, 1, 0, stock_zero},
             pick_case{note_type::debit, true, 1, 1, nullptr},
             pick_case{note_type::debit, true, 0, 5, all_returned},
             pick_case{note_type::debit, true, 3, 0, no_stock},
             pick_case{note_type::debit, true, 0, 0, no_stock},
             pick_case{note_type::debit, true, 3, -2, no_stock},
         }) {
        const char *refusal = return_pick_refusal(c.type, c.in_store, c.rest, c.stock);
        const std::string what = std::string(c.type == note_type::credit ? "credit" : "debit") +
                                 " rest " + std::to_string(c.rest) + " stock " +
                                 std::to_string(c.stock);
        // Acceptance must be a null pointer. A refusal is compared by its text, not by its
        // address.
        if (!c.refusal)
            EXPECT_EQ(refusal, nullptr) << what;
        else
            EXPECT_STREQ(refusal, c.refusal) << what;
    }
}

// The two flags both false give no query. A date with dashes and a line id of "1 or 1=1" are
// refused too.
TEST(ReturnListQuery, NeedsAKindAndDatesOfEightDigits) {
    return_list_filter filter{true, true, "20240301", "20240331", ""};
    EXPECT_TRUE(return_list_query(filter).has_value());
    EXPECT_FALSE(return_list_query({false, false, "20240301", "20240331", ""}).has_value());
    EXPECT_FALSE(return_list_query({true, true, "2024-03-01", "20240331", ""}).has_value());
    EXPECT_FALSE(return_lines_query(true, "1 or 1=1").has_value());
    // The apostrophe must come back doubled inside a '%…%' pattern. With both flags set, the two
    // kinds are joined by a union.
    filter.search = "O'Brien";
    const std::string sql = *return_list_query(filter);
    EXPECT_NE(sql.find("'%O''Brien%'"), std::string::npos) << sql;
    EXPECT_NE(sql.find(" union "), std::string::npos);
}

} // namespace
