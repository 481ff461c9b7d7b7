#include "masterdata/product_rules.h"

#include <cstdio>
#include <cstdlib>

#include "entities/money/money_cents.h"

namespace {

long whole_number(const char *text) {
    return text ? std::strtol(text, nullptr, 10) : 0;
}

} // namespace

std::string category_line_code(int id) {
    char text[16];
    std::snprintf(text, sizeof text, "0%i", id);
    std::string code = text;
    if (code.size() == 3) code.erase(0, 1);
    return code;
}

bool product_store_values_changed(const product_store_texts &stored,
                                  const product_store_texts &typed) {
    return money_cents_or_zero(stored.price) != money_cents_or_zero(typed.price) ||
           whole_number(stored.discount) != whole_number(typed.discount) ||
           whole_number(stored.reorder_level) != whole_number(typed.reorder_level) ||
           whole_number(stored.reorder_quantity) != whole_number(typed.reorder_quantity);
}
