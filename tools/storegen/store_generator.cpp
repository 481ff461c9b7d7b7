/*
 * Builds a synthetic clothing-store database in SQLite from a seeded pseudo-random stream, and
 * gives tests a session over it. store_generate_file creates the file from the schema and seed
 * scripts. Generator then fills it inside one transaction: lookups, users and customers, products,
 * an opening purchase of every product, then day after day of purchases, transfers, one terminal
 * with its sales, and returns. Generator keeps each product's shop-floor and back-room stock in
 * memory, writes a kardex row after each change, and writes the final stock back at the end.
 * StoreSession installs an application context over the file as the program would,
 * store_new_cash_sale builds an unsaved cash sale through the program's own entities, and
 * GeneratedStore ties a temporary file, its generation and a session together.
 */
#include "store_generator.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "entities/app_object_macros.h"
#include "entities/errors/inv_error_bean.h"
#include "entities/money/inv_pos_terminal.h"
#include "entities/money/inv_receipt.h"
#include "entities/money/money_cents.h"
#include "entities/selling/inv_sale.h"
#include "entities/selling/inv_sale_line.h"
#include "entities/users/credentials.h"
#include "entities/users/password_digest.h"
#include "foundation/config/properties.h"
#include "foundation/records/connection_params.h"
#include "foundation/records/recordset.h"
#include "foundation/records/sql_safe.h"
#include "foundation/settings/bizcfg.h"
#include "foundation/dialect/sqlite_dialect.h"
#include "foundation/registry/objects.h"
#include "foundation/text/buffer.h"
#include "operations/document_dates.h"

// Aggregate initialization assigns these eleven values to StoreSize's fields in declaration order.
StoreSize StoreSize::full() {
    return {50000, 200, 5000, 1095, 200000, 8000, 30, 40000, 4000, 1000, 20};
}

// Same field order as full(), with every count except the last one smaller.
StoreSize StoreSize::small() {
    return {400, 20, 50, 20, 600, 30, 12, 60, 20, 10, 20};
}

namespace {

// Name parts for lookups and products. products() picks each lookup id as 1 plus an index into
// these arrays, so a row's id is taken to be its 1-based position here.
constexpr std::array k_garments = {"CAMISA", "POLO", "PANTALON", "BLUSA",  "CASACA",
                                   "FALDA",  "JEAN", "VESTIDO",  "CHOMPA", "SHORT"};
constexpr std::array k_styles = {"CLASICO", "SLIM", "OVERSIZE", "BASICO", "ESTAMPADO",
                                 "RAYADO",  "LISO", "CUELLO V", "CARGO",  "SPORT"};
constexpr std::array k_materials = {"ALGODON", "LINO", "DENIM", "POLIESTER", "SEDA", "LANA"};
constexpr std::array k_colors = {"NEGRO",    "BLANCO", "AZUL",     "ROJO",    "VERDE",   "GRIS",
                                 "BEIGE",    "MARRON", "ROSADO",   "CELESTE", "MOSTAZA", "VINO",
                                 "CORAL",    "LILA",   "TURQUESA", "NARANJA", "CREMA",   "PLOMO",
                                 "AMARILLO", "MORADO", "CAMEL",    "PERLA",   "HUESO",   "ACERO",
                                 "MENTA",    "OLIVO",  "FUCSIA",   "GUINDA",  "JADE",    "ARENA"};
constexpr std::array k_sizes = {"XS", "S",  "M",  "L",  "XL", "XXL", "26", "28", "30", "32",
                                "34", "36", "38", "40", "42", "2",   "4",  "6",  "8",  "10"};
constexpr std::array k_segments = {"DAMA", "CABALLERO", "NINO", "NINA", "JUVENIL", "BEBE"};
constexpr std::array k_seasons = {"VERANO", "INVIERNO", "OTONO", "PRIMAVERA"};
constexpr std::array k_first_names = {"ROSA",   "JUAN",  "MARIA", "LUIS",  "ANA",
                                      "CARLOS", "ELENA", "JORGE", "LUCIA", "PEDRO"};
constexpr std::array k_last_names = {"QUISPE", "MAMANI", "FLORES", "GARCIA", "ROJAS",
                                     "TORRES", "VARGAS", "CHAVEZ", "RAMOS",  "CRUZ"};
// Counts of biz_lines codes, not arrays; products draw category ids in 1..10 and subcategory ids
// in 1..8 from them.
constexpr int k_categories = 10;
constexpr int k_subcategories = 8;
// Three cashier users follow the admin, so wherever a cashier is drawn its user id is taken as 2
// to 4.
constexpr int k_cashiers = 3;
constexpr int k_admin_user = 1;

// Reads a whole file as bytes. A missing file gives an empty string, which the caller treats as
// not found.
std::string file_text(const char *path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

// Runs one or more semicolon-separated statements with no result callback and prints SQLite's
// message on failure. The message is freed in both cases, since sqlite3_free accepts null.
bool exec(sqlite3 *db, const std::string &sql) {
    char *message = nullptr;
    bool ran = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK;
    if (!ran) std::fprintf(stderr, "store generator: %s\n", message ? message : "?");
    sqlite3_free(message);
    return ran;
}

// Formats the absolute value with two decimal places and adds a leading minus when negative: 12345
// gives 12345 / 100 = 123 and 12345 % 100 = 45, so 123.45; -5 gives -0.05.
std::string money(long cents) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%ld.%02ld", cents < 0 ? "-" : "",
                  (cents < 0 ? -cents : cents) / 100, (cents < 0 ? -cents : cents) % 100);
    return text;
}

