// The heaviest list and report queries on the realistic store, each beside a
// baseline in the same run: one plain full scan (count(*)) of the biggest
// table the report reads. `vs_scan` is the report's time divided by it.
//
// The texts are the reports' own, with the placeholders replaced as the
// report window replaces them (store 1, the last day of sales, three months).

#include <string>

#include "bench_store.h"
#include "foundation/records/recordset.h"
#include "foundation/records/statement.h"

namespace {

// The lines sold on one day (store PSTOREID, day PDATE_VALU).
constexpr const char *k_sold_on_day =
    "select products.natural_key as nk, sdli.product_name as nombre, sdli.product_quantity as "
    "cantidad, sdli.product_price as precio from sale_document_line_items sdli, sale_documents "
    "s, store_product_details spd, products, suppliers where sdli.sale_document_id = s.id and "
    "s.status = 'C' and sdli.product_id = spd.product_id and spd.store_id = PSTOREID and "
    "spd.enable=1 and spd.product_id = products.id and products.supplier_id = suppliers.id  and "
    "DATE (s.date) = DATE ('PDATE_VALU')";

// Stock totals per supplier.
constexpr const char *k_stock_by_supplier =
    "select suppliers.corporate_name as supplier, sum(spd.frontshop_quantity + "
    "spd.backroom_quantity) as quantity, sum(spd.frontshop_quantity) as tienda_qty, "
    "sum(spd.backroom_quantity) as store_qty from products p left join suppliers on "
    "p.supplier_id = suppliers.id left join store_product_details spd on p.id = spd.product_id "
    "and spd.store_id = PID group by suppliers.id";

// Best sellers of a period, with the report's group, order and limit.
constexpr const char *k_best_sellers =
    "select p.id, p.natural_key, subcat.short_name || '/' || color.desc1  || '/' || size.desc1  "
    "|| '/' || p.name as desc, sum(line.product_quantity) as sold From sale_document_line_items "
    "line inner join sale_documents docs on docs.id = line.sale_document_id inner join "
    "store_product_details spd on line.store_product_detail_id = spd.id, suppliers, products p, "
    "biz_lines subcat, colors color, sizes size Where spd.store_id=PID and spd.enable=1 and "
    "docs.status = 'C' and DATE(docs.date)>=DATE('PDATE_STAR') and "
    "DATE(docs.date)<=DATE('PDATE__END') and spd.product_id = p.id and p.supplier_id = "
    "suppliers.id AND p.category_id = CAST (subcat.line_code AS INTEGER) AND p.subcategory_id = "
    "CAST (subcat.subline_code AS INTEGER) AND p.color_id = color.id AND p.size_id = size.id  "
    "group by  p.id, subcat.short_name, color.desc1, size.desc1, line.product_id order by sold "
    "desc, 2 limit 10";

std::string replaced(std::string sql, const std::string &word, const std::string &value) {
    for (size_t at = sql.find(word); at != std::string::npos; at = sql.find(word, at))
        sql.replace(at, word.size(), value), at += value.size();
    return sql;
}

std::string last_day() {
    return bench_store().counts().last_day;
}
std::string three_months_back() {
    recordset_t rs = recordset_alloc();
    recordset_select(rs, ("select date('" + last_day() + "', '-3 months')").c_str(),
                     bench_store().conn());
    std::string day = recordset_count(rs) ? record_column_value(recordset_first(rs), 1) : "";
    recordset_free(rs);
    return day;
}

long run_rows(conn_t conn, const std::string &sql) {
    recordset_t rs = recordset_alloc();
    long rows = recordset_select(rs, sql.c_str(), conn) == 0 ? recordset_count(rs) : -1;
    recordset_free(rs);
    return rows;
}

void BM_Report(benchmark::State &state, const std::string &(*sql)(), const char *scan) {
    conn_t conn = bench_store().conn();
    if (conn == nullptr) return state.SkipWithError("no store");
    const std::string text = sql();
    const std::string scan_text = std::string("select count(*) from ") + scan;
    const double baseline = mean_seconds([&] { run_rows(conn, scan_text); }, 5);
    long rows = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        if ((rows = run_rows(conn, text)) <= 0) return state.SkipWithError("no rows");
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["vs_scan"] = per_iteration(state, start) / baseline;
}

const std::string &sold_on_day() {
    static const std::string sql =
        replaced(replaced(k_sold_on_day, "PSTOREID", "1"), "PDATE_VALU", last_day());
    return sql;
}
const std::string &stock_by_supplier() {
    static const std::string sql = replaced(k_stock_by_supplier, "PID", "1");
    return sql;
}
const std::string &best_sellers() {
    static const std::string sql =
        replaced(replaced(replaced(k_best_sellers, "PID", "1"), "PDATE_STAR", three_months_back()),
                 "PDATE__END", last_day());
    return sql;
}

BENCHMARK_CAPTURE(BM_Report, sales_of_a_day, &sold_on_day, "sale_document_line_items")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Report, stock_by_supplier, &stock_by_supplier, "store_product_details")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Report, best_sellers_three_months, &best_sellers, "sale_document_line_items")
    ->Unit(benchmark::kMillisecond);

} // namespace
