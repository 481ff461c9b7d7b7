// Saving a cash sale of three and of eleven lines through the sale operation
// on the realistic store, side by side with its floor: the very statements the
// operation runs (the same texts, the same values bound the same way, in the
// same order, the store product's row read as text as the operation holds
// it), prepared once and run bare on the engine, with nothing around them. Each iteration saves one
// sale each way, so both halves meet the same machine load; building the sale's records, which the
// window does, is not timed.
//
// Each size runs twice: with the engine's synchronous commits off, where what
// is left is the program's own work (the CPU ratio), and with them as shipped
// (the engine's default), where the disk's syncs dominate both.
//
// Counters: `floor_us` the floor's wall time per sale; `vs_floor` the wall
// ratio; `cpu_vs_floor` the ratio of the thread's CPU time, which the other
// programs of a busy machine do not inflate.

#include <sqlite3.h>

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_store.h"
#include "entities/selling/inv_sale.h"
#include "foundation/records/recordset.h"
#include "foundation/records/statement.h"
#include "operations/sales/contr_sale.h"

namespace {

// Store products with units on the shop floor, taken in turn by both sides,
// one unit a line.
class Shelf {
  public:
    explicit Shelf(conn_t conn) {
        recordset_t rs = recordset_alloc();
        recordset_select(rs,
                         "select id from store_product_details where frontshop_quantity >= 3 "
                         "order by id",
                         conn);
        for (record_t row = recordset_first(rs); row; row = recordset_movenext(rs))
            ids_.push_back(std::stol(record_column_value(row, 1)));
        recordset_free(rs);
    }
    bool empty() const { return ids_.empty(); }
    std::vector<StoreSaleLine> next(int count) {
        std::vector<StoreSaleLine> lines;
        for (int i = 0; i < count; ++i)
            lines.push_back({ids_[next_++ % ids_.size()], 1});
        return lines;
    }

  private:
    std::vector<long> ids_;
    size_t next_ = 0;
};

Shelf &shelf() {
    static Shelf shelf(bench_store().conn());
    return shelf;
}

std::string sale_day() {
    const std::string day = bench_store().counts().last_day;
    return day.empty() ? "2024-01-01" : day;
}

// The till session and business date the operation booked its last receipt on.
struct LastReceipt {
    sqlite3_int64 cash_id = 0;
    std::string day;
};

LastReceipt last_receipt(conn_t conn) {
    LastReceipt last;
    recordset_t rs = recordset_alloc();
    recordset_select(
        rs, "select cash_id, substr(date, 1, 10) from receipts order by id desc limit 1", conn);
    if (record_t row = recordset_first(rs)) {
        last.cash_id = std::atoll(record_column_value(row, 1));
        last.day = record_column_value(row, 2);
    }
    recordset_free(rs);
    return last;
}

double thread_cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The sale's rows written by the operation's own statements, prepared once.
class Floor {
  public:
    Floor(sqlite3 *db, const std::string &sale_day, const std::string &receipt_day) : db_(db) {
        const std::string sale_date = "datetime('" + sale_day + "')";
        prepare(begin_, "begin immediate transaction;");
        prepare(commit_, "commit");
        prepare(sale_, "insert into sale_documents ( date, derived_vat, derived_total, status, "
                       "created_by, created_at, customer_id, is_customer_credit_charged ) values "
                       "( " +
                           sale_date + ", ?, ?, ?, ?, datetime('now','localtime'), ?, ? )");
        prepare(line_, "insert into sale_document_line_items ( sale_document_id, "
                       "store_product_detail_id, product_id, product_name, product_quantity, "
                       "product_price, product_cost, item_discount, derived_vat_payable, "
                       "derived_total ) values ( ?, ?, ?, ?, ?, ?, ?, ?, ?, ? )");
        prepare(receipt_, "insert into receipts ( cash_id, type, date, document_id, customer_id, "
                          "is_biz_cash, status, created_by, created_at ) values ( ?, ?, "
                          "datetime('" +
                              receipt_day + "'), ?, ?, ?, ?, ?, datetime('now','localtime') )");
        prepare(payment_, "insert into payments ( receipt_id, type, total, tendered, status ) "
                          "values ( ?, ?, ?, ?, ? )");
        prepare(stock_, "select id, store_id, product_id, price_date, cost_date, "
                        "product_natural_key, product_price, product_cost, discount_limit, "
                        "frontshop_quantity, backroom_quantity, reorder_level, reorder_quantity, "
                        "enable  from store_product_details  where id = ?");
        prepare(lower_, "update store_product_details set discount_limit=?, "
                        "frontshop_quantity=?, backroom_quantity=?, reorder_level=?, "
                        "reorder_quantity=?, enable=?, updated_by=?, "
                        "updated_at=datetime('now','localtime') where id =?");
        prepare(kardex_, "insert into kardex ( store_product_detail_id, store_id, product_id, "
                         "transaction_date, frontshop_quantity, backroom_quantity, "
                         "initial_frontshop_quantity, final_frontshop_quantity, "
                         "initial_backroom_quantity, final_backroom_quantity, transaction_type, "
                         "source_document_id, enable, created_by, created_at ) values ( ?, ?, ?, " +
                             sale_date +
                             ", ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                             "datetime('now','localtime') )");
    }
    ~Floor() {
        for (sqlite3_stmt *stmt : all_)
            sqlite3_finalize(stmt);
    }
    Floor(const Floor &) = delete;
    Floor &operator=(const Floor &) = delete;
    bool ok() const { return ok_; }

