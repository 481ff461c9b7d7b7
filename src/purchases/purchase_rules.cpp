/*
 * Turns typed text and stored amounts into whole-cent line amounts, totals, suggested prices and
 * line faults. It also sums a receipt's paid-out payments and counts or picks suppliers and
 * products as the user types. Every money step goes through scale_rounded, so each division rounds
 * half away from zero at the cent. The lookups build a statement template with named placeholders,
 * let sql_fill bind the typed text, and read only the first column of the first row through
 * first_value. A template that sql_fill refuses never runs: the count becomes -1 and the match
 * becomes an empty id.
 */
#include "purchases/purchase_rules.h"

#include <cctype>
#include <cmath>
#include <cstring>

#include "entities/money/inv_payment.h"
#include "entities/money/money_cents.h"
#include "foundation/records/recordset.h"
#include "foundation/records/sql_safe.h"

namespace {

// Rates and margins in basis points are divided by this, so 1800 over 10000 is 18 %.
constexpr long long kWhole = 10000; // basis points of 100 %

// a * num / den rounded half away from zero; den > 0.
long long scale_rounded(long long a, long long num, long long den) {
    // Half the divisor is added to the magnitude before the truncating division, which rounds
    // halves outward. For example, 1180 * 1250 / 10000 is 147.5 and gives 148, and -5 * 1 / 2 is
    // -2.5 and gives -3.
    const long long product = a * num;
    const long long half = den / 2;
    return product >= 0 ? (product + half) / den : -((-product + half) / den);
}

// A cost typed without tax is grossed up by the rate: 1000 cents at 1800 bp becomes 1000 * 11800 /
// 10000 = 1180. A cost that already includes tax passes unchanged.
long long with_vat(long long cost, bool cost_includes_vat, int vat_bp) {
    return cost_includes_vat ? cost : scale_rounded(cost, kWhole + vat_bp, kWhole);
}

// The longest prefix of `text` (after blanks) that reads as a decimal number.
std::string leading_number(const char *text) {
    // A sign is kept only when digits follow it, and a point only when a digit follows it. So
    // "12.5 kg" gives "12.5", "12." gives "12" and ".5" gives ".5", while "-", "abc" and null give
    // "". Blanks before the number are skipped and left out of the result.
    std::string number;
    if (!text) return number;
    while (*text == ' ' || *text == '\t')
        ++text;
    const char *p = text;
    if (*p == '-' || *p == '+') ++p;
    const char *digits = p;
    while (std::isdigit(static_cast<unsigned char>(*p)))
        ++p;
    if (*p == '.' && std::isdigit(static_cast<unsigned char>(p[1]))) {
        ++p;
        while (std::isdigit(static_cast<unsigned char>(*p)))
            ++p;
    }
    // digits points past any sign, so a bare sign followed by no digits counts as no number.
    if (p == digits) return number;
    return std::string(text, p);
}

// The whole typed text is a decimal number.
bool is_number(const std::string &text) {
    // Leading blanks are stripped from the result, so " 12" fails; "12 " and "1e3" fail as well,
    // because only text that is all number passes.
    return !text.empty() && leading_number(text.c_str()) == text;
}

bool is_paid_out(inv_payment_t payment) {
    // A payment counts as paid out only when its total reads below zero; a total read as zero or
    // more does not count.
    return money_cents_or_zero(inv_payment_get_data(payment, pmt_total)) < 0;
}

bool is_type(inv_payment_t payment, const char *type) {
    const char *stored = inv_payment_get_data(payment, pmt_type);
    // A payment with no stored type matches no type.
    return stored && std::strcmp(stored, type) == 0;
}

// The first column of the first row of `sql`, if it ran; nullopt when the
// statement was refused or failed, "" when it gave no row.
std::optional<std::string> first_value(conn_t conn, const std::optional<std::string> &sql) {
    // A template that sql_fill refused arrives here empty and gives nullopt without touching the
    // connection.
    if (!sql) return std::nullopt;
    recordset_t rs = recordset_alloc();
    if (!rs) return std::nullopt;
    std::optional<std::string> value;
    // The row is read only when the select returns zero; any other return leaves value empty. The
    // recordset is freed on both paths.
    if (recordset_select_params(rs, sql->c_str(), conn, {}) == 0) {
        record_t row = recordset_first(rs);
        const char *text = row ? record_column_value(row, 1) : nullptr;
        // A row whose first column is null reads as "", the same as no row at all.
        value = text ? text : "";
    }
    recordset_free(rs);
    return value;
}

int count_of(conn_t conn, const std::optional<std::string> &sql) {
    const auto value = first_value(conn, sql);
    // An empty value (no row, or a null column) and a failed or refused statement all give -1. A
    // SQL count always yields one row, so for the count statements here -1 marks a failure.
    return value && !value->empty() ? std::atoi(value->c_str()) : -1;
}

std::string supplier_conditions(inv_frm_suppliers_enum kind, const char *search) {
    // Any kind other than all suppliers joins the products table, so one supplier appears once per
    // matching product; that is why the callers select distinct ids. The kind also sets the
    // consigned flag the products must have.
    std::string where =
        kind == invFRM_SUPPLIERS_ALL
            ? " where supp.enable=1"
            : std::string(
                  ", products prod where prod.supplier_id = supp.id and prod.consigned = ") +
                  (kind == invFRM_SUPPLIERS_WITH_CONSIGNED_PRODUCTS ? "1" : "0") +
                  " and supp.enable=1 and prod.enable=1";
    // The search adds two placeholders, and supplier_query binds both to the same text only when a
    // search is given.
    if (search)
        where += " and (supp.corporate_name like PSEARCH1 or supp.natural_key like PSEARCH2)";
    return where;
}

std::optional<std::string> supplier_query(const std::string &head, inv_frm_suppliers_enum kind,
                                          const char *search, const char *tail) {
    const std::string templ = head + supplier_conditions(kind, search) + tail;
    // Without a search the template has no placeholders, so nothing is bound.
    if (!search) return sql_fill(templ.c_str(), {});
    return sql_fill(templ.c_str(), {{"PSEARCH1", SQL_LIKE_CONTAINS, search},
                                    {"PSEARCH2", SQL_LIKE_CONTAINS, search}});
}

std::optional<std::string> product_query(const std::string &head, const char *search,
                                         bool consigned, const char *supplier_id,
                                         const char *exclude, bool with_code, const char *tail) {
    // The supplier id is bound as SQL_INTEGER rather than pasted into the text, so sql_fill
    // decides whether the id is acceptable.
    std::string templ = head + " where p.enable=1 and p.consigned = " + (consigned ? "1" : "0") +
                        " and p.supplier_id = PSUPPLIER";
    std::vector<sql_placeholder> values{{"PSUPPLIER", SQL_INTEGER, supplier_id}};
    if (search) {
        templ += " and (p.name like PSEARCH1 or p.natural_key like PSEARCH2";
        if (with_code) templ += " or p.supplier_product_code like PSEARCH3";
        templ += ")";
        values.push_back({"PSEARCH1", SQL_LIKE_CONTAINS, search});
        values.push_back({"PSEARCH2", SQL_LIKE_CONTAINS, search});
        values.push_back({"PSEARCH3", SQL_LIKE_CONTAINS, search});
    }
    // An empty or null exclude adds no clause. Wrapping both sides in commas keeps partial ids
    // out: with exclude "3,12", id 12 is found as ",12," inside ",3,12,", while id 1 looks for
    // ",1," and is kept.
    if (exclude && *exclude) {
        // The ids on the document, matched whole within the comma list.
        templ += " and instr(',' || PEXCLUDE || ',', ',' || p.id || ',') = 0";
        values.push_back({"PEXCLUDE", SQL_TEXT, exclude});
    }
    templ += tail;
    return sql_fill(templ.c_str(), values);
}

} // namespace

