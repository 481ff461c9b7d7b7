/*
 * Checks the product rules that write a category line code as two digits, decide whether the four
 * store values typed in a product form (price, discount, reorder level, reorder quantity) differ
 * from the stored ones, and name the field whose text is not a number of its kind. The change
 * check compares the texts as numbers, so different spellings of one value count as unchanged,
 * while stray characters count as a change.
 */
#include "masterdata/product_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(ProductRules, CategoryCodesHaveTwoDigits) {
    EXPECT_EQ(category_line_code(2), "02");
    EXPECT_EQ(category_line_code(12), "12");
    EXPECT_EQ(category_line_code(99), "99");
}

TEST(ProductRules, StoreValuesChangeByCentsAndWholeNumbers) {
    // The stored texts, in field order; each case below alters one field or writes one the same
    // way as another.
    const product_store_texts stored{"29.9", "10", "5", "20"};
    struct Case {
        product_store_texts typed;
        bool changed;
    } cases[] = {
        {{"29.90", "10", "5", "20"}, false}, // the same price written otherwise
        {{"29.900000001", "10", "5", "20"}, false},
        {{"29.91", "10", "5", "20"}, true},
        {{"", "10", "5", "20"}, true},      // an empty price reads as 0
        {{"29.90", "11", "5", "20"}, true}, // the discount from 10 to 11
        {{"29.90", "10", "6", "20"}, true},
        {{"29.90", "10", "5", ""}, true}, // an emptied reorder quantity reads as 0
        {{"29.90", "010", "5", "20"}, false},
        {{"29.90", "10", "5", "20x"}, true}, // pasted text, read as 20 by a number parser
        {{"29.9O", "10", "5", "20"}, true},
    };
    // The case table has no names, so a failure prints all four typed texts.
    for (const Case &c : cases)
        EXPECT_EQ(product_store_values_changed(stored, c.typed), c.changed)
            << c.typed.price << "/" << c.typed.discount << "/" << c.typed.reorder_level << "/"
            << c.typed.reorder_quantity;
    // Null and empty texts on either side read as zero, so these two sets match field by field:
    // 0=0, empty=0, null=0, empty=null.
    EXPECT_FALSE(product_store_values_changed({"0", "", nullptr, ""}, {"", "0", "0", nullptr}));
}

TEST(ProductRules, StoreValuesAreNumbersOfTheirKind) {
    using field = product_store_field;
    // A price must be a non-negative decimal written with a dot; the other three must be
    // non-negative whole numbers, and a leading blank is not allowed. Each case has at most one
    // such field.
    struct Case {
        product_store_texts typed;
        field malformed;
    } cases[] = {
        {{"29.90", "10", "5", "20"}, field::none},
        {{"30", "0", "0", ""}, field::none}, // the reorder quantity may stay empty
        {{"29,90", "10", "5", "20"}, field::price},
        {{"12abc", "10", "5", "20"}, field::price},
        {{"-1", "10", "5", "20"}, field::price},
        {{"", "10", "5", "20"}, field::price},
        {{"29.90", "10", "5.5", "20"}, field::reorder_level},
        {{"29.90", "1x", "5", "20"}, field::discount},
        {{"29.90", "-3", "5", "20"}, field::discount},
        {{"29.90", "10", "5", " 2"}, field::reorder_quantity},
    };
    for (const Case &c : cases)
        EXPECT_EQ(product_store_values_malformed(c.typed), c.malformed)
            << c.typed.price << "/" << c.typed.discount << "/" << c.typed.reorder_level << "/"
            << c.typed.reorder_quantity;
}

} // namespace
