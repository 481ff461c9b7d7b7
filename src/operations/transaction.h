#pragma once

// One business operation, one transaction. An operation opens an
// OperationTransaction on its connection before its first write, runs its
// steps while each succeeds, and commits at the end; every other way out of
// the scope (an early return on a failed step) rolls back. The begin, commit
// and rollback texts are the connection's dialect's.
//
//   int contr_something_save(inv_thing_t thing, credentials_t cred, Err *error) {
//       OperationTransaction tx(inv_thing_get_conn(thing));
//       if (!tx.is_open()) return 0;
//       if (!inv_thing_save(thing, user_id)) return 0;    // rolled back here
//       ...
//       return tx.commit();
//   }
//
// An operation that calls another operation inside its own transaction makes
// the inner one join it: the inner guard neither begins nor commits, and an
// inner failure (its guard left without a commit, or rolled back) makes the
// enclosing transaction roll back when it tries to commit.
//
// State kept in memory about rows written inside the transaction (the id of a
// cash session just opened, the id of a receipt just inserted) must not
// outlive a rollback: the code that stores it registers an undo step with
// operation_transaction_on_rollback, which runs when the transaction is rolled
// back and is dropped when it commits.
//
// One thread: the open transactions are tracked per connection in a plain
// table, as everything of the business layer runs on the window thread.

#include <functional>
#include <vector>

#include "foundation/records/connection_params.h"

class OperationTransaction {
  public:
    // Begins a transaction on `conn`, or joins the one an enclosing operation
    // holds open on it. The begin fails (is_open() false, with the engine's
    // message on the error stream) without a connection, without a dialect,
    // or when the engine refuses it. On SQLite the transaction takes the write
    // lock as it begins: while another program (another till) writes, the
    // begin waits its turn for up to the connection's busy timeout.
    explicit OperationTransaction(conn_t conn);
    // The same; when the begin fails, or the transaction is rolled back,
    // because the engine found the database busy or locked (another program
    // held it longer than the connection waits), *error receives
    // contrErrDatabaseBusy and the last-error record says so, in place of the
    // failed step's vaguer number.
    OperationTransaction(conn_t conn, int *error);
    // Rolls back unless committed.
    ~OperationTransaction();
    OperationTransaction(const OperationTransaction &) = delete;
    OperationTransaction &operator=(const OperationTransaction &) = delete;

    bool is_open() const { return state_ == State::Open; }
    bool is_joined() const { return outer_ != nullptr; }

    // Commits. 1 when the work is committed (or, for a joined guard, handed
    // on to the enclosing transaction in good order); 0 when the commit fails
    // or the transaction was marked for rollback, in which case it is rolled
    // back. 0 when the transaction is not open.
    int commit();
    // Rolls back now (a joined guard marks the enclosing transaction for
    // rollback). Does nothing when the transaction is no longer open.
    void rollback();

  private:
    friend bool operation_transaction_on_rollback(conn_t conn, std::function<void()> undo);
    enum class State { Failed, Open, Done };

    void finish_rollback();
    void report_if_busy();
    OperationTransaction *root();

    conn_t conn_ = nullptr;
    OperationTransaction *outer_ = nullptr; // the transaction joined, when joined
    State state_ = State::Failed;
    int *error_ = nullptr;                           // where a busy database is told
    bool rollback_only_ = false;                     // a joined step failed
    std::vector<std::function<void()>> on_rollback_; // undo steps, run last to first
};

// Registers `undo` with the transaction open on `conn`: it runs if that
// transaction is rolled back and is forgotten when it commits. False (and
// `undo` dropped) when no transaction is open on `conn`: then nothing can roll
// the change back.
bool operation_transaction_on_rollback(conn_t conn, std::function<void()> undo);

// True while an operation holds a transaction open on `conn`.
bool operation_transaction_is_open(conn_t conn);
