/*
 * Implements the sale window's arithmetic on whole cents and its field parsing. Text is trimmed
 * and parsed first; the checks and the line and total computations then work on numbers. VAT is
 * always derived from VAT-inclusive amounts with llround.
 */
#include "sales/sale_rules.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "entities/money/money_cents.h"

namespace {

// Whole quantities typed in a field have at most a few digits; more than this
// is refused rather than overflowing.
constexpr std::string_view::size_type kMaxQuantityDigits = 9;

// Null reads as empty; bytes go through unsigned char because isspace is undefined for negative
// char values.
std::string_view trimmed(const char *text) {
    std::string_view view = text ? text : "";
    while (!view.empty() && std::isspace(static_cast<unsigned char>(view.front())))
        view.remove_prefix(1);
    while (!view.empty() && std::isspace(static_cast<unsigned char>(view.back())))
        view.remove_suffix(1);
    return view;
}

std::optional<int> whole_number(std::string_view digits) {
    // Nine digits reach at most 999999999, below INT_MAX, so the loop cannot overflow; signs and
    // decimal points are refused as non-digits.
    if (digits.empty() || digits.size() > kMaxQuantityDigits) return std::nullopt;
    int value = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

long long sale_without_vat_cents(long long amount, double rate) {
    // Example: 11800 at 0.18 gives 10000.
    return std::llround(static_cast<double>(amount) / (rate + 1.0));
}

long long sale_vat_of_inclusive_cents(long long amount, double rate) {
    // Taken by subtraction, so the VAT and the net part always add back to the amount: 11800 gives
    // 1800.
    return amount - sale_without_vat_cents(amount, rate);
}

long long sale_with_vat_cents(long long cost, double rate) {
    return std::llround(static_cast<double>(cost) * (rate + 1.0));
}

long long sale_discount_hundredths(long long price, long long tag) {
    if (tag <= 0) return 0;
    // Example: price 8551 on tag 10000 gives 1449, that is 14.49 %.
    return std::llround(10000.0 - static_cast<double>(price) * 10000.0 / static_cast<double>(tag));
}

std::string sale_two_decimals(long long hundredths) {
    return money_format_cents(hundredths);
}

sale_price_check sale_check_price(long long price, long long tag, long long cost) {
    // A missing tag is reported before the other tests.
    if (tag <= 0) return sale_price_check::no_tag_price;
    if (price > tag) return sale_price_check::above_tag;
    if (price <= cost) return sale_price_check::not_above_cost;
    return sale_price_check::accepted;
}

sale_manual_price sale_check_manual_price(const char *typed, long long tag, long long cost) {
    sale_manual_price outcome;
    const std::string text(trimmed(typed));
    const auto price = money_parse_cents(text.c_str());
    // Unparsable text keeps the default not_a_price.
    if (!price) return outcome;
    outcome.check = sale_check_price(*price, tag, cost);
    if (outcome.check != sale_price_check::accepted) return outcome;
    outcome.price = *price;
    outcome.discount = sale_discount_hundredths(*price, tag);
    return outcome;
}

int sale_stock_quantity(const char *text) {
    if (!text) return 0;
    char *end = nullptr;
    const double value = std::strtod(text, &end);
    // strtod reads "5.0" and the cast truncates, so "5.9" gives 5; text with no number, infinity
    // or NaN gives 0.
    if (end == text || !std::isfinite(value)) return 0;
    return static_cast<int>(value);
}

sale_quantity sale_check_quantity(const char *typed, int frontshop, int backroom) {
    sale_quantity outcome;
    const std::string_view text = trimmed(typed);
    // Only blank text counts as empty; "-3" and "1.5" fail whole_number and are reported as
    // not_positive.
    if (text.empty()) return outcome;
    const auto quantity = whole_number(text);
    if (!quantity || *quantity <= 0) {
        outcome.check = sale_quantity_check::not_positive;
        return outcome;
    }
    if (*quantity > frontshop + backroom) {
        outcome.check = sale_quantity_check::above_stock;
        return outcome;
    }
    outcome.check = sale_quantity_check::accepted;
    outcome.quantity = *quantity;
    // Example: floor 2, back room 5 and typed 4 give 2 from the back room.
    outcome.from_backroom = *quantity > frontshop ? *quantity - frontshop : 0;
    return outcome;
}

sale_line_amounts sale_compute_line(int quantity, long long tag, long long price,
                                    long long cost_with_vat, double rate) {
    sale_line_amounts line;
    line.unit_discount = tag - price;
    line.price = price;
    // quantity is promoted to long long before the multiplication.
    line.amount = quantity * price;
    line.vat = sale_vat_of_inclusive_cents(line.amount, rate);
    line.unit_cost_without_vat = sale_without_vat_cents(cost_with_vat, rate);
    return line;
}

sale_totals sale_compute_totals(const std::vector<sale_totals_line> &lines, double rate) {
    sale_totals totals;
    for (const sale_totals_line &line : lines) {
        totals.total += line.amount;
        totals.discount += line.quantity * line.unit_discount;
        totals.units += line.quantity;
    }
    // VAT is taken once from the total, so it may differ by a cent from the sum of the lines' own
    // VAT.
    totals.vat = sale_vat_of_inclusive_cents(totals.total, rate);
    totals.subtotal = totals.total - totals.vat;
    // Example: total 17102 and discount 2898 give a neto of 20000.
    totals.neto = totals.total + totals.discount;
    return totals;
}