// Turns a day offset into ISO text counted from the fixed start date, using chrono calendar
// arithmetic so month lengths and leap years come out right. Day 0 gives the start date itself,
// which is also every product's price_date.
std::string day_text(int day) {
    using namespace std::chrono;
    const year_month_day date{sys_days{2021y / January / 1} + days{day}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

// One prepared statement; bind() takes the values in order, run() steps it.
class Statement {
  public:
    // A failed prepare prints the error with the SQL and leaves stmt_ null. ok() then reports
    // false and run() returns 0.
    Statement(sqlite3 *db, const char *sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "store generator: %s\n%s\n", sqlite3_errmsg(db), sql);
            stmt_ = nullptr;
        }
    }
    // sqlite3_finalize on a null statement does nothing, so a failed prepare needs no special
    // case.
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool ok() const { return stmt_ != nullptr; }

    // Runs the statement with `values` (long, int, text or nullptr) and gives
    // the new row id (0 when it failed).
    template <typename... Values> long run(const Values &...values) {
        if (stmt_ == nullptr) return 0;
        // Each value goes to the next placeholder, starting at 1, through the bind overload that
        // matches its type. Text is copied by SQLite (SQLITE_TRANSIENT), so temporary strings may
        // be passed.
        int position = 0;
        (bind(++position, values), ...);
        // Only SQLITE_DONE counts as success, since every statement run through here is an insert
        // or update that returns no rows.
        const bool done = sqlite3_step(stmt_) == SQLITE_DONE;
        if (!done) std::fprintf(stderr, "store generator: %s\n", sqlite3_errmsg(db_));
        // Resetting and clearing the bindings lets the same statement run again with fresh values;
        // any parameter left unbound next time is NULL.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        // For an update, the returned id is whatever row the connection last inserted, so callers
        // of update statements learn only that the step finished. The final stock pass checks
        // sqlite3_changes instead.
        return done ? static_cast<long>(sqlite3_last_insert_rowid(db_)) : 0;
    }

  private:
    void bind(int position, long value) { sqlite3_bind_int64(stmt_, position, value); }
    void bind(int position, int value) { sqlite3_bind_int(stmt_, position, value); }
    void bind(int position, const std::string &value) {
        sqlite3_bind_text(stmt_, position, value.c_str(), -1, SQLITE_TRANSIENT);
    }
    // A null C string binds SQL NULL, so optional text columns can take a pointer that may be
    // null.
    void bind(int position, const char *value) {
        if (value == nullptr)
            sqlite3_bind_null(stmt_, position);
        else
            sqlite3_bind_text(stmt_, position, value, -1, SQLITE_TRANSIENT);
    }
    // A literal nullptr matches this overload and also binds NULL.
    void bind(int position, std::nullptr_t) { sqlite3_bind_null(stmt_, position); }

    sqlite3 *db_;
    sqlite3_stmt *stmt_ = nullptr;
};

// In-memory mirror of one product and its store_product_details row. Index i in products_ stands
// for product id i + 1; frontshop and backroom are the running stock that kardex rows and the
// final update read.
struct Product {
    long spd_id;
    int supplier; // 1-based
    long price;   // cents
    long cost;    // cents
    int frontshop = 0;
    int backroom = 0;
    std::string name;
};

// A sale line that can still be returned. Lines of annulled sales are never added.
struct SoldLine {
    long line_id;
    long sale_id;
    int customer;
    int product; // index
    int quantity;
};

// A purchase line that a supplier return can point back to. Entries are never removed, so one line
// can be returned against many times.
struct BoughtLine {
    long line_id;
    long purchase_id;
    int product;
};

// Fills the store in one transaction from a deterministic random stream, so the same seed and size
// give the same data. run() prepares the shared statements and then calls the steps in order. Each
// step returns false on its first failed write, and run() then rolls back.
class Generator {
  public:
    Generator(sqlite3 *db, const StoreSize &size, unsigned seed)
        : db_(db), size_(size), state_(seed) {}

    bool run(StoreCounts *counts);

  private:
    // Linear congruential step with 32-bit unsigned wrap-around; the low 8 bits are dropped before
    // taking the remainder. n must be positive, and the result is in 0..n-1.
    unsigned next(unsigned n) {
        state_ = state_ * 1103515245u + 12345u;
        return (state_ >> 8) % n;
    }
    // How many of `total` fall on day `day` when they are spread evenly.
    int share(int total, int day) const {
        // Takes the difference of two floored prefix totals, so the days sum exactly to total.
        // With total 10 over 3 days: day 0 gets 10/3 = 3, day 1 gets 20/3 - 3 = 3, and day 2 gets
        // 30/3 - 6 = 4.
        return static_cast<int>(static_cast<long>(total) * (day + 1) / size_.days -
                                static_cast<long>(total) * day / size_.days);
    }

    bool lookups();
    bool people();
    bool products();
    bool play_day(int day);
    bool purchase(int day, int supplier, int lines, bool opening);
    bool transfer(int day);
    bool sale(int day, long terminal, int cashier);
    bool customer_return(int day);
    bool supplier_return(int day);
    // Writes one kardex row for a movement of `product`. The caller must already have updated the
    // product's stock, since the final quantities are read from it.
    long kardex(int product, const char *type, int moved_fs, int moved_br, int before_fs,
                int before_br, const std::string &date, long source);
    // Moves `quantity` of `product` from the back room to the shop floor with a
    // confirmed transfer of source `source_type` (null for a typed one).
    bool move_forward(int product, int quantity, const std::string &date, const char *source_type,
                      long source, int user);

    sqlite3 *db_;
    StoreSize size_;
    unsigned state_;
    // products_ holds every product by index. by_supplier_[s] lists the indexes of supplier s's
    // products, with slot 0 unused.
    std::vector<Product> products_;
    std::vector<std::vector<int>> by_supplier_;
    // sold_ feeds customer returns and bought_ feeds supplier returns.
    std::vector<SoldLine> sold_;
    std::vector<BoughtLine> bought_;
    // Last ticket number given. Sales number their tickets from 1, and run() stores the last one
    // in ticket_numbers.
    long ticket_ = 0;
    StoreCounts counts_;

    // Shared prepared statements, created in run() after BEGIN and finalized there before COMMIT.
    // The step methods assume they exist.
    std::unique_ptr<Statement> kardex_, spd_, transfer_, sale_, sale_line_, receipt_, payment_,
        purchase_, purchase_line_, credit_note_, credit_line_, debit_note_, debit_line_, terminal_,
        terminal_totals_, sale_status_;
};

