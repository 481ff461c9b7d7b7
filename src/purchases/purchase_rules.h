#pragma once

// The rules of the purchase window (a purchase or a consignment fill-up) and
// of the purchase payment dialog, without the toolkit: the amounts of a line
// and the document totals, the sale price suggested from a cost, the check of
// the line entry, whether payments settle an amount, and the lookups of a
// supplier and of a supplier's product as the user types. Money is whole
// cents; rates are basis points (0.18 is 1800).

#include <optional>
#include <string>
#include <vector>

#include "entities/money/inv_receipt.h"
#include "foundation/records/connection_params.h"
#include "masterdata/supplier_rules.h"

// A rate of the business settings (a fraction such as 0.18) in basis points.
int purchase_rate_basis_points(double rate);

// The amount at the start of a typed text ("12.5 kg" is 12.50), in cents; 0
// when the text does not start with a number.
long long purchase_leading_cents(const char *text);
// The whole number at the start of a typed text ("10.5" is 10); 0 when none.
int purchase_leading_integer(const char *text);

// One line, unit amounts with the tax included unless said otherwise.
struct purchase_line_amounts {
    long long unit_cost = 0;        // the cost typed, with the tax added when it excludes it
    long long net_value = 0;        // the unit cost less the discount
    long long cost_without_vat = 0; // the net value without its tax
    long long unit_vat = 0;         // the tax in the net value
    long long line_amount = 0;      // quantity times the net value
};

// The line of `quantity` units bought at `cost` (per unit, with the tax when
// `cost_includes_vat`), less `discount_percent` whole percent, at the tax rate
// `vat_bp`.
purchase_line_amounts purchase_compute_line(long long cost, bool cost_includes_vat, int vat_bp,
                                            int discount_percent, int quantity);

// What the totals read of a grid row: its quantity and its two-decimal unit
// cost without tax and unit tax.
struct purchase_totals_line {
    int quantity = 0;
    long long cost_without_vat = 0;
    long long unit_vat = 0;
};
struct purchase_totals {
    long long neto = 0;  // the costs without tax
    long long vat = 0;   // their tax
    long long total = 0; // neto plus vat
    int units = 0;
};
purchase_totals purchase_compute_totals(const std::vector<purchase_totals_line> &lines);

// The sale price suggested while the cost or the discount is typed.
struct purchase_price_suggestion {
    long long net_without_vat = 0; // the net value without its tax
    long long net_value = 0;       // the cost with tax less the discount
    // The suggested price: the net value plus the gross margin; none when the
    // cost typed (with its tax) is the product's last cost, whose price stays.
    std::optional<long long> price;
};
// `discount_hundredths`: hundredths of a percent (12.5 % is 1250). `last_cost`:
// the product's last cost in the store, none when it has no store record.
purchase_price_suggestion purchase_suggest_price(long long cost, bool cost_includes_vat, int vat_bp,
                                                 long long discount_hundredths, int margin_bp,
                                                 std::optional<long long> last_cost);

// The line entry as typed.
struct purchase_line_entry {
    std::string supplier, product, quantity, backroom, frontshop, reorder_level, cost, discount,
        price;
};

// The first fault of a line entry, in the order the window checks it.
enum class purchase_line_fault {
    none,
    no_supplier,
    no_product,
    no_quantity,
    no_backroom,
    no_frontshop,
    no_reorder_level,
    no_cost,
    no_discount,
    no_price,
    quantity_not_positive,
    backroom_above_quantity,
    // A room below zero, or shop floor and back room that are not the quantity.
    quantities_do_not_add_up,
    cost_not_positive,
    // Not a number from 0 to under 100, or one that leaves nothing to pay.
    discount_out_of_range,
    price_not_positive,
    price_not_above_cost, // the typed price against the typed cost
};
purchase_line_fault purchase_check_line(const purchase_line_entry &entry);

// The debit notes and advances a receipt already carries as payment (types "3"
// and "16" paid out), as a positive amount.
long long purchase_prepaid_cents(inv_receipt_t receipt);
// Everything the receipt pays out (its negative payments), as a positive amount.
long long purchase_paid_cents(inv_receipt_t receipt);
// True when `total` is above 0 and the receipt pays out exactly that much.
bool purchase_payments_settle(long long total, inv_receipt_t receipt);

// The enabled suppliers whose corporate name or code contains `search` (null:
// every one), of those `kind` admits; -1 when the statement fails.
int count_suppliers_matches(const char *search, inv_frm_suppliers_enum kind, conn_t conn);
// The id of the first of them, lowest id first; empty when there is none or
// the statement fails.
std::string get_supplier_match(const char *search, inv_frm_suppliers_enum kind, conn_t conn);

// The enabled products of `supplier_id`, consigned or not, whose name or code
// contains `search` (null: every one), leaving out the ids of `exclude`
// (joined by commas, null: none); -1 when the statement fails, also when the
// supplier is no id.
int count_products_matches(const char *search, bool consigned, conn_t conn, const char *supplier_id,
                           const char *exclude);
// The id of the first of them (the supplier's product code is searched too),
// lowest id first; empty when there is none or the statement fails.
std::string get_product_match(const char *search, bool consigned, conn_t conn,
                              const char *supplier_id, const char *exclude);
