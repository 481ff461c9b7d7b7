#pragma once

// One business operation's database transaction, held for a scope. Only the
// operations (controllers) open, commit or roll back transactions, and they do
// it through this guard, with the texts of the connection's dialect:
//
//   contr_transaction tx(conn);
//   if (!tx.begun()) return fail(...);
//   if (!step_one()) return fail(...);     // the guard rolls back
//   if (!step_two()) return fail(...);     // here too
//   if (!tx.commit()) return fail(...);    // a failed commit is rolled back as well
//   return 1;

#include "foundation/records/connection_params.h"

class contr_transaction {
  public:
    // Runs the dialect's begin text (the connection's dialect, else the
    // application's). begun() tells whether it ran.
    explicit contr_transaction(conn_t conn);
    // Rolls back unless commit() succeeded.
    ~contr_transaction();
    contr_transaction(const contr_transaction &) = delete;
    contr_transaction &operator=(const contr_transaction &) = delete;

    bool begun() const { return open_; }
    // Runs the commit text; true when it ran. After a failed commit the
    // transaction stays open and the guard still rolls it back.
    bool commit();

  private:
    conn_t conn_;
    IDialect_t dialect_;
    bool open_ = false;
};
