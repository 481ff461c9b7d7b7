#include "operations/transaction.h"

#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <utility>

#include "foundation/dialect/i_dialect.h"
#include "foundation/records/sql_safe.h"
#include "operations/operation_error.h"

namespace {

// The outermost open transaction of each connection.
std::map<conn_t, OperationTransaction *> &open_transactions() {
    static std::map<conn_t, OperationTransaction *> table;
    return table;
}

OperationTransaction *open_on(conn_t conn) {
    const auto found = open_transactions().find(conn);
    return found == open_transactions().end() ? nullptr : found->second;
}

// Runs one of the dialect's transaction texts; false when there is none or it fails.
bool run_dialect_text(conn_t conn, const char *(*text_of)(const i_dialect_vtable_s &)) {
    IDialect_t dialect = connection_params_get_database_dialect(conn);
    if (!dialect || !dialect->vptr) return false;
    const char *sql = text_of(*dialect->vptr);
    if (!sql) {
        std::fprintf(stderr, "Err:\nthe dialect gives no transaction text\n");
        return false;
    }
    // Run as a statement with no values, so it is prepared once per connection.
    return recordset_execute_params(nullptr, sql, conn, {}) == 0;
}

const char *begin_text(const i_dialect_vtable_s &v) {
    return v.getTransactionBegin();
}
const char *commit_text(const i_dialect_vtable_s &v) {
    return v.getTransactionCommit();
}
const char *rollback_text(const i_dialect_vtable_s &v) {
    return v.getTransactionRollback();
}

} // namespace

OperationTransaction::OperationTransaction(conn_t conn) : OperationTransaction(conn, nullptr) {}

OperationTransaction::OperationTransaction(conn_t conn, int *error) : conn_(conn), error_(error) {
    if (!conn_) return;
    if (OperationTransaction *outer = open_on(conn_)) {
        outer_ = outer;
        state_ = State::Open;
        return;
    }
    if (!run_dialect_text(conn_, begin_text)) {
        report_if_busy();
        return;
    }
    open_transactions()[conn_] = this;
    state_ = State::Open;
}

OperationTransaction::~OperationTransaction() {
    rollback();
}

OperationTransaction *OperationTransaction::root() {
    OperationTransaction *tx = this;
    while (tx->outer_)
        tx = tx->outer_;
    return tx;
}

int OperationTransaction::commit() {
    if (state_ != State::Open) return 0;
    if (outer_) {
        state_ = State::Done;
        return root()->rollback_only_ ? 0 : 1;
    }
    if (rollback_only_ || !run_dialect_text(conn_, commit_text)) {
        finish_rollback();
        return 0;
    }
    state_ = State::Done;
    open_transactions().erase(conn_);
    on_rollback_.clear();
    return 1;
}

void OperationTransaction::rollback() {
    if (state_ != State::Open) return;
    if (outer_) {
        state_ = State::Done;
        root()->rollback_only_ = true;
        return;
    }
    finish_rollback();
}

// The engine keeps the result of the last call on the connection: a step that
// failed on a busy or locked database left it there.
void OperationTransaction::report_if_busy() {
    if (!error_ || !conn_ || !conn_->sqlite_database) return;
    const int code = sqlite3_errcode(conn_->sqlite_database) & 0xff;
    if (code != SQLITE_BUSY && code != SQLITE_LOCKED) return;
    OPERATION_FAIL(error_, contrErrDatabaseBusy,
                   "The database is busy: another till is using it. Nothing was saved; "
                   "try again.");
}

void OperationTransaction::finish_rollback() {
    report_if_busy();
    run_dialect_text(conn_, rollback_text);
    state_ = State::Done;
    open_transactions().erase(conn_);
    // Undo in the reverse order of the changes; a step may register nothing more.
    std::vector<std::function<void()>> undo = std::move(on_rollback_);
    on_rollback_.clear();
    for (auto step = undo.rbegin(); step != undo.rend(); ++step)
        (*step)();
}

bool operation_transaction_on_rollback(conn_t conn, std::function<void()> undo) {
    OperationTransaction *tx = open_on(conn);
    if (!tx || !undo) return false;
    tx->on_rollback_.push_back(std::move(undo));
    return true;
}

bool operation_transaction_is_open(conn_t conn) {
    return open_on(conn) != nullptr;
}
