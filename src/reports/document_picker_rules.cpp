#include "reports/document_picker_rules.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/records/sql_safe.h"
#include "operations/document_dates.h"

namespace {

// The search over a document's id and its lines' products: the same typed
// text in five places.
constexpr const char *k_search_sales =
    " and sd.id = sdli.sale_document_id and sdli.product_id = p.id and "
    "( CAST (sd.id AS VARCHAR) like PSEARCH1 or sdli.product_name like PSEARCH2 or "
    "p.natural_key like PSEARCH3 or p.name like PSEARCH4 or CAST (p.id AS VARCHAR) like PSEARCH5)";
constexpr const char *k_search_purchases =
    " and pd.id = pdli.purchase_document_id and pdli.product_id = p.id and "
    "( CAST (pd.id AS VARCHAR) like PSEARCH1 or pdli.product_name like PSEARCH2 or "
    "p.natural_key like PSEARCH3 or p.name like PSEARCH4 or CAST (p.id AS VARCHAR) like PSEARCH5)";

} // namespace

// The period is a range on the date column itself (from the first day, before
// the day after the last), which its index serves, so that the engine reads
// the documents of the period only, however long the history; "+status" keeps
// the status index, which would read every document of a status, from being
// taken for it. A document's day is still its date's day, and within a day
// documents come by status, then id, as they did when the status index led.

int document_picker_days_back(bizcfg_t cfg) {
    const char *value = bizcfg_get_value(cfg, "rpt-not-sold-on-N-days-and-stock-zero");
    if (!sql_is_integer(value) || value[0] == '-') return k_document_picker_default_days;
    return atoi(value);
}

std::optional<std::string> document_picker_query(const document_picker_filter &filter) {
    const std::optional<std::string> from = document_iso_date(filter.from);
    const std::optional<std::string> to = document_iso_date(filter.to);
    if (!from || !to) return std::nullopt;
    const bool searching = !filter.search.empty();
    const bool cashier = filter.cashier_user_id != nullptr;
    std::string templ;
    if (filter.purchases) {
        templ = "select distinct pd.id, u.first_name || ', ' || u.last_name as fullname, 'P' as T, "
                "pd.status as Stat, DATE (pd.date) as date from purchase_documents pd, users u ";
        if (searching) templ += ", purchase_document_line_items pdli, products p ";
        if (cashier && filter.cashier_purchases) templ += ", users logged_u ";
        templ += " where pd.created_by=u.id and pd.date >= PDATE_FROM and pd.date < date "
                 "(P_DATE_TO_, '+1 day') and +pd.status in (PSTATUS_C, PSTATUS_A) ";
        if (cashier && filter.cashier_purchases)
            templ += "and pd.created_by=logged_u.id and logged_u.id = PUSER_ID ";
        if (searching) templ += k_search_purchases;
    } else {
        templ =
            "select distinct sd.id, u.first_name || ', ' || u.last_name as fullname, 'S' as T , "
            "sd.status as Stat, DATE (sd.date) as date from sale_documents sd, users u ";
        if (searching) templ += ", sale_document_line_items sdli, products p ";
        if (cashier) templ += ", users logged_u ";
        templ += " where sd.created_by=u.id and sd.date >= PDATE_FROM and sd.date < date "
                 "(P_DATE_TO_, '+1 day') and +sd.status in (PSTATUS_C, PSTATUS_A) ";
        if (cashier) templ += "and sd.created_by=logged_u.id and logged_u.id = PUSER_ID ";
        if (searching) templ += k_search_sales;
    }
    if (filter.ordered)
        templ += filter.purchases ? " order by date desc, Stat, pd.id"
                                  : " order by date desc, Stat, sd.id";
    std::vector<sql_placeholder> placeholders = {
        {"PDATE_FROM", SQL_TEXT, from->c_str()},
        {"P_DATE_TO_", SQL_TEXT, to->c_str()},
        {"PSTATUS_C", SQL_TEXT, filter.in_force ? "C" : ""},
        {"PSTATUS_A", SQL_TEXT, filter.annulled ? "A" : ""}};
    if ((!filter.purchases || filter.cashier_purchases) && filter.cashier_user_id)
        placeholders.push_back({"PUSER_ID", SQL_INTEGER, filter.cashier_user_id});
    if (searching)
        for (const char *name : {"PSEARCH1", "PSEARCH2", "PSEARCH3", "PSEARCH4", "PSEARCH5"})
            placeholders.push_back({name, SQL_LIKE_CONTAINS, filter.search.c_str()});
    return sql_fill(templ.c_str(), placeholders);
}

std::optional<std::string> document_lines_query(bool purchases, const char *document_id) {
    return sql_fill(purchases ? "select product_name, purchase_quantity from "
                                "purchase_document_line_items where purchase_document_id = PID;"
                              : "select product_name, product_quantity from "
                                "sale_document_line_items where sale_document_id = PID;",
                    {{"PID", SQL_INTEGER, document_id}});
}