    // One cash sale of one unit of each store product, booked on `cash_id`.
    bool save(const std::vector<StoreSaleLine> &lines, sqlite3_int64 cash_id) {
        struct Stock {
            sqlite3_int64 product, store;
            int front, back;
        };
        bool ok = run(begin_);
        bind_real(sale_, 1, 7.61 * static_cast<double>(lines.size()));
        bind_real(sale_, 2, 49.9 * static_cast<double>(lines.size()));
        bind_text(sale_, 3, "C"), sqlite3_bind_int(sale_, 4, 2), sqlite3_bind_int(sale_, 5, 1);
        sqlite3_bind_int(sale_, 6, 0);
        ok = ok && run(sale_);
        const sqlite3_int64 sale = sqlite3_last_insert_rowid(db_);
        for (const StoreSaleLine &line : lines) {
            sqlite3_bind_int64(line_, 1, sale), sqlite3_bind_int64(line_, 2, line.spd_id);
            sqlite3_bind_int64(line_, 3, line.spd_id), bind_text(line_, 4, "CAMISA");
            sqlite3_bind_int(line_, 5, 1), bind_real(line_, 6, 49.9), bind_real(line_, 7, 22.45);
            bind_real(line_, 8, 0), bind_real(line_, 9, 7.61), bind_real(line_, 10, 49.9);
            ok = ok && run(line_);
        }
        sqlite3_bind_int64(receipt_, 1, cash_id), sqlite3_bind_int(receipt_, 2, 1);
        sqlite3_bind_int64(receipt_, 3, sale), sqlite3_bind_int(receipt_, 4, 1);
        sqlite3_bind_int(receipt_, 5, 0), bind_text(receipt_, 6, "C");
        sqlite3_bind_int(receipt_, 7, 2);
        ok = ok && run(receipt_);
        sqlite3_bind_int64(payment_, 1, sqlite3_last_insert_rowid(db_));
        sqlite3_bind_int(payment_, 2, 1), bind_real(payment_, 3, 49.9);
        bind_real(payment_, 4, 49.9), bind_text(payment_, 5, "C");
        ok = ok && run(payment_);
        std::vector<Stock> stocks;
        for (const StoreSaleLine &line : lines) {
            sqlite3_bind_int64(stock_, 1, line.spd_id);
            ok = ok && sqlite3_step(stock_) == SQLITE_ROW;
            read_row_as_text(stock_);
            stocks.push_back({sqlite3_column_int64(stock_, 2), sqlite3_column_int64(stock_, 1),
                              sqlite3_column_int(stock_, 9), sqlite3_column_int(stock_, 10)});
            sqlite3_reset(stock_), sqlite3_clear_bindings(stock_);
        }
        for (size_t i = 0; ok && i < lines.size(); ++i) {
            const Stock &s = stocks[i];
            sqlite3_bind_int(lower_, 1, 0), sqlite3_bind_int(lower_, 2, s.front - 1);
            sqlite3_bind_int(lower_, 3, s.back), sqlite3_bind_int(lower_, 4, 2);
            sqlite3_bind_int(lower_, 5, 0), sqlite3_bind_int(lower_, 6, 1);
            sqlite3_bind_int(lower_, 7, 2), sqlite3_bind_int64(lower_, 8, lines[i].spd_id);
            ok = ok && run(lower_) && sqlite3_changes(db_) == 1;
            sqlite3_bind_int64(kardex_, 1, lines[i].spd_id),
                sqlite3_bind_int64(kardex_, 2, s.store);
            sqlite3_bind_int64(kardex_, 3, s.product), sqlite3_bind_int(kardex_, 4, 1);
            sqlite3_bind_int(kardex_, 5, 0), sqlite3_bind_int(kardex_, 6, s.front);
            sqlite3_bind_int(kardex_, 7, s.front - 1), sqlite3_bind_int(kardex_, 8, s.back);
            sqlite3_bind_int(kardex_, 9, s.back), bind_text(kardex_, 10, "S");
            sqlite3_bind_int64(kardex_, 11, sale), sqlite3_bind_int(kardex_, 12, 1);
            sqlite3_bind_int(kardex_, 13, 2);
            ok = ok && run(kardex_);
        }
        if (ok) return run(commit_);
        sqlite3_exec(db_, "rollback", nullptr, nullptr, nullptr);
        return false;
    }

