// What the product exchange window runs on the realistic store once the user
// has said what changes on a sold line: the list of the sizes the article is
// stocked in at the sold price, and the list of the colours of the chosen
// size. Each reports `vs_article_lookup`: its time divided by a plain lookup
// of the article's store products by natural key in the same run.

#include <string>

#include "bench_store.h"
#include "foundation/records/recordset.h"
#include "foundation/records/sql_safe.h"
#include "foundation/records/statement.h"
#include "lists/list_query_rules.h"
#include "sales/exchange_rules.h"

namespace {

struct SoldArticle {
    exchange_article article;
    std::string natural_key;
    std::string size_id;
};

// The article of a store product in the middle of the store.
const SoldArticle &sold_article() {
    static const SoldArticle sold = [] {
        SoldArticle found;
        recordset_t rs = recordset_alloc();
        recordset_select(
            rs,
            "select p.supplier_id, p.id, p.category_id, p.subcategory_id, "
            "spd.product_price, p.size_id, p.natural_key from store_product_details spd join "
            "products p on p.id = spd.product_id order by spd.id limit 1 offset "
            "20000",
            bench_store().conn());
        if (record_t row = recordset_first(rs)) {
            auto column = [row](int n) {
                const char *value = record_column_value(row, n);
                return std::string(value ? value : "");
            };
            found.article = {column(1), column(2), column(3), column(4), column(5)};
            found.size_id = column(6);
            found.natural_key = column(7);
        }
        recordset_free(rs);
        return found;
    }();
    return sold;
}

void run_article_lookup(conn_t conn) {
    recordset_t rs = recordset_alloc();
    recordset_select_params(rs,
                            "select id, product_price from store_product_details where "
                            "product_natural_key = ?",
                            conn, {sold_article().natural_key.c_str()});
    recordset_free(rs);
}

void BM_ExchangeVariants(benchmark::State &state, exchange_variant kind) {
    conn_t conn = bench_store().conn();
    if (conn == nullptr) return state.SkipWithError("no store");
    static const double plain = mean_seconds([conn] { run_article_lookup(conn); });
    const SoldArticle &sold = sold_article();
    const std::string restriction = kind == exchange_variant::colour ? sold.size_id : "";
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const auto sql = exchange_variants_sql(kind, sold.article, restriction);
        ListRows rows;
        if (!sql || !rows.load(conn, sql->default_sql))
            return state.SkipWithError("the query failed");
        benchmark::DoNotOptimize(rows.cell(0, 1));
    }
    state.counters["vs_article_lookup"] = per_iteration(state, start) / plain;
}
// The sizes of the article in every colour.
BENCHMARK_CAPTURE(BM_ExchangeVariants, sizes, exchange_variant::size)
    ->Unit(benchmark::kMillisecond);
// The colours of one size.
BENCHMARK_CAPTURE(BM_ExchangeVariants, colours_of_a_size, exchange_variant::colour)
    ->Unit(benchmark::kMillisecond);

} // namespace
