// The queries the document picker runs on the realistic store (200,000
// sales), each beside one plain count(*) scan of the sales in the same run:
// the confirmed sales of the last thirty days, a cashier's own, and a search
// over their products. `vs_scan` is the query's time divided by the scan's.

#include <string>

#include "bench_store.h"
#include "foundation/records/recordset.h"
#include "foundation/records/statement.h"
#include "operations/document_dates.h"
#include "reports/document_picker_rules.h"

namespace {

long run_rows(conn_t conn, const std::string &sql) {
    recordset_t rs = recordset_alloc();
    long rows = recordset_select(rs, sql.c_str(), conn) == 0 ? recordset_count(rs) : -1;
    recordset_free(rs);
    return rows;
}

// The last day with sales and the one thirty days before, as eight digits.
document_picker_filter last_thirty_days() {
    const std::string last = bench_store().counts().last_day;
    recordset_t rs = recordset_alloc();
    recordset_select(rs, ("select strftime('%Y%m%d', '" + last + "', '-30 days')").c_str(),
                     bench_store().conn());
    document_picker_filter filter;
    filter.from = recordset_count(rs) ? record_column_value(recordset_first(rs), 1) : "";
    filter.to = document_compact_date(last.c_str());
    recordset_free(rs);
    return filter;
}

void BM_DocumentPicker(benchmark::State &state, const char *cashier_id, const char *search) {
    conn_t conn = bench_store().conn();
    if (conn == nullptr) return state.SkipWithError("no store");
    document_picker_filter filter = last_thirty_days();
    filter.cashier_user_id = cashier_id;
    filter.search = search;
    const std::optional<std::string> sql = document_picker_query(filter);
    if (!sql) return state.SkipWithError("no query");
    static const double scan =
        mean_seconds([conn] { run_rows(conn, "select count(*) from sale_documents"); }, 5);
    long rows = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        if ((rows = run_rows(conn, *sql)) <= 0) return state.SkipWithError("no rows");
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["vs_scan"] = per_iteration(state, start) / scan;
}

BENCHMARK_CAPTURE(BM_DocumentPicker, sales_of_thirty_days, nullptr, "")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DocumentPicker, a_cashiers_sales, "2", "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DocumentPicker, searching_a_product, nullptr, "CAMISA")
    ->Unit(benchmark::kMillisecond);

} // namespace
