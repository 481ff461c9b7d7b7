// Hostile texts typed by a user (quotes, comment markers, the placeholder
// words the SQL templates use, LIKE wildcards, very long texts, invalid
// UTF-8) pushed through login, the searches, notes, codes and amounts: no
// text changes what a statement does, nothing else in the database changes,
// and each text reads back literally or is refused.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "entities/money/money_cents.h"
#include "entities/notes/inv_user_note.h"
#include "entities/products/inv_product.h"
#include "entities/users/login_checks.h"
#include "entities/users/users_test_support.h"
#include "operations/maintenance/contr_maintenance_lookups.h"
#include "operations/search/contr_search.h"
#include "foundation/records/statement.h"
#include "support/test_database.h"

namespace {

// The list is built on the first call and shared by every test below. The users and notes tests
// expect exactly one new row per entry, so their expected counts follow the size of this list.
const std::vector<std::string> &hostile_texts() {
    // The 100,000-byte text is longer than the 50,000-byte limit the search test skips at. The
    // tab-and-newline text holds whitespace, which the search test also skips. The remaining
    // entries are single words.
    static const std::vector<std::string> texts = {
        "'",
        "''",
        "\"",
        "\\",
        "' OR '1'='1",
        "x' OR 1=1 --",
        "'; DROP TABLE products; --",
        "admin'--",
        "1; DELETE FROM users",
        "/* comment */",
        "-- line comment",
        "PID",
        "PSEARCH_PARAM",
        "USERNAME",
        "PDATE_STAR",
        "%",
        "_",
        "%_%",
        "50%OFF",
        "a_b",
        "\xff\xfe\xc3\x28",
        "\xc0\xaf\xed\xa0\x80",
        "tab\there\nline\r",
        std::string(100000, 'A'),
        std::string(5000, '\''),
    };
    return texts;
}

// What "nothing else changed" is compared on: the schema and the number of
// rows of every table.
std::string fingerprint(TestDatabase &db) {
    // Every schema entry's name and SQL, sorted by name, so creating, dropping or altering any
    // table, index, trigger or view changes this text. The ifnull covers entries stored without
    // SQL.
    std::string text = db.scalar("select group_concat(name || ':' || ifnull(sql, ''), '|') from "
                                 "(select name, sql from sqlite_master order by name)");
    // Only user tables are listed; names beginning with "sqlite" are the engine's own tables and
    // are left out.
    RecordsetPtr tables(recordset_alloc());
    recordset_select(tables.get(),
                     "select name from sqlite_master where type = 'table' and name not like "
                     "'sqlite%' order by name",
                     db.conn());
    for (record_t row = recordset_first(tables.get()); row;
         row = recordset_movenext(tables.get())) {
        // Columns are numbered from 1 here, so this is the query's only column, the table name.
        const std::string name = record_column_value(row, 1);
        // One line per table, such as "\nproducts=3". The name is double-quoted as an identifier,
        // so a row added or removed anywhere shows as a changed count.
        text += "\n" + name + "=" + db.scalar("select count(*) from \"" + name + "\"");
    }
    return text;
}

// Keeps the trace short. A text over 40 bytes shows as its first 20 bytes plus its length, so the
// 100,000-byte text appears as twenty A's followed by "...(100000)"; shorter texts are shown
// whole.
std::string shown(const std::string &text) {
    return text.size() > 40 ? text.substr(0, 20) + "...(" + std::to_string(text.size()) + ")"
                            : text;
}

class HostileInputTest : public ::testing::Test {
  protected:
    // The user "admin" with password "secreto" is the one valid login in the login tests.
    // add_product refers to supplier, size and colour 1, and the lookups test expects colour 1 to
    // read NEGRO and be enabled.
    void SetUp() override {
        insert_user(db.conn(), "admin", "secreto");
        db.exec("insert into suppliers (natural_key, corporate_name) values ('SUP001', "
                "'CONFECCIONES ALGODON SAC')");
        db.exec("insert into sizes (desc1) values ('M')");
        db.exec("insert into colors (desc1) values ('NEGRO')");
        // All three products share the key "P0". add_product expects each insert to succeed, so
        // this key must be allowed to repeat.
        for (const char *name : {"CAMISA SLIM", "POLO BASICO", "JEAN CLASICO"})
            add_product(name, "P0");
    }
    // The key and name are bound as parameters with their exact byte lengths, so any text is
    // stored as given. The store-1 detail row is needed because the search query inner-joins
    // store_product_details; a product without one would never be found.
    std::string add_product(const std::string &name, const std::string &key) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db.conn()->sqlite_database,
                           "insert into products (natural_key, name, supplier_id, size_id, "
                           "color_id, enable) values (?, ?, 1, 1, 1, 1)",
                           -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
        sqlite3_finalize(stmt);
        // The highest id is the row just inserted, because ids only grow within a test.
        const std::string id = db.scalar("select max(id) from products");
        db.exec("insert into store_product_details (store_id, product_id, product_price, "
                "frontshop_quantity, enable) values (1, " +
                id + ", 10, 1, 1)");
        return id;
    }

