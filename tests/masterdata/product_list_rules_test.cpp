/*
 * Tests the product list rows: the icon chosen from a row's stock and consignment, the order and
 * cell texts of loaded rows, what a search matches, and how rows are read page by page.
 * product_list_rows is built for a connection and a store id; load runs the search and sets count,
 * and row(i) gives the record at index i, reading its page when first reached, or nullptr outside
 * 0..count-1. Several tests compare each row with one select of the whole list sorted by supplier
 * code, product code and id. A failed load leaves no rows.
 */
#include "masterdata/product_list_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/records/record.h"
#include "foundation/records/statement.h"
#include "support/test_database.h"

namespace {

class ProductListRulesTest : public ::testing::Test {
  protected:
    ProductListRulesTest() {
        db_.exec("insert into suppliers (id, natural_key, corporate_name) values "
                 "(1, 'SUPB', 'BETA TEXTIL'), (2, 'SUPA', 'ALFA 100% SAC')");
        db_.exec("insert into sizes (id, desc1) values (1, 'S'), (2, 'XL')");
        db_.exec("insert into colors (id, desc1) values (1, 'NEGRO'), (2, 'ROJO')");
        db_.exec("insert into biz_segments (id, desc1) values (1, 'DAMA')");
        db_.exec("insert into biz_lines (line_code, subline_code, name, short_name) values "
                 "('01', '00', 'POLOS', 'POL'), ('01', '01', 'POLOS MANGA CORTA', 'PMC')");
        // By supplier code, product code and id: 5 (no supplier), 4, 3, 2, 1.
        db_.exec("insert into products (id, natural_key, supplier_id, name, supplier_product_code, "
                 "size_id, color_id, category_id, subcategory_id, segment_id, consigned) values "
                 "(1, 'P002', 1, 'POLO', 'B-7', 1, 1, 1, 1, 1, 0),"
                 "(2, 'P001', 1, 'CAMISA', 'B-8', 2, 2, 1, 1, 0, 1),"
                 "(3, 'X9', 2, 'BLUSA', 'A-1', 0, 0, 0, 0, 0, 1),"
                 "(4, 'P001', 2, 'FALDA', 'A-2', 0, 0, 0, 0, 0, 0),"
                 "(5, 'Z1', 0, 'GORRO', '', 0, 0, 0, 0, 0, 0)");
        // Product 4 is stocked in another store only.
        db_.exec("insert into store_product_details (store_id, product_id, frontshop_quantity, "
                 "backroom_quantity) values (1, 1, 5, 3), (1, 2, 0, 0), (1, 3, 2, 0), "
                 "(2, 4, 9, 9), (1, 5, 0, 0)");
    }

    std::vector<std::string> ids(const char *search) {
        // Rows for store 1; EXPECT_TRUE rather than ASSERT_TRUE because a gtest ASSERT cannot sit
        // in a function that returns a value.
        product_list_rows rows(db_.conn(), "1");
        EXPECT_TRUE(rows.load(search));
        std::vector<std::string> found;
        for (int i = 0; i < rows.count(); ++i)
            found.push_back(record_column_value(rows.row(i), invPRODUCTS_GET_ID_ID));
        return found;
    }

