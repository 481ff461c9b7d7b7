// The statements of the document picker and of the operations browser on the
// full generated store (200,000 sales over three years), each beside the same
// statement on the small store (600 sales over twenty days), over the same
// period ending on each store's last day of sales, run right after it in each
// iteration. A statement whose cost follows its period, not the history
// before it, takes about as many times longer on the full store as it gives
// rows there: `vs_small` (and `cpu_vs_small`, in the thread's CPU time) stays
// near `rows_ratio`. Also beside it: its own statement stepped bare on the
// full store (`vs_bare`). Each is timed as the windows run it: the statement
// composed, run and its rows read into a record set.

#include <string>

#include "bench_store.h"
#include "foundation/records/recordset.h"
#include "foundation/records/statement.h"
#include "reports/document_picker_rules.h"
#include "utilities/utilities_rules.h"

namespace {

long run_rows(conn_t conn, const std::string &sql) {
    recordset_t rs = recordset_alloc();
    long rows = recordset_select(rs, sql.c_str(), conn) == 0 ? recordset_count(rs) : -1;
    recordset_free(rs);
    return rows;
}

// A store's connection and its last day of sales ("YYYY-MM-DD").
struct store_ref {
    conn_t conn;
    std::string last_day;
};

// "YYYYMMDD" of the store's last day of sales moved back `days` days.
std::string days_before_last(const store_ref &store, int days) {
    recordset_t rs = recordset_alloc();
    const std::string sql =
        "select strftime('%Y%m%d', '" + store.last_day + "', '-" + std::to_string(days) + " days')";
    recordset_select(rs, sql.c_str(), store.conn);
    std::string day = recordset_count(rs) ? record_column_value(recordset_first(rs), 1) : "";
    recordset_free(rs);
    return day;
}

// A statement of a store, composed for its period: `days` days before its last
// day of sales up to that day.
using statement_of = std::string (*)(const store_ref &store, int days);

std::string picker_sales(const store_ref &store, int days) {
    document_picker_filter filter;
    filter.from = days_before_last(store, days);
    filter.to = days_before_last(store, 0);
    return document_picker_query(filter).value_or("");
}

std::string picker_cashier(const store_ref &store, int days) {
    document_picker_filter filter;
    filter.from = days_before_last(store, days);
    filter.to = days_before_last(store, 0);
    filter.cashier_user_id = "2";
    return document_picker_query(filter).value_or("");
}

std::string picker_search(const store_ref &store, int days) {
    document_picker_filter filter;
    filter.from = days_before_last(store, days);
    filter.to = days_before_last(store, 0);
    filter.search = "CAMISA";
    return document_picker_query(filter).value_or("");
}

// The browser as it opens: every kind of document, in force and annulled.
std::string browser(const store_ref &store, int days) {
    operations_filter filter;
    filter.from = days_before_last(store, days);
    filter.to = days_before_last(store, 0);
    return operations_query(filter).value_or("");
}

void BM_History(benchmark::State &state, statement_of statement, int days) {
    conn_t conn = bench_store().conn();
    conn_t small = bench_small_store().conn;
    if (conn == nullptr || small == nullptr) return state.SkipWithError("no store");
    const std::string sql = statement({conn, bench_store().counts().last_day}, days);
    const std::string small_sql = statement({small, bench_small_store().counts.last_day}, days);
    if (sql.empty() || small_sql.empty()) return state.SkipWithError("no query");
    const long small_rows = run_rows(small, small_sql);
    long rows = 0;
    if (!time_beside_floors(state, [&] { return (rows = run_rows(conn, sql)) > 0; },
                            {{"small", [&] { run_rows(small, small_sql); }},
                             {"bare", [&] { run_bare_query(conn, sql); }}}))
        return;
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["small_rows"] = static_cast<double>(small_rows);
    state.counters["rows_ratio"] = static_cast<double>(rows) / static_cast<double>(small_rows);
}

void BM_DocumentPicker(benchmark::State &state, statement_of statement, int days) {
    BM_History(state, statement, days);
}
void BM_OperationsBrowser(benchmark::State &state, statement_of statement, int days) {
    BM_History(state, statement, days);
}

BENCHMARK_CAPTURE(BM_DocumentPicker, sales_of_thirty_days, &picker_sales, 30)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DocumentPicker, a_cashiers_thirty_days, &picker_cashier, 30)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DocumentPicker, thirty_days_searched, &picker_search, 30)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OperationsBrowser, one_day, &browser, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OperationsBrowser, thirty_days, &browser, 30)->Unit(benchmark::kMillisecond);

} // namespace
