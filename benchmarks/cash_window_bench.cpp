// What the cash windows run on the realistic store, each against a plain read
// of the same cash's payments in the same run (`vs_plain_payments`):
//
// - till: the till closing window's load of the busiest till session (about a
//   day of sales): its payments by type, the debt payments' row and the
//   summary's figures;
// - till_details: the details of that session's cash row;
// - business_cash: the business cash window's load of a business cash that
//   received the closing transfer of every till of the three years (one
//   receipt per session, added once to the store by this benchmark): its
//   payments by type and its figures;
// - business_cash_details: the details of its row of received transfers;
// - past_sessions: the cash menu's list of the till sessions of the last
//   three months of the store, each with the sum of its cash movements, read
//   into the list's rows as the interval list does.
//
// The windows' own statements run here, from cash/cash_rules.h.

#include <string>

#include "bench_store.h"
#include "cash/cash_rules.h"
#include "foundation/records/recordset.h"
#include "foundation/records/sql_safe.h"
#include "foundation/records/statement.h"
#include "lists/list_query_rules.h"
#include "sales/exchange_rules.h"

namespace {

constexpr const char *k_plain_payments =
    "select p.total from payments p join receipts r on p.receipt_id = r.id where r.cash_id = ? "
    "and r.is_biz_cash = ?";

std::string scalar(const char *sql) {
    recordset_t rs = recordset_alloc();
    std::string value;
    if (recordset_select(rs, sql, bench_store().conn()) == 0)
        if (record_t row = recordset_first(rs); row && record_column_value(row, 1))
            value = record_column_value(row, 1);
    recordset_free(rs);
    return value;
}

const std::string &busiest_session() {
    static const std::string id = scalar("select cash_id from receipts where is_biz_cash = 0 "
                                         "group by cash_id order by count(*) desc limit 1");
    return id;
}

// A business cash that received every session's closing transfer.
const std::string &business_cash() {
    static const std::string id = [] {
        conn_t conn = bench_store().conn();
        recordset_t rs = recordset_alloc();
        const bool made =
            recordset_select(rs,
                             "insert into biz_cashes (date, host_sequence, previous_balance, "
                             "opening_host, manually_opened, created_by) values ('2021-01-01', "
                             "1, 1500, 'caja-1', 0, 1)",
                             conn) == 0 &&
            recordset_select(rs,
                             "insert into receipts (cash_id, type, date, document_id, "
                             "is_biz_cash, status) select (select max(id) from biz_cashes), "
                             "'9', date, id, 1, 'C' from pos_terminals",
                             conn) == 0 &&
            recordset_select(rs,
                             "insert into payments (receipt_id, type, total, status) select id, "
                             "'20', 100 + id % 400, 'C' from receipts where is_biz_cash = 1 and "
                             "cash_id = (select max(id) from biz_cashes)",
                             conn) == 0;
        recordset_free(rs);
        return made ? scalar("select max(id) from biz_cashes") : std::string();
    }();
    return id;
}

void plain_payments(conn_t conn, const std::string &cash_id, const char *is_biz_cash) {
    recordset_t rs = recordset_alloc();
    recordset_select_params(rs, k_plain_payments, conn, {cash_id.c_str(), is_biz_cash});
    recordset_free(rs);
}

template <typename Work>
void measure(benchmark::State &state, const std::string &cash_id, const char *is_biz_cash,
             Work work) {
    conn_t conn = bench_store().conn();
    if (conn == nullptr || cash_id.empty()) return state.SkipWithError("no store");
    const double plain = mean_seconds([&] { plain_payments(conn, cash_id, is_biz_cash); });
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        if (!work(conn)) return state.SkipWithError("the query failed or found nothing");
    state.counters["vs_plain_payments"] = per_iteration(state, start) / plain;
}

void BM_CashWindow_Till(benchmark::State &state) {
    const std::string &id = busiest_session();
    measure(state, id, "0", [&id](conn_t conn) {
        const auto rows = till_payment_rows(conn, id.c_str());
        const TillFigures figures = till_figures(conn, id.c_str());
        benchmark::DoNotOptimize(figures.total);
        return !rows.empty();
    });
}
BENCHMARK(BM_CashWindow_Till)->Unit(benchmark::kMillisecond);

void BM_CashWindow_TillDetails(benchmark::State &state) {
    const std::string &id = busiest_session();
    measure(state, id, "0", [&id](conn_t conn) {
        const auto sql = till_payment_details_sql(id.c_str(), {"cash", "", "1"}, false);
        recordset_t rs = recordset_alloc();
        const bool ran =
            sql && recordset_select(rs, sql->c_str(), conn) == 0 && recordset_first(rs) != nullptr;
        recordset_free(rs);
        return ran;
    });
}
BENCHMARK(BM_CashWindow_TillDetails)->Unit(benchmark::kMillisecond);

void BM_CashWindow_BusinessCash(benchmark::State &state) {
    const std::string &id = business_cash();
    measure(state, id, "1", [&id](conn_t conn) {
        const auto rows = business_cash_payment_rows(conn, id.c_str());
        const BusinessCashFigures figures = business_cash_figures(conn, id.c_str(), "1500");
        benchmark::DoNotOptimize(figures.total);
        return !rows.empty();
    });
}
BENCHMARK(BM_CashWindow_BusinessCash)->Unit(benchmark::kMillisecond);

void BM_CashWindow_BusinessCashDetails(benchmark::State &state) {
    const std::string &id = business_cash();
    measure(state, id, "1", [&id](conn_t conn) {
        const auto sql = business_cash_payment_details_sql(id.c_str(), "20");
        recordset_t rs = recordset_alloc();
        const bool ran =
            sql && recordset_select(rs, sql->c_str(), conn) == 0 && recordset_first(rs) != nullptr;
        recordset_free(rs);
        return ran;
    });
}
BENCHMARK(BM_CashWindow_BusinessCashDetails)->Unit(benchmark::kMillisecond);

void BM_CashWindow_PastSessions(benchmark::State &state) {
    const std::string end = bench_store().counts().last_day;
    const std::string start = exchange_browser_start_date(end, 3);
    const std::string select = std::string(CASH_PAST_SESSIONS_SELECT) + " order by 1";
    list_statements statements;
    statements.default_sql = select.c_str();
    statements.start_date = start.c_str();
    statements.end_date = end.c_str();
    measure(state, busiest_session(), "0", [&statements](conn_t conn) {
        const auto sql = list_statement_sql(statements, "");
        ListRows rows;
        return sql && rows.load(conn, *sql) && rows.count() > 0;
    });
}
BENCHMARK(BM_CashWindow_PastSessions)->Unit(benchmark::kMillisecond);

} // namespace
