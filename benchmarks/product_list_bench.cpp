// The product list of the maintenance menu on the realistic store (50,000
// products): opening it, and refreshing it after a keystroke, each with the
// rows a window shows at once. Each reports `vs_like_scan`: its time divided by
// one plain LIKE scan of the product names in the same run.

#include "bench_store.h"
#include "foundation/records/recordset.h"
#include "foundation/records/statement.h"
#include "masterdata/product_list_rules.h"

namespace {

constexpr const char *k_plain_scan = "select count(*) from products where name like '%CAMISA%'";
constexpr const char *k_store_id = "1";
constexpr int k_rows_shown = 30;

void run_plain_scan(conn_t conn) {
    recordset_t rs = recordset_alloc();
    recordset_select(rs, k_plain_scan, conn);
    recordset_free(rs);
}

// What the window does: load, then the text of every cell it shows.
bool open_list(product_list_rows &rows, const char *search) {
    if (!rows.load(search)) return false;
    size_t characters = 0;
    for (int index = 0; index < k_rows_shown && index < rows.count(); ++index)
        for (int column = 0; column < PRODUCT_LIST_COLUMNS; ++column)
            characters += product_cell_text(rows.row(index), column).size();
    benchmark::DoNotOptimize(characters);
    return true;
}

void BM_ProductList(benchmark::State &state, const char *search) {
    conn_t conn = bench_store().conn();
    if (conn == nullptr) return state.SkipWithError("no store");
    static const double scan = mean_seconds([conn] { run_plain_scan(conn); });
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        product_list_rows rows(conn, k_store_id);
        if (!open_list(rows, search)) return state.SkipWithError("the query failed");
    }
    state.counters["vs_like_scan"] = per_iteration(state, start) / scan;
}
// Opening: every product, the first rows shown.
BENCHMARK_CAPTURE(BM_ProductList, open, nullptr)->Unit(benchmark::kMillisecond);
// A name word in a tenth of the products.
BENCHMARK_CAPTURE(BM_ProductList, refresh_name, "CAMISA")->Unit(benchmark::kMillisecond);
// A supplier code: its 250 products.
BENCHMARK_CAPTURE(BM_ProductList, refresh_supplier, "SUP017")->Unit(benchmark::kMillisecond);
// One letter, the first key typed: nearly every product matches.
BENCHMARK_CAPTURE(BM_ProductList, refresh_one_letter, "A")->Unit(benchmark::kMillisecond);
// A text found nowhere.
BENCHMARK_CAPTURE(BM_ProductList, refresh_nothing, "QWXZ")->Unit(benchmark::kMillisecond);

// Scrolling: the page the list reaches deep in the catalogue.
void BM_ProductListScrollDeep(benchmark::State &state) {
    conn_t conn = bench_store().conn();
    if (conn == nullptr) return state.SkipWithError("no store");
    static const double scan = mean_seconds([conn] { run_plain_scan(conn); });
    product_list_rows rows(conn, k_store_id);
    if (!rows.load(nullptr)) return state.SkipWithError("the query failed");
    int index = rows.count() - 1;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // A page not read yet at each turn, so that nothing comes from memory.
        index = index > 1000 ? index - 1000 : rows.count() - 1;
        if (rows.row(index) == nullptr) return state.SkipWithError("the page failed");
    }
    state.counters["vs_like_scan"] = per_iteration(state, start) / scan;
}
BENCHMARK(BM_ProductListScrollDeep)->Unit(benchmark::kMillisecond);

} // namespace
