/*
 * Tests the product entity: what the update writes compared with the insert, the repeated-article
 * and repeated-code checks, the formatting of codes, the consignment lookup, and the label
 * lookups. ProductTest::article fills and saves a complete article with fixed lookup ids, so each
 * test starts from one known row in products. new_product and ProductPtr come from the shared test
 * support and tie each product to the fixture connection. Some tests add lookup or consignment
 * rows with raw SQL before reading the entity's computed values.
 */
#include <gtest/gtest.h>

#include <string>

#include "entities/entity_test_support.h"
#include "entities/products/inv_product.h"
#include "support/test_database.h"

namespace {

class ProductTest : public DatabaseTest {
  protected:
    // A complete article: supplier 3, category 1/2, segment 4, size 5,
    // colour 6, season 7, weave 8, material 9.
    ProductPtr article(const char *name = "Polo", const char *weave = "8") {
        // The expectation inside article() records a failed insert without stopping the caller.
        ProductPtr product = new_product(db_.conn());
        inv_product_set_new_instance(product.get());
        INV_PRODUCT_SET_NAME(product.get(), name);
        // A twelve-character code, the width inv_product_format_code produces.
        INV_PRODUCT_SET_NATURAL_KEY(product.get(), "000000000123");
        INV_PRODUCT_SET_SUPPLIER_ID(product.get(), "3");
        INV_PRODUCT_SET_CATEGORY_ID(product.get(), "1");
        INV_PRODUCT_SET_SUBCATEGORY_ID(product.get(), "2");
        INV_PRODUCT_SET_SEGMENT_ID(product.get(), "4");
        INV_PRODUCT_SET_SIZE_ID(product.get(), "5");
        INV_PRODUCT_SET_COLOR_ID(product.get(), "6");
        INV_PRODUCT_SET_SEASON_ID(product.get(), "7");
        INV_PRODUCT_SET_WEAVE_ID(product.get(), weave);
        INV_PRODUCT_SET_MATERIAL_ID(product.get(), "9");
        INV_PRODUCT_SET_CONSIGNED(product.get(), "0");
        INV_PRODUCT_SET_ENABLE(product.get(), "1");
        EXPECT_EQ(inv_product_save(product.get(), "1"), 1);
        return product;
    }
};

TEST_F(ProductTest, UpdateKeepsSeasonWeaveMaterialAndConsignedOfTheInsert) {
    ProductPtr product = article();
    INV_PRODUCT_SET_SEASON_ID(product.get(), "70");
    INV_PRODUCT_SET_WEAVE_ID(product.get(), "80");
    INV_PRODUCT_SET_MATERIAL_ID(product.get(), "90");
    INV_PRODUCT_SET_CONSIGNED(product.get(), "1");
    INV_PRODUCT_SET_SIZE_ID(product.get(), "50");
    INV_PRODUCT_SET_NAME(product.get(), "Polo largo");
    ASSERT_EQ(inv_product_save(product.get(), "2"), 1);
    // The update keeps the stored season 7, weave 8, material 9 and consigned 0 even though all
    // four were changed in memory. Size and name are written.
    EXPECT_EQ(db_.scalar("select season_id || weave_id || material_id || consigned from products"),
              "7890");
    EXPECT_EQ(db_.scalar("select size_id || ' ' || name from products"), "50 Polo largo");
}

TEST_F(ProductTest, RepeatedArticleIgnoresWeaveAndCountsItsOwnRow) {
    ProductPtr product = article("Polo", "8");
    // The product was just saved, so its own row is the match.
    EXPECT_EQ(inv_product_is_repeated(product.get()), 1); // its own row matches

    ProductPtr other_weave = new_product(db_.conn());
    ASSERT_EQ(inv_product_load(other_weave.get(), INV_PRODUCT_ID(product.get())), 1);
    INV_PRODUCT_SET_WEAVE_ID(other_weave.get(), "99");
    // A different weave still counts as repeated, so weave is not compared.
    EXPECT_EQ(inv_product_is_repeated(other_weave.get()), 1);

    INV_PRODUCT_SET_NAME(other_weave.get(), "Camisa");
    // A different name, or an unset size, is enough to stop the match.
    EXPECT_EQ(inv_product_is_repeated(other_weave.get()), 0);
    INV_PRODUCT_SET_NAME(other_weave.get(), "Polo");
    INV_PRODUCT_SET_SIZE_ID(other_weave.get(), nullptr);
    EXPECT_EQ(inv_product_is_repeated(other_weave.get()), 0);
}

TEST_F(ProductTest, RepeatedNameIsComparedLiterally) {
    article("O'Brien");
    ProductPtr probe = article("x' or '1'='1");
    INV_PRODUCT_SET_NAME(probe.get(), "O'Brien");
    // The quote in O'Brien is compared as text. SQL meant to match every row matches none.
    EXPECT_EQ(inv_product_is_repeated(probe.get()), 1);
    INV_PRODUCT_SET_NAME(probe.get(), "' or 1=1 --");
    EXPECT_EQ(inv_product_is_repeated(probe.get()), 0);
}

TEST_F(ProductTest, CodesAreFilledToTwelveCharacters) {
    struct {
        const char *code;
        const char *formatted;
    } const cases[] = {
        {"123", "000000000123"},
        {"12345678901234", "123456789012"},
        {"123456789012", "123456789012"},
        {"", "000000000000"},
    };
    for (const auto &c : cases) {
        // Sixteen bytes leave room for twelve characters and the terminator.
        buffer_t buffer = buffer_alloc(16);
        EXPECT_STREQ(inv_product_format_code(buffer, c.code), c.formatted) << c.code;
        buffer_free(buffer);
    }

    article(); // natural key 000000000123
    ProductPtr probe = new_product(db_.conn());
    // "123" is formatted before the comparison, so it finds the stored 000000000123.
    EXPECT_EQ(inv_product_is_nk_repeated(probe.get(), "123"), 1);
    EXPECT_EQ(inv_product_is_nk_repeated(probe.get(), "124"), 0);
    EXPECT_EQ(inv_product_is_nk_repeated(probe.get(), "' or 1=1 --"), 0);
}

TEST_F(ProductTest, ConsignmentLinesAreLookedUpOnlyForConsignedArticles) {
    ProductPtr plain = article();
    ProductPtr consigned = article("Casaca");
    const std::string plain_id = INV_PRODUCT_GET_ID(plain.get());
    const std::string consigned_id = INV_PRODUCT_GET_ID(consigned.get());
    // Only the second article is consigned, yet both have a consignment line.
    db_.exec("update products set consigned = 1 where id = " + consigned_id);
    db_.exec("insert into consigning_document_line_items (product_id) values (" + plain_id +
             "), (" + consigned_id + ")");

    ProductPtr loaded = new_product(db_.conn());
    ASSERT_EQ(inv_product_load(loaded.get(), plain_id.c_str()), 1);
    // The transient flag is filled at load only for a consigned article, so the plain one reads 0
    // despite its line.
    EXPECT_EQ(inv_product_get_transient_has_consigning_lines(loaded.get()), 0);
    ASSERT_EQ(inv_product_load(loaded.get(), consigned_id.c_str()), 1);
    EXPECT_EQ(inv_product_get_transient_has_consigning_lines(loaded.get()), 1);
    EXPECT_EQ(_inv_product_has_consigning_lines(loaded.get()), 1);

    ProductPtr without_id = new_product(db_.conn());
    // A product with no id has no lines to find.
    EXPECT_EQ(_inv_product_has_consigning_lines(without_id.get()), 0);
}

TEST_F(ProductTest, LabelsComeFromTheLookupTablesAndStayUnsetWithoutARow) {
    db_.exec("insert into suppliers (id, natural_key) values (3, 'PROV-3')");
    db_.exec("insert into colors (id, desc1) values (6, 'AZUL')");
    // The biz_lines row with codes '01' and '02' supplies the subcategory label for category 1 and
    // subcategory 2.
    db_.exec("insert into biz_lines (line_code, subline_code, short_name) values ('01', '02', "
             "'POLOS')");
    ProductPtr product = article(); // size 5 has no row
    INV_PRODUCT_SET_TAMANHO_LABEL(product.get(), "stale");
    ASSERT_EQ(inv_product_load_labels(product.get()), 1);
    EXPECT_STREQ(INV_PRODUCT_SUPPLIER_LABEL(product.get()), "PROV-3");
    EXPECT_STREQ(INV_PRODUCT_COLOR_LABEL(product.get()), "AZUL");
    EXPECT_STREQ(INV_PRODUCT_SUBCATEGORY_LABEL(product.get()), "POLOS");
    // A size with no lookup row clears the stale label to null rather than keeping it. The GET_
    // form turns that null into "".
    EXPECT_EQ(INV_PRODUCT_TAMANHO_LABEL(product.get()), nullptr);
    EXPECT_STREQ(INV_PRODUCT_GET_TAMANHO_LABEL(product.get()), "");
    // An index past the last column and a null product both give a null label.
    EXPECT_EQ(inv_product_get_label(product.get(), product_num_items), nullptr);
    EXPECT_EQ(inv_product_get_label(nullptr, product_color_id), nullptr);

    inv_product_data_free(product.get()); // values and labels go together
    EXPECT_EQ(INV_PRODUCT_COLOR_LABEL(product.get()), nullptr);
    // With the values freed there is no id, so the label lookup returns 0.
    EXPECT_EQ(inv_product_load_labels(product.get()), 0); // no id
}

TEST_F(ProductTest, ProductOwnsTheStoreProductAttachedLast) {
    ProductPtr product = new_product(db_.conn());
    inv_store_product_detail_t first = inv_store_product_detail_alloc(db_.conn());
    inv_store_product_detail_t second = inv_store_product_detail_alloc(db_.conn());
    inv_product_set_transient_spd(product.get(), first);
    EXPECT_EQ(inv_product_get_transient_spd(product.get()), first);
    // Replacing the attached store product does not free the earlier one, so the test frees it
    // itself.
    inv_product_set_transient_spd(product.get(), second); // the first stays with the caller
    EXPECT_EQ(inv_product_get_transient_spd(product.get()), second);
    inv_store_product_detail_free(first);
    // The second is released with the product (the sanitizer build checks it).
}

} // namespace
