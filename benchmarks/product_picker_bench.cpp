// The product picker of the sale window on the realistic store (50,000
// products): opening it and reloading it after keys, in sale mode with ten
// products of the sale left out, against one plain LIKE scan of the product
// names in the same run (`vs_like_scan`). Each figure is what the picker does
// for one load: its statement made (masterdata/product_picker_rules.h), run,
// every row read into the list's rows, and the first screenful (25 rows) of
// cells served.

#include <string>

#include "bench_store.h"
#include "foundation/records/recordset.h"
#include "foundation/records/statement.h"
#include "lists/list_query_rules.h"
#include "masterdata/product_picker_rules.h"

namespace {

constexpr const char *k_plain_scan = "select count(*) from products where name like '%CAMISA%'";
constexpr const char *k_on_sale = "101,202,303,404,505,606,707,808,909,1010";

long load_picker(conn_t conn, ListRows &rows, const char *search) {
    const auto sql = prepare_query_for_sale(search, "1", nullptr, k_on_sale);
    if (!sql || !rows.load(conn, *sql)) return -1;
    long shown = 0;
    for (long row = 0; row < std::min(rows.count(), 25L); ++row)
        for (int column = 0; column < rows.columns(); ++column)
            shown += rows.cell(row, column) != nullptr;
    benchmark::DoNotOptimize(shown);
    return rows.count();
}

void BM_ProductPicker(benchmark::State &state, const char *search) {
    conn_t conn = bench_store().conn();
    if (conn == nullptr) return state.SkipWithError("no store");
    static const double scan = mean_seconds([conn] {
        recordset_t rs = recordset_alloc();
        recordset_select(rs, k_plain_scan, conn);
        recordset_free(rs);
    });
    ListRows rows;
    long count = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        if ((count = load_picker(conn, rows, search)) < 0)
            return state.SkipWithError("the picker's statement failed");
    state.counters["rows"] = static_cast<double>(count);
    state.counters["vs_like_scan"] = per_iteration(state, start) / scan;
}
BENCHMARK_CAPTURE(BM_ProductPicker, opening, nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProductPicker, key_C, "C")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProductPicker, camisa, "CAMISA")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProductPicker, product_code, "P025000")->Unit(benchmark::kMillisecond);

} // namespace