    TestDatabase db_{TestDatabase::Contents::Seeded};
};

using ids_t = std::vector<std::string>;

TEST(ProductRowIcon, StockAndConsignmentChooseTheIcon) {
    struct Case {
        const char *quantity;
        const char *consigned;
        inv_products_images_list_enum icon;
    } cases[] = {
        {"0", "1", invPRODUCTS_IMG_ZERO_CONSIGNEE},
        {"-1", "1", invPRODUCTS_IMG_NOT_WITHIN_STORE},
        {"-1", "0", invPRODUCTS_IMG_NOT_WITHIN_STORE},
        {"0", "0", invPRODUCTS_IMG_ZERO},
        {"4", "1", invPRODUCTS_IMG_CONSIGNEE},
        {"4", "0", invPRODUCTS_IMG_EMPTY},
        {"-3", "0", invPRODUCTS_IMG_EMPTY},
        {"4", nullptr, invPRODUCTS_IMG_EMPTY},
    };
    // -1 means no stock row in the store and wins over consignment; 0 picks a zero icon by
    // consignment; a positive quantity gets the consignee icon when consigned is 1, while -3 and a
    // null flag give the empty icon.
    for (const Case &c : cases)
        EXPECT_EQ(product_row_icon(c.quantity, c.consigned), c.icon)
            << c.quantity << "/" << (c.consigned ? c.consigned : "null");
}

TEST_F(ProductListRulesTest, RowsComeBySupplierCodeProductCodeAndIdWithTheirCellTexts) {
    // Product 5 has supplier 0, which matches no supplier, so its null supplier code sorts first;
    // then come SUPA's P001 (4) and X9 (3), then SUPB's P001 (2) and P002 (1).
    EXPECT_EQ(ids(nullptr), (ids_t{"5", "4", "3", "2", "1"}));

    product_list_rows rows(db_.conn(), "1");
    ASSERT_TRUE(rows.load(nullptr));
    const auto cells = [&](int index) {
        std::vector<std::string> texts;
        // The bound is inclusive, so each row yields PRODUCT_LIST_COLUMNS + 1 texts, eight here.
        for (int column = 0; column <= PRODUCT_LIST_COLUMNS; ++column)
            texts.push_back(product_cell_text(rows.row(index), column));
        return texts;
    };
    using texts = std::vector<std::string>;
    // Row 4 is product 1: its name joined to its subcategory's short name, its id, size and
    // colour, a stock of 5 + 3 (front shop plus back room), its supplier code and segment, and an
    // empty last cell.
    EXPECT_EQ(cells(4), (texts{"POLO-PMC", "1", "S", "NEGRO", "8", "SUPB", "DAMA", ""}));
    // Product 4 has no row in store 1, so its stock cell is empty and its quantity picks the
    // not-in-store icon.
    EXPECT_EQ(cells(1), (texts{"FALDA-", "4", "", "", "", "SUPA", "", ""}));
    EXPECT_EQ(product_row_icon(record_column_value(rows.row(1), invPRODUCTS_GET_ID_QTY),
                               record_column_value(rows.row(1), invPRODUCTS_GET_ID_CONSIGNEE)),
              invPRODUCTS_IMG_NOT_WITHIN_STORE);
    EXPECT_EQ(rows.row(5), nullptr);
    EXPECT_EQ(rows.row(-1), nullptr);

    // Another store sees its own stock.
    product_list_rows other(db_.conn(), "2");
    ASSERT_TRUE(other.load(nullptr));
    // In store 2, row 1 (product 4) holds 9 + 9, and product 1 has no row there.
    EXPECT_EQ(product_cell_text(other.row(1), 4), "18");
    EXPECT_EQ(product_cell_text(other.row(4), 4), "");
}

TEST_F(ProductListRulesTest, ASearchFindsEachThingAProductIsKnownBy) {
    struct Case {
        const char *search;
        ids_t found;
    } cases[] = {
        {"CAMI", {"2"}},           // name
        {"P00", {"4", "2", "1"}},  // product code
        {"B-8", {"2"}},            // the supplier's product code
        {"3", {"3"}},              // id
        {"SUPA", {"4", "3"}},      // supplier code
        {"XL", {"2"}},             // size
        {"ROJO", {"2"}},           // colour
        {"MANGA", {"2", "1"}},     // subcategory name
        {"DAMA", {"1"}},           // segment
        {"ALFA", {"4", "3", "2"}}, // supplier name: its products' codes, whoever supplies them
        {"100%", {"4", "3", "2"}}, // typed texts match as they stand
        {"O'", {}},
        {"_", {}},
        {"ZAPATO", {}},
    };
    // ALFA and 100% also find product 2 because it shares code P001 with SUPA's product 4.
    for (const Case &c : cases)
        EXPECT_EQ(ids(c.search), c.found) << c.search;
}

TEST_F(ProductListRulesTest, PagesAreReadAsTheListReachesThem) {
    // Ids 100 to 349 get codes Q349 down to Q100, so the list's code order runs against id order.
    db_.exec("with recursive n(i) as (select 100 union all select i + 1 from n where i < 349) "
             "insert into products (id, natural_key, supplier_id, name) "
             "select i, printf('Q%03d', 449 - i), 1, 'MEDIA' from n");
    // expected is the whole list sorted in one select, the reference that each paged row must
    // equal.
    RecordsetPtr expected(recordset_alloc());
    ASSERT_EQ(recordset_select(expected.get(),
                               "select p.id from products p left join suppliers s on s.id = "
                               "p.supplier_id where p.name = 'MEDIA' order by s.natural_key, "
                               "p.natural_key, p.id",
                               db_.conn()),
              0);
    product_list_rows rows(db_.conn(), "1");
    ASSERT_TRUE(rows.load("MEDIA"));
    ASSERT_EQ(rows.count(), 250);
    // Back and forth across the pages, more of them than are kept.
    for (int index : {0, 99, 100, 249, 150, 1, 200, 120, 0, 249}) {
        // recordset_select_row_by_index counts from 1, hence index + 1.
        record_t want = recordset_select_row_by_index(expected.get(), index + 1);
        ASSERT_NE(rows.row(index), nullptr) << index;
        EXPECT_STREQ(record_column_value(rows.row(index), 1), record_column_value(want, 1))
            << index;
    }
    EXPECT_EQ(rows.row(250), nullptr);

    // A second load on the same object replaces the rows, and nothing matches NADA.
    ASSERT_TRUE(rows.load("NADA"));
    EXPECT_EQ(rows.count(), 0);
    EXPECT_EQ(rows.row(0), nullptr);
}

TEST_F(ProductListRulesTest, AFailingQueryLeavesNoRows) {
    product_list_rows rows(db_.conn(), "1");
    ASSERT_TRUE(rows.load(nullptr));
    db_.exec("drop table biz_segments");
    // Dropping biz_segments breaks the joined query, so the load fails and clears the rows loaded
    // before.
    EXPECT_FALSE(rows.load(nullptr));
    EXPECT_EQ(rows.count(), 0);
    EXPECT_EQ(rows.row(0), nullptr);
    product_list_rows bad_store(db_.conn(), "1 or 1=1");
    // A store id that is more than a plain number makes the load fail.
    EXPECT_FALSE(bad_store.load(nullptr));
}

} // namespace

