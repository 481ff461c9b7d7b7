/*
 * Tests the stock-take rules against a seeded database holding the small stock store. It covers
 * the queries that scope an open stock take to its store's products by type, supplier and
 * subcategory, and the pending, view, review and differences queries once a count line exists. It
 * also covers the plain rules for composed names, typed counts, header checks and agent lists.
 * Each query comes back as optional SQL text and is counted by wrapping it as a subquery.
 */
#include "stock_control/stock_take_rules.h"

#include <gtest/gtest.h>

#include "entities/entity_test_support.h"
#include "stock_control/stock_store.h"

namespace {

using StockTakePtr = Owned<inv_stock_take_s, inv_stock_take_free>;

class StockTakeQueries : public testing::Test {
  protected:
    StockTakeQueries() { add_stock_store(db_); }

    // Builds an open stock take, id 7 in store 1, in memory only; supplier and subcategory may be
    // null.
    StockTakePtr stock_take(const char *type, const char *supplier, const char *subcategory) {
        StockTakePtr st(inv_stock_take_alloc(db_.conn()));
        INV_STOCK_TAKE_SET_ID(st.get(), "7");
        INV_STOCK_TAKE_SET_STORE_ID(st.get(), "1");
        INV_STOCK_TAKE_SET_STATUS(st.get(), "O");
        INV_STOCK_TAKE_SET_STOCK_TAKE_TYPE_ID(st.get(), type);
        INV_STOCK_TAKE_SET_SUPPLIER_ID(st.get(), supplier);
        INV_STOCK_TAKE_SET_SUBCATEGORY_ID(st.get(), subcategory);
        return st;
    }

    // A missing query records a failure and yields an empty text, so the caller's comparison fails
    // too while the test goes on.
    std::string count_of(const std::optional<std::string> &query) {
        EXPECT_TRUE(query.has_value());
        return query ? db_.scalar("select count(*) from (" + *query + ")") : "";
    }

