// The weighted product search on the realistic store (50,000 products),
// against one plain LIKE scan of the same table in the same run. Each search
// benchmark reports `vs_like_scan`: its time per search divided by the scan's,
// and `vs_like_listing`: divided by the time of listing the products whose
// name is LIKE one word through the same product query (what a plain one-word
// search would cost the window, rows included).

#include <memory>
#include <string>

#include "bench_store.h"
#include "foundation/records/recordset.h"
#include "foundation/records/statement.h"
#include "operations/search/contr_search.h"

namespace {

constexpr const char *k_product_query =
    "select p.id, p.natural_key, p.name, sz.desc1, spd.product_price, spd.frontshop_quantity "
    "from products p inner join store_product_details spd on spd.product_id = p.id "
    "inner join suppliers supp on p.supplier_id = supp.id inner join sizes sz on p.size_id = sz.id";

constexpr const char *k_plain_scan = "select count(*) from products where name like '%CAMISA%'";

constexpr const char *k_plain_listing_filter =
    " where spd.enable=1 and p.name like '%CAMISA%' order by supp.natural_key, p.natural_key, "
    "sz.desc1 ";

// Runs `sql` into a record set; true when it gave rows.
bool run_query(conn_t conn, const std::string &sql) {
    recordset_t rs = recordset_alloc();
    bool ran = recordset_select(rs, sql.c_str(), conn) == 0 && recordset_count(rs) > 0;
    recordset_free(rs);
    return ran;
}

const std::string &plain_listing() {
    static const std::string sql = std::string(k_product_query) + k_plain_listing_filter;
    return sql;
}

void BM_Plain(benchmark::State &state, const std::string &sql) {
    conn_t conn = bench_store().conn();
    if (conn == nullptr) return state.SkipWithError("no store");
    for (auto _ : state)
        if (!run_query(conn, sql)) return state.SkipWithError("the query failed");
}
BENCHMARK_CAPTURE(BM_Plain, like_scan, std::string(k_plain_scan))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Plain, like_listing, plain_listing())->Unit(benchmark::kMillisecond);

void BM_GreatSearch(benchmark::State &state, const char *typed) {
    conn_t conn = bench_store().conn();
    if (conn == nullptr) return state.SkipWithError("no store");
    static const double scan = mean_seconds([conn] { run_query(conn, k_plain_scan); });
    static const double listing = mean_seconds([conn] { run_query(conn, plain_listing()); });
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        recordset_t rs = nullptr;
        int found = contr_search_great_search(conn, k_product_query, typed, &rs, nullptr);
        recordset_free(rs);
        if (!found) return state.SkipWithError("the search found nothing");
    }
    const double per_search = per_iteration(state, start);
    state.counters["vs_like_scan"] = per_search / scan;
    state.counters["vs_like_listing"] = per_search / listing;
}
// One name word: the plain listing's own rows, through the weighted search.
BENCHMARK_CAPTURE(BM_GreatSearch, one_name_word, "CAMISA")->Unit(benchmark::kMillisecond);
// Supplier code, colour and a name word: the usual way to narrow the list.
BENCHMARK_CAPTURE(BM_GreatSearch, supplier_colour_name, "SUP017 NEGRO CAMISA")
    ->Unit(benchmark::kMillisecond);
// Colour, segment and a name word: broad lookups, thousands of products each.
BENCHMARK_CAPTURE(BM_GreatSearch, colour_segment_name, "NEGRO DAMA CAMISA")
    ->Unit(benchmark::kMillisecond);
// A material that is also in a sixth of the suppliers' names, then two name
// words counted over their 8,000 products.
BENCHMARK_CAPTURE(BM_GreatSearch, supplier_name_then_names, "CAMISA SLIM ALGODON")
    ->Unit(benchmark::kMillisecond);
// Three name words: nothing in the lookups, every word counted over the names.
BENCHMARK_CAPTURE(BM_GreatSearch, three_name_words, "CAMISA SLIM ESTAMPADO")
    ->Unit(benchmark::kMillisecond);

} // namespace