// Every page equals the page of the whole list sorted at once at its offset,
// ties included: products of one supplier code and one product code come by
// id, a product without a supplier or without a code first, across the pages.
TEST_F(ProductListRulesTest, APageEqualsTheSortedListAtItsOffsetTiesIncluded) {
    // A supplier with a NULL code sorts ahead of every coded supplier, beside product 5's missing
    // supplier.
    db_.exec("insert into suppliers (id, natural_key, corporate_name) values (3, NULL, 'SIN "
             "CODIGO')");
    // Ids 439 down to 200: every seventh product has no code, the rest share codes T0 to T2, and
    // suppliers cycle through 1 to 3, so many rows tie on both codes and only the id orders them.
    db_.exec("with recursive n(i) as (select 100 union all select i + 1 from n where i < 339) "
             "insert into products (id, natural_key, supplier_id, name) select 539 - i, "
             "case when i % 7 = 0 then NULL else 'T' || (i % 3) end, 1 + i % 3, 'EMPATE' "
             "from n");
    RecordsetPtr expected(recordset_alloc());
    ASSERT_EQ(recordset_select(expected.get(),
                               "select p.id from products p left join suppliers s on s.id = "
                               "p.supplier_id order by s.natural_key, p.natural_key, p.id",
                               db_.conn()),
              0);
    product_list_rows rows(db_.conn(), "1");
    ASSERT_TRUE(rows.load(nullptr));
    ASSERT_EQ(rows.count(), recordset_count(expected.get()));
    // Reading from the last index back visits the pages in reverse order.
    for (int index = rows.count() - 1; index >= 0; --index) {
        record_t want = recordset_select_row_by_index(expected.get(), index + 1);
        ASSERT_NE(rows.row(index), nullptr) << index;
        EXPECT_STREQ(record_column_value(rows.row(index), 1), record_column_value(want, 1))
            << index;
    }
}

// The pages list the products the load found: one deleted before its page is
// read keeps its place, without texts, and the rows after it stay where they
// were.
TEST_F(ProductListRulesTest, AProductGoneBeforeItsPageIsReadKeepsItsPlace) {
    // Ids 100 to 249 get codes Q100 to Q249, so index i holds id 100 + i, and index 120 is id 220.
    db_.exec("with recursive n(i) as (select 100 union all select i + 1 from n where i < 249) "
             "insert into products (id, natural_key, supplier_id, name) "
             "select i, printf('Q%03d', i), 1, 'MEDIA' from n");
    product_list_rows rows(db_.conn(), "1");
    ASSERT_TRUE(rows.load("MEDIA"));
    ASSERT_EQ(rows.count(), 150);
    // The delete comes after the load but before any row is read, so the page holding index 120 is
    // read with id 220 already gone.
    db_.exec("delete from products where id = 220");
    ASSERT_NE(rows.row(120), nullptr);
    EXPECT_STREQ(record_column_value(rows.row(120), invPRODUCTS_GET_ID_ID), "220");
    // With no name and no subcategory, the first cell is just the joining dash.
    EXPECT_EQ(product_cell_text(rows.row(120), 0), "-");
    EXPECT_STREQ(record_column_value(rows.row(121), invPRODUCTS_GET_ID_ID), "221");
    EXPECT_EQ(product_cell_text(rows.row(121), 0), "MEDIA-");
    EXPECT_STREQ(record_column_value(rows.row(149), invPRODUCTS_GET_ID_ID), "249");
}