    TestDatabase db_{TestDatabase::Contents::Seeded};
};

TEST_F(StockTakeQueries, EachTypeScopesTheProductsOfItsStore) {
    // Store 1 holds twelve products, ten ACME shirts and two BETA trousers; the thirteenth is in
    // store 2 and never counts.
    const struct {
        const char *type, *supplier, *subcategory, *rows;
    } cases[] = {
        {"1", nullptr, nullptr, "12"}, // every product of store 1
        {"2", nullptr, "11", "10"},    // Camisas
        {"3", "6", nullptr, "2"},      // BETA
        {"4", "5", "12", "0"},         // ACME's Pantalones: none
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        StockTakePtr st = stock_take(c.type, c.supplier, c.subcategory);
        EXPECT_EQ(count_of(stock_take_scope_query(st.get())), c.rows);
        EXPECT_EQ(db_.scalar(*stock_take_pendant_count_query(st.get())), c.rows)
            << "without lines, every product of the scope is pending";
        EXPECT_EQ(count_of(stock_take_pendant_items_query(st.get())), c.rows);
    }
}

TEST_F(StockTakeQueries, ALineTakesItsProductOutOfThePendingOnes) {
    StockTakePtr st = stock_take("3", "5", nullptr);
    db_.exec("insert into stock_take_line_items (stock_take_id, store_product_detail_id, "
             "frontshop_quantity, backroom_quantity, frontshop_quantity_real, "
             "backroom_quantity_real) values (7, 101, 8, -1, 1, 2)");
    // The scope is ACME's ten products of store 1; the line for store product detail 101, product
    // 1, leaves nine pending.
    EXPECT_EQ(db_.scalar(*stock_take_pendant_count_query(st.get())), "9");
    EXPECT_EQ(count_of(stock_take_scope_view_query(*stock_take_scope_query(st.get()), true)), "1");
    EXPECT_EQ(count_of(stock_take_scope_view_query(*stock_take_scope_query(st.get()), false)),
              "10");
    // -7 and 3 match counted less book for each place: 1 − 8 and 2 − (−1).
    EXPECT_EQ(
        db_.scalar("select diff || ' ' || diff2 from (" + *stock_take_review_query(st.get()) + ")"),
        "-7 3")
        << "book less counted, a -1 count included";
    EXPECT_EQ(count_of(stock_take_differences_query("1", "1")), "1");
}

TEST_F(StockTakeQueries, AStockTakeWithoutTheIdsItsTypeNeedsGivesNoQuery) {
    // Type 3 without a supplier gives no query; ids that are not plain numbers, such as "1 or 1=1"
    // or "4,9) or (1=1", and an empty list are refused as well.
    EXPECT_FALSE(stock_take_scope_query(stock_take("3", nullptr, nullptr).get()));
    EXPECT_FALSE(stock_take_review_query(stock_take("2", "5", "1 or 1=1").get()));
    EXPECT_FALSE(stock_take_differences_query("1", "4,9) or (1=1"));
    EXPECT_FALSE(stock_take_differences_query("1", ""));
}

TEST(StockTakeRules, TheNameIsComposedFromTheChoices) {
    EXPECT_EQ(stock_take_composed_name(4, "ACME", "Camisas", "20240305"), "ACME-Camisas-20240305");
    // Type 1 ignores both names and is called All; type 2 keeps only the subcategory.
    EXPECT_EQ(stock_take_composed_name(1, "", "", "20240305"), "All-20240305");
    EXPECT_EQ(stock_take_composed_name(2, "", "Camisas", "20240305"), "Camisas-20240305");
}

TEST(StockTakeRules, ACountIsAWholeNumberOfUnitsOrNotCounted) {
    // Typed counts are trimmed and lose leading zeros; blank or -1 is stored as -1, and any other
    // sign, fraction, separator or value past 2147483647 is refused.
    const struct {
        const char *typed;
        std::optional<std::string> stored;
    } cases[] = {
        {"7", "7"},
        {" 007 ", "7"},
        {"0", "0"},
        {"000", "0"},
        {"", "-1"},
        {"  ", "-1"},
        {"-1", "-1"},
        {"2147483647", "2147483647"},
        {"-5", std::nullopt},
        {"2.5", std::nullopt},
        {"2,5", std::nullopt},
        {"+3", std::nullopt},
        {"tres", std::nullopt},
        {"3 4", std::nullopt},
        {"-0", std::nullopt},
        {"2147483648", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(stock_take_count_text(c.typed), c.stored) << '"' << c.typed << '"';
}

TEST(StockTakeRules, TheHeaderIsCheckedInTheOrderOfItsFields) {
    using fault = stock_take_header_fault;
    // Only the first fault in field order is reported, and a header whose first flag is false
    // passes even with type -1.
    const struct {
        stock_take_header_input input;
        fault expected;
    } cases[] = {
        {{true, -1, false, false, true}, fault::type},
        {{true, 2, false, false, false}, fault::subcategory},
        {{true, 4, true, false, false}, fault::supplier},
        {{true, 3, false, true, true}, fault::name},
        {{true, 1, false, false, false}, fault::none},
        {{false, -1, false, false, false}, fault::none}, // a stored one keeps its type
    };
    for (const auto &c : cases)
        EXPECT_EQ(stock_take_header_check(c.input), c.expected);
}

TEST(StockTakeRules, AgentsCompareAsSetsOfUsers) {
    // Order and separator do not matter: "4,7" equals "7|4", and the joined form uses |.
    EXPECT_FALSE(stock_take_agents_differ("4,7", "7|4"));
    EXPECT_TRUE(stock_take_agents_differ("4,7", "4"));
    EXPECT_FALSE(stock_take_agents_differ("", ""));
    EXPECT_EQ(stock_take_agents_joined("4,7"), "4|7");
}

} // namespace
