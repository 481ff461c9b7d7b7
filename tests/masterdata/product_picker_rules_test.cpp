// The product picker's statements, run on a small catalogue: what each mode
// lists, what narrows it, and that typed texts and id lists never change the
// statement.

#include "masterdata/product_picker_rules.h"

#include <gtest/gtest.h>

#include "foundation/records/statement.h"
#include "masterdata/product_list_rules.h"
#include "support/test_database.h"

namespace {

class ProductPickerRulesTest : public ::testing::Test {
  protected:
    TestDatabase db_{TestDatabase::Contents::Seeded};

    ProductPickerRulesTest() {
        db_.exec("insert into suppliers (id, natural_key, corporate_name) values (1, 'TEXAND', "
                 "'Textil Andina'), (2, 'DENSUR', 'Denim del Sur')");
        db_.exec("insert into sizes (id, desc1) values (1, 'M')");
        db_.exec("insert into colors (id, desc1) values (1, 'Azul')");
        db_.exec("insert into biz_segments (id, desc1) values (1, 'Dama')");
        db_.exec("insert into biz_lines (line_code, subline_code, name, short_name) values ('01', "
                 "'01', 'Camisas', 'CAM')");
        // 4 has no segment, 5 is consigned, 6 has no row in the store, 7's row is disabled.
        db_.exec("insert into products (id, natural_key, supplier_id, name, color_id, category_id, "
                 "subcategory_id, size_id, segment_id, consigned, enable) values "
                 "(1, 'CAM001', 1, 'CAMISA 100% LINO', 1, 1, 1, 1, 1, 0, 1), "
                 "(2, 'CAM002', 1, 'CAMISETA', 1, 1, 1, 1, 1, 0, 1), "
                 "(3, 'JEA001', 2, 'JEAN', 1, 1, 1, 1, 1, 0, 1), "
                 "(4, 'POL001', 1, 'POLO', 1, 1, 1, 1, 0, 0, 1), "
                 "(5, 'CAS001', 1, 'CASACA', 1, 1, 1, 1, 1, 1, 1), "
                 "(6, 'GOR001', 1, 'GORRA', 1, 1, 1, 1, 1, 0, 1), "
                 "(7, 'MED001', 1, 'MEDIAS', 1, 1, 1, 1, 1, 0, 1), "
                 "(8, 'VIE001', 1, 'VIEJO', 1, 1, 1, 1, 1, 0, 0)");
        // Store 1 quantities are front shop plus back room, so product 1 shows 2 + 3 = 5.
        db_.exec("insert into store_product_details (store_id, product_id, frontshop_quantity, "
                 "backroom_quantity, enable) values (1, 1, 2, 3, 1), (1, 2, 0, 0, 1), "
                 "(1, 3, 1, 0, 1), (1, 4, 4, 0, 1), (1, 5, 5, 0, 1), (1, 7, 1, 0, 0), "
                 "(1, 8, 1, 0, 1)");
    }