bool Generator::lookups() {
    // Builds one multi-statement script for all lookup rows; a comma precedes every row but the
    // first.
    std::string sql = "insert into suppliers (natural_key, corporate_name) values ";
    char row[128];
    for (int i = 1; i <= size_.suppliers; ++i) {
        // Supplier i gets SUP plus three digits and the material at index i modulo the list size,
        // so supplier 7 gets SUP007 with the material at index 1.
        std::snprintf(row, sizeof row, "%s('SUP%03d', 'CONFECCIONES %s %03d SAC')",
                      i > 1 ? "," : "", i, k_materials[i % k_materials.size()], i);
        sql += row;
    }
    sql += "; insert into biz_lines (line_code, subline_code, name, short_name) values ";
    // Each category gets subline 00 plus subcategories 01 to 08, 90 rows in all. The test c + s >
    // 1 is false only for the first row, (01, 00).
    for (int c = 1; c <= k_categories; ++c)
        for (int s = 0; s <= k_subcategories; ++s) {
            std::snprintf(row, sizeof row, "%s('%02d', '%02d', 'LINEA %02d-%02d', 'L%02d%02d')",
                          c + s > 1 ? "," : "", c, s, c, s, c, s);
            sql += row;
        }
    sql += ";";
    // Appends one insert of single-column desc1 rows for any array of names, keeping the rows in
    // array order.
    auto table = [&sql](const char *name, const auto &texts) {
        sql += std::string("insert into ") + name + " (desc1) values ";
        for (size_t i = 0; i < texts.size(); ++i)
            sql += std::string(i ? "," : "") + "('" + texts[i] + "')";
        sql += ";";
    };
    table("sizes", k_sizes);
    table("colors", k_colors);
    table("biz_segments", k_segments);
    table("biz_seasons", k_seasons);
    table("biz_materials", k_materials);
    return exec(db_, sql);
}

// Inserts the admin and three cashiers, each with its role, then the shared first customer and the
// generated customers. It stops at the first failed insert.
bool Generator::people() {
    Statement user(db_, "insert into users (first_name, last_name, username, hashed_password, "
                        "salt, change_password_next_logon, enable, created_by) values "
                        "(?, ?, ?, ?, ?, 0, 1, 1)");
    Statement role(db_, "insert into ascribes (user_id, role_id, enable) select ?, id, 1 from "
                        "roles where name = ?");
    // Makes a salt and a digest from the user name in scratch buffers, inserts the user, and links
    // the role by name. The buffers are freed only after the insert has copied both texts.
    auto add_user = [&](const std::string &name, const char *role_name) {
        buffer_t salt = buffer_alloc(0);
        buffer_t digest = buffer_alloc(0);
        const char *salt_text = credentials_helper_make_salt(name.c_str(), salt);
        const char *hashed = credentials_helper_encrypt(salt_text, name.c_str(), digest);
        const long id = user.run("ANA", "QUISPE", name, hashed, salt_text);
        buffer_free(salt);
        buffer_free(digest);
        return id != 0 && role.run(id, role_name) != 0;
    };
    bool ok = add_user("admin", "admin");
    // Cashiers are named cajero1 to cajero3 and get the cashier role; user ids follow insertion
    // order, admin first.
    for (int i = 1; ok && i <= k_cashiers; ++i)
        ok = add_user("cajero" + std::to_string(i), "cashier");

    Statement customer(db_, "insert into customers (name, tin, max_debt, current_debt, enable, "
                            "created_by) values (?, ?, 0, 0, 1, 1)");
    // The first customer is the shared one that most sales pick.
    ok = ok && customer.run("CLIENTES VARIOS", "00000000") != 0;
    char tin[16];
    for (int i = 1; ok && i <= size_.customers; ++i) {
        // Tax ids are eight digits counting up from 10000001, one per generated customer.
        std::snprintf(tin, sizeof tin, "%08d", 10000000 + i);
        // Names combine a random first name and last name from the lists, so duplicates are
        // expected.
        ok = customer.run(std::string(k_first_names[next(k_first_names.size())]) + " " +
                              k_last_names[next(k_last_names.size())],
                          tin) != 0;
    }
    return ok;
}

// Inserts size_.products products with random attributes and one store detail row each, all
// starting with no stock. It stops at the first failed insert.
bool Generator::products() {
    Statement product(db_, "insert into products (natural_key, supplier_id, name, color_id, "
                           "category_id, subcategory_id, size_id, segment_id, season_id, "
                           "material_id, enable, created_by) values "
                           "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 1)");
    Statement detail(db_, "insert into store_product_details (store_id, product_id, "
                          "product_natural_key, product_price, product_cost, price_date, "
                          "frontshop_quantity, backroom_quantity, reorder_level, enable, "
                          "created_by) values (1, ?, ?, ?, ?, '2021-01-01', 0, 0, 2, 1, 1)");
    by_supplier_.assign(size_.suppliers + 1, {});
    char key[16];
    for (int i = 1; i <= size_.products; ++i) {
        std::snprintf(key, sizeof key, "P%06d", i);
        // The material is drawn once and used both in the name and as material_id, so the two
        // agree.
        const unsigned material = next(k_materials.size());
        std::string name = std::string(k_garments[next(k_garments.size())]) + " " +
                           k_styles[next(k_styles.size())] + " " + k_materials[material];
        const int supplier = 1 + static_cast<int>(next(size_.suppliers));
        const long id = product.run(
            key, supplier, name, 1 + static_cast<int>(next(k_colors.size())),
            1 + static_cast<int>(next(k_categories)), 1 + static_cast<int>(next(k_subcategories)),
            1 + static_cast<int>(next(k_sizes.size())),
            1 + static_cast<int>(next(k_segments.size())),
            1 + static_cast<int>(next(k_seasons.size())), 1 + static_cast<int>(material));
        // Prices are 19.90 plus a whole number of 10.00 steps from 0 to 18, so 19.90 to 199.90.
        // Cost is 45 percent, truncated: 1990 * 45 / 100 = 895.
        const long price = 1990 + 1000 * static_cast<long>(next(19));
        const long cost = price * 45 / 100;
        // A failed product insert gives id 0 and skips the detail row, so either failure ends the
        // loop with false.
        const long spd = id ? detail.run(id, key, money(price), money(cost)) : 0;
        if (spd == 0) return false;
        // The index pushed into by_supplier_ is the product's position in products_, taken before
        // the push.
        by_supplier_[supplier].push_back(static_cast<int>(products_.size()));
        products_.push_back({spd, supplier, price, cost, 0, 0, name});
    }
    return true;
}

