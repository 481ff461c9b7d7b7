/*
 * Turns stored decimal text into cents for a returned line, builds the listing statement of
 * customer devolutions and supplier returns by filling named placeholders through sql_fill, and
 * builds the statement of a note's lines. It also decides which refusal applies when a product is
 * picked and which errors offer a reload.
 */
#include "returns/return_rules.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "entities/money/money_cents.h"
#include "foundation/records/sql_safe.h"
#include "operations/document_dates.h"
#include "returns/return_labels.h"
#include "sales/sale_labels.h"
#include "sales/sale_rules.h"

namespace {

// A stored decimal as a number; 0 for null or malformed text.
double stored_number(const char *text) {
    if (!text) return 0.0;
    char *end = nullptr;
    const double value = std::strtod(text, &end);
    // Text after the number is ignored: "12.5abc" gives 12.5, while "abc", "inf" or "nan" give 0.
    return end == text || !std::isfinite(value) ? 0.0 : value;
}

// The name, id, status, kind letter and date columns line up with the supplier statement so that
// the two can be joined by union; 'C' marks a customer row.
constexpr const char *k_customer_devolutions =
    "select distinct client.name as name, cn.id as id, cn.status as status, 'C' as T, "
    "DATE (cn.date) as date from credit_notes cn, customers client ";
constexpr const char *k_customer_devolutions_where =
    " where DATE (cn.date) >= DATE (PDATE_FROM) and DATE (cn.date) <= DATE (P_DATE_TO_)  and "
    "cn.customer_id = client.id ";
// This condition holds PSEARCH1 to PSEARCH6 and the supplier one holds PSEARCH1 to PSEARCH7. The
// counts passed to kind_query must match them.
constexpr const char *k_customer_devolutions_search =
    " and cnli.credit_note_id = cn.id and cnli.product_id = p.id and ( CAST (cn.id AS VARCHAR) "
    "like PSEARCH1 or cnli.product_name like PSEARCH2 or p.natural_key like PSEARCH3 or p.name "
    "like PSEARCH4 or client.name like PSEARCH5 or CAST (p.id AS VARCHAR) like PSEARCH6)";

constexpr const char *k_supplier_returns =
    "select distinct supp.natural_key as name, dn.id as id, dn.status as status, 'S' as T, "
    "DATE (dn.date) as date from debit_notes dn, suppliers supp ";
constexpr const char *k_supplier_returns_where =
    " where DATE (dn.date) >= DATE (PDATE_FROM) and DATE (dn.date) <= DATE (P_DATE_TO_) and "
    "dn.supplier_id = supp.id ";
constexpr const char *k_supplier_returns_search =
    " and dn.id = dnli.debit_note_id and dnli.product_id = p.id and ( CAST (dn.id AS VARCHAR) "
    "like PSEARCH1 or dnli.product_name like PSEARCH2 or p.natural_key like PSEARCH3 or p.name "
    "like PSEARCH4 or supp.natural_key like PSEARCH5 or supp.corporate_name like PSEARCH6 or "
    "CAST (p.id AS VARCHAR) like PSEARCH7)";

// One kind's statement, its dates and search filled in.
std::optional<std::string> kind_query(const char *select, const char *lines_tables,
                                      const char *where, const char *search_condition,
                                      int search_places, const std::string &from,
                                      const std::string &to, const std::string &search) {
    // The line-item and product tables are added only with a search, because only the search
    // condition refers to them.
    std::string templ = select;
    if (!search.empty()) templ += lines_tables;
    templ += where;
    if (!search.empty()) templ += search_condition;
    std::vector<sql_placeholder> placeholders = {{"PDATE_FROM", SQL_TEXT, from.c_str()},
                                                 {"P_DATE_TO_", SQL_TEXT, to.c_str()}};
    static const char *const names[] = {"PSEARCH1", "PSEARCH2", "PSEARCH3", "PSEARCH4",
                                        "PSEARCH5", "PSEARCH6", "PSEARCH7"};
    if (!search.empty())
        for (int i = 0; i < search_places; ++i)
            placeholders.push_back({names[i], SQL_LIKE_CONTAINS, search.c_str()});
    return sql_fill(templ.c_str(), placeholders);
}

} // namespace