    // "id:stock" of each row, in id order; "failed" when the statement is
    // refused or does not run.
    std::string ids(const std::optional<std::string> &sql) {
        // Appending order by 1 sorts by the first column, the id, so each expectation has a single
        // order.
        if (!sql) return "refused";
        RecordsetPtr rs(recordset_alloc());
        if (recordset_select(rs.get(), (*sql + " order by 1").c_str(), db_.conn()) != 0)
            return "failed";
        std::string seen;
        for (record_t row = recordset_first(rs.get()); row; row = recordset_movenext(rs.get()))
            seen += std::string(seen.empty() ? "" : " ") + record_column_value(row, 1) + ":" +
                    record_column_value(row, invPRODUCTS_GET_ID_QTY);
        return seen;
    }
};

TEST_F(ProductPickerRulesTest, SaleModeListsTheEnabledStoreProductsEvenWithoutALookupRow) {
    // Sale mode lists store 1's enabled rows: 7's disabled row and 6's missing one are left out,
    // while disabled product 8 and segment-less product 4 stay.
    EXPECT_EQ(ids(prepare_query_for_sale(nullptr, "1", nullptr, nullptr)),
              "1:5 2:0 3:1 4:4 5:5 8:1");
    // Empty strings narrow nothing, just as null does.
    EXPECT_EQ(ids(prepare_query_for_sale("", "1", "", "")), "1:5 2:0 3:1 4:4 5:5 8:1");
    // The third argument keeps only the listed ids and the fourth leaves listed ids out: cami
    // matches 1 and 2, and leaving out 1 leaves 2.
    EXPECT_EQ(ids(prepare_query_for_sale("cami", "1", nullptr, "1")), "2:0");
    EXPECT_EQ(ids(prepare_query_for_sale(nullptr, "1", "1,2,3", "2")), "1:5 3:1");
    EXPECT_EQ(ids(prepare_query_for_sale("textil", "1", nullptr, nullptr)), "1:5 2:0 4:4 5:5 8:1")
        << "the supplier's name";
    EXPECT_EQ(ids(prepare_query_for_sale("azul", "1", "3", nullptr)), "3:1") << "the colour";
}

TEST_F(ProductPickerRulesTest, PurchaseModeListsTheSuppliersProductsOfTheKindAsked) {
    // In purchase mode the second argument is the supplier and the third the store: supplier 1's
    // products are listed, 6 at -1 for its missing store row and 7 despite its disabled row, but
    // not disabled product 8.
    EXPECT_EQ(ids(prepare_query_for_purchase(nullptr, "1", "1", nullptr, invFRM_PRODUCTS_ALL)),
              "1:5 2:0 4:4 5:5 6:-1 7:1");
    // Leaving out 1 and 2 and dropping consigned product 5 leaves 4, 6 and 7.
    EXPECT_EQ(
        ids(prepare_query_for_purchase(nullptr, "1", "1", "1,2", invFRM_NOT_CONSIGNED_PRODUCTS)),
        "4:4 6:-1 7:1");
    EXPECT_EQ(
        ids(prepare_query_for_purchase(nullptr, "1", "1", nullptr, invFRM_CONSIGNED_PRODUCTS)),
        "5:5");
    // dama matches the segment, so product 4, which has none, drops out.
    EXPECT_EQ(ids(prepare_query_for_purchase("dama", "1", "1", nullptr, invFRM_PRODUCTS_ALL)),
              "1:5 2:0 5:5 6:-1 7:1")
        << "the segment";
    EXPECT_EQ(ids(prepare_query_for_purchase(nullptr, "1", "9", nullptr, invFRM_PRODUCTS_ALL)),
              "1:-1 2:-1 4:-1 5:-1 6:-1 7:-1")
        << "another store holds none of them";
}

TEST_F(ProductPickerRulesTest, TypedTextIsAPlainPatternAndIdListsAreNumbers) {
    // 100% matches only CAMISA 100% LINO, whereas 10% as a pattern would also have matched it.
    EXPECT_EQ(ids(prepare_query_for_sale("100%", "1", nullptr, nullptr)), "1:5");
    EXPECT_EQ(ids(prepare_query_for_sale("10%", "1", nullptr, nullptr)), "");
    // Read as a wildcard, _A would match nearly every name.
    EXPECT_EQ(ids(prepare_query_for_sale("_A", "1", nullptr, nullptr)), "");
    EXPECT_EQ(ids(prepare_query_for_sale("' or 1=1 --", "1", nullptr, nullptr)), "");
    // An id list that is not made of numbers gives no statement at all.
    EXPECT_EQ(ids(prepare_query_for_sale(nullptr, "1", nullptr, "1) or (1=1")), "refused");
    EXPECT_EQ(ids(prepare_query_for_sale(nullptr, "1 or 1=1", nullptr, nullptr)), "refused");
    // A supplier id holding more than a number is refused too.
    EXPECT_EQ(ids(prepare_query_for_purchase(nullptr, "1; delete from products", "1", nullptr,
                                             invFRM_PRODUCTS_ALL)),
              "refused");
}

} // namespace
