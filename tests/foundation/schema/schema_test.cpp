// The schema and seed files build a working empty database: both run cleanly, and
// the constraints and rows that the rest of the system relies on are there.

#include <sqlite3.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::string read_file(const std::string &path) {
    // Binary mode keeps the file's bytes as they are, line endings included.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SchemaTest : public ::testing::Test {
  protected:
    // Each test gets a fresh in-memory database built from the schema and then the seed, in that
    // order, since the seed writes into the schema's tables. A failing script stops the test and
    // shows the engine's message.
    void SetUp() override {
        ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
        // The source root is a macro defined when the test is compiled.
        const std::string root = TENDALUX_SOURCE_DIR;
        ASSERT_TRUE(exec(read_file(root + "/db/schema.sql"))) << error_;
        ASSERT_TRUE(exec(read_file(root + "/db/seed.sql"))) << error_;
    }

    void TearDown() override { sqlite3_close(db_); }

    // Runs every statement of the text. error_ keeps the message of the last call, or is empty on
    // success, and the message is freed with sqlite3_free as the API requires.
    bool exec(const std::string &sql) {
        char *message = nullptr;
        const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
        error_ = message ? message : "";
        sqlite3_free(message);
        return rc == SQLITE_OK;
    }

    // The first column of every row, as text ("NULL" for a NULL value).
    std::vector<std::string> column(const std::string &sql) {
        std::vector<std::string> values;
        sqlite3_stmt *stmt = nullptr;
        // Only the first statement of the text is prepared. A text that fails to prepare records a
        // test failure and gives an empty list.
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(db_) << "\n" << sql;
            return values;
        }
        // The loop ends at the last row or at the first step error, whichever comes first.
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const unsigned char *text = sqlite3_column_text(stmt, 0);
            values.emplace_back(text ? reinterpret_cast<const char *>(text) : "NULL");
        }
        sqlite3_finalize(stmt);
        return values;
    }

    // Gives "" when no row comes back, so a check on a count or a name fails visibly.
    std::string scalar(const std::string &sql) {
        const std::vector<std::string> values = column(sql);
        return values.empty() ? "" : values.front();
    }

    sqlite3 *db_ = nullptr;
    std::string error_;
};

TEST_F(SchemaTest, EveryTableOfTheSystemExists) {
    // Only checks that each listed table exists; other tables may exist too.
    const std::vector<std::string> expected = {"products",
                                               "store_product_details",
                                               "store_product_detail_envers",
                                               "kardex",
                                               "stock_transfers",
                                               "suppliers",
                                               "customers",
                                               "customer_debt_balances",
                                               "sale_documents",
                                               "sale_document_line_items",
                                               "sold_changes",
                                               "sold_change_line_items",
                                               "receipts",
                                               "payments",
                                               "pos_terminals",
                                               "biz_cashes",
                                               "biz_banks",
                                               "biz_bank_accounts",
                                               "biz_bank_credit_cards",
                                               "purchase_documents",
                                               "purchase_document_line_items",
                                               "receipts_purchase_documents",
                                               "supplier_forward_payments",
                                               "receipts_supplier_forward_payment",
                                               "credit_notes",
                                               "credit_note_line_items",
                                               "debit_notes",
                                               "debit_note_line_items",
                                               "consigning_documents",
                                               "consigning_document_line_items",
                                               "debit_docli_intrust",
                                               "consigned_operations",
                                               "consigned_operation_line_items",
                                               "sale_docli_consigned_operli",
                                               "stock_takes",
                                               "stock_take_ascribes",
                                               "stock_take_line_items",
                                               "stock_take_logs",
                                               "asset_disposal_documents",
                                               "asset_disposal_line_items",
                                               "users",
                                               "roles",
                                               "ascribes",
                                               "login_log_ctl",
                                               "user_notes",
                                               "resources",
                                               "master_list",
                                               "biz_lines",
                                               "sizes",
                                               "colors",
                                               "banks",
                                               "biz_segments",
                                               "biz_seasons",
                                               "biz_weaves",
                                               "biz_materials",
                                               "asset_disposal_reasons",
                                               "stock_take_types",
                                               "lut_receipt_types",
                                               "lut_payment_types",
                                               "lut_income_card_types",
                                               "locations",
                                               "audit_trail_ctl"};
    // The listing also holds the engine's internal tables, which the set simply ignores.
    const std::vector<std::string> found =
        column("select name from sqlite_master where type='table'");
    const std::set<std::string> tables(found.begin(), found.end());
    for (const std::string &table : expected)
        EXPECT_TRUE(tables.count(table)) << table;
}

