#pragma once

// A store's years of data, generated for speed measurements and for the fault
// tests: suppliers, lookup rows and business lines, products across sizes and
// colours with their store price and stock, customers and cashiers, purchases
// (an opening stock and the purchases of every day), moves between the back
// room and the shop floor, cash sales with their lines, receipts and payments
// on the day's till session (a few of them annulled), customer returns with
// their credit notes and returns to suppliers with their debit notes.
//
// The days are played in order on a stock kept in memory, so the data agree
// with themselves the way the operations leave them: every ledger row goes
// from the quantities before to the quantities after, every store product's
// stock is the final quantity of its last ledger row, no room ever holds fewer
// than zero units, every sale's payments add up to its total.
//
// Deterministic: the same size and seed give the same rows. The rows are
// written with prepared statements in one transaction; this is not the code
// under test.
//
// Users: "admin" (role admin) and the cashiers "cajero1".."cajero3" (role
// cashier), each with its user name as password. Products are "P000001"...
// of suppliers "SUP001"...; store 1 holds them all (setting main-store-id).

#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/records/connection_params.h"
#include "foundation/registry/app_context.h"

struct credentials_s;
struct inv_sale_s;

struct StoreSize {
    int products;
    int suppliers;
    int customers;
    int days;              // from 2021-01-01
    int sales;             // spread over the days
    int purchases;         // besides the opening stock
    int purchase_lines;    // lines of each purchase
    int transfers;         // typed moves between the rooms
    int customer_returns;  // credit notes
    int supplier_returns;  // debit notes
    int annulled_per_mill; // of the sales

    // The realistic store: 50,000 products, 200,000 sales over three years,
    // about 1,000,000 ledger rows.
    static StoreSize full();
    // The same store in small, for tests: 400 products, 600 sales in 20 days.
    static StoreSize small();
};

// What the generator wrote, for the caller's checks.
struct StoreCounts {
    long sales = 0;
    long sale_lines = 0;
    long kardex = 0;
    std::string last_day; // "YYYY-MM-DD", the last day with sales
};

// Fills `db`, already built from db/schema.sql and db/seed.sql. Returns false
// (with a message on stderr) when a statement failed; the transaction is then
// rolled back.
bool store_generate(sqlite3 *db, const StoreSize &size, unsigned seed,
                    StoreCounts *counts = nullptr);

// Builds the database file `path` from the schema and the seed and fills it.
bool store_generate_file(const std::string &path, const StoreSize &size, unsigned seed,
                         StoreCounts *counts = nullptr);

// An open store for one till, as the start-up and a login leave it: the
// program's own connection on the file (with `busy_timeout_ms` when above 0)
// inside an installed application context whose registry holds the
// connection, the SQLite dialect, an empty property list, the last-error
// record, the business settings (transaction date `date`, "YYYYMMDD") and
// the credentials of `cashier` logged in. The machine is "caja-1" unless
// `host` names another.
class StoreSession {
  public:
    StoreSession(const std::string &path, const char *cashier, const char *date,
                 int busy_timeout_ms = 0, const char *host = "caja-1");
    ~StoreSession();
    StoreSession(const StoreSession &) = delete;
    StoreSession &operator=(const StoreSession &) = delete;

    // Null when the store could not be opened or the cashier not logged in.
    conn_t conn() const { return ok_ ? conn_ : nullptr; }
    objects_t objects() const { return context_.app_objects; }
    credentials_s *cashier() const { return cashier_; }

  private:
    app_context_s context_{};
    app_context_s *previous_ = nullptr;
    conn_t conn_ = nullptr;
    credentials_s *cashier_ = nullptr;
    std::string (*previous_host_)() = nullptr;
    bool ok_ = false;
};

// A line of a sale to build: `quantity` units of store product `spd_id`.
struct StoreSaleLine {
    long spd_id;
    int quantity;
    int from_backroom = 0; // units the sale brings forward first
};

// A new sale of `customer_id` on `date` ("YYYY-MM-DD") as the point-of-sale
// window builds it: each line priced from its stored store product, a new
// receipt with one cash payment of the total. Null when a store product is
// missing. Release it with inv_sale_free.
inv_sale_s *store_new_cash_sale(conn_t conn, const char *customer_id, const char *date,
                                const std::vector<StoreSaleLine> &lines);

// A generated store in a temporary file, open for cashier "cajero1" on the day
// after the last day of sales. The file goes with the object.
class GeneratedStore {
  public:
    GeneratedStore(const StoreSize &size, unsigned seed);
    ~GeneratedStore();
    GeneratedStore(const GeneratedStore &) = delete;
    GeneratedStore &operator=(const GeneratedStore &) = delete;

    // Null when the store could not be built (a message went to stderr).
    conn_t conn() const { return session_ ? session_->conn() : nullptr; }
    StoreSession *session() const { return session_.get(); }
    const std::string &path() const { return path_; }
    const StoreCounts &counts() const { return counts_; }

  private:
    std::string path_;
    StoreCounts counts_;
    std::unique_ptr<StoreSession> session_;
};