int purchase_rate_basis_points(double rate) {
    // llround is used instead of a cast, so a product that lands a hair below a whole number still
    // rounds to it rather than losing one basis point.
    return static_cast<int>(std::llround(rate * kWhole));
}

long long purchase_leading_cents(const char *text) {
    // Only the leading number is read, so "12.5 kg" reads as 12.5 and text that does not start
    // with a number reads as zero cents.
    return money_cents_or_zero(leading_number(text).c_str());
}

int purchase_leading_integer(const char *text) {
    const std::string number = leading_number(text);
    // atoi stops at the point, so "10.5" gives 10 and "-3" gives -3.
    return number.empty() ? 0 : std::atoi(number.c_str());
}

// A worked case: cost 1000 without tax, 1800 bp, 10 % and 3 units. The unit cost is 1180 and the
// net value is 1180 - 118 = 1062. The cost without tax is round(1062 * 10000 / 11800) = 900, the
// tax is round(1062 * 1800 / 11800) = 162, and the line amount is 3186.
purchase_line_amounts purchase_compute_line(long long cost, bool cost_includes_vat, int vat_bp,
                                            int discount_percent, int quantity) {
    purchase_line_amounts line;
    line.unit_cost = with_vat(cost, cost_includes_vat, vat_bp);
    // The discount here is whole percent over 100, unlike purchase_suggest_price, which takes
    // hundredths of a percent over kWhole.
    line.net_value = line.unit_cost - scale_rounded(line.unit_cost, discount_percent, 100);
    // The tax is taken back out of the discounted value, not out of the typed cost, so both split
    // amounts follow the net value.
    line.cost_without_vat = scale_rounded(line.net_value, kWhole, kWhole + vat_bp);
    line.unit_vat = scale_rounded(line.net_value, vat_bp, kWhole + vat_bp);
    line.line_amount = line.net_value * quantity;
    return line;
}