long Generator::kardex(int product, const char *type, int moved_fs, int moved_br, int before_fs,
                       int before_br, const std::string &date, long source) {
    const Product &p = products_[product];
    // The counter goes up before the insert, so it also counts a row whose insert fails; that
    // failure then ends the run.
    ++counts_.kardex;
    // The store is always 1 and the time of day is midnight. Before quantities come from the
    // arguments, after quantities from the product's current stock.
    return kardex_->run(p.spd_id, static_cast<long>(product + 1), date + " 00:00:00", moved_fs,
                        moved_br, before_fs, p.frontshop, before_br, p.backroom, type, source);
}

bool Generator::move_forward(int product, int quantity, const std::string &date,
                             const char *source_type, long source, int user) {
    Product &p = products_[product];
    const long transfer =
        transfer_->run("F", source_type, source_type ? source : 0, source_type, user);
    const int before_fs = p.frontshop, before_br = p.backroom;
    // The caller must make sure the back room holds at least `quantity`. sale() asks only for the
    // shortfall, which its cap on quantity keeps within the back-room stock.
    p.backroom -= quantity;
    p.frontshop += quantity;
    return transfer != 0 &&
           kardex(product, "F", quantity, quantity, before_fs, before_br, date, transfer) != 0;
}

// With `opening` set, the purchase takes the first `lines` products of the supplier's list in
// order; otherwise each line draws a random product from it, so a product may appear twice. A
// supplier with no products writes nothing and counts as success.
bool Generator::purchase(int day, int supplier, int lines, bool opening) {
    const std::vector<int> &own = by_supplier_[supplier];
    if (own.empty()) return true;
    const std::string date = day_text(day);
    // The invoice code is built from the day and the supplier: day 3 and supplier 7 give
    // F001-100307.
    const long id = purchase_->run(supplier, "SUP" + std::to_string(supplier), date,
                                   "F001-" + std::to_string(100000 + day * 100 + supplier));
    if (id == 0) return false;
    long total = 0;
    for (int l = 0; l < lines; ++l) {
        const int index = opening ? own[l] : own[next(own.size())];
        Product &p = products_[index];
        // Opening lines buy 2 to 6 units; later lines buy 1 to 6.
        const int quantity =
            opening ? 2 + static_cast<int>(next(5)) : 1 + static_cast<int>(next(6));
        // Half the units, rounded up, go to the shop floor and the rest to the back room: 5 units
        // give 3 and 2.
        const int frontshop = (quantity + 1) / 2;
        const long amount = p.cost * quantity;
        total += amount;
        const long line =
            purchase_line_->run(id, static_cast<long>(index + 1), p.spd_id, p.name, quantity,
                                money(p.cost), money(amount), money(p.price), frontshop);
        const int before_fs = p.frontshop, before_br = p.backroom;
        p.frontshop += frontshop;
        p.backroom += quantity - frontshop;
        // A failed line ends the purchase without writing its total, and the caller rolls
        // everything back.
        if (line == 0 || kardex(index, "P", frontshop, quantity - frontshop, before_fs, before_br,
                                date, id) == 0)
            return false;
        bought_.push_back({line, id, index});
    }
    // The total is written once all lines are in, from the sum of cost times quantity.
    return exec(db_, "update purchase_documents set total = " + money(total) +
                         ", derived_total = " + money(total) + " where id = " + std::to_string(id));
}

// Writes one confirmed transfer with 1 to 4 random lines, by a random cashier. It moves stock
// forward (back room to shop floor) two times in three and back otherwise.
bool Generator::transfer(int day) {
    const std::string date = day_text(day);
    const int lines = 1 + static_cast<int>(next(4));
    const bool forward = next(3) != 0;
    const long id = transfer_->run(forward ? "F" : "U", nullptr, nullptr, nullptr,
                                   2 + static_cast<int>(next(k_cashiers)));
    if (id == 0) return false;
    for (int l = 0; l < lines; ++l) {
        const int index = static_cast<int>(next(products_.size()));
        Product &p = products_[index];
        const int available = forward ? p.backroom : p.frontshop;
        // A product with nothing on the source side is skipped, so a transfer can end with no
        // kardex rows at all. This skip also keeps next(available) from getting a zero bound.
        if (available == 0) continue;
        // Moves anywhere from 1 unit to all of the available units.
        const int quantity = 1 + static_cast<int>(next(available));
        const int before_fs = p.frontshop, before_br = p.backroom;
        p.frontshop += forward ? quantity : -quantity;
        p.backroom += forward ? -quantity : quantity;
        if (kardex(index, forward ? "F" : "U", quantity, quantity, before_fs, before_br, date,
                   id) == 0)
            return false;
    }
    return true;
}