    // gtest builds a new fixture for each test, so each test starts from a freshly seeded database
    // plus the SetUp rows.
    TestDatabase db{TestDatabase::Contents::Seeded};
};

// Each hostile text is tried as a user name, as a password, or as both. None of them may match a
// user, and nothing in the database may change.
TEST_F(HostileInputTest, LoginComparesTheTypedNameAndPasswordLiterally) {
    const std::string before = fingerprint(db);
    for (const std::string &text : hostile_texts()) {
        SCOPED_TRACE(shown(text));
        EXPECT_EQ(contr_maintenance_check_valid_user(db.conn(), text.c_str(), nullptr), nullptr);
        // The same text is used as both name and password, so a text that rewrote the comparison
        // would pass on both fields at once.
        EXPECT_EQ(login(db.conn(), text.c_str(), text.c_str()), 0);
        EXPECT_EQ(login(db.conn(), "admin", text.c_str()), 0);
        EXPECT_EQ(contr_maintenance_is_user_authenticated(db.conn(), "admin", text.c_str()), 0);
    }
    EXPECT_EQ(fingerprint(db), before);
    // The valid login still succeeding shows that the refusals above came from real comparisons
    // and not from a broken login.
    EXPECT_EQ(login(db.conn(), "admin", "secreto"), 1);
}

// Each text becomes a user whose password is that same text. That user must log in, while the name
// with one byte appended and "admin" must both fail with that password.
TEST_F(HostileInputTest, AUserNamedWithAHostileTextLogsInOnlyAsItself) {
    for (const std::string &text : hostile_texts()) {
        SCOPED_TRACE(shown(text));
        insert_user(db.conn(), text.c_str(), text.c_str());
        EXPECT_EQ(login(db.conn(), text.c_str(), text.c_str()), 1);
        // The name with one extra byte must not match the stored name, so the name is compared as
        // a whole.
        EXPECT_EQ(login(db.conn(), (text + "x").c_str(), text.c_str()), 0);
        EXPECT_EQ(login(db.conn(), "admin", text.c_str()), 0);
    }
    // One row per hostile text, plus "admin" from SetUp.
    EXPECT_EQ(db.scalar("select count(*) from users"), std::to_string(hostile_texts().size() + 1));
}

