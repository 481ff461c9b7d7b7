/*
 * Wraps a dialect's begin, commit and rollback texts around a scope: the constructor begins,
 * commit() ends the transaction, and the destructor rolls back whatever was begun and not
 * committed.
 */
#include "operations/contr_transaction.h"

#include "foundation/dialect/i_dialect.h"
#include "foundation/records/statement.h"
#include "foundation/registry/app_context.h"

namespace {

IDialect_t dialect_of(conn_t conn) {
    IDialect_t dialect = connection_params_get_database_dialect(conn);
    return dialect ? dialect : get_database_dialect();
}

// A dialect that lacks one of these texts gives null, and null counts as a failure.
bool run(conn_t conn, const char *sql) {
    return sql != nullptr && recordset_execute(nullptr, sql, conn) == 0;
}

} // namespace

contr_transaction::contr_transaction(conn_t conn) : conn_(conn), dialect_(dialect_of(conn)) {
    open_ = conn_ && dialect_ && run(conn_, dialect_->vptr->getTransactionBegin());
}

contr_transaction::~contr_transaction() {
    if (open_) run(conn_, dialect_->vptr->getTransactionRollback());
}

bool contr_transaction::commit() {
    if (!open_) return false;
    if (!run(conn_, dialect_->vptr->getTransactionCommit())) return false;
    open_ = false;
    return true;
}