// The price is net of the discount, so the price before it is their sum. Example: a price of 9000
// cents with a discount of 1000 is passed on as 9000 and 10000.
long long return_discount_hundredths(long long price, long long discount) {
    return sale_discount_hundredths(price, price + discount);
}

return_line_amounts return_compute_line(int quantity, const char *price, const char *discount,
                                        const char *cost, double rate) {
    return_line_amounts line;
    const double unit_price = stored_number(price);
    line.price = std::llround(unit_price * 100.0);
    line.unit_discount = std::llround(stored_number(discount) * 100.0);
    line.cost = std::llround(stored_number(cost) * 100.0);
    line.discount_hundredths = return_discount_hundredths(line.price, line.unit_discount);
    // The amount comes from the unrounded unit price times the quantity, and the discount only
    // feeds the percentage. Example: quantity 3 at "12.50" gives price 1250 and amount 3750 cents.
    line.amount = std::llround(quantity * unit_price * 100.0);
    line.vat = sale_vat_of_inclusive_cents(line.amount, rate);
    return line;
}

std::optional<std::string> return_list_query(const return_list_filter &filter) {
    const std::optional<std::string> from = document_iso_date(filter.from);
    const std::optional<std::string> to = document_iso_date(filter.to);
    // No statement is returned when either date is not a valid document date or when neither kind
    // is asked for. A failed fill of either kind also gives none.
    if (!from || !to || (!filter.customer_devolutions && !filter.supplier_returns))
        return std::nullopt;
    std::string sql;
    if (filter.customer_devolutions) {
        const auto customers =
            kind_query(k_customer_devolutions, ", credit_note_line_items cnli, products p ",
                       k_customer_devolutions_where, k_customer_devolutions_search, 6, *from, *to,
                       filter.search);
        if (!customers) return std::nullopt;
        sql = *customers;
    }
    if (filter.supplier_returns) {
        const auto suppliers = kind_query(
            k_supplier_returns, ", debit_note_line_items dnli, products p ",
            k_supplier_returns_where, k_supplier_returns_search, 7, *from, *to, filter.search);
        if (!suppliers) return std::nullopt;
        sql += sql.empty() ? *suppliers : " union " + *suppliers;
    }
    return sql;
}

const char *return_pick_refusal(note_type type, bool in_store, int rest, int stock) {
    // For a credit note the stock is not looked at. For a debit note the stock comes first: stock
    // 0 with 5 left gives LABEL_RETURNS_NO_STOCK. nullptr means the pick is accepted.
    if (type == note_type::credit) return in_store && rest > 0 ? nullptr : LABEL_SALE_STOCK_ZERO;
    if (stock <= 0) return LABEL_RETURNS_NO_STOCK;
    return rest > 0 ? nullptr : LABEL_RETURNS_ALL_RETURNED;
}

std::optional<std::string> return_lines_query(bool customer, const char *note_id) {
    return sql_fill(customer ? "select product_name as Name, product_quantity as Qty from "
                               "credit_note_line_items where credit_note_id = PID;"
                             : "select product_name as Name , product_quantity as Qty from "
                               "debit_note_line_items where debit_note_id = PID;",
                    {{"PID", SQL_INTEGER, note_id}});
}

bool return_refusal_offers_reload(Err error) {
    // Only the not-left-to-return and source-not-standing errors of both kinds offer a reload;
    // every other error gives false.
    switch (error) {
    case contrDevolutionErrNotLeftToReturn:
    case contrDevolutionErrSaleNotStanding:
    case contrReturnErrNotLeftToReturn:
    case contrReturnErrPurchaseNotStanding:
        return true;
    default:
        return false;
    }
}