// Ordering by name keeps the comparison independent of insertion order.
TEST_F(SchemaTest, SeedHoldsTheEightRolesByName) {
    EXPECT_EQ(
        column("select name from roles order by name"),
        (std::vector<std::string>{"admin", "cashier", "cashier_executive", "customer_service_guide",
                                  "disposer", "stock_agent", "stock_executive", "supervisor"}));
}

TEST_F(SchemaTest, SeedNamesEveryReceiptPaymentAndStockTakeType) {
    // A count of 9 ids in 1..9, and of 20 in 1..20, means every id in each range has a row,
    // provided ids are unique.
    EXPECT_EQ(scalar("select count(*) from lut_receipt_types where id between 1 and 9"), "9");
    EXPECT_EQ(scalar("select count(*) from lut_payment_types where id between 1 and 20"), "20");
    EXPECT_NE(scalar("select count(*) from lut_income_card_types"), "0");
    // Ordering makes group_concat give exactly "1,2,3,4", so the table has those four ids and no
    // others.
    EXPECT_EQ(scalar("select group_concat(id) from (select id from stock_take_types order by id)"),
              "1,2,3,4");
}

// The cash windows join the text codes of receipts and payments to the integer ids
// of the name tables; the join must match "13" to 13.
TEST_F(SchemaTest, TextPaymentCodesJoinTheirNames) {
    // The receipt type '7' and the payment type '13' are written as text. cash_id 4 with
    // is_biz_cash 0 picks out this receipt.
    ASSERT_TRUE(exec("insert into receipts (cash_id, type, date, is_biz_cash, status) "
                     "values (4, '7', datetime('2024-05-01'), 0, 'C');"
                     "insert into payments (receipt_id, type, total, status) "
                     "values (last_insert_rowid(), '13', 50.00, 'C');"))
        << error_;
    // "p.type = lookup.id" has to match the text '13' to the integer id 13 of the payment names.
    EXPECT_EQ(scalar("select lookup.name from payments p, receipts r, lut_payment_types lookup "
                     "where p.receipt_id = r.id and r.cash_id = 4 And is_biz_cash=0 "
                     "and p.type = lookup.id"),
              "Credito al Cliente");
    // Both "r.type in (7)" and the join need the text '7' to match the number 7.
    EXPECT_EQ(scalar("select lookup.name from payments p, receipts r, lut_receipt_types lookup "
                     "where p.receipt_id = r.id and r.type in (7) and r.type = lookup.id"),
              "Pago de Deuda de Cliente");
}

// Each case runs first, then second, and second_allowed says whether the repeat must succeed.
// Store product rows are unique per store and product pair, and a product's natural key may repeat
// across sizes.
TEST_F(SchemaTest, UniquenessHoldsWhereOneRowIsReliedOn) {
    struct Case {
        const char *what;
        const char *first;
        const char *second;
        bool second_allowed;
    };
    const Case cases[] = {
        {"user name", "insert into users (username) values ('ana')",
         "insert into users (username) values ('ana')", false},
        {"resource name", "insert into resources (name, type) values ('printer_ticket', 'T')",
         "insert into resources (name, type) values ('printer_ticket', 'T')", false},
        {"store product", "insert into store_product_details (store_id, product_id) values (1, 7)",
         "insert into store_product_details (store_id, product_id) values (1, 7)", false},
        {"same product in another store",
         "insert into store_product_details (store_id, product_id) values (1, 8)",
         "insert into store_product_details (store_id, product_id) values (2, 8)", true},
        {"product natural key shared by sizes",
         "insert into products (natural_key, size_id) values ('000000000123', 1)",
         "insert into products (natural_key, size_id) values ('000000000123', 2)", true},
    };
    // A first insert that fails stops the whole test, since later cases would not test what they
    // claim.
    for (const Case &c : cases) {
        ASSERT_TRUE(exec(c.first)) << c.what << ": " << error_;
        EXPECT_EQ(exec(c.second), c.second_allowed) << c.what;
    }
}