// Each line's unit amounts are multiplied by its quantity before summing, so the totals carry the
// per-unit cent rounding. An empty vector gives all zeros.
purchase_totals purchase_compute_totals(const std::vector<purchase_totals_line> &lines) {
    purchase_totals totals;
    for (const purchase_totals_line &line : lines) {
        totals.units += line.quantity;
        totals.neto += line.cost_without_vat * line.quantity;
        totals.vat += line.unit_vat * line.quantity;
    }
    // total is neto plus vat, not a sum of the lines' line_amount.
    totals.total = totals.neto + totals.vat;
    return totals;
}

purchase_price_suggestion purchase_suggest_price(long long cost, bool cost_includes_vat, int vat_bp,
                                                 long long discount_hundredths, int margin_bp,
                                                 std::optional<long long> last_cost) {
    purchase_price_suggestion suggestion;
    const long long unit_cost = with_vat(cost, cost_includes_vat, vat_bp);
    // With a unit cost of 1180 and 1250 hundredths, 1180 * 1250 / 10000 is 147.5, which rounds to
    // 148 and leaves a net value of 1032.
    suggestion.net_value = unit_cost - scale_rounded(unit_cost, discount_hundredths, kWhole);
    suggestion.net_without_vat = scale_rounded(suggestion.net_value, kWhole, kWhole + vat_bp);
    // The last cost is compared with the cost including its tax but before the discount; when they
    // match, price stays unset. With a margin of 3000 bp, 1032 gives 1032 * 13000 / 10000 =
    // 1341.6, which rounds to 1342.
    if (!last_cost || *last_cost != unit_cost)
        suggestion.price = scale_rounded(suggestion.net_value, kWhole + margin_bp, kWhole);
    return suggestion;
}

