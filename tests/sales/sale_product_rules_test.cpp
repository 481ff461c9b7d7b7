// How the point-of-sale window finds a line's product: the incremental search
// and what it keeps of the product chosen.

#include "sales/sale_product_rules.h"

#include <gtest/gtest.h>

#include "support/test_database.h"

namespace {

class SaleProductRulesTest : public ::testing::Test {
  protected:
    TestDatabase db_{TestDatabase::Contents::Seeded};

    // Four products share one supplier, size and colour. Store 1 holds the first three, with the
    // third disabled, and SOL001 has no store row at all.
    SaleProductRulesTest() {
        db_.exec("insert into suppliers (id, natural_key) values (1, 'TEXAND')");
        db_.exec("insert into sizes (id, desc1) values (1, 'M')");
        db_.exec("insert into colors (id, desc1) values (1, 'Azul')");
        db_.exec("insert into biz_lines (line_code, subline_code, short_name) values ('01', "
                 "'01', 'CAM')");
        db_.exec("insert into products (id, natural_key, supplier_id, name, color_id, category_id, "
                 "subcategory_id, size_id) values (1, 'CAM001', 1, 'CAMISA 100% O''HARA', 1, 1, 1, "
                 "1), (2, 'CAM002', 1, 'CAMISETA', 1, 1, 1, 1), (3, 'CAM003', 1, 'CAMPERA', 1, 1, "
                 "1, 1), (4, 'SOL001', 1, 'SOLO CATALOGO', 1, 1, 1, 1)");
        db_.exec("insert into store_product_details (store_id, product_id, product_price, "
                 "product_cost, frontshop_quantity, backroom_quantity, enable) values "
                 "(1, 1, 69, 40, 2, 3, 1), (1, 2, 30, 10, 5, 0, 1), (1, 3, 120, 50, 0, 0, 0)");
    }
    // Searches store 1. leave_out is a comma-separated list of product ids already on the sale.
    sale_product_search search(const char *text, const char *leave_out = nullptr) {
        return sale_search_products(db_.conn(), "1", text, leave_out);
    }
};

// cam matches CAM001 and CAM002 only, because CAM003's store row is disabled. With two hits no
// product is chosen; once 1 is left out, 2 is the only one. The % and the quote are matched as
// text, so 10% finds nothing. A leave-out list holding a non-id gives count -1.
TEST_F(SaleProductRulesTest, SearchChoosesTheOneEnabledStoreProductThatMatches) {
    EXPECT_EQ(search("cam").count, 2) << "the disabled store product is not sold";
    EXPECT_TRUE(search("cam").product_id.empty());
    EXPECT_EQ(search("cam", "1").product_id, "2") << "a product on the sale is left out";
    EXPECT_EQ(search("CAM001").product_id, "1");
    EXPECT_EQ(search("100%").product_id, "1") << "typed text is matched literally";
    EXPECT_EQ(search("O'HARA").product_id, "1");
    EXPECT_EQ(search("10%").count, 0);
    EXPECT_EQ(search(nullptr, "1").product_id, "2") << "no text: every product of the store";
    EXPECT_EQ(search("", "1,x").count, -1) << "a malformed list runs nothing";
}

// Prices come back in cents: the tag 69 becomes 6900, and the cost 40 with 18 % VAT becomes 4720.
// The description joins supplier code, line short name, colour, size and name with slashes.
TEST_F(SaleProductRulesTest, ChoiceKeepsPricesInCentsStockAndTheDescription) {
    const sale_product_choice camisa = sale_load_product_choice(db_.conn(), "1", "1", 0.18);
    EXPECT_EQ(camisa.store_product_id, "1");
    EXPECT_EQ(camisa.name, "CAMISA 100% O'HARA");
    EXPECT_EQ(camisa.description, "TEXAND/CAM/Azul/M/CAMISA 100% O'HARA");
    EXPECT_EQ(camisa.tag_price, 6900);
    EXPECT_EQ(camisa.cost_with_vat, 4720);
    EXPECT_EQ(camisa.frontshop, 2);
    EXPECT_EQ(camisa.backroom, 3);

    // Product 4 has no row in store 1, so its choice carries no store product id and no stock.
    const sale_product_choice elsewhere = sale_load_product_choice(db_.conn(), "1", "4", 0.18);
    EXPECT_EQ(elsewhere.frontshop + elsewhere.backroom, 0) << "no row in the store: no stock";
    EXPECT_TRUE(elsewhere.store_product_id.empty());
}

} // namespace