// Writes a sale with its lines, stock moves, receipt and payments, then stores its totals.
bool Generator::sale(int day, long terminal, int cashier) {
    const std::string date = day_text(day);
    // Seven sales in ten go to customer 1; the rest go to a generated customer, ids 2 to customers
    // + 1.
    const int customer = next(10) < 7 ? 1 : 2 + static_cast<int>(next(size_.customers));
    // annulled_per_mill is out of 1000: a value of 20 annuls about 2 percent of sales.
    const bool annulled = static_cast<int>(next(1000)) < size_.annulled_per_mill;
    // 1 + (0..2) + (0..1) gives 1 to 4 lines, with 2 and 3 the most likely.
    const int lines = 1 + static_cast<int>(next(3)) + static_cast<int>(next(2));
    // Every sale, annulled or not, takes the next ticket number.
    ++ticket_;
    const long id = sale_->run(customer, ticket_, date, annulled ? "A" : "C", cashier);
    if (id == 0) return false;

    long total = 0;
    std::vector<std::pair<int, int>> sold; // product, quantity
    for (int l = 0; l < lines; ++l) {
        int index = -1;
        // Makes up to 20 random tries for a product with any stock left; if all of them miss, the
        // line is dropped.
        for (int tries = 0; tries < 20 && index < 0; ++tries) {
            const int candidate = static_cast<int>(next(products_.size()));
            if (products_[candidate].frontshop + products_[candidate].backroom > 0)
                index = candidate;
        }
        if (index < 0) continue;
        Product &p = products_[index];
        const unsigned roll = next(20);
        // A roll of 0..15 sells 1 unit, 16..18 sells 2 and 19 sells 3; the product's total stock
        // then caps the quantity.
        int quantity = roll < 16 ? 1 : roll < 19 ? 2 : 3;
        if (quantity > p.frontshop + p.backroom) quantity = p.frontshop + p.backroom;
        // The shop floor lacks units the back room holds: the sale brings them forward.
        if (quantity > p.frontshop &&
            !move_forward(index, quantity - p.frontshop, date, "S", id, cashier))
            return false;
        // VAT is taken out of the gross amount as 18/118 of it: 11800 cents give 1800.
        const long amount = p.price * quantity;
        total += amount;
        const long line =
            sale_line_->run(p.spd_id, static_cast<long>(index + 1), id, p.name, quantity,
                            money(p.price), money(p.cost), money(amount * 18 / 118), money(amount));
        // Only the shop floor changes here, since any missing units were moved forward from the
        // back room above.
        const int before_fs = p.frontshop;
        p.frontshop -= quantity;
        if (line == 0 || kardex(index, "S", quantity, 0, before_fs, p.backroom, date, id) == 0)
            return false;
        ++counts_.sale_lines;
        sold.emplace_back(index, quantity);
        // Only sales that stay confirmed become returnable lines.
        if (!annulled) sold_.push_back({line, id, customer, index, quantity});
    }
    // An annulled sale still writes its lines and sale kardex rows; then one N row per line puts
    // the units back on the shop floor. The forward moves the sale caused stay in place.
    if (annulled)
        for (const auto &[index, quantity] : sold) {
            Product &p = products_[index];
            const int before_fs = p.frontshop;
            p.frontshop += quantity;
            if (kardex(index, "N", quantity, 0, before_fs, p.backroom, date, id) == 0) return false;
        }

    const char *status = annulled ? "A" : "C";
    char number[16];
    // The complete number pads the ticket to eight digits: ticket 42 gives 00000042.
    std::snprintf(number, sizeof number, "%08ld", ticket_);
    const long receipt =
        receipt_->run(terminal, "1", date, id, customer, ticket_, number, 0L, status, cashier);
    // Cash for most, the rest by card, a few split between both.
    const unsigned how = next(10);
    bool paid = receipt != 0;
    // Rolls 0..6 pay cash with the same amount tendered, 7..8 pay by card with no tendered amount,
    // and 9 splits the total: 1001 gives 500 in cash and 501 by card.
    if (how < 7)
        paid = paid && payment_->run(receipt, "1", money(total), money(total), status) != 0;
    else if (how < 9)
        paid = paid && payment_->run(receipt, "14", money(total), nullptr, status) != 0;
    else
        paid = paid && payment_->run(receipt, "1", money(total / 2), money(total / 2), status) &&
               payment_->run(receipt, "14", money(total - total / 2), nullptr, status) != 0;
    // last_day records the date of the latest sale; GeneratedStore uses it to find the next
    // business day.
    ++counts_.sales;
    counts_.last_day = date;
    // The sale's VAT and total are set only after all its lines are known.
    return paid && sale_status_->run(money(total * 18 / 118), money(total), id) != 0;
}

// Returns one whole line from the 500 most recent returnable lines: with 1200 lines, pick falls in
// 700..1199.
bool Generator::customer_return(int day) {
    if (sold_.empty()) return true;
    const size_t pick = sold_.size() - 1 - next(std::min<size_t>(sold_.size(), 500));
    const SoldLine line = sold_[pick];
    // The picked line is replaced by the last one and popped, so a line is returned at most once;
    // the order of the recent window shifts slightly.
    sold_[pick] = sold_.back();
    sold_.pop_back();
    Product &p = products_[line.product];
    const std::string date = day_text(day);
    // The credit uses the product's current price, which never changes after products() sets it,
    // so it matches the sale line.
    const long amount = p.price * line.quantity;
    const long note = credit_note_->run(line.sale_id, line.customer, date, money(amount * 18 / 118),
                                        money(amount), 2 + static_cast<int>(next(k_cashiers)));
    const long row =
        note ? credit_line_->run(note, line.line_id, p.spd_id, static_cast<long>(line.product + 1),
                                 p.name, line.quantity, money(p.price), money(amount))
             : 0;
    const int before_fs = p.frontshop;
    // Returned units go back to the shop floor.
    p.frontshop += line.quantity;
    return row != 0 &&
           kardex(line.product, "D", line.quantity, 0, before_fs, p.backroom, date, note) != 0;
}

// Sends back one unit from a random purchase line at cost, recorded as the admin user. A product
// with no stock left writes nothing and counts as success.
bool Generator::supplier_return(int day) {
    if (bought_.empty()) return true;
    const BoughtLine line = bought_[next(bought_.size())];
    Product &p = products_[line.product];
    if (p.frontshop + p.backroom == 0) return true;
    const std::string date = day_text(day);
    const int quantity = 1;
    const long note =
        debit_note_->run(p.supplier, line.purchase_id, date, money(p.cost), k_admin_user);
    const long row =
        note ? debit_line_->run(note, line.line_id, p.spd_id, static_cast<long>(line.product + 1),
                                p.name, quantity, money(p.cost), money(p.cost))
             : 0;
    const int before_fs = p.frontshop, before_br = p.backroom;
    // The unit is taken from the back room while it holds any, otherwise from the shop floor.
    if (p.backroom > 0)
        --p.backroom;
    else
        --p.frontshop;
    return row != 0 &&
           kardex(line.product, "B", quantity, 0, before_fs, before_br, date, note) != 0;
}