// A deleted user's role rows must never pass to a new user.
TEST_F(SchemaTest, DeletedIdIsNeverHandedOutAgain) {
    // last is the id of the later of the two users. A role row is written for that user, the user
    // is deleted, and a new user is added. If the new user reused the id, the old role row would
    // pass to them.
    ASSERT_TRUE(exec("insert into users (username) values ('ana');"
                     "insert into users (username) values ('bea');"))
        << error_;
    const std::string last = scalar("select max(id) from users");
    ASSERT_TRUE(exec("insert into ascribes (user_id, role_id) values (" + last +
                     ", 8);"
                     "delete from users where id = " +
                     last +
                     ";"
                     "insert into users (username) values ('eva');"))
        << error_;
    const std::string reused = scalar("select id from users where username = 'eva'");
    // The ids are compared as numbers, since as texts "10" would sort below "9".
    EXPECT_GT(std::stoi(reused), std::stoi(last));
    EXPECT_EQ(scalar("select count(*) from ascribes where user_id = " + reused), "0");
}

// Codes must stay texts, keeping leading zeros. The debt written as '100.00' plus 50.00 must equal
// 150 and exceed 99.5, so the column has to hold a number.
TEST_F(SchemaTest, CodesKeepLeadingZerosAndMoneyComparesAsNumbers) {
    ASSERT_TRUE(exec("insert into products (natural_key, name) values ('000000000123', 'Polo');"
                     "insert into suppliers (natural_key, mobile_phone) values ('007', '0051999');"
                     "insert into customers (name, current_debt) values ('Ana', '100.00');"
                     "update customers set current_debt = current_debt + 50.00;"))
        << error_;
    EXPECT_EQ(scalar("select natural_key from products"), "000000000123");
    EXPECT_EQ(scalar("select natural_key || '/' || mobile_phone from suppliers"), "007/0051999");
    EXPECT_EQ(scalar("select count(*) from customers where current_debt = 150"), "1");
    EXPECT_EQ(scalar("select count(*) from customers where current_debt > 99.5"), "1");
}

// Where NULL means a state (open, in force, unused, unpaid, logged in), an INSERT
// that leaves the column out must leave it NULL.
TEST_F(SchemaTest, StateColumnsStartNullWhenLeftOut) {
    // Each row names a table, a column to write, and a state column that must come out NULL.
    // Writing '1' into one column leaves every other column to its default.
    const char *const cases[][3] = {
        {"pos_terminals", "host", "updated_by"},
        {"biz_cashes", "opening_host", "updated_by"},
        {"biz_cashes", "opening_host", "actual_balance"},
        {"store_product_detail_envers", "type", "end_date"},
        {"credit_notes", "status", "sale_target_document_id"},
        {"debit_notes", "status", "purchase_target_document_id"},
        {"debit_notes", "status", "consigned_operation_target_document_id"},
        {"credit_note_line_items", "product_name", "consigned_operation_id"},
        {"purchase_documents", "status", "payed_at"},
        {"supplier_forward_payments", "status", "target_receipt_id"},
        {"login_log_ctl", "login_at", "logout_at"},
        {"stock_take_line_items", "created_by", "status"},
        {"receipts", "status", "number"},
        {"kardex", "transaction_type", "cost"},
        {"kardex", "transaction_type", "total"},
    };
    for (const auto &c : cases) {
        const std::string table = c[0], written = c[1], state = c[2];
        ASSERT_TRUE(exec("insert into " + table + " (" + written + ") values ('1')"))
            << table << ": " << error_;
        // "order by id desc limit 1" reads the row just inserted, since some tables appear in
        // several cases and already hold rows.
        EXPECT_EQ(scalar("select " + state + " from " + table + " order by id desc limit 1"),
                  "NULL")
            << table << "." << state;
    }
}

