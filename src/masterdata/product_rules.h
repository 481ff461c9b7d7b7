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

// True when `typed` differs from `stored`: the price in whole cents (an empty
// or malformed price is 0), the discount, reorder level and reorder quantity
// as whole numbers (empty is 0).
bool product_store_values_changed(const product_store_texts &stored,
                                  const product_store_texts &typed);
