#pragma once

// The rules of the returns windows, without the toolkit: a customer's
// devolution against a sale (a credit note) and a return of bought goods to
// their supplier (a debit note). Both offer only what of the source document
// is left to return, one line per product, and show the same columns.
//
// Money is in whole cents; a discount percentage in hundredths of a percent,
// written with two decimals like money. Prices are VAT-inclusive; the VAT rate
// is a fraction (0.18). The quantity checks and the totals are the sale's
// (sales/sale_rules.h): a quantity is checked against the units left to return
// as a sale's against the stock.

#include <optional>
#include <string>

#include "entities/errors/inv_errno.h"

// The note a returns window writes: a credit note for a customer's
// devolution against a sale, a debit note for a return of goods to their
// supplier against a purchase.
enum class note_type { credit, debit };

// The discount that a unit discount amount stands for against its price:
// 100 - price * 100 / (price + discount) percent, in hundredths. 0 when price
// and discount add up to 0 or less, where the share is undefined.
long long return_discount_hundredths(long long price, long long discount);

// One line of a devolution or a return as the grid shows it and the note
// stores it. The amount is the quantity times the unit price as stored (not
// rounded to cents first); the percentage comes from the two-decimal price
// and discount shown.
struct return_line_amounts {
    long long price = 0;               // unit price, cents
    long long unit_discount = 0;       // unit discount amount, cents
    long long cost = 0;                // unit cost, cents
    long long discount_hundredths = 0; // percentage of the discount
    long long amount = 0;              // quantity * price
    long long vat = 0;                 // VAT contained in the amount
};

// The line of `quantity` units of a draft line whose price, unit discount and
// cost are stored as `price`, `discount` and `cost` (decimal texts; null or
// malformed counts as 0), at the VAT `rate`.
return_line_amounts return_compute_line(int quantity, const char *price, const char *discount,
                                        const char *cost, double rate);

// Why a product picked for a line of a note is refused; null when it may
// take one. `rest` is what is left to return of it, `stock` its units on the
// shop floor and in the back room together. A credit note needs the product
// in the store with units left; a debit note needs units left and goods in
// stock, the stock's reason first.
const char *return_pick_refusal(note_type type, bool in_store, int rest, int stock);

// The notes of the list of devolutions and returns: the customer devolutions
// (kind "C") and the returns to suppliers (kind "S") of a date range, each
// narrowed by a search that matches the note's id, a line's product name, a
// product's natural key, name or id, and the customer's name or the supplier's
// natural key or corporate name. Columns name, id, status, T, date; each note
// once. The dates are eight digits YYYYMMDD; the search reaches SQL through the
// safe layer.
struct return_list_filter {
    bool customer_devolutions = true;
    bool supplier_returns = true;
    std::string from;   // YYYYMMDD
    std::string to;     // YYYYMMDD
    std::string search; // empty: every note of the range
};

// The statement of the filter; nullopt when neither kind is asked for or a
// date is not eight digits.
std::optional<std::string> return_list_query(const return_list_filter &filter);

// The product names and quantities of one credit note (`customer`) or debit
// note; nullopt when the id is not an integer.
std::optional<std::string> return_lines_query(bool customer, const char *note_id);

// Whether a save refused with `error` was refused on what the sale or
// purchase holds now (another till returned its units or annulled it since
// the window loaded it): the window then offers to load it again.
bool return_refusal_offers_reload(Err error);