// The closing of a stock take inserts whole rows without naming columns.
TEST_F(SchemaTest, StockTakeLinesTakeRowsByPosition) {
    // Twelve values are inserted by position; the aliases are only for reading. The table must
    // therefore have exactly these columns in this order.
    ASSERT_TRUE(exec("insert into store_product_details (store_id, product_id, frontshop_quantity,"
                     " backroom_quantity) values (1, 10, 5, 3);"
                     "INSERT INTO stock_take_line_items select NULL as id, 9 as stock_take_id,"
                     " spd.id as store_product_detail_id, -1 as fronthop_quantity,"
                     " -1 as backroom_quantity, spd.frontshop_quantity as frontshop_quantity_real,"
                     " spd.backroom_quantity as backroom_quantity_real, 'P' as status,"
                     " 4 as created_by, NULL as updated_by, datetime('now','localtime') as"
                     " created_at, NULL as updated_at from store_product_details spd"
                     " where spd.store_id = 1;"))
        << error_;
    // The counted quantities are -1, meaning not yet counted, while the real columns copy the
    // store's 5 and 3.
    EXPECT_EQ(scalar("select stock_take_id || ',' || frontshop_quantity || ',' || backroom_quantity"
                     " || ',' || frontshop_quantity_real || ',' || backroom_quantity_real || ','"
                     " || status || ',' || created_by from stock_take_line_items"),
              "9,-1,-1,5,3,P,4");
    // A counted line saved without its counts reads as not counted.
    ASSERT_TRUE(exec("insert into stock_take_line_items (stock_take_id, store_product_detail_id)"
                     " values (9, 1)"))
        << error_;
    // This count holds only if a left-out count defaults to -1 and a left-out status is NULL.
    EXPECT_EQ(scalar("select count(*) from stock_take_line_items where stock_take_id=9 and"
                     " (frontshop_quantity=-1 or backroom_quantity=-1) and status is null"),
              "1");
}

TEST_F(SchemaTest, SettingsReadAtStartupAreEnabled) {
    // Only enabled settings are read, so each listed var must have a row with enable=1.
    const std::vector<std::string> vars = column("select var from settings where enable=1");
    const std::set<std::string> loaded(vars.begin(), vars.end());
    for (const char *var :
         {"main-store-id", "schema-version", "rpt-unsalable-products",
          "rpt-not-sold-on-N-days-and-stock-zero", "rpt-hot-products-rows-to-show"}) {
        EXPECT_TRUE(loaded.count(var)) << var;
    }
}

TEST_F(SchemaTest, VatAndMarginRatesAreInForceToday) {
    // A rate is in force if it has started and either ends later or has no end. Its value must be
    // a positive integer, and an empty result becomes 0 so that the check fails instead of stoi
    // throwing.
    for (const char *rate : {"VAT", "GPM"}) {
        const std::string value =
            scalar(std::string("select value from pricing_rate_details where pricing_rate_id in "
                               "(select id from pricing_rates where name='") +
                   rate +
                   "') and ( (effect_date <= datetime('now') and end_date > datetime('now')) or "
                   "(effect_date <= datetime('now') and end_date is null) )");
        EXPECT_GT(std::stoi(value.empty() ? "0" : value), 0) << rate;
    }
}

TEST_F(SchemaTest, LookupListOffersEditableTables) {
    // Id 5 must be biz_lines and enabled, and the loop below skips biz_lines.
    EXPECT_EQ(scalar("select name from master_list where id = 5 and enable = 1"), "biz_lines");
    // The lookup editor works on these columns of every other table it is given.
    for (const std::string &table : column("select distinct name from master_list")) {
        if (table == "biz_lines") continue;
        // "where 0" returns no rows, so the select only checks that the columns exist; exec fails
        // if any of them is missing.
        EXPECT_TRUE(exec("select id, desc1, enable, created_by, created_at, updated_by, updated_at"
                         " from " +
                         table + " where 0"))
            << table << ": " << error_;
    }
}

} // namespace
