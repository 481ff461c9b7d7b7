#pragma once

// The store's canned reports without the toolkit: their queries, the values a
// report menu puts into them, and the business settings they read. Each query
// goes to the report window (reports/AllProductsRptImpl) in a configuration
// record; the window fills PID, and PDATE_STAR and PDATE__END when the record
// has the date-range entry, at every load.
//
// Every value a menu puts in goes through the safe layer: ids as integers,
// days as ISO dates. A query that would take a value of the wrong form is
// nullopt, and no report opens on it.

#include <optional>
#include <string>

#include "foundation/records/connection_params.h"
#include "foundation/records/recordset.h"
#include "foundation/settings/bizcfg.h"

// Product reports. Each ends inside its where-clause (PID: the store).
extern const char *const QUERY_ALL_PRODUCTS_REPORT;
extern const char *const QUERY_STORE_PRODUCTS_REPORT;
extern const char *const QUERY_MINIMAL_STOCK_REPORT;
extern const char *const QUERY_SUPPLIER_MERCHANDISE_TOTAL_REPORT;
// The products behind the natural key by size pivot: natural key, name, size,
// stock (PID: the store).
extern const char *const QUERY_NATURAL_KEY_BY_SIZE_PRODUCTS;

// Customer reports that need no value.
extern const char *const QUERY_CUSTOMERS_DEBTORS_REPORT;
extern const char *const QUERY_CUSTOMERS_SALES_NUMBER_REPORT;

// The rows of QUERY_CUSTOMERS_SALES_NUMBER_REPORT in its order, read as one
// pass over the customers and the sale receipts, counted per customer here:
// grouped by the engine, every receipt was sorted first, at twice the cost. A
// new record set, or null when the reading failed. The report's rows reader
// (report_rows_reader).
recordset_t customers_sales_number_rs(conn_t conn);

// Credit notes issued, and received from suppliers, between PDATE_STAR and
// PDATE__END.
extern const char *const QUERY_CREDIT_NOTES_REPORT;
extern const char *const QUERY_RECEIVED_CREDIT_NOTES_REPORT;

// The settings the reports read, and what a missing one counts as.
inline constexpr const char *SETTING_REPORT_MONTHS = "rpt-unsalable-products";
inline constexpr const char *SETTING_REPORT_DAYS_UNSOLD = "rpt-not-sold-on-N-days-and-stock-zero";
inline constexpr const char *SETTING_REPORT_HOT_ROWS = "rpt-hot-products-rows-to-show";
inline constexpr int k_report_default_months = 3;
inline constexpr int k_report_default_days_unsold = 30;
inline constexpr int k_report_default_hot_rows = 20;

// The setting as a whole number: `when_missing` when the setting is absent, 0
// when its text does not start with digits (as atoi reads it), never below 0.
int report_setting_number(bizcfg_t cfg, const char *name, int when_missing);

// Almost disabled: the store's enabled products without stock that no
// confirmed sale of the store sold after `cutoff_day` (ISO date). Both store
// placeholders filled; nullopt for a store id that is not an integer or a day
// that is not a date.
std::optional<std::string> almost_disabled_query(const char *store_id, const char *cutoff_day);

// Unsalable: the store's products in stock that no confirmed sale of the store
// sold from `start` to `end` (ISO dates, both included). The outer store id is
// filled; the inner PID and PLINES_RANGE are left for the report window.
std::optional<std::string> unsalable_products_query(const char *store_id, const char *start,
                                                    const char *end);

// Best sellers between PDATE_STAR and PDATE__END (PID: the store), and the
// suffix that groups them per product, orders them by quantity sold, most
// first, then by natural key and product id, and keeps the first `rows`: the
// form read in parts by REPORT_PARTS_MOST_SOLD_FIRST.
extern const char *const QUERY_HOT_PRODUCTS_REPORT;
std::string hot_products_suffix(int rows);

// The lines of the confirmed sales of one day (ISO date) whose product the
// store stocks.
std::optional<std::string> sold_on_day_query(const char *store_id, const char *day);

// The debt movements of one customer: debt raised by sales, and payments
// (negated).
std::optional<std::string> customer_debt_diary_query(const char *customer_id);
// The sales of one customer, of every status.
std::optional<std::string> customer_sales_query(const char *customer_id);

// Card payments of confirmed receipts of one day (ISO date), summed per card type.
std::optional<std::string> card_payments_query(const char *day);

// The status line of a one-customer report: "<name>: Debt=<debt>", the debt
// with two decimals; a missing name or debt gives an empty text in its place.
std::string customer_report_line(conn_t conn, const char *customer_id);