TEST_F(HostileInputTest, TheWeightedSearchTakesEveryWordLiterally) {
    const char *query =
        "select p.id, p.natural_key, p.name from products p inner join store_product_details spd "
        "on spd.product_id = p.id inner join suppliers supp on p.supplier_id = supp.id inner "
        "join sizes sz on p.size_id = sz.id";
    const std::string before = fingerprint(db);
    for (const std::string &text : hostile_texts()) {
        SCOPED_TRACE(shown(text));
        recordset_t rs = nullptr;
        // No SetUp product holds any of these texts, so 0 means nothing was found. "%" and "_"
        // used as patterns would match every product, so 0 for them shows they are matched as
        // characters.
        EXPECT_EQ(contr_search_great_search(db.conn(), query, text.c_str(), &rs, nullptr), 0);
        recordset_free(rs);
    }
    EXPECT_EQ(fingerprint(db), before);

    // A product whose name holds the text is found, and with wildcards alone
    // (nothing else holds them) it is the only one. A word beyond the engine's
    // longest LIKE pattern (50,000 bytes) finds nothing, as checked above.
    for (const std::string &text : hostile_texts()) {
        // A text with whitespace would be split into several words. The 100,000-byte text is past
        // the pattern limit named above, so both are skipped.
        if (text.find_first_of(" \t\n\r") != std::string::npos || text.size() > 50000) continue;
        SCOPED_TRACE(shown(text));
        // Surrounding the text with X's places it inside the name, so the search has to match a
        // substring.
        const std::string id = add_product("X" + text + "X", "H" + text);
        recordset_t rs = nullptr;
        ASSERT_EQ(contr_search_great_search(db.conn(), query, text.c_str(), &rs, nullptr), 1);
        bool found = false;
        for (record_t row = recordset_first(rs); row; row = recordset_movenext(rs))
            found |= id == record_column_value(row, 1);
        EXPECT_TRUE(found);
        // Texts made only of "%" and "_" would, as patterns, also match the three SetUp products.
        // A count of exactly 1 shows they were matched literally.
        if (text.find_first_not_of("%_") == std::string::npos) {
            EXPECT_EQ(recordset_count(rs), 1);
        }
        recordset_free(rs);
        // The detail row is deleted before the product it refers to. This puts the table back to
        // the three SetUp products for the next text.
        db.exec("delete from store_product_details where product_id = " + id);
        db.exec("delete from products where id = " + id);
    }
}

// Each text is saved as a new note for user 1, then reloaded by its new id into a second object,
// so the comparison reads what was actually stored.
TEST_F(HostileInputTest, NotesKeepEveryByteOfTheText) {
    for (const std::string &text : hostile_texts()) {
        SCOPED_TRACE(shown(text));
        Owned<inv_user_note_s, inv_user_note_free> note(inv_user_note_alloc(db.conn()));
        inv_user_note_set_new_instance(note.get());
        INV_USER_NOTE_SET_USER_ID(note.get(), "1");
        INV_USER_NOTE_SET_CONTENT(note.get(), text.c_str());
        ASSERT_EQ(inv_user_note_save(note.get(), "1"), 1);
        Owned<inv_user_note_s, inv_user_note_free> read(inv_user_note_alloc(db.conn()));
        ASSERT_EQ(inv_user_note_load(read.get(), INV_USER_NOTE_GET_ID(note.get())), 1);
        // The comparison stops at the first NUL byte, and none of the texts holds one, so every
        // byte is compared.
        EXPECT_EQ(std::string(INV_USER_NOTE_GET_CONTENT(read.get())), text);
    }
    EXPECT_EQ(db.scalar("select count(*) from user_notes"), std::to_string(hostile_texts().size()));
}

