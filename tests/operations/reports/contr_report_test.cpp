/*
 * Checks the pivot that contr_report_get_natural_key_by_size_rs builds from product rows: one row
 * per natural key, one stock column per size shown, and a last row of column totals. SetUp seeds
 * one supplier, three sizes and five products. pivot() runs a fixed query, plus an optional
 * filter, through the report with the fixture's bean, then flattens the recordset into "|"-joined
 * texts, header first. The bean in state_ carries the size lists across calls, so tests set
 * chosen_sizes before pivot() and read sizes after it.
 */
#include "operations/reports/contr_report.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/test_database.h"

namespace {

// Two natural keys of one supplier over three sizes: A01 has 1 + 2 in S and 3
// in M, B02 has 4 in S; size L is disabled and holds 5 of A01.
class NaturalKeyPivot : public DatabaseTest {
  protected:
    void SetUp() override {
        db_.exec("insert into suppliers (id, natural_key, corporate_name) values (1, 'SUP1', "
                 "'Textil')");
        db_.exec("insert into sizes (id, desc1, enable) values (1, 'S', 1), (2, 'M', 1), "
                 "(3, 'L', 0)");
        db_.exec("insert into products (id, natural_key, name, supplier_id, size_id) values "
                 "(1, 'A01', 'Polo', 1, 1), (2, 'A01', 'Polo', 1, 1), (3, 'A01', 'Polo', 1, 2), "
                 "(4, 'B02', 'Jean', 1, 1), (5, 'A01', 'Polo', 1, 3)");
        db_.exec("insert into store_product_details (product_id, store_id, frontshop_quantity, "
                 "backroom_quantity, enable) values (1, 1, 1, 0, 1), (2, 1, 0, 2, 1), "
                 "(3, 1, 3, 0, 1), (4, 1, 4, 0, 1), (5, 1, 5, 0, 1)");
        state_.reset(inv_natural_key_report_bean_alloc());
    }

    // Rows of the pivot as "nk|name|cells..." texts.
    std::vector<std::string> pivot(const char *filter = "") {
        recordset_t rs = nullptr;
        const std::string query =
            "select p.natural_key, p.name, s.desc1, spd.frontshop_quantity + "
            "spd.backroom_quantity, suppliers.natural_key from products p left join suppliers on "
            "p.supplier_id = suppliers.id left join sizes s on p.size_id = s.id left join "
            "store_product_details spd on spd.product_id = p.id where 1=1" +
            std::string(filter);
        contr_report_get_natural_key_by_size_rs(db_.conn(), query.c_str(), &rs, state_.get());
        std::vector<std::string> rows;
        // A null recordset yields an empty vector, not even a header.
        if (rs == nullptr) return rows;
        std::string header;
        fields_t fields = recordset_get_fields(rs);
        // Field positions are 1-based and the loop stops at the first position with no field.
        for (int col = 1; fields_select_field(fields, col); ++col)
            header += (col > 1 ? "|" : "") +
                      std::string(field_get_name(fields_select_field(fields, col)));
        rows.push_back(header);
        for (record_t row = recordset_first(rs); row; row = recordset_movenext(rs)) {
            std::string text;
            for (int col = 1; col <= record_columns_count(row); ++col)
                text += (col > 1 ? "|" : "") + std::string(record_column_value(row, col));
            rows.push_back(text);
        }
        recordset_free(rs);
        return rows;
    }

