// The queries of a pick list over the 50,000 products of the realistic store:
// opening it (the default statement, every row read into the list's rows) and
// reloading it after each key typed into its search field, against two plain
// queries of the same run: a count over the products (`vs_count_scan`), and
// the default statement read into a record set, the general way of running a
// query (`vs_recordset`). Each benchmark serves the first screenful of cells
// as the virtual list asks for them.

#include <string>

#include "bench_store.h"
#include "foundation/records/recordset.h"
#include "foundation/records/statement.h"
#include "lists/list_query_rules.h"

namespace {

constexpr const char *k_select =
    "select p.natural_key, p.name, supp.natural_key, sz.desc1, spd.product_price, p.id from "
    "products p inner join suppliers supp on p.supplier_id = supp.id inner join sizes sz on "
    "p.size_id = sz.id left join store_product_details spd on spd.product_id = p.id and "
    "spd.store_id = 1 where p.enable = 1";
constexpr const char *k_order = " order by p.natural_key, p.id";
constexpr const char *k_search_filter =
    " and (p.name like '%PSEARCH_PARAM%' or p.natural_key like '%PSEARCH_PARAM%' or "
    "supp.natural_key like '%PSEARCH_PARAM%')";

constexpr const char *k_count_scan = "select count(*) from products where enable = 1";

const list_statements &pick_list() {
    static const std::string default_sql = std::string(k_select) + k_order;
    static const std::string search_sql = std::string(k_select) + k_search_filter + k_order;
    static const list_statements statements = [] {
        list_statements s;
        s.default_sql = default_sql.c_str();
        s.search_sql = search_sql.c_str();
        s.search_count = list_search_placeholder_count(search_sql.c_str());
        return s;
    }();
    return statements;
}

// What the window does for a search text: fill, run, show the first 25 rows.
long load_pick_list(conn_t conn, ListRows &rows, const std::string &search) {
    const std::optional<std::string> sql = list_statement_sql(pick_list(), search);
    if (!sql || !rows.load(conn, *sql)) return -1;
    long shown = 0;
    for (long row = 0; row < std::min(rows.count(), 25L); ++row)
        for (int column = 0; column < rows.columns(); ++column)
            shown += rows.cell(row, column) != nullptr;
    benchmark::DoNotOptimize(shown);
    return rows.count();
}

// The machine that measures is shared: five runs of each, and their median.
void median_of_five(benchmark::internal::Benchmark *bench) {
    bench->Repetitions(5)->ReportAggregatesOnly(true);
}

double count_scan_seconds(conn_t conn) {
    static const double seconds = mean_seconds([conn] {
        recordset_t rs = recordset_alloc();
        recordset_select(rs, k_count_scan, conn);
        recordset_free(rs);
    });
    return seconds;
}

double recordset_seconds(conn_t conn) {
    static const double seconds = mean_seconds(
        [conn] {
            recordset_t rs = recordset_alloc();
            recordset_select(rs, pick_list().default_sql, conn);
            recordset_free(rs);
        },
        5);
    return seconds;
}

void BM_PlainCountScan(benchmark::State &state) {
    conn_t conn = bench_store().conn();
    if (conn == nullptr) return state.SkipWithError("no store");
    for (auto _ : state) {
        recordset_t rs = recordset_alloc();
        recordset_select(rs, k_count_scan, conn);
        recordset_free(rs);
    }
}
BENCHMARK(BM_PlainCountScan)->Unit(benchmark::kMillisecond)->Apply(median_of_five);

void BM_PlainRecordset(benchmark::State &state) {
    conn_t conn = bench_store().conn();
    if (conn == nullptr) return state.SkipWithError("no store");
    for (auto _ : state) {
        recordset_t rs = recordset_alloc();
        recordset_select(rs, pick_list().default_sql, conn);
        state.counters["rows"] = recordset_count(rs);
        recordset_free(rs);
    }
}
BENCHMARK(BM_PlainRecordset)->Unit(benchmark::kMillisecond)->Apply(median_of_five);

// `search` empty: opening the window; otherwise the reload after the key
// that made the text.
void BM_PickList(benchmark::State &state, const char *search) {
    conn_t conn = bench_store().conn();
    if (conn == nullptr) return state.SkipWithError("no store");
    const double scan = count_scan_seconds(conn);
    const double recordset = recordset_seconds(conn);
    ListRows rows;
    long count = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        if ((count = load_pick_list(conn, rows, search)) < 0)
            return state.SkipWithError("the list's statement failed");
    const double per_load = per_iteration(state, start);
    state.counters["rows"] = static_cast<double>(count);
    state.counters["vs_count_scan"] = per_load / scan;
    state.counters["vs_recordset"] = per_load / recordset;
}
BENCHMARK_CAPTURE(BM_PickList, opening, "")->Unit(benchmark::kMillisecond)->Apply(median_of_five);
// The first keys of a product name, then a whole word, then a product code.
BENCHMARK_CAPTURE(BM_PickList, key_C, "C")->Unit(benchmark::kMillisecond)->Apply(median_of_five);
BENCHMARK_CAPTURE(BM_PickList, key_CAM, "CAM")
    ->Unit(benchmark::kMillisecond)
    ->Apply(median_of_five);
BENCHMARK_CAPTURE(BM_PickList, key_CAMISA, "CAMISA")
    ->Unit(benchmark::kMillisecond)
    ->Apply(median_of_five);
BENCHMARK_CAPTURE(BM_PickList, code_P00012, "P00012")
    ->Unit(benchmark::kMillisecond)
    ->Apply(median_of_five);

} // namespace