// The same text is used as both the product's code and its name. The product is found again by
// that code, and the fingerprint taken after deleting it shows the save touched no other table.
TEST_F(HostileInputTest, ProductCodesAndNamesReadBackLiterally) {
    for (const std::string &text : hostile_texts()) {
        SCOPED_TRACE(shown(text));
        const std::string before = fingerprint(db);
        ProductPtr product = new_product(db.conn());
        inv_product_set_new_instance(product.get());
        INV_PRODUCT_SET_NATURAL_KEY(product.get(), text.c_str());
        INV_PRODUCT_SET_NAME(product.get(), text.c_str());
        INV_PRODUCT_SET_ENABLE(product.get(), "1");
        ASSERT_EQ(inv_product_save(product.get(), "1"), 1);

        ProductPtr by_key = new_product(db.conn());
        // This lookup must find only the new product. SetUp keys are "P0", and each earlier text's
        // product was already deleted, so no other product has this key.
        ASSERT_EQ(zzinv_product_load_by_natural_key(by_key.get(), text.c_str()), 1);
        EXPECT_EQ(std::string(INV_PRODUCT_GET_ID(by_key.get())), INV_PRODUCT_GET_ID(product.get()));
        EXPECT_EQ(std::string(INV_PRODUCT_GET_NAME(by_key.get())), text);
        EXPECT_EQ(std::string(INV_PRODUCT_GET_NATURAL_KEY(by_key.get())), text);
        db.exec(std::string("delete from products where id = ") +
                INV_PRODUCT_GET_ID(product.get()));
        EXPECT_EQ(fingerprint(db), before);
    }
}

// Three checks per text. The text is not a lookup table. It does nothing when used as a row id.
// Used as a description, it is stored and read back byte for byte, and deleting by it removes only
// that row.
TEST_F(HostileInputTest, LookupTextsAreStoredLiterallyAndHostileIdsTablesChangeNothing) {
    for (const std::string &text : hostile_texts()) {
        SCOPED_TRACE(shown(text));
        const std::string before = fingerprint(db);
        // None of the hostile texts names a lookup table.
        EXPECT_EQ(contr_maintenance_lookup_table(text.c_str()), nullptr);
        // A hostile id is refused or touches no row; the colour keeps its name.
        contr_maintenance_save_lookup_item(db.conn(), text.c_str(), "ROJO", "colors", "1");
        contr_maintenance_save_enable_lookup_item(db.conn(), text.c_str(), 0, "colors", "1");
        // Colour 1's name and enable flag, joined into one text: "NEGRO" followed by "1".
        EXPECT_EQ(db.scalar("select desc1 || enable from colors where id = 1"), "NEGRO1");
        EXPECT_EQ(fingerprint(db), before);

        // With no id the item is inserted as a new colour, which the query below finds as the
        // highest id.
        ASSERT_EQ(
            contr_maintenance_save_lookup_item(db.conn(), nullptr, text.c_str(), "colors", "1"), 1);
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db.conn()->sqlite_database,
                           "select desc1 from colors where id = (select max(id) from colors)", -1,
                           &stmt, nullptr);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        // The length is taken from sqlite3_column_bytes, so the whole stored value is compared and
        // not just the part before a NUL.
        EXPECT_EQ(std::string(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)),
                              sqlite3_column_bytes(stmt, 0)),
                  text);
        sqlite3_finalize(stmt);
        // Deleting by that text deletes that row only.
        contr_maintenance_delete_lookup_item(db.conn(), text.c_str(), "colors");
        EXPECT_EQ(fingerprint(db), before);
    }
}

// This test needs no database. Every hostile text must fail all three amount functions, and
// money_cents_or_zero must fall back to 0.
TEST(HostileAmounts, EveryHostileTextIsRefusedAsAnAmount) {
    for (const std::string &text : hostile_texts()) {
        SCOPED_TRACE(shown(text));
        EXPECT_FALSE(money_parse_cents(text.c_str()).has_value());
        EXPECT_EQ(money_cents_or_zero(text.c_str()), 0);
        EXPECT_FALSE(money_negate(text.c_str()).has_value());
    }
    // These texts look like numbers but fall outside the accepted form: not-a-number and
    // infinities, values that overflow, two decimal points, doubled signs, a trailing space, and a
    // comma used as the decimal mark.
    for (const char *text : {"nan", "inf", "-inf", "1e400", "99999999999999999999", "1.5.5", "--1",
                             "+-1", "1 ", "1,50"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(money_parse_cents(text).has_value());
    }
}

} // namespace