purchase_line_fault purchase_check_line(const purchase_line_entry &entry) {
    using fault = purchase_line_fault;
    // Faults are reported in the order of this table: the first empty field wins, and values are
    // parsed only after every field is filled.
    const std::pair<const std::string *, fault> required[] = {
        {&entry.supplier, fault::no_supplier},   {&entry.product, fault::no_product},
        {&entry.quantity, fault::no_quantity},   {&entry.backroom, fault::no_backroom},
        {&entry.frontshop, fault::no_frontshop}, {&entry.reorder_level, fault::no_reorder_level},
        {&entry.cost, fault::no_cost},           {&entry.discount, fault::no_discount},
        {&entry.price, fault::no_price}};
    for (const auto &[text, missing] : required)
        if (text->empty()) return missing;
    const int quantity = purchase_leading_integer(entry.quantity.c_str());
    if (quantity <= 0) return fault::quantity_not_positive;
    const int backroom = purchase_leading_integer(entry.backroom.c_str());
    const int frontshop = purchase_leading_integer(entry.frontshop.c_str());
    // With quantity 5 and back room 7, this fault comes first. A negative room, or rooms that do
    // not sum to the quantity (5 split as 2 and 2), fall through to quantities_do_not_add_up.
    if (quantity - backroom < 0) return fault::backroom_above_quantity;
    if (backroom < 0 || frontshop < 0 || frontshop + backroom != quantity)
        return fault::quantities_do_not_add_up;
    const long long cost = purchase_leading_cents(entry.cost.c_str());
    if (cost <= 0) return fault::cost_not_positive;
    // The line takes the whole percent; a discount of 100 or more, or one that
    // leaves no cost, would store a cost of nothing.
    if (!is_number(entry.discount)) return fault::discount_out_of_range;
    // The discount is read twice: in cents for the range, where "under 100" means under 10000, and
    // as a whole percent for the remaining cost. So "99.9" passes the range and is applied as 99.
    const long long discount = purchase_leading_cents(entry.discount.c_str());
    const int percent = purchase_leading_integer(entry.discount.c_str());
    // With a cost of 1 cent and a discount of 50, 1 * 50 / 100 is 0.5, which rounds to 1, leaves 0
    // and so gives this fault.
    if (discount < 0 || discount >= 100 * 100 || cost - scale_rounded(cost, percent, 100) <= 0)
        return fault::discount_out_of_range;
    const long long price = purchase_leading_cents(entry.price.c_str());
    if (price <= 0) return fault::price_not_positive;
    // The price must exceed the typed cost as it stands, before any discount, whether or not that
    // cost includes tax.
    if (price - cost <= 0) return fault::price_not_above_cost;
    return fault::none;
}

long long purchase_prepaid_cents(inv_receipt_t receipt) {
    long long prepaid = 0;
    // Payment positions run from 1 up to and including the count.
    for (int pos = 1; pos <= inv_receipt_get_payments_count(receipt); ++pos) {
        inv_payment_t payment = inv_receipt_get_payment_by_position(receipt, pos);
        // Only paid-out payments of the two reverse types count; subtracting each negative total
        // turns -500 into +500.
        if (is_paid_out(payment) && (is_type(payment, DB_LUT_PAYMENT_TYPE_DEBIT_NOTE_REVERSE) ||
                                     is_type(payment, DB_LUT_PAYMENT_TYPE_FORWARD_PAYMENT_REVERSE)))
            prepaid -= money_cents_or_zero(inv_payment_get_data(payment, pmt_total));
    }
    return prepaid;
}

long long purchase_paid_cents(inv_receipt_t receipt) {
    long long paid = 0;
    for (int pos = 1; pos <= inv_receipt_get_payments_count(receipt); ++pos) {
        inv_payment_t payment = inv_receipt_get_payment_by_position(receipt, pos);
        // Every paid-out payment counts, whatever its type, so this sum includes what
        // purchase_prepaid_cents sums.
        if (is_paid_out(payment))
            paid -= money_cents_or_zero(inv_payment_get_data(payment, pmt_total));
    }
    return paid;
}

bool purchase_payments_settle(long long total, inv_receipt_t receipt) {
    // A zero or negative total never settles, even on a receipt with no payments.
    return total > 0 && purchase_paid_cents(receipt) == total;
}

int count_suppliers_matches(const char *search, inv_frm_suppliers_enum kind, conn_t conn) {
    // No suffix follows the conditions; distinct is needed because the non-all kinds join
    // products.
    return count_of(conn, supplier_query("select count(distinct supp.id) from suppliers supp", kind,
                                         search, ""));
}

std::string get_supplier_match(const char *search, inv_frm_suppliers_enum kind, conn_t conn) {
    // A failed statement and no match both become "", so the caller cannot tell them apart.
    return first_value(conn, supplier_query("select distinct supp.id from suppliers supp", kind,
                                            search, " order by supp.id"))
        .value_or("");
}

int count_products_matches(const char *search, bool consigned, conn_t conn, const char *supplier_id,
                           const char *exclude) {
    // The count passes with_code false, so the supplier's product code is not searched here, while
    // get_product_match searches it.
    return count_of(conn, product_query("select count(distinct p.id) from products p", search,
                                        consigned, supplier_id, exclude, false, ""));
}

std::string get_product_match(const char *search, bool consigned, conn_t conn,
                              const char *supplier_id, const char *exclude) {
    // The rows are ordered by p.id, so the first row is the lowest matching id.
    return first_value(conn, product_query("select p.id from products p", search, consigned,
                                           supplier_id, exclude, true, " order by p.id"))
        .value_or("");
}
