#pragma once

// The rules of the stock transfer and write-off windows, without the
// toolkit: the quantity typed for a line, the check of a line before it is
// added, the description of a product, and a write-off line's amount.

#include <string>

#include "foundation/records/connection_params.h"

// The decimal integer at the start of `typed` ("12abc" -> 12); 0 without
// leading digits.
int stock_typed_quantity(const std::string &typed);

// The first fault of a line about to be added, in the order it is checked.
enum class stock_line_fault { none, no_product, no_quantity, not_above_zero, above_stock };

stock_line_fault stock_line_check(bool product_chosen, const std::string &typed_quantity,
                                  int source_stock);

// Whether the typed quantity is one the line can take (the box is red when not).
bool stock_quantity_fits(const std::string &typed_quantity, int source_stock);

// "supplier code/subcategory/colour/size/name" of the product, each missing
// label empty; all five parts and four slashes always there.
std::string stock_product_description(conn_t conn, const char *product_id, const char *name);

// A write-off line's amount in cents: the quantity times the store price
// (a price that is no amount counts 0).
long long stock_disposal_line_cents(int quantity, const char *price);
