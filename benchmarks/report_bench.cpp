// Every report of the reports menus and the natural key by size pivot, each
// beside its floor in the same run: its own statement
// stepped to its last row without reading a value (`vs_bare`, the report's
// time divided by it; for the pivot, `vs_ordered_statement`: the products'
// statement ordered as the pivot runs it). Each report is timed whole: its
// query composed as the window composes it (store 1, periods ending on the
// last day of sales) and its rows read into a record set, as the window reads
// them.

#include <string>

#include "bench_store.h"
#include "foundation/records/parallel_select.h"
#include "foundation/records/recordset.h"
#include "foundation/records/sql_safe.h"
#include "foundation/records/statement.h"
#include "operations/reports/contr_report.h"
#include "reports/report_rules.h"
#include "store_reports/store_report_rules.h"

namespace {

std::string last_day() {
    return bench_store().counts().last_day;
}

// The last day of sales moved by an SQLite date modifier ("-3 months").
std::string day_before_last(const char *modifier) {
    recordset_t rs = recordset_alloc();
    recordset_select(rs, ("select date('" + last_day() + "', '" + modifier + "')").c_str(),
                     bench_store().conn());
    std::string day = recordset_count(rs) ? record_column_value(recordset_first(rs), 1) : "";
    recordset_free(rs);
    return day;
}

// The query as the report window runs it for store 1: its suffix, and its
// period when it has one.
std::string as_window_runs(const char *select, const char *suffix = "", int bits = 0,
                           const std::string &start = "", const std::string &end = "") {
    report_info_bean_t info = report_info_bean_alloc(bits, 0, 0, 0);
    report_info_bean_set_sql_select(info, select);
    report_info_bean_set_sql_select_suffix(info, suffix);
    if (!start.empty()) report_info_bean_set_start_date(info, start.c_str());
    if (!end.empty()) report_info_bean_set_end_date(info, end.c_str());
    std::string query = report_compose_query(info, "1", "").value_or("");
    report_info_bean_free(info);
    return query;
}

long run_rows(conn_t conn, const std::string &sql) {
    recordset_t rs = recordset_alloc();
    long rows = recordset_select(rs, sql.c_str(), conn) == 0 ? recordset_count(rs) : -1;
    recordset_free(rs);
    return rows;
}

void BM_Report(benchmark::State &state, const std::string &(*sql)()) {
    conn_t conn = bench_store().conn();
    if (conn == nullptr) return state.SkipWithError("no store");
    const std::string text = sql();
    if (text.empty()) return state.SkipWithError("no query");
    long rows = 0;
    if (time_beside_floors(state, [&] { return (rows = run_rows(conn, text)) >= 0; },
                           {{"bare", [&] { run_bare_query(conn, text); }}}))
        state.counters["rows"] = static_cast<double>(rows);
}

void configure(benchmark::internal::Benchmark *bench) {
    bench->Unit(benchmark::kMillisecond)->UseManualTime();
}

#define REPORT_QUERY(name, expression)                                                             \
    const std::string &name() {                                                                    \
        static const std::string sql = expression;                                                 \
        return sql;                                                                                \
    }

REPORT_QUERY(all_products, as_window_runs(QUERY_ALL_PRODUCTS_REPORT, " order by p.id"))
REPORT_QUERY(store_products, as_window_runs(QUERY_STORE_PRODUCTS_REPORT, " order by 1"))
REPORT_QUERY(minimal_stock, as_window_runs(QUERY_MINIMAL_STOCK_REPORT, " order by 1"))
REPORT_QUERY(stock_by_supplier,
             as_window_runs(QUERY_SUPPLIER_MERCHANDISE_TOTAL_REPORT, " order by 1"))
REPORT_QUERY(almost_disabled,
             as_window_runs(almost_disabled_query("1", day_before_last("-30 days").c_str())
                                .value_or("")
                                .c_str(),
                            " order by 1"))
REPORT_QUERY(unsalable_select,
             unsalable_products_query("1", day_before_last("-3 months").c_str(), last_day().c_str())
                 .value_or(""))
REPORT_QUERY(unsalable, as_window_runs(unsalable_select().c_str(), " order by 1"))
// Its period filled in as the window fills it.
REPORT_QUERY(best_sellers_select,
             sql_fill(QUERY_HOT_PRODUCTS_REPORT,
                      {{"PDATE_STAR", SQL_TRUSTED, day_before_last("-3 months").c_str()},
                       {"PDATE__END", SQL_TRUSTED, last_day().c_str()}})
                 .value_or(""))
const std::string k_best_sellers_suffix = hot_products_suffix(20);
REPORT_QUERY(best_sellers,
             as_window_runs(best_sellers_select().c_str(), k_best_sellers_suffix.c_str()))
REPORT_QUERY(sold_on_day, sold_on_day_query("1", last_day().c_str()).value_or(""))
REPORT_QUERY(debtors, std::string(QUERY_CUSTOMERS_DEBTORS_REPORT))
REPORT_QUERY(debt_diary, customer_debt_diary_query("7").value_or(""))
REPORT_QUERY(sales_per_customer, std::string(QUERY_CUSTOMERS_SALES_NUMBER_REPORT))
REPORT_QUERY(sales_of_a_customer, customer_sales_query("7").value_or(""))
REPORT_QUERY(credit_notes,
             as_window_runs(QUERY_CREDIT_NOTES_REPORT, "", invRPT_MENU_FILTER_BY_DATE_RANGE,
                            day_before_last("-3 months"), last_day()))
REPORT_QUERY(received_credit_notes, as_window_runs(QUERY_RECEIVED_CREDIT_NOTES_REPORT, "",
                                                   invRPT_MENU_FILTER_BY_DATE_RANGE,
                                                   day_before_last("-3 months"), last_day()))
REPORT_QUERY(card_payments, card_payments_query(last_day().c_str()).value_or(""))

BENCHMARK_CAPTURE(BM_Report, all_products, &all_products)->Apply(configure);
BENCHMARK_CAPTURE(BM_Report, store_products, &store_products)->Apply(configure);
BENCHMARK_CAPTURE(BM_Report, minimal_stock, &minimal_stock)->Apply(configure);
BENCHMARK_CAPTURE(BM_Report, stock_by_supplier, &stock_by_supplier)->Apply(configure);
BENCHMARK_CAPTURE(BM_Report, almost_disabled, &almost_disabled)->Apply(configure);
BENCHMARK_CAPTURE(BM_Report, unsalable_three_months, &unsalable)->Apply(configure);
BENCHMARK_CAPTURE(BM_Report, best_sellers_three_months, &best_sellers)->Apply(configure);
BENCHMARK_CAPTURE(BM_Report, sales_of_a_day, &sold_on_day)->Apply(configure);
BENCHMARK_CAPTURE(BM_Report, debtors, &debtors)->Apply(configure);
BENCHMARK_CAPTURE(BM_Report, debt_diary, &debt_diary)->Apply(configure);
BENCHMARK_CAPTURE(BM_Report, sales_per_customer, &sales_per_customer)->Apply(configure);
BENCHMARK_CAPTURE(BM_Report, sales_of_a_customer, &sales_of_a_customer)->Apply(configure);
BENCHMARK_CAPTURE(BM_Report, credit_notes_three_months, &credit_notes)->Apply(configure);
BENCHMARK_CAPTURE(BM_Report, received_credit_notes_three_months, &received_credit_notes)
    ->Apply(configure);
BENCHMARK_CAPTURE(BM_Report, card_payments_of_a_day, &card_payments)->Apply(configure);

// A report read in parts at once, as its window reads it (one part
// per core, at most one more than a connection's reading handles), beside its
// whole statement read into a record set on the connection alone. `select`
// has the words the window fills for store 1 and no period.
void BM_ReportInParts(benchmark::State &state, const std::string &(*select)(), const char *suffix,
                      report_parts_key parts) {
    conn_t conn = bench_store().conn();
    if (conn == nullptr) return state.SkipWithError("no store");
    report_info_bean_t info = report_info_bean_alloc(0, 0, 0, 0);
    report_info_bean_set_sql_select(info, select().c_str());
    report_info_bean_set_sql_select_suffix(info, suffix);
    report_info_bean_set_parts_key(info, parts);
    const std::string whole = report_compose_query(info, "1", "").value_or("");
    if (select().empty() || whole.empty()) {
        report_info_bean_free(info);
        return state.SkipWithError("no query");
    }
    long rows = 0;
    if (time_beside_floors(state,
                           [&] {
                               recordset_t rs = report_run_query(info, "1", "", conn);
                               rows = rs ? recordset_count(rs) : -1;
                               recordset_free(rs);
                               return rows >= 0;
                           },
                           {{"whole", [&] { run_rows(conn, whole); }}}))
        state.counters["rows"] = static_cast<double>(rows);
    state.counters["parts"] = parallel_select_parts();
    report_info_bean_free(info);
}

REPORT_QUERY(all_products_select, std::string(QUERY_ALL_PRODUCTS_REPORT))
REPORT_QUERY(store_products_select, std::string(QUERY_STORE_PRODUCTS_REPORT))

BENCHMARK_CAPTURE(BM_ReportInParts, all_products, &all_products_select, " order by p.id",
                  REPORT_PARTS_IN_PRODUCT_ORDER)
    ->Apply(configure);
BENCHMARK_CAPTURE(BM_ReportInParts, store_products, &store_products_select, " order by 1",
                  REPORT_PARTS_IN_FIRST_COLUMN_ORDER)
    ->Apply(configure);
BENCHMARK_CAPTURE(BM_ReportInParts, unsalable_three_months, &unsalable_select, " order by 1",
                  REPORT_PARTS_IN_FIRST_COLUMN_ORDER)
    ->Apply(configure);
BENCHMARK_CAPTURE(BM_ReportInParts, best_sellers_three_months, &best_sellers_select,
                  k_best_sellers_suffix.c_str(), REPORT_PARTS_MOST_SOLD_FIRST)
    ->Apply(configure);

// A report whose rows its reader reads (report_rows_reader), as its window
// reads them, beside its statement read into a record set.
void BM_ReportRowsReader(benchmark::State &state, const std::string &(*sql)(),
                         report_rows_reader reader) {
    conn_t conn = bench_store().conn();
    if (conn == nullptr) return state.SkipWithError("no store");
    long rows = 0;
    if (time_beside_floors(state,
                           [&] {
                               recordset_t rs = reader(conn);
                               rows = rs ? recordset_count(rs) : -1;
                               recordset_free(rs);
                               return rows >= 0;
                           },
                           {{"whole", [&] { run_rows(conn, sql()); }}}))
        state.counters["rows"] = static_cast<double>(rows);
}

BENCHMARK_CAPTURE(BM_ReportRowsReader, sales_per_customer, &sales_per_customer,
                  customers_sales_number_rs)
    ->Apply(configure);

// The pivot: the store's products read and summed per natural key and size,
// beside the products' statement ordered as the pivot runs it, stepped bare.
void BM_NaturalKeyBySize(benchmark::State &state) {
    conn_t conn = bench_store().conn();
    if (conn == nullptr) return state.SkipWithError("no store");
    const std::string query =
        sql_fill(QUERY_NATURAL_KEY_BY_SIZE_PRODUCTS, {{"PID", SQL_INTEGER, "1"}}).value_or("");
    const std::string ordered = contr_report_natural_key_by_size_sql(query.c_str());
    inv_natural_key_report_bean_t sizes = inv_natural_key_report_bean_alloc();
    long rows = 0;
    if (time_beside_floors(state,
                           [&] {
                               recordset_t pivot = nullptr;
                               contr_report_get_natural_key_by_size_rs(conn, query.c_str(), &pivot,
                                                                       sizes);
                               rows = pivot ? recordset_count(pivot) : -1;
                               recordset_free(pivot);
                               return rows >= 0;
                           },
                           {{"ordered_statement", [&] { run_bare_query(conn, ordered); }}}))
        state.counters["rows"] = static_cast<double>(rows);
    inv_natural_key_report_bean_free(sizes);
}
BENCHMARK(BM_NaturalKeyBySize)->Apply(configure);

} // namespace
