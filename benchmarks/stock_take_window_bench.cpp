// What the count-entry and review windows run on the realistic store, for a
// stock take of the store's largest supplier (its products of the main
// store, half of them already counted), each against a plain read of that
// supplier's store products in the same run (`vs_plain`):
//
// - count_entry_open: the count-entry window's load: the scope query through
//   the product search without words, and the reference copy of its rows;
// - count_entry_search: the same narrowed by a typed word;
// - finishing_count: the pending-count query "Finish Inventory" runs;
// - review_open: the review window's load of the counted lines.
//
// The windows' own statements run here, from stock_control/stock_take_rules.h.

#include <cstdlib>
#include <string>

#include "bench_store.h"
#include "entities/stock_control/inv_stock_take.h"
#include "foundation/records/recordset.h"
#include "foundation/records/sql_safe.h"
#include "foundation/records/statement.h"
#include "operations/search/contr_search.h"
#include "stock_control/stock_take_rules.h"

namespace {

std::string scalar(const std::string &sql) {
    recordset_t rs = recordset_alloc();
    std::string value;
    if (recordset_select(rs, sql.c_str(), bench_store().conn()) == 0)
        if (record_t row = recordset_first(rs); row && record_column_value(row, 1))
            value = record_column_value(row, 1);
    recordset_free(rs);
    return value;
}

const std::string &largest_supplier() {
    static const std::string id =
        scalar("select supplier_id from products group by supplier_id order by count(*) desc "
               "limit 1");
    return id;
}

const std::string &main_store() {
    static const std::string id =
        scalar("select value from settings where var = 'main-store-id' limit 1");
    return id;
}

// The stock take of the largest supplier, added once to the store, with a
// counted line for every other store product of its scope.
inv_stock_take_t stock_take() {
    static inv_stock_take_t st = [] {
        conn_t conn = bench_store().conn();
        recordset_t rs = recordset_alloc();
        recordset_select_params(rs,
                                "insert into stock_takes (stock_take_type_id, supplier_id, "
                                "store_id, date, name, status, enable) values (3, ?, ?, "
                                "'2024-03-05', 'bench', 'O', 1)",
                                conn, {largest_supplier().c_str(), main_store().c_str()});
        const std::string id = scalar("select max(id) from stock_takes");
        recordset_select_params(
            rs,
            "insert into stock_take_line_items (stock_take_id, store_product_detail_id, "
            "frontshop_quantity, backroom_quantity, frontshop_quantity_real, "
            "backroom_quantity_real) select ?, spd.id, spd.frontshop_quantity, 0, "
            "spd.frontshop_quantity, spd.backroom_quantity from store_product_details spd join "
            "products p on p.id = spd.product_id where p.supplier_id = ? and spd.store_id = ? "
            "and spd.id % 2 = 0",
            conn, {id.c_str(), largest_supplier().c_str(), main_store().c_str()});
        recordset_free(rs);
        inv_stock_take_t record = inv_stock_take_alloc(conn);
        inv_stock_take_load(record, id.c_str());
        return record;
    }();
    return st;
}

double plain_read() {
    static const double seconds = mean_seconds([] {
        recordset_t rs = recordset_alloc();
        recordset_select_params(rs,
                                "select p.name, spd.id from store_product_details spd join "
                                "products p on p.id = spd.product_id where p.supplier_id = ? and "
                                "spd.store_id = ?",
                                bench_store().conn(),
                                {largest_supplier().c_str(), main_store().c_str()});
        recordset_free(rs);
    });
    return seconds;
}

void BM_CountEntryOpen(benchmark::State &state, const char *words) {
    conn_t conn = bench_store().conn();
    if (conn == nullptr) return state.SkipWithError("no store");
    const auto scope = stock_take_scope_query(stock_take());
    if (!scope) return state.SkipWithError("no query");
    column_prop name{0, ec_STRING}, count{1, ec_NUMBER};
    map_t props[] = {&name, &count, &count};
    buffer_t subset = buffer_alloc(256);
    long rows = 0;
    const double plain = plain_read();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        recordset_t rs = nullptr;
        contr_search_great_search(conn, scope->c_str(), words, &rs, subset);
        recordset_t copy = recordset_clone(rs, props, 3);
        rows = recordset_count(rs);
        recordset_free(copy);
        recordset_free(rs);
    }
    buffer_free(subset);
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["vs_plain"] = per_iteration(state, start) / plain;
}

void BM_StockTakeQuery(benchmark::State &state, bool review) {
    conn_t conn = bench_store().conn();
    if (conn == nullptr) return state.SkipWithError("no store");
    const auto sql = review ? stock_take_review_query(stock_take())
                            : stock_take_pendant_count_query(stock_take());
    if (!sql) return state.SkipWithError("no query");
    long rows = 0;
    const double plain = plain_read();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        recordset_t rs = recordset_alloc();
        recordset_select(rs, sql->c_str(), conn);
        const char *count = review ? nullptr : record_column_value(recordset_first(rs), 1);
        rows = review ? recordset_count(rs) : (count ? std::atol(count) : 0);
        recordset_free(rs);
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["vs_plain"] = per_iteration(state, start) / plain;
}

BENCHMARK_CAPTURE(BM_CountEntryOpen, count_entry_open, nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CountEntryOpen, count_entry_search, "CAMISA")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StockTakeQuery, finishing_count, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StockTakeQuery, review_open, true)->Unit(benchmark::kMillisecond);

} // namespace
