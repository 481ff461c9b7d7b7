// What the purchase window runs on the realistic store while the user types,
// against one plain LIKE scan of the product names in the same run
// (`vs_like_scan`):
//
// - supplier_key: the count of the enabled suppliers whose name or code holds
//   the text typed so far (every key that changes the supplier field);
// - product_key: the count of the chosen supplier's products (not consigned)
//   whose name or code holds the text, the ten products of the purchase left
//   out (every key that changes the product field);
// - product_taken: the text typed to the end of a product code, so that one
//   product matches: the count and the product's id.
//
// The window's own code runs here: the lookups of purchases/purchase_rules.h.

#include <string>

#include "bench_store.h"
#include "foundation/records/recordset.h"
#include "purchases/purchase_rules.h"

namespace {

constexpr const char *k_plain_scan = "select count(*) from products where name like '%CAMISA%'";

// The supplier with the most products not consigned, ten of its products
// already on the purchase and the code of an eleventh.
struct PurchaseOnScreen {
    std::string supplier;
    std::string on_purchase; // product ids joined by commas
    std::string code;
};

const PurchaseOnScreen &purchase_on_screen() {
    static const PurchaseOnScreen purchase = [] {
        PurchaseOnScreen built;
        conn_t conn = bench_store().conn();
        recordset_t rs = recordset_alloc();
        recordset_select(rs,
                         "select supplier_id from products where consigned = 0 and enable = 1 "
                         "group by supplier_id order by count(*) desc limit 1",
                         conn);
        if (record_t row = recordset_first(rs)) built.supplier = record_column_value(row, 1);
        recordset_free(rs);
        if (built.supplier.empty()) return built;
        rs = recordset_alloc();
        recordset_select(rs,
                         ("select id, natural_key from products where consigned = 0 and enable = "
                          "1 and supplier_id = " +
                          built.supplier + " order by id limit 11")
                             .c_str(),
                         conn);
        int n = 0;
        for (record_t row = recordset_first(rs); row; row = recordset_movenext(rs), ++n) {
            if (n == 10) {
                built.code = record_column_value(row, 2);
                break;
            }
            built.on_purchase +=
                (built.on_purchase.empty() ? "" : ",") + std::string(record_column_value(row, 1));
        }
        recordset_free(rs);
        return built;
    }();
    return purchase;
}

void plain_scan(conn_t conn) {
    recordset_t rs = recordset_alloc();
    recordset_select(rs, k_plain_scan, conn);
    recordset_free(rs);
}

void BM_PurchaseWindow_SupplierKey(benchmark::State &state, const char *typed) {
    conn_t conn = bench_store().conn();
    if (conn == nullptr) return state.SkipWithError("no store");
    static const double scan = mean_seconds([conn] { plain_scan(conn); });
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        if (count_suppliers_matches(typed, invFRM_SUPPLIERS_ALL, conn) < 0)
            return state.SkipWithError("the lookup failed");
    state.counters["vs_like_scan"] = per_iteration(state, start) / scan;
}
BENCHMARK_CAPTURE(BM_PurchaseWindow_SupplierKey, first_letters, "TE")
    ->Unit(benchmark::kMillisecond);

void BM_PurchaseWindow_ProductKey(benchmark::State &state, const char *typed) {
    conn_t conn = bench_store().conn();
    if (conn == nullptr) return state.SkipWithError("no store");
    static const double scan = mean_seconds([conn] { plain_scan(conn); });
    const PurchaseOnScreen &purchase = purchase_on_screen();
    if (purchase.supplier.empty()) return state.SkipWithError("no supplier");
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        if (count_products_matches(typed, false, conn, purchase.supplier.c_str(),
                                   purchase.on_purchase.c_str()) < 0)
            return state.SkipWithError("the lookup failed");
    state.counters["vs_like_scan"] = per_iteration(state, start) / scan;
}
// A word thousands of product names hold.
BENCHMARK_CAPTURE(BM_PurchaseWindow_ProductKey, name_word, "CAMISA")->Unit(benchmark::kMillisecond);

void BM_PurchaseWindow_ProductTaken(benchmark::State &state) {
    conn_t conn = bench_store().conn();
    if (conn == nullptr) return state.SkipWithError("no store");
    static const double scan = mean_seconds([conn] { plain_scan(conn); });
    const PurchaseOnScreen &purchase = purchase_on_screen();
    if (purchase.code.empty()) return state.SkipWithError("no product to take");
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const char *supplier = purchase.supplier.c_str();
        const char *left_out = purchase.on_purchase.c_str();
        if (count_products_matches(purchase.code.c_str(), false, conn, supplier, left_out) < 1)
            return state.SkipWithError("the code matched no product");
        benchmark::DoNotOptimize(
            get_product_match(purchase.code.c_str(), false, conn, supplier, left_out));
    }
    state.counters["vs_like_scan"] = per_iteration(state, start) / scan;
}
BENCHMARK(BM_PurchaseWindow_ProductTaken)->Unit(benchmark::kMillisecond);

} // namespace
