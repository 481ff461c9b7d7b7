// Saving a three-line cash sale through the sale operation on the realistic
// store, against its floor measured in the same run: the same inserts and
// updates done directly with prepared statements in one transaction (the
// open till session looked up; the sale, its three lines, its receipt and
// payment inserted; each line's stock read, lowered and its ledger row
// inserted). `vs_floor` is the operation's time per sale divided by the
// floor's; building the sale's records, which the window does, is not timed.

#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_store.h"
#include "entities/selling/inv_sale.h"
#include "foundation/records/recordset.h"
#include "foundation/records/statement.h"
#include "operations/sales/contr_sale.h"

namespace {

// Store products with units on the shop floor, taken in turn by both sides.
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
    std::vector<StoreSaleLine> next_three() {
        std::vector<StoreSaleLine> lines;
        for (int i = 0; i < 3; ++i)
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

// The floor: the sale's rows written straight through prepared statements.
class Floor {
  public:
    explicit Floor(sqlite3 *db) : db_(db) {
        prepare(terminal_, "select id from pos_terminals where host = 'caja-1' and updated_by is "
                           "null order by id desc limit 1");
        prepare(sale_, "insert into sale_documents (customer_id, date, derived_vat, "
                       "derived_total, is_customer_credit_charged, status, created_by, "
                       "created_at) values (1, ?, ?, ?, 0, 'C', 2, datetime('now'))");
        prepare(line_, "insert into sale_document_line_items (store_product_detail_id, "
                       "product_id, sale_document_id, product_name, product_quantity, "
                       "product_price, product_cost, item_discount, derived_vat_payable, "
                       "derived_total) values (?, ?, ?, 'CAMISA', 1, '49.90', '22.45', '0.00', "
                       "'7.61', '49.90')");
        prepare(receipt_, "insert into receipts (cash_id, type, date, document_id, customer_id, "
                          "is_biz_cash, status, created_by, created_at) values "
                          "(?, '1', ?, ?, 1, 0, 'C', 2, datetime('now'))");
        prepare(payment_, "insert into payments (receipt_id, type, total, tendered, status) "
                          "values (?, '1', '149.70', '149.70', 'C')");
        prepare(stock_, "select product_id, frontshop_quantity, backroom_quantity from "
                        "store_product_details where id = ?");
        prepare(lower_, "update store_product_details set frontshop_quantity = ?, updated_by = "
                        "2, updated_at = datetime('now') where id = ?");
        prepare(kardex_, "insert into kardex (store_product_detail_id, store_id, product_id, "
                         "transaction_date, frontshop_quantity, backroom_quantity, "
                         "initial_frontshop_quantity, final_frontshop_quantity, "
                         "initial_backroom_quantity, final_backroom_quantity, transaction_type, "
                         "source_document_id, created_by, created_at) values "
                         "(?, 1, ?, ?, 1, 0, ?, ?, ?, ?, 'S', ?, 2, datetime('now'))");
    }
    ~Floor() {
        for (sqlite3_stmt *stmt : all_)
            sqlite3_finalize(stmt);
    }
    bool ok() const { return ok_; }

    bool save(const std::vector<StoreSaleLine> &lines, const std::string &day) {
        const std::string stamp = day + " 00:00:00";
        if (sqlite3_exec(db_, "begin transaction;", nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
        bool ok = step(terminal_) == SQLITE_ROW;
        const sqlite3_int64 cash = sqlite3_column_int64(terminal_, 0);
        sqlite3_reset(terminal_);
        bind_text(sale_, 1, day), bind_text(sale_, 2, "22.84"), bind_text(sale_, 3, "149.70");
        ok = ok && step(sale_) == SQLITE_DONE;
        const sqlite3_int64 sale = sqlite3_last_insert_rowid(db_);
        for (const StoreSaleLine &line : lines) {
            sqlite3_bind_int64(stock_, 1, line.spd_id);
            ok = ok && step(stock_) == SQLITE_ROW;
            const sqlite3_int64 product = sqlite3_column_int64(stock_, 0);
            const int front = sqlite3_column_int(stock_, 1), back = sqlite3_column_int(stock_, 2);
            sqlite3_reset(stock_);
            sqlite3_bind_int64(line_, 1, line.spd_id), sqlite3_bind_int64(line_, 2, product);
            sqlite3_bind_int64(line_, 3, sale);
            ok = ok && step(line_) == SQLITE_DONE;
            sqlite3_bind_int(lower_, 1, front - 1), sqlite3_bind_int64(lower_, 2, line.spd_id);
            ok = ok && step(lower_) == SQLITE_DONE;
            sqlite3_bind_int64(kardex_, 1, line.spd_id), sqlite3_bind_int64(kardex_, 2, product);
            bind_text(kardex_, 3, stamp);
            sqlite3_bind_int(kardex_, 4, front), sqlite3_bind_int(kardex_, 5, front - 1);
            sqlite3_bind_int(kardex_, 6, back), sqlite3_bind_int(kardex_, 7, back);
            sqlite3_bind_int64(kardex_, 8, sale);
            ok = ok && step(kardex_) == SQLITE_DONE;
        }
        sqlite3_bind_int64(receipt_, 1, cash), bind_text(receipt_, 2, day);
        sqlite3_bind_int64(receipt_, 3, sale);
        ok = ok && step(receipt_) == SQLITE_DONE;
        sqlite3_bind_int64(payment_, 1, sqlite3_last_insert_rowid(db_));
        ok = ok && step(payment_) == SQLITE_DONE;
        return sqlite3_exec(db_, ok ? "commit;" : "rollback", nullptr, nullptr, nullptr) ==
                   SQLITE_OK &&
               ok;
    }

  private:
    void prepare(sqlite3_stmt *&stmt, const char *sql) {
        ok_ = ok_ && sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) == SQLITE_OK;
        all_.push_back(stmt);
    }
    int step(sqlite3_stmt *stmt) {
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW) sqlite3_reset(stmt);
        return rc;
    }
    void bind_text(sqlite3_stmt *stmt, int position, const std::string &text) {
        sqlite3_bind_text(stmt, position, text.c_str(), -1, SQLITE_TRANSIENT);
    }

    sqlite3 *db_;
    bool ok_ = true;
    std::vector<sqlite3_stmt *> all_;
    sqlite3_stmt *terminal_ = nullptr, *sale_ = nullptr, *line_ = nullptr, *receipt_ = nullptr,
                 *payment_ = nullptr, *stock_ = nullptr, *lower_ = nullptr, *kardex_ = nullptr;
};

bool save_through_operation(const std::vector<StoreSaleLine> &lines) {
    conn_t conn = bench_store().conn();
    inv_sale_t sale = store_new_cash_sale(conn, "1", sale_day().c_str(), lines);
    Err err = errNone;
    const int saved = sale ? contr_sale_save(sale, bench_store().session()->cashier(), &err) : 0;
    inv_sale_free(sale);
    return saved == 1;
}

void BM_SaleFloor(benchmark::State &state) {
    conn_t conn = bench_store().conn();
    if (conn == nullptr || shelf().empty()) return state.SkipWithError("no store");
    // The operation opens the till session the floor books on.
    if (!save_through_operation(shelf().next_three()))
        return state.SkipWithError("the sale failed");
    Floor floor(conn->sqlite_database);
    if (!floor.ok()) return state.SkipWithError("the floor's statements did not prepare");
    for (auto _ : state)
        if (!floor.save(shelf().next_three(), sale_day()))
            return state.SkipWithError("the floor's sale failed");
}
BENCHMARK(BM_SaleFloor)->Unit(benchmark::kMicrosecond);

void BM_SaleOperation(benchmark::State &state) {
    conn_t conn = bench_store().conn();
    if (conn == nullptr || shelf().empty()) return state.SkipWithError("no store");
    if (!save_through_operation(shelf().next_three()))
        return state.SkipWithError("the sale failed");
    Floor floor(conn->sqlite_database);
    const double baseline =
        mean_seconds([&floor] { floor.save(shelf().next_three(), sale_day()); }, 300);
    double spent = 0;
    for (auto _ : state) {
        state.PauseTiming();
        inv_sale_t sale = store_new_cash_sale(conn, "1", sale_day().c_str(), shelf().next_three());
        Err err = errNone;
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        const int saved = contr_sale_save(sale, bench_store().session()->cashier(), &err);
        spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        inv_sale_free(sale);
        state.ResumeTiming();
        if (saved != 1) return state.SkipWithError("the sale failed");
    }
    state.counters["vs_floor"] = spent / static_cast<double>(state.iterations()) / baseline;
}
BENCHMARK(BM_SaleOperation)->Unit(benchmark::kMicrosecond);

} // namespace
