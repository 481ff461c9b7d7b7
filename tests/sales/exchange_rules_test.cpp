/*
 * Checks the exchange rules on fixed cases. The pure rules cover which typed quantity a sold line
 * still allows, what must come from the back room and how far back the exchange browser starts.
 * Other tests run against a DatabaseTest database whose rows each test inserts: the quantity
 * already exchanged, the months setting, and the statements that list variants and sold lines. The
 * statement builders return an optional that is empty when an id, a restriction or a list does not
 * fit its column. Each generated statement is read back by wrapping it in a scalar query.
 */
#include "sales/exchange_rules.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "foundation/records/sql_safe.h"
#include "lists/list_query_rules.h"
#include "support/test_database.h"

// A whole number from 1 up to what is left is accepted. Signs, trailing letters, zero, empty text
// and anything above what is left are refused, and nothing is accepted once nothing is left.
TEST(ExchangeQuantity, AcceptedOnlyFromOneToWhatIsLeftOfTheSale) {
    const struct {
        const char *typed;
        int left;
        int accepted; // 0: refused
    } cases[] = {
        {"1", 3, 1},  {"3", 3, 3},  {"4", 3, 0}, {"0", 3, 0},   {"", 3, 0},
        {"2a", 3, 0}, {"-1", 3, 0}, {"1", 0, 0}, {"999", 3, 0},
    };
    for (const auto &c : cases) {
        const std::optional<int> quantity = exchange_quantity_accepted(c.typed, c.left);
        // A nonzero expectation is compared with the optional itself, so it also fails when the
        // optional holds no value.
        if (c.accepted)
            EXPECT_EQ(quantity, c.accepted) << c.typed << " of " << c.left;
        else
            EXPECT_FALSE(quantity) << c.typed << " of " << c.left;
    }
}

// Taking the arguments in the order the test name gives them (sold, stored, planned): 3 - 1 - 1
// leaves 1. With 3 - 2 - 2 the result would be -1, and it is clamped to 0.
TEST(ExchangeQuantity, LeftIsTheSoldLessStoredAndPlannedExchangesNeverBelowZero) {
    EXPECT_EQ(exchange_quantity_left(3, 0, 0), 3);
    EXPECT_EQ(exchange_quantity_left(3, 1, 1), 1);
    EXPECT_EQ(exchange_quantity_left(3, 2, 2), 0);
}

// With 2 on the shop floor and 3 in the back room, up to 2 units need no move. Asking for 3, 4 and
// 5 moves 1, 2 and 3. Asking for 6 exceeds both rooms together, so nothing is moved.
TEST(ExchangeBackroomMove, OnlyThePartTheShopFloorLacksWhenBothRoomsHoldIt) {
    // Shop floor 2, back room 3.
    const int moved[] = {0, 0, 0, 1, 2, 3, 0};
    for (int quantity = 0; quantity <= 6; ++quantity)
        EXPECT_EQ(exchange_backroom_move(2, 3, quantity), moved[quantity]) << quantity;
}

TEST_F(DatabaseTest, ExchangedBeforeSumsTheStoredLinesOfThatSoldLineOnly) {
    db_.exec("insert into sold_change_line_items (sold_change_id, sale_document_line_id, "
             "target_product_quantity) values (1, 7, 2), (2, 7, 1), (2, 8, 5)");
    EXPECT_EQ(exchange_quantity_exchanged_before(db_.conn(), "7"), 3);
    // A sold line with no stored exchange sums to 0 rather than yielding no value.
    EXPECT_EQ(exchange_quantity_exchanged_before(db_.conn(), "9"), 0);
    // A line id holding more than a number, or a null one, yields no value, so no query is run
    // with it.
    EXPECT_FALSE(exchange_quantity_exchanged_before(db_.conn(), "7 or 1=1"));
    EXPECT_FALSE(exchange_quantity_exchanged_before(db_.conn(), nullptr));
}