// Runs one business day in a fixed order: purchases and transfers first, so stock is in place,
// then the day's terminal and sales, then returns, which can pick the day's own sales.
bool Generator::play_day(int day) {
    const std::string date = day_text(day);
    for (int i = share(size_.purchases, day); i > 0; --i)
        if (!purchase(day, 1 + static_cast<int>(next(size_.suppliers)), size_.purchase_lines,
                      false))
            return false;
    for (int i = share(size_.transfers, day); i > 0; --i)
        if (!transfer(day)) return false;

    // Cashiers take turns by day: day 0 gets user 2, day 1 user 3, day 2 user 4, and then the
    // cycle repeats.
    const int cashier = 2 + day % k_cashiers;
    // Opens one terminal per day, with the day number plus 1 as its host sequence.
    const long terminal = terminal_->run(date, static_cast<long>(day + 1), cashier, cashier);
    if (terminal == 0) return false;
    const long first_sale = counts_.sales;
    for (int i = share(size_.sales, day); i > 0; --i)
        if (!sale(day, terminal, cashier)) return false;
    // The terminal gets the number of sales made on it, found from the change in the sales
    // counter.
    if (!terminal_totals_->run(counts_.sales - first_sale, terminal)) return false;

    for (int i = share(size_.customer_returns, day); i > 0; --i)
        if (!customer_return(day)) return false;
    for (int i = share(size_.supplier_returns, day); i > 0; --i)
        if (!supplier_return(day)) return false;
    return true;
}

// Everything runs in one transaction, begun here and committed only if every step succeeded;
// otherwise it is rolled back.
bool Generator::run(StoreCounts *counts) {
    if (!exec(db_, "BEGIN;")) return false;
    kardex_ = std::make_unique<Statement>(
        db_, "insert into kardex (store_product_detail_id, store_id, product_id, "
             "transaction_date, frontshop_quantity, backroom_quantity, initial_frontshop_quantity, "
             "final_frontshop_quantity, initial_backroom_quantity, final_backroom_quantity, "
             "transaction_type, source_document_id, enable, created_by) values "
             "(?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 1)");
    transfer_ = std::make_unique<Statement>(
        db_, "insert into stock_transfers (type, status, source_document_id, "
             "source_document_type, created_by, updated_by) values (?, 'C', ?, ?, ?, 1)");
    sale_ = std::make_unique<Statement>(
        db_, "insert into sale_documents (customer_id, ticket_number, date, "
             "is_customer_credit_charged, status, created_by) values (?, ?, ?, 0, ?, ?)");
    sale_status_ = std::make_unique<Statement>(
        db_, "update sale_documents set derived_vat = ?, derived_total = ? where id = ?");
    sale_line_ = std::make_unique<Statement>(
        db_, "insert into sale_document_line_items (store_product_detail_id, product_id, "
             "sale_document_id, product_name, product_quantity, product_price, product_cost, "
             "item_discount, derived_vat_payable, derived_total) values "
             "(?, ?, ?, ?, ?, ?, ?, 0, ?, ?)");
    receipt_ = std::make_unique<Statement>(
        db_, "insert into receipts (cash_id, type, date, document_id, customer_id, number, "
             "complete_number, is_biz_cash, status, created_by) values "
             "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    payment_ = std::make_unique<Statement>(
        db_, "insert into payments (receipt_id, type, total, tendered, status) values "
             "(?, ?, ?, ?, ?)");
    purchase_ = std::make_unique<Statement>(
        db_, "insert into purchase_documents (supplier_id, supplier_natural_key, date, "
             "supplier_invoice_code, reception_at, payed_at, status, created_by) values "
             "(?, ?, ?, ?, date('now'), date('now'), 'C', 1)");
    purchase_line_ = std::make_unique<Statement>(
        db_, "insert into purchase_document_line_items (purchase_document_id, product_id, "
             "store_product_detail_id, product_name, purchase_quantity, unit_cost, discount, "
             "line_amount, recorded_sale_price, frontshop_quantity) values "
             "(?, ?, ?, ?, ?, ?, 0, ?, ?, ?)");
    credit_note_ = std::make_unique<Statement>(
        db_, "insert into credit_notes (sale_source_document_id, customer_id, date, derived_vat, "
             "derived_total, gift, status, created_by) values (?, ?, ?, ?, ?, 0, 'C', ?)");
    credit_line_ = std::make_unique<Statement>(
        db_, "insert into credit_note_line_items (credit_note_id, sale_document_line_id, "
             "store_product_detail_id, product_id, product_name, product_quantity, product_price, "
             "derived_total) values (?, ?, ?, ?, ?, ?, ?, ?)");
    debit_note_ = std::make_unique<Statement>(
        db_, "insert into debit_notes (supplier_id, purchase_source_document_id, date, "
             "derived_total, consigned, status, created_by) values (?, ?, ?, ?, 0, 'C', ?)");
    debit_line_ = std::make_unique<Statement>(
        db_, "insert into debit_note_line_items (debit_note_id, purchase_document_line_id, "
             "store_product_detail_id, product_id, product_name, product_quantity, product_cost, "
             "derived_total) values (?, ?, ?, ?, ?, ?, ?, ?)");
    terminal_ = std::make_unique<Statement>(
        db_, "insert into pos_terminals (pos_terminal_id, date, host_sequence, host, "
             "manually_opened, created_by, updated_by, updated_at) values "
             "(1, ?, ?, 'caja-1', 0, ?, ?, datetime('now'))");
    // The numbered parameter ?1 sets both counts from one bound value.
    terminal_totals_ = std::make_unique<Statement>(
        db_, "update pos_terminals set sales_number = ?1, transactions_number = ?1 "
             "where id = ?2");

    // Lookups, users and products use their own statements. The shared statements are checked for
    // a failed prepare only afterwards, and any failure skips everything that follows.
    bool ok = lookups() && people() && products();
    for (auto *statement : {&kardex_, &transfer_, &sale_, &sale_status_, &sale_line_, &receipt_,
                            &payment_, &purchase_, &purchase_line_, &credit_note_, &credit_line_,
                            &debit_note_, &debit_line_, &terminal_, &terminal_totals_})
        ok = ok && (*statement)->ok();

    // The opening stock: every product of every supplier bought once, on the
    // first day, in purchases of at most 50 lines.
    for (int supplier = 1; ok && supplier <= size_.suppliers; ++supplier) {
        const int own = static_cast<int>(by_supplier_[supplier].size());
        std::vector<int> all = by_supplier_[supplier];
        // purchase() with opening set reads the first `lines` entries of the supplier's list. So
        // the list is narrowed to each 50-product window in turn and restored afterwards: a
        // supplier with 120 products gets purchases of 50, 50 and 20.
        for (int first = 0; ok && first < own; first += 50) {
            by_supplier_[supplier].assign(all.begin() + first,
                                          all.begin() + std::min(own, first + 50));
            ok = purchase(0, supplier, static_cast<int>(by_supplier_[supplier].size()), true);
        }
        by_supplier_[supplier] = all;
    }
    // Days run from 0 to days - 1, and a failed day stops the run.
    for (int day = 0; ok && day < size_.days; ++day)
        ok = play_day(day);

    Statement stock(db_, "update store_product_details set frontshop_quantity = ?, "
                         "backroom_quantity = ? where id = ?");
    // Writes the in-memory stock back to each detail row and requires exactly one changed row for
    // each.
    for (const Product &p : products_)
        ok = ok && (stock.run(p.frontshop, p.backroom, p.spd_id), sqlite3_changes(db_) == 1);
    // The counters go on from the generated numbers.
    ok = ok && (ticket_ == 0 || exec(db_, "insert into ticket_numbers (id) values (" +
                                              std::to_string(ticket_) + ");"));
    // The shared statements are finalized before COMMIT or ROLLBACK, so none of them is still open
    // when the transaction ends.
    for (auto *statement : {&kardex_, &transfer_, &sale_, &sale_status_, &sale_line_, &receipt_,
                            &payment_, &purchase_, &purchase_line_, &credit_note_, &credit_line_,
                            &debit_note_, &debit_line_, &terminal_, &terminal_totals_})
        statement->reset();
    ok = ok && exec(db_, "COMMIT;");
    if (!ok) exec(db_, "ROLLBACK;");
    // The counts are copied out even when the run failed.
    if (counts) *counts = counts_;
    return ok;
}

} // namespace

