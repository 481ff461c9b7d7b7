// The customer list of the maintenance menu and the customer picker, which
// run the same query, on the realistic store (5,000 customers): opening them
// and refreshing them after a keystroke, rows read as the windows read them. Each reports
// `vs_plain_listing`: its time divided by a plain listing of every customer's id and name in the
// same run.

#include <string>

#include "bench_store.h"
#include "foundation/records/recordset.h"
#include "foundation/records/statement.h"
#include "lists/list_query_rules.h"
#include "masterdata/customer_rules.h"

namespace {

constexpr const char *k_plain_listing = "select id, name from customers";

void run_plain_listing(conn_t conn) {
    recordset_t rs = recordset_alloc();
    recordset_select(rs, k_plain_listing, conn);
    recordset_free(rs);
}

void BM_CustomerList(benchmark::State &state, const char *search) {
    conn_t conn = bench_store().conn();
    if (conn == nullptr) return state.SkipWithError("no store");
    static const double plain = mean_seconds([conn] { run_plain_listing(conn); });
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const auto sql = customers_list_query(search);
        ListRows rows;
        if (!sql || !rows.load(conn, *sql)) return state.SkipWithError("the query failed");
        benchmark::DoNotOptimize(rows.cell(0, 1));
    }
    state.counters["vs_plain_listing"] = per_iteration(state, start) / plain;
}
// Opening: every customer, ordered by name.
BENCHMARK_CAPTURE(BM_CustomerList, open, nullptr)->Unit(benchmark::kMillisecond);
// The first key typed: nearly every customer matches.
BENCHMARK_CAPTURE(BM_CustomerList, refresh_one_letter, "A")->Unit(benchmark::kMillisecond);
// Digits: the ids and names that hold them.
BENCHMARK_CAPTURE(BM_CustomerList, refresh_digits, "12")->Unit(benchmark::kMillisecond);
// Parts of two words of a name: about one customer in a hundred.
BENCHMARK_CAPTURE(BM_CustomerList, refresh_part_of_name, "SA QUIS")->Unit(benchmark::kMillisecond);
// A text found nowhere.
BENCHMARK_CAPTURE(BM_CustomerList, refresh_nothing, "QWXZ")->Unit(benchmark::kMillisecond);

} // namespace