// The day is kept, or clamped to the target month's last day. Going 3 months back from 31 May
// finds no 31 February and gives the 29th of 2024. Going 13 months back from 31 March lands in
// February 2023 and gives the 28th. Zero months returns today. An impossible or unseparated date
// gives an empty string.
TEST(ExchangeBrowserInterval, StartsTheSettingsMonthsBackOnTheSameDayOrTheMonthsLast) {
    const struct {
        const char *today;
        int months;
        const char *start;
    } cases[] = {
        {"2024-05-15", 3, "2024-02-15"},
        {"2024-05-31", 3, "2024-02-29"},
        {"2024-01-31", 1, "2023-12-31"},
        {"2024-03-31", 13, "2023-02-28"},
        {"2024-05-15", 0, "2024-05-15"},
        {"2024-02-30", 3, ""},
        {"20240515", 3, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(exchange_browser_start_date(c.today, c.months), c.start) << c.today;
}

// A non-negative whole number in the setting is used as is, 0 included. A word, a negative number
// or empty text falls back to 3.
TEST_F(DatabaseTest, BrowserMonthsComeFromTheSettingOrThreeWhenItIsNoNumber) {
    for (const auto &[value, months] : std::vector<std::pair<const char *, int>>{
             {"6", 6}, {"0", 0}, {"seis", 3}, {"-2", 3}, {"", 3}}) {
        // The row is deleted before each insert, so every pass leaves exactly one value for the
        // setting.
        db_.exec("delete from settings where var = 'rpt-unsalable-products'");
        db_.exec(std::string("insert into settings (var, value) values "
                             "('rpt-unsalable-products', '") +
                 value + "')");
        EXPECT_EQ(exchange_browser_months(db_.register_settings()), months) << value;
    }
    // With no row for the setting at all, the default of 3 applies too.
    db_.exec("delete from settings where var = 'rpt-unsalable-products'");
    EXPECT_EQ(exchange_browser_months(db_.register_settings()), 3);
}

namespace {

// One article (supplier 1, "O'NEIL", category 1/1) in sizes S, M, L and colours
// Negro (1), Blanco (2) at 29.90; a black L without stock, a black XL at
// another price, and a black M of another article.
class ExchangeVariantsTest : public DatabaseTest {
  protected:
    // Products must be added one after another. Each store row finds its product through select
    // max(id), so it links to the product inserted just before it.
    ExchangeVariantsTest() {
        db_.exec("insert into suppliers (id, natural_key) values (1, 'TEXAND')");
        db_.exec("insert into sizes (id, desc1) values (1, 'S'), (2, 'M'), (3, 'L'), (4, 'XL')");
        db_.exec("insert into colors (id, desc1) values (1, 'Negro'), (2, 'Blanco')");
        add("O'NEIL", 1, 1, "29.90", 1, 0);
        add("O'NEIL", 2, 1, "29.90", 0, 2);
        add("O'NEIL", 3, 2, "29.90", 3, 0);
        add("O'NEIL", 3, 1, "29.90", 0, 0);
        add("O'NEIL", 4, 1, "35.00", 5, 5);
        add("POL002", 2, 1, "29.90", 5, 5);
    }

    // The key goes through sql_quote because O'NEIL holds a quote. The price is spliced in
    // unquoted, so it must be a numeric literal.
    void add(const std::string &key, int size, int colour, const std::string &price, int front,
             int back) {
        db_.exec("insert into products (natural_key, supplier_id, category_id, subcategory_id, "
                 "size_id, color_id) values (" +
                 sql_quote(key.c_str()) + ", 1, 1, 1, " + std::to_string(size) + ", " +
                 std::to_string(colour) + ")");
        db_.exec("insert into store_product_details (store_id, product_id, product_price, "
                 "frontshop_quantity, backroom_quantity) values (1, (select max(id) from "
                 "products), " +
                 price + ", " + std::to_string(front) + ", " + std::to_string(back) + ")");
    }

    // The descriptions the statement lists, in its order.
    std::string offered(const std::string &sql) {
        // group_concat gives NULL on an empty result, and coalesce turns that into ''. A statement
        // that offers nothing therefore compares equal to an empty expectation.
        return db_.scalar("select coalesce(group_concat(desc1, ' '), '') from (" + sql + ")");
    }

    // The sold price is written 29.9, while the rows store 29.90. The cases still expect those
    // rows to be offered.
    const exchange_article polo_{"1", "1", "1", "1", "29.9"}; // sold: the black S
};

} // namespace

// The restriction holds the other dimension's id. A size exchange within colour 1 lists S and M,
// because the black L has no stock. With no restriction, L returns through the stocked white L. A
// colour exchange within size 3 lists Blanco only, and within size 4 nothing, because XL costs
// 35.00. The black M of POL002 is never offered, since it belongs to another article.
TEST_F(ExchangeVariantsTest, OfferOnlyStockedVariantsOfTheSameArticleAtTheSoldPrice) {
    const struct {
        exchange_variant kind;
        const char *restriction;
        const char *offered;
    } cases[] = {
        {exchange_variant::size, "1", "S M"}, // the black L has no stock
        {exchange_variant::size, "", "S M L"},
        {exchange_variant::colour, "3", "Blanco"},
        {exchange_variant::colour, "2", "Negro"},
        {exchange_variant::colour, "4", ""}, // XL is sold at another price
    };
    for (const auto &c : cases) {
        const auto sql = exchange_variants_sql(c.kind, polo_, c.restriction);
        ASSERT_TRUE(sql);
        EXPECT_EQ(offered(sql->default_sql), c.offered) << c.restriction;
    }
    const auto sizes = exchange_variants_sql(exchange_variant::size, polo_, "");
    // The placeholder count is given by hand as 2 here; the next test derives it from the
    // statement. Typing m leaves only M.
    list_statements search{nullptr, sizes->search_sql.c_str(), 2};
    EXPECT_EQ(offered(*list_statement_sql(search, "m")), "M");
}

// The product code is changed to text holding the search placeholder, once quoted and once bare.
// The offers and the search for M must stay the same, so the code's text is never substituted as
// if it were the placeholder.
TEST_F(ExchangeVariantsTest, AProductCodeHoldingThePlaceholderIsMatchedAsItIsWhileSearching) {
    for (const char *key : {"'%PSEARCH_PARAM%'", "PSEARCH_PARAM"}) {
        db_.exec(std::string("update products set natural_key = ") + sql_quote(key) +
                 " where natural_key = 'O''NEIL'");
        const auto sizes = exchange_variants_sql(exchange_variant::size, polo_, "");
        ASSERT_TRUE(sizes);
        EXPECT_EQ(offered(sizes->default_sql), "S M L") << key;
        list_statements search{nullptr, sizes->search_sql.c_str(),
                               list_search_placeholder_count(sizes->search_sql.c_str())};
        EXPECT_EQ(offered(*list_statement_sql(search, "m")), "M") << key;
        // The original code is restored, so the next pass again finds the row under O'NEIL.
        db_.exec(std::string("update products set natural_key = 'O''NEIL' where natural_key = ") +
                 sql_quote(key));
    }
}

// A supplier id or a restriction carrying extra SQL text yields no statement, and so does a
// sold-line list with one bad id or with no ids.
TEST_F(ExchangeVariantsTest, AValueThatDoesNotFitItsColumnMakesNoStatement) {
    exchange_article injected = polo_;
    injected.supplier_id = "1 or 1=1";
    EXPECT_FALSE(exchange_variants_sql(exchange_variant::size, injected, ""));
    EXPECT_FALSE(exchange_variants_sql(exchange_variant::colour, polo_, "2) or (1=1"));
    EXPECT_FALSE(exchange_sold_lines_sql({"7", "8 or 1=1"}));
    EXPECT_FALSE(exchange_sold_lines_sql({}));
}

TEST_F(DatabaseTest, SoldLinesListsTheChosenLinesInIdOrder) {
    db_.exec("insert into sale_document_line_items (id, sale_document_id, product_name, "
             "product_quantity) values (8, 1, 'Jean', 1), (7, 1, 'Polo', 2), (9, 2, 'Casaca', 1)");
    const auto sql = exchange_sold_lines_sql({"8", "7"});
    ASSERT_TRUE(sql);
    EXPECT_EQ(
        db_.scalar("select group_concat(product_name || 'x' || product_quantity, ' ') from (" +
                   sql->default_sql + ")"),
        "Polox2 Jeanx1");
}