    std::unique_ptr<inv_natural_key_report_bean_s, void (*)(inv_natural_key_report_bean_t)> state_{
        nullptr, inv_natural_key_report_bean_free};
};

using rows = std::vector<std::string>;

TEST_F(NaturalKeyPivot, OneRowPerNaturalKeyAStockColumnPerEnabledSizeAndTotals) {
    // L is disabled, so A01's 5 units in L appear nowhere. B02 has no M product and shows 0. The
    // totals row has an empty key and name: S = 3 + 4 = 7, M = 3.
    EXPECT_EQ(pivot(), (rows{"nk|name|S|M", "A01|Polo|3|3", "B02|Jean|4|0", "||7|3"}));
    EXPECT_EQ(lomi_list_get_size(state_->sizes), 2);
}

// A large store is read in parts by ranges of product ids: the rows still
// come by supplier, then natural key, and a run of one natural key whose
// products lie in several ranges (A01: ids 1 to 5) is one row.
TEST_F(NaturalKeyPivot, RowsFollowTheSuppliersOrderWhateverTheirProductIds) {
    db_.exec("insert into suppliers (id, natural_key, corporate_name) values (2, 'SUP0', "
             "'Lanas')");
    db_.exec("insert into products (id, natural_key, name, supplier_id, size_id) values "
             "(6, 'Z09', 'Gorro', 2, 2), (7, 'C03', 'Bufanda', 2, 1), (8, 'Z09', 'Gorro', 2, 1)");
    db_.exec("insert into store_product_details (product_id, store_id, frontshop_quantity, "
             "backroom_quantity, enable) values (6, 1, 6, 0, 1), (7, 1, 7, 0, 1), "
             "(8, 1, 0, 8, 1)");
    // Supplier 2 comes first though its ids are higher. Within it C03 precedes Z09, and Z09's
    // products 6 and 8 merge into one row. Totals: S = 7 + 8 + 3 + 4 = 22, M = 6 + 3 = 9.
    EXPECT_EQ(pivot(), (rows{"nk|name|S|M", "C03|Bufanda|7|0", "Z09|Gorro|8|6", "A01|Polo|3|3",
                             "B02|Jean|4|0", "||22|9"}));
}

TEST_F(NaturalKeyPivot, AProductWithoutSizeIsSkippedAndTheRestStillShown) {
    db_.exec("insert into products (id, natural_key, name, supplier_id) values "
             "(6, 'A01', 'Polo', 1)");
    db_.exec("insert into store_product_details (product_id, store_id, frontshop_quantity, "
             "backroom_quantity, enable) values (6, 1, 9, 0, 1)");
    // The left join gives product 6 a null size, so its 9 units stay out of A01's row and the
    // totals.
    EXPECT_EQ(pivot(), (rows{"nk|name|S|M", "A01|Polo|3|3", "B02|Jean|4|0", "||7|3"}));
}

TEST_F(NaturalKeyPivot, ChosenSizesAreTheOnlyColumnsAndTheOnlyOnesCounted) {
    // Choosing only size 2 (M) narrows both the columns and the totals; S stock is counted
    // nowhere.
    lomi_list_insert_tail(state_->chosen_sizes, inv_size_bean_alloc("2", nullptr, 1));
    EXPECT_EQ(pivot(), (rows{"nk|name|M", "A01|Polo|3", "B02|Jean|0", "||3"}));
}

TEST_F(NaturalKeyPivot, NoProductRowGivesTheColumnsWithoutAnyRow) {
    // The header comes from the sizes even when the filter matches no product.
    EXPECT_EQ(pivot(" and p.id = 999"), (rows{"nk|name|S|M"}));
}

TEST_F(NaturalKeyPivot, AFailingQueryLeavesThePreviousPivot) {
    recordset_t previous = recordset_alloc();
    recordset_t rs = previous;
    // On a failing query the call hands back the recordset it was given, so the caller still owns
    // and frees it.
    EXPECT_EQ(contr_report_get_natural_key_by_size_rs(db_.conn(), "select nonsense from nowhere",
                                                      &rs, state_.get()),
              previous);
    recordset_free(rs);
}

TEST_F(NaturalKeyPivot, SizesWithTotalZeroAreRemovedOnRequest) {
    lomi_list_insert_tail(state_->chosen_sizes, inv_size_bean_alloc("2", nullptr, 1));
    pivot(" and p.natural_key = 'B02'");
    ASSERT_EQ(lomi_list_get_size(state_->sizes), 1);
    // B02 has no M product, so its only size totals 0 and is dropped.
    inv_natural_key_report_bean_remove_sizes_with_total_zero(state_.get());
    EXPECT_EQ(lomi_list_get_size(state_->sizes), 0);
}

} // namespace