  private:
    void prepare(sqlite3_stmt *&stmt, const std::string &sql) {
        ok_ = ok_ && sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK;
        all_.push_back(stmt);
    }
    bool run(sqlite3_stmt *stmt) {
        const bool done = sqlite3_step(stmt) == SQLITE_DONE;
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return done;
    }
    // The operation holds every value of a row as text, as the engine gives it.
    static void read_row_as_text(sqlite3_stmt *stmt) {
        for (int column = 0; column < sqlite3_column_count(stmt); ++column)
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, column));
    }
    static void bind_text(sqlite3_stmt *stmt, int position, const char *text) {
        sqlite3_bind_text(stmt, position, text, -1, SQLITE_STATIC);
    }
    static void bind_real(sqlite3_stmt *stmt, int position, double value) {
        sqlite3_bind_double(stmt, position, value);
    }

    sqlite3 *db_;
    bool ok_ = true;
    std::vector<sqlite3_stmt *> all_;
    sqlite3_stmt *begin_ = nullptr, *commit_ = nullptr, *sale_ = nullptr, *line_ = nullptr,
                 *receipt_ = nullptr, *payment_ = nullptr, *stock_ = nullptr, *lower_ = nullptr,
                 *kardex_ = nullptr;
};

bool save_through_operation(const std::vector<StoreSaleLine> &lines) {
    conn_t conn = bench_store().conn();
    inv_sale_t sale = store_new_cash_sale(conn, "1", sale_day().c_str(), lines);
    Err err = errNone;
    const int saved = sale ? contr_sale_save(sale, bench_store().session()->cashier(), &err) : 0;
    inv_sale_free(sale);
    return saved == 1;
}

// The engine's synchronous setting of the connection for the length of a scope.
class Synchronous {
  public:
    Synchronous(sqlite3 *db, bool on) : db_(db) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db_, "PRAGMA synchronous", -1, &stmt, nullptr);
        if (sqlite3_step(stmt) == SQLITE_ROW) shipped_ = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
        if (!on) sqlite3_exec(db_, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    }
    ~Synchronous() {
        const std::string restore = "PRAGMA synchronous = " + std::to_string(shipped_);
        sqlite3_exec(db_, restore.c_str(), nullptr, nullptr, nullptr);
    }

  private:
    sqlite3 *db_;
    int shipped_ = 2;
};

// Arguments: lines of the sale, synchronous commits (0 off, 1 as shipped).
void BM_SaleSideBySide(benchmark::State &state) {
    conn_t conn = bench_store().conn();
    if (conn == nullptr || shelf().empty()) return state.SkipWithError("no store");
    const int lines = static_cast<int>(state.range(0));
    Synchronous synchronous(conn->sqlite_database, state.range(1) != 0);
    // The operation opens the till session the floor books on.
    if (!save_through_operation(shelf().next(lines))) return state.SkipWithError("the sale failed");
    const LastReceipt booked = last_receipt(conn);
    Floor floor(conn->sqlite_database, sale_day(), booked.day);
    if (!floor.ok()) return state.SkipWithError("the floor's statements did not prepare");

    using clock = std::chrono::steady_clock;
    double floor_wall = 0, floor_cpu = 0, op_wall = 0, op_cpu = 0;
    for (auto _ : state) {
        const clock::time_point floor_start = clock::now();
        const double floor_cpu_start = thread_cpu_seconds();
        if (!floor.save(shelf().next(lines), booked.cash_id))
            return state.SkipWithError("the floor's sale failed");
        floor_cpu += thread_cpu_seconds() - floor_cpu_start;
        floor_wall += std::chrono::duration<double>(clock::now() - floor_start).count();

        inv_sale_t sale = store_new_cash_sale(conn, "1", sale_day().c_str(), shelf().next(lines));
        Err err = errNone;
        const clock::time_point start = clock::now();
        const double cpu_start = thread_cpu_seconds();
        const int saved = contr_sale_save(sale, bench_store().session()->cashier(), &err);
        const double cpu = thread_cpu_seconds() - cpu_start;
        const double wall = std::chrono::duration<double>(clock::now() - start).count();
        inv_sale_free(sale);
        if (saved != 1) return state.SkipWithError("the sale failed");
        op_cpu += cpu;
        op_wall += wall;
        state.SetIterationTime(wall);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["floor_us"] = floor_wall / n * 1e6;
    state.counters["vs_floor"] = op_wall / floor_wall;
    state.counters["cpu_vs_floor"] = op_cpu / floor_cpu;
}
// Fixed iterations keep the shelf's stock from running out: each repetition
// sells 2 x iterations x lines units of the store products that hold three or
// more on the shop floor.
BENCHMARK(BM_SaleSideBySide)
    ->ArgNames({"lines", "sync"})
    ->Args({3, 0})
    ->Args({11, 0})
    ->Iterations(400)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaleSideBySide)
    ->ArgNames({"lines", "sync"})
    ->Args({3, 1})
    ->Args({11, 1})
    ->Iterations(100)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
