#pragma once

// The rules of the product window: the two-digit code of a category in its
// subcategories' query, and whether the store values typed differ from the
// stored ones (which decides whether the store record is saved at all).

#include <string>

// The two-digit line code of category `id` ("0%i", its first digit dropped
// when that gives three): 2 gives "02", 12 gives "12".
std::string category_line_code(int id);

// The store values of a product as texts: typed in the window, or stored.
struct product_store_texts {
    const char *price = nullptr;
    const char *discount = nullptr;
    const char *reorder_level = nullptr;
    const char *reorder_quantity = nullptr;
};

// True when `typed` differs from `stored`: the price in whole cents, the
// discount, reorder level and reorder quantity as whole numbers (empty is 0),
// and any typed value that is not a number of its kind.
bool product_store_values_changed(const product_store_texts &stored,
                                  const product_store_texts &typed);

// The store fields of the product window, in the order they are checked.
enum class product_store_field { none, price, reorder_level, discount, reorder_quantity };

// The first of `typed` that is not a number of its kind (text pasted into a
// field passes no key filter): the price an amount of at least 0, the reorder
// level and the discount whole numbers of at least 0, the reorder quantity the
// same or empty. none when every value is a number.
product_store_field product_store_values_malformed(const product_store_texts &typed);
