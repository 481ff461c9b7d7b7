// The product picker of the sale window on the realistic store (50,000
// products): opening it and reloading it after keys, in sale mode with ten
// products of the sale left out. Each figure is what the picker does for one
// load: its statement made (masterdata/product_picker_rules.h), its rows
// counted and the first page read (lists/list_query_rules.h, PagedListRows),
// and the first screenful (25 rows) of cells served. Beside it, in the same
// run, its bare query (`vs_bare_query`): the same statement stepped through
// to its last row without reading a value; and, for the record, every row
// read into the list at once (`all_rows`), as the picker did before it paged.

#include <string>

#include "bench_store.h"
#include "lists/list_query_rules.h"
#include "masterdata/product_picker_rules.h"

namespace {

constexpr const char *k_on_sale = "101,202,303,404,505,606,707,808,909,1010";
constexpr long k_rows_shown = 25;

std::string picker_sql(const char *search) {
    return prepare_query_for_sale(search, "1", nullptr, k_on_sale).value_or("");
}

template <typename Rows> long serve_first_screen(Rows &rows) {
    long shown = 0;
    for (long row = 0; row < std::min(rows.count(), k_rows_shown); ++row)
        for (int column = 0; column < rows.columns(); ++column)
            shown += rows.cell(row, column) != nullptr;
    benchmark::DoNotOptimize(shown);
    return rows.count();
}

void BM_ProductPicker(benchmark::State &state, const char *search) {
    conn_t conn = bench_store().conn();
    if (conn == nullptr) return state.SkipWithError("no store");
    const double bare =
        mean_seconds([conn, search] { run_bare_query(conn, picker_sql(search)); }, 5);
    PagedListRows rows;
    long count = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (!rows.load(conn, picker_sql(search)))
            return state.SkipWithError("the picker's statement failed");
        count = serve_first_screen(rows);
    }
    state.counters["rows"] = static_cast<double>(count);
    state.counters["vs_bare_query"] = per_iteration(state, start) / bare;
}
BENCHMARK_CAPTURE(BM_ProductPicker, opening, nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProductPicker, key_C, "C")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProductPicker, camisa, "CAMISA")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProductPicker, product_code, "P025000")->Unit(benchmark::kMillisecond);

// The bare query alone, its time in the report.
void BM_ProductPickerBareQuery(benchmark::State &state, const char *search) {
    conn_t conn = bench_store().conn();
    if (conn == nullptr) return state.SkipWithError("no store");
    long count = 0;
    for (auto _ : state)
        if ((count = run_bare_query(conn, picker_sql(search))) < 0)
            return state.SkipWithError("the picker's statement failed");
    state.counters["rows"] = static_cast<double>(count);
}
BENCHMARK_CAPTURE(BM_ProductPickerBareQuery, opening, nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProductPickerBareQuery, key_C, "C")->Unit(benchmark::kMillisecond);

// Every row read into the list at once.
void BM_ProductPickerAllRows(benchmark::State &state, const char *search) {
    conn_t conn = bench_store().conn();
    if (conn == nullptr) return state.SkipWithError("no store");
    ListRows rows;
    for (auto _ : state) {
        if (!rows.load(conn, picker_sql(search)))
            return state.SkipWithError("the picker's statement failed");
        serve_first_screen(rows);
    }
}
BENCHMARK_CAPTURE(BM_ProductPickerAllRows, opening, nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProductPickerAllRows, key_C, "C")->Unit(benchmark::kMillisecond);

} // namespace
