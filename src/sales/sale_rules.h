#pragma once

// The rules of the point-of-sale window, without the toolkit: what a line
// costs, how much of its quantity comes from the back room, whether a
// quantity fits the stock, what a manual price means as a discount, and the
// totals of the sale.
//
// Money is in whole cents; a discount percentage is in hundredths of a percent
// (1449 is 14.49 %), written with two decimals like money. Every price is
// VAT-inclusive; the VAT rate is a fraction (0.18).

#include <optional>
#include <string>
#include <vector>

// The VAT contained in a VAT-inclusive amount: amount - amount / (rate + 1).
long long sale_vat_of_inclusive_cents(long long amount, double rate);

// The amount without its VAT: amount / (rate + 1).
long long sale_without_vat_cents(long long amount, double rate);

// The cost with VAT of a cost stored without it: cost * (rate + 1).
long long sale_with_vat_cents(long long cost, double rate);

// The discount that `price` stands for against `tag`: 100 - price * 100 / tag
// percent, in hundredths of a percent. 0 for a tag of 0 or less.
long long sale_discount_hundredths(long long price, long long tag);

// Two decimals, as every amount and percentage is shown: 1449 -> "14.49".
std::string sale_two_decimals(long long hundredths);

// What the cashier typed as the price of the product being entered.
enum class sale_price_check {
    accepted,
    not_a_price,    // empty or not a number
    no_tag_price,   // the product has no tag price: no discount can be worked out
    above_tag,      // a manual price is a discount, never a surcharge
    not_above_cost, // the price would not cover the cost
};

struct sale_manual_price {
    sale_price_check check = sale_price_check::not_a_price;
    long long price = 0;    // the price charged: the one typed
    long long discount = 0; // hundredths of a percent, shown as information
};

// A manual price for a product of tag price `tag` and cost with VAT `cost`,
// all in cents: accepted when 0 < tag, price <= tag and price > cost.
sale_manual_price sale_check_manual_price(const char *typed, long long tag, long long cost);

// The same test for a price already in cents (the tag price itself when no
// manual price was typed).
sale_price_check sale_check_price(long long price, long long tag, long long cost);

// The quantity typed for a line against the product's stock.
enum class sale_quantity_check {
    accepted,
    empty,        // nothing typed
    not_positive, // 0, or no whole number
    above_stock,  // more than shop floor and back room hold together
};

struct sale_quantity {
    sale_quantity_check check = sale_quantity_check::empty;
    int quantity = 0;      // the validated whole number
    int from_backroom = 0; // the part that must first come from the back room
};

// The typed quantity (digits) against `frontshop` + `backroom`.
sale_quantity sale_check_quantity(const char *typed, int frontshop, int backroom);

// The stock quantity as stored ("5", "5.0"); 0 for null or malformed text.
int sale_stock_quantity(const char *text);

// One line of a sale, as the grid shows it and the sale stores it.
struct sale_line_amounts {
    long long unit_discount = 0;         // tag - price
    long long price = 0;                 // unit price charged
    long long amount = 0;                // quantity * price
    long long vat = 0;                   // VAT contained in the amount
    long long unit_cost_without_vat = 0; // cost with VAT / (rate + 1)
};

sale_line_amounts sale_compute_line(int quantity, long long tag, long long price,
                                    long long cost_with_vat, double rate);

// What the totals need of each line.
struct sale_totals_line {
    int quantity = 0;
    long long unit_discount = 0;
    long long amount = 0;
};

struct sale_totals {
    long long total = 0;    // sum of the line amounts
    long long discount = 0; // sum of quantity * unit discount
    long long vat = 0;      // VAT contained in the total
    long long subtotal = 0; // total - VAT
    long long neto = 0;     // total + discount: the sale at tag prices
    int units = 0;
};

sale_totals sale_compute_totals(const std::vector<sale_totals_line> &lines, double rate);
