#pragma once

// What the utilities and the operations browser decide without the toolkit:
// whether a typed query may run as "Run Select", the connection held
// read-only while it runs, and the browser's statement of documents.

#include <optional>
#include <string>

#include "entities/users/credentials.h"
#include "foundation/records/connection_params.h"

// The utilities that read or change the database at will (a typed query, an
// SQL file, a backup copy) are an administrator's.
bool utilities_user_is_admin(credentials_t cred);

// Why `sql` may not run as "Run Select", or nullopt when it may: it must be
// exactly one statement that the engine confirms only reads, and neither
// attach a database nor set a PRAGMA.
std::optional<std::string> run_select_refusal(conn_t conn, const char *sql);

// While alive, the connection refuses every change (PRAGMA query_only), so
// that a statement run meanwhile can only read.
class read_only_scope {
  public:
    explicit read_only_scope(conn_t conn);
    ~read_only_scope();
    read_only_scope(const read_only_scope &) = delete;
    read_only_scope &operator=(const read_only_scope &) = delete;

  private:
    conn_t conn_;
};

// What the operations browser lists.
struct operations_filter {
    std::string from; // first day, eight digits YYYYMMDD
    std::string to;   // last day
    bool purchases_in_force = true;
    bool purchases_annulled = true;
    bool sales_in_force = true;
    bool sales_annulled = true;
    const char *cashier_user_id = nullptr; // this user's documents only; null: everyone's
    std::string search;                    // empty: no search
};

// The purchases and sales of the filter (columns id, fullname, type "P" or
// "S", status, date), newest first. An empty text when no kind is asked for;
// nullopt when a date is not eight digits or the cashier id is not an integer.
std::optional<std::string> operations_query(const operations_filter &filter);
