/*
 * Tests the lookup rules: which master-list tables are offered, which mode a table and a category
 * code choose, the rows each mode lists for a search, and that a table outside the editable set is
 * never queried. The fixture adds three colors to the seeded database, one disabled and one with a
 * quote, and two biz_lines categories with their subcategories; a category's own row has
 * subline_code 00.
 */
#include "masterdata/lookup_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_database.h"

namespace {

class LookupRulesTest : public ::testing::Test {
  protected:
    LookupRulesTest() {
        db_.exec("insert into colors (desc1, enable) values ('ROJO', 1), ('AZUL 100%', 0), "
                 "('O''HARA', 1)");
        db_.exec("insert into biz_lines (line_code, subline_code, name, short_name) values "
                 "('01', '00', 'DAMAS', 'DAM'), ('01', '01', 'BLUSAS', 'BLU'), "
                 "('01', '02', 'FALDAS', 'FAL'), ('02', '00', 'CABALLEROS', 'CAB'), "
                 "('02', '01', 'CAMISAS', 'CAM')");
    }

    // "text/enable[/short name]" of every row.
    std::vector<std::string> rows(lookup_mode mode, const std::string &table,
                                  const std::string &code, const char *search) {
        // RecordsetPtr owns the rows; column 2 is the text, column 3 enable, and column 4, outside
        // lookup mode, the short name.
        RecordsetPtr rs(lookup_rows(db_.conn(), mode, table, code, search));
        std::vector<std::string> found;
        for (record_t row = recordset_first(rs.get()); row; row = recordset_movenext(rs.get())) {
            std::string text =
                std::string(record_column_value(row, 2)) + "/" + record_column_value(row, 3);
            if (mode != lookup_mode::lookup) text += std::string("/") + record_column_value(row, 4);
            found.push_back(text);
        }
        return found;
    }

    TestDatabase db_{TestDatabase::Contents::Seeded};
};

using rows_t = std::vector<std::string>;

TEST_F(LookupRulesTest, OnlyEnabledMasterListRowsAreOffered) {
    db_.exec("update master_list set enable = 0 where id = 9");
    RecordsetPtr rs(lookup_tables_rows(db_.conn()));
    ASSERT_EQ(recordset_count(rs.get()), 9);
    // Row indexes here start at 1, so index 5 reads the fifth row.
    record_t fifth = recordset_select_row_by_index(rs.get(), 5);
    EXPECT_STREQ(record_column_value(fifth, 1), "5");
    EXPECT_STREQ(record_column_value(fifth, 2), "Subcategorias");
    EXPECT_STREQ(record_column_value(fifth, 3), "biz_lines");
}

TEST_F(LookupRulesTest, TheModeFollowsTheTableAndTheCategory) {
    EXPECT_EQ(lookup_mode_of("biz_lines", 0, ""), lookup_mode::category);
    // A non-empty category code gives subcategory mode whatever number is passed.
    EXPECT_EQ(lookup_mode_of("biz_lines", 4, "02"), lookup_mode::subcategory);
    EXPECT_EQ(lookup_mode_of("biz_lines", 0, "02"), lookup_mode::subcategory);
    EXPECT_EQ(lookup_mode_of("colors", 0, ""), lookup_mode::lookup);
    // Table names are matched case-sensitively, so BIZ_LINES falls back to lookup mode.
    EXPECT_EQ(lookup_mode_of("BIZ_LINES", 0, ""), lookup_mode::lookup);
}

TEST_F(LookupRulesTest, EachModeListsItsRowsAndSearchesTheirTextAsTyped) {
    // Lookup mode lists disabled colors too, and "o" matches ROJO and O'HARA regardless of case.
    EXPECT_EQ(rows(lookup_mode::lookup, "colors", "", nullptr),
              (rows_t{"ROJO/1", "AZUL 100%/0", "O'HARA/1"}));
    EXPECT_EQ(rows(lookup_mode::lookup, "colors", "", "o"), (rows_t{"ROJO/1", "O'HARA/1"}));
    EXPECT_EQ(rows(lookup_mode::lookup, "colors", "", "'H"), (rows_t{"O'HARA/1"}));
    EXPECT_EQ(rows(lookup_mode::lookup, "colors", "", "0%"), (rows_t{"AZUL 100%/0"}));
    EXPECT_EQ(rows(lookup_mode::category, "biz_lines", "", nullptr),
              (rows_t{"DAMAS/1/DAM", "CABALLEROS/1/CAB"}));
    EXPECT_EQ(rows(lookup_mode::category, "biz_lines", "", "CAB"), (rows_t{"CABALLEROS/1/CAB"}));
    // A category's own row is never one of its subcategories.
    EXPECT_EQ(rows(lookup_mode::subcategory, "biz_lines", "01", nullptr),
              (rows_t{"BLUSAS/1/BLU", "FALDAS/1/FAL"}));
    EXPECT_EQ(rows(lookup_mode::subcategory, "biz_lines", "01", "FAL"), (rows_t{"FALDAS/1/FAL"}));
    // A code holding quotes lists no subcategories.
    EXPECT_EQ(rows(lookup_mode::subcategory, "biz_lines", "' or ''='", nullptr), (rows_t{}));
}

TEST_F(LookupRulesTest, ATableTheProgramDoesNotEditIsNeverQueried) {
    for (const char *table : {"users", "biz_lines", "colors; drop table products", "COLORS", ""}) {
        EXPECT_EQ(lookup_rows(db_.conn(), lookup_mode::lookup, table, "", nullptr), nullptr)
            << table;
    }
    // products still exists, so the name holding drop table was never run.
    EXPECT_EQ(db_.scalar("select count(*) from sqlite_master where name = 'products'"), "1");
}

} // namespace
