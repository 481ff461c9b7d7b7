/*
 * Compares and checks the texts of a product's store values, and forms category line codes. For
 * comparison, numbers are read leniently with strtol (null and empty as 0). For validity they are
 * read strictly, with sql_is_integer, no leading minus and money_parse_cents.
 * product_store_values_changed uses the strict check only to count a malformed typed value as a
 * change.
 */
#include "masterdata/product_rules.h"

#include <cstdio>
#include <cstdlib>

#include "entities/money/money_cents.h"
#include "foundation/records/sql_safe.h"

namespace {

long whole_number(const char *text) {
    return text ? std::strtol(text, nullptr, 10) : 0;
}

// The leading-minus test rejects negative counts, and a null text fails as well.
bool is_count(const char *text) {
    return text && *text != '-' && sql_is_integer(text);
}

} // namespace

std::string category_line_code(int id) {
    char text[16];
    // Example: 2 gives "02", which stays; 12 gives "012", which has three characters, so its
    // leading 0 is erased to "12"; 123 gives "0123", which keeps four.
    std::snprintf(text, sizeof text, "0%i", id);
    std::string code = text;
    if (code.size() == 3) code.erase(0, 1);
    return code;
}

bool product_store_values_changed(const product_store_texts &stored,
                                  const product_store_texts &typed) {
    // A value that is no number is never taken for the stored one.
    for (const char *text : {typed.discount, typed.reorder_level, typed.reorder_quantity})
        if (text && *text && !is_count(text)) return true;
    if (typed.price && *typed.price && !money_parse_cents(typed.price)) return true;
    // Null or empty texts read as 0 on both sides, so a stored 0 against an empty field is no
    // change.
    return money_cents_or_zero(stored.price) != money_cents_or_zero(typed.price) ||
           whole_number(stored.discount) != whole_number(typed.discount) ||
           whole_number(stored.reorder_level) != whole_number(typed.reorder_level) ||
           whole_number(stored.reorder_quantity) != whole_number(typed.reorder_quantity);
}

product_store_field product_store_values_malformed(const product_store_texts &typed) {
    const auto price = money_parse_cents(typed.price);
    if (!price || *price < 0) return product_store_field::price;
    if (!is_count(typed.reorder_level)) return product_store_field::reorder_level;
    if (!is_count(typed.discount)) return product_store_field::discount;
    // The reorder quantity is the only field whose empty text is skipped.
    if (typed.reorder_quantity && *typed.reorder_quantity && !is_count(typed.reorder_quantity))
        return product_store_field::reorder_quantity;
    return product_store_field::none;
}