// These minimums keep every next() bound drawn from the sizes positive and the share() divisor
// nonzero.
bool store_generate(sqlite3 *db, const StoreSize &size, unsigned seed, StoreCounts *counts) {
    if (size.products < 1 || size.suppliers < 1 || size.customers < 1 || size.days < 1)
        return false;
    return Generator(db, size, seed).run(counts);
}

// Creates a fresh database file at path from the schema and seed scripts under the source
// directory, then fills it.
bool store_generate_file(const std::string &path, const StoreSize &size, unsigned seed,
                         StoreCounts *counts) {
    const std::string schema = file_text(TENDALUX_SOURCE_DIR "/db/schema.sql");
    const std::string seed_rows = file_text(TENDALUX_SOURCE_DIR "/db/seed.sql");
    // An empty read stands for a missing script.
    if (schema.empty() || seed_rows.empty()) {
        std::fprintf(stderr, "store generator: db/schema.sql or db/seed.sql not found\n");
        return false;
    }
    // Any earlier file at path is deleted, so the schema runs on an empty database.
    std::remove(path.c_str());
    // The first use of the engine in a process that then reads the store as
    // the program does.
    connection_configure_engine();
    sqlite3 *db = nullptr;
    // Turning synchronous writes off and keeping the journal in memory speed up the bulk load. The
    // last step sets the journal back to DELETE mode, so the file is left with an ordinary
    // rollback journal. The && chain stops at the first failure.
    bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
              exec(db, "PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY; BEGIN;") &&
              exec(db, schema) && exec(db, seed_rows) && exec(db, "COMMIT;") &&
              store_generate(db, size, seed, counts) && exec(db, "PRAGMA journal_mode = DELETE;");
    // Closing here also covers a failed open, where SQLite may still hand back a handle.
    sqlite3_close(db);
    return ok;
}

// Sets up the application context over the store as the program does at start: object registry,
// connection, dialect, properties, error bean and settings, all held by the registry. It then logs
// in as `cashier`.
StoreSession::StoreSession(const std::string &path, const char *cashier, const char *date,
                           int busy_timeout_ms, const char *host) {
    context_.app_objects = objects_alloc();
    // The previous context is kept so the destructor can put it back.
    previous_ = app_context_install(&context_);
    conn_ = connection_params_alloc(nullptr, path.c_str());
    // Without a connection the session stays unusable and returns early.
    if (conn_ == nullptr) return;
    objects_set<&connection_params_free>(context_.app_objects, conn_);
    // A positive timeout makes SQLite wait on a locked database instead of failing at once.
    if (busy_timeout_ms > 0) sqlite3_busy_timeout(conn_->sqlite_database, busy_timeout_ms);
    SQLiteDialect_t dialect = sqlite_dialect_alloc();
    objects_attach(context_.app_objects, objects_key(&sqlite_dialect_free), dialect,
                   objects_killer<&sqlite_dialect_free>);
    context_.app_db_dialect = sqlite_dialect_get_base(dialect);
    connection_params_set_database_dialect(conn_, context_.app_db_dialect);
    objects_set<&properties_list_free>(context_.app_objects, properties_list_alloc());
    objects_set_error_bean(context_.app_objects, inv_error_bean_alloc());
    bizcfg_t settings =
        objects_set<&bizcfg_free>(context_.app_objects, bizcfg_alloc(conn_, QUERY_FOR_SETTINGS));
    // The transaction date set here is the business date for everything done through this session.
    bizcfg_set_transaction_date(settings, date);
    // A static string lets the captureless lambda reach the host name. It is shared by every
    // session, so the latest constructor's host wins.
    static std::string host_name;
    host_name = host;
    previous_host_ = inv_pos_terminal_set_host_name_source([] { return host_name; });

    recordset_t rs = recordset_alloc();
    // The cashier's id comes from a one-row lookup by username; column 1 of the record is that id.
    const bool found = recordset_select_params(rs, "select id from users where username = ?", conn_,
                                               {cashier}) == 0 &&
                       recordset_count(rs) == 1;
    const std::string id = found ? record_column_value(recordset_first(rs), 1) : "";
    recordset_free(rs);
    if (!found) return;
    cashier_ = objects_set_credentials(context_.app_objects,
                                       credentials_alloc(conn_, cashier, id.c_str(), nullptr));
    // The session counts as ready only when the credentials were stored and loading the user gave
    // 1.
    ok_ = cashier_ != nullptr && credentials_loading_user(cashier_) == 1;
}

