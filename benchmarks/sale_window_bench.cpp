// What the point-of-sale window runs on the realistic store when the cashier
// adds a line to a sale that holds ten, against one plain LIKE scan of the
// product names in the same run (`vs_like_scan`):
//
// - keystroke: the count of the store products matching the text typed so
//   far, the ten products of the sale left out (every key that changes the
//   search text runs it);
// - add_line: the product code typed to its end, so that one product matches:
//   the count and the product's id, its store product, product and labels and
//   the VAT of the day (choosing it), then the line's amounts and the totals
//   of the eleven lines, each with the VAT of the day (adding it).
//
// The window's own code runs here: the search and the choice of
// sales/sale_product_rules.h, the amounts and totals of sales/sale_rules.h.

#include <string>
#include <vector>

#include "bench_store.h"
#include "foundation/records/recordset.h"
#include "foundation/records/statement.h"
#include "foundation/settings/bizcfg.h"
#include "sales/sale_product_rules.h"
#include "sales/sale_rules.h"

namespace {

constexpr const char *k_plain_scan = "select count(*) from products where name like '%CAMISA%'";
constexpr const char *k_store = "1";

// Ten products with stock already on the sale, and the code of the eleventh.
struct SaleOnScreen {
    std::string on_sale; // product ids joined by commas
    std::string code;    // natural key of the product being added
    std::vector<sale_totals_line> lines;
};

const SaleOnScreen &sale_on_screen() {
    static const SaleOnScreen sale = [] {
        SaleOnScreen built;
        recordset_t rs = recordset_alloc();
        recordset_select(rs,
                         "select spd.product_id, p.natural_key from store_product_details spd "
                         "join products p on p.id = spd.product_id where spd.enable = 1 and "
                         "spd.frontshop_quantity + spd.backroom_quantity > 0 order by spd.id "
                         "limit 11 offset 20000",
                         bench_store().conn());
        int n = 0;
        for (record_t row = recordset_first(rs); row; row = recordset_movenext(rs), ++n) {
            if (n == 10) {
                built.code = record_column_value(row, 2);
                break;
            }
            built.on_sale +=
                (built.on_sale.empty() ? "" : ",") + std::string(record_column_value(row, 1));
            built.lines.push_back({1, 0, 3990});
        }
        recordset_free(rs);
        return built;
    }();
    return sale;
}

bizcfg_t settings() {
    static bizcfg_t loaded = bizcfg_alloc(bench_store().conn(), QUERY_FOR_SETTINGS);
    return loaded;
}

std::string day() {
    const std::string last = bench_store().counts().last_day;
    return last.empty() ? "2024-01-01" : last;
}

void plain_scan(conn_t conn) {
    recordset_t rs = recordset_alloc();
    recordset_select(rs, k_plain_scan, conn);
    recordset_free(rs);
}

void BM_SaleWindow_Keystroke(benchmark::State &state, const char *typed) {
    conn_t conn = bench_store().conn();
    if (conn == nullptr) return state.SkipWithError("no store");
    static const double scan = mean_seconds([conn] { plain_scan(conn); });
    const SaleOnScreen &sale = sale_on_screen();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const sale_product_search found =
            sale_search_products(conn, k_store, typed, sale.on_sale.c_str());
        if (found.count < 0) return state.SkipWithError("the search failed");
    }
    state.counters["vs_like_scan"] = per_iteration(state, start) / scan;
}
// A word thousands of product names hold.
BENCHMARK_CAPTURE(BM_SaleWindow_Keystroke, name_word, "CAMISA")->Unit(benchmark::kMillisecond);
// The first characters of a product code: every code holds them.
BENCHMARK_CAPTURE(BM_SaleWindow_Keystroke, code_start, "P0")->Unit(benchmark::kMillisecond);

void BM_SaleWindow_AddLine(benchmark::State &state) {
    conn_t conn = bench_store().conn();
    if (conn == nullptr) return state.SkipWithError("no store");
    static const double scan = mean_seconds([conn] { plain_scan(conn); });
    const SaleOnScreen &sale = sale_on_screen();
    if (sale.code.empty()) return state.SkipWithError("no product to add");
    const std::string date = day();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const sale_product_search found =
            sale_search_products(conn, k_store, sale.code.c_str(), sale.on_sale.c_str());
        if (found.count != 1) return state.SkipWithError("the code did not choose one product");
        const sale_product_choice choice = sale_load_product_choice(
            conn, k_store, found.product_id.c_str(), bizcfg_get_VAT(settings(), date.c_str()));
        const sale_line_amounts line =
            sale_compute_line(1, choice.tag_price, choice.tag_price, choice.cost_with_vat,
                              bizcfg_get_VAT(settings(), date.c_str()));
        std::vector<sale_totals_line> lines = sale.lines;
        lines.push_back({1, line.unit_discount, line.amount});
        benchmark::DoNotOptimize(
            sale_compute_totals(lines, bizcfg_get_VAT(settings(), date.c_str())));
    }
    state.counters["vs_like_scan"] = per_iteration(state, start) / scan;
}
BENCHMARK(BM_SaleWindow_AddLine)->Unit(benchmark::kMillisecond);

} // namespace