// As at shut-down: the credentials go first (closing the login-log row with
// the connection and dialect still there), then the rest of the registry.
StoreSession::~StoreSession() {
    objects_delete(context_.app_objects, &credentials_free);
    objects_free(context_.app_objects);
    // The host name source and then the context are restored in reverse of the order they were
    // set.
    inv_pos_terminal_set_host_name_source(previous_host_);
    app_context_install(previous_);
}

// Builds an unsaved cash sale for `lines` from the store's current prices, with one receipt and
// one cash payment of the full total. It returns null if any detail id is missing, after freeing
// what was built.
inv_sale_s *store_new_cash_sale(conn_t conn, const char *customer_id, const char *date,
                                const std::vector<StoreSaleLine> &lines) {
    inv_sale_t sale = inv_sale_alloc(conn);
    inv_sale_set_new_instance(sale);
    INV_SALE_SET_CUSTOMER_ID(sale, customer_id);
    INV_SALE_SET_DATE(sale, date);
    INV_SALE_SET_IS_CUSTOMER_CREDIT_CHARGED(sale, "0");
    INV_SALE_SET_STATUS(sale, SALE_STATUS_CREATED);
    long long total = 0;
    for (const StoreSaleLine &wanted : lines) {
        recordset_t rs = recordset_alloc();
        const std::string spd = std::to_string(wanted.spd_id);
        // Columns come back 1-based: product id, name, price, cost.
        const bool found =
            recordset_select_params(rs,
                                    "select spd.product_id, p.name, spd.product_price, "
                                    "spd.product_cost from store_product_details spd join "
                                    "products p on p.id = spd.product_id where spd.id = ?",
                                    conn, {spd.c_str()}) == 0 &&
            recordset_count(rs) == 1;
        if (!found) {
            recordset_free(rs);
            inv_sale_free(sale);
            return nullptr;
        }
        record_t row = recordset_first(rs);
        // A price that does not parse counts as zero.
        const long long price = money_cents_or_zero(record_column_value(row, 3));
        const long long amount = price * wanted.quantity;
        total += amount;
        inv_sale_line_t line = inv_sale_line_alloc(conn);
        INV_SALE_LINE_SET_STORE_PRODUCT_ID(line, spd.c_str());
        INV_SALE_LINE_SET_PRODUCT_ID(line, record_column_value(row, 1));
        INV_SALE_LINE_SET_PRODUCT_NAME(line, record_column_value(row, 2));
        INV_SALE_LINE_SET_PRODUCT_QUANTITY(line, std::to_string(wanted.quantity).c_str());
        INV_SALE_LINE_SET_PRODUCT_PRICE(line, money_format_cents(price).c_str());
        INV_SALE_LINE_SET_PRODUCT_COST(
            line, money_format_cents(money_cents_or_zero(record_column_value(row, 4))).c_str());
        INV_SALE_LINE_SET_ITEM_DISCOUNT(line, "0.00");
        INV_SALE_LINE_SET_DERIVED_VAT_PAYABLE(line, money_format_cents(amount * 18 / 118).c_str());
        INV_SALE_LINE_SET_DERIVED_TOTAL(line, money_format_cents(amount).c_str());
        // Units to bring from the back room ride on the line, and any such line marks the sale as
        // needing stock transfers.
        inv_sale_line_set_transient_backroom_qty_to_transfer(line, wanted.from_backroom);
        if (wanted.from_backroom > 0) inv_sale_set_stock_transfers(sale);
        inv_sale_add_line(sale, line);
        recordset_free(rs);
    }
    // The sale's VAT is taken from the whole total, so it can differ by a cent from the sum of the
    // line VATs: two lines of 1000 give 152 each, 304 together, while 2000 gives 305.
    INV_SALE_SET_DERIVED_VAT(sale, money_format_cents(total * 18 / 118).c_str());
    INV_SALE_SET_DERIVED_TOTAL(sale, money_format_cents(total).c_str());
    inv_receipt_t receipt = inv_receipt_alloc(conn);
    inv_receipt_set_new_instance(receipt);
    INV_RECEIPT_SET_STATUS(receipt, RECEIPT_STATUS_CREATED);
    inv_payment_t payment = inv_payment_alloc(conn);
    INV_PAYMENT_SET_TYPE(payment, DB_LUT_PAYMENT_TYPE_CASH);
    INV_PAYMENT_SET_TOTAL(payment, money_format_cents(total).c_str());
    // The tendered amount equals the total, so no change is due.
    INV_PAYMENT_SET_TENDERED(payment, money_format_cents(total).c_str());
    inv_receipt_add_payment(receipt, payment);
    inv_sale_set_receipt(sale, receipt);
    // The caller owns the returned sale.
    return sale;
}

// Creates a unique temporary file, fills it as a store, and opens a session as cajero1 on the day
// after the last sale. Any failure leaves session_ empty.
GeneratedStore::GeneratedStore(const StoreSize &size, unsigned seed) {
    char name[] = "/tmp/tendalux-store-XXXXXX";
    // mkstemp replaces the XXXXXX with a unique suffix and creates the file. Only the name is
    // kept, since generation deletes and recreates the file.
    int fd = mkstemp(name);
    if (fd < 0) return;
    close(fd);
    path_ = name;
    if (!store_generate_file(path_, size, seed, &counts_)) return;
    // The next business day: one past the last day of sales.
    int day = 0;
    // Finds the day index of the last sale date. With no sales, last_day is empty and the scan
    // stops at days. With 20 days and sales through day 19, the session date is day 20.
    while (day_text(day) != counts_.last_day && day < size.days)
        ++day;
    // The session takes the date in the program's compact document form.
    const std::string next = document_compact_date(day_text(day + 1).c_str());
    session_ = std::make_unique<StoreSession>(path_, "cajero1", next.c_str());
}

GeneratedStore::~GeneratedStore() {
    // The session goes first, so its connection is closed before the file is deleted.
    session_.reset();
    if (!path_.empty()) std::remove(path_.c_str());
}
