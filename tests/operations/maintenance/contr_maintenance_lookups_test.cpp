/*
 * Tests generic lookup-table maintenance. Save adds a row when the id is null, recording
 * created_by and enable 1, and otherwise renames it, recording updated_by. Enable switches the
 * flag, and delete removes rows by description. The table must be one of a fixed list; any other
 * name, including a case variant, is refused with contrMaintenanceErrUnknownLookupTable and runs
 * nothing. biz_lines is accepted only for enabling.
 */
#include "operations/maintenance/contr_maintenance_lookups.h"

#include <cstdlib>
#include <string>

#include "operations/operations_test_support.h"

namespace {

class LookupTest : public ::testing::Test {
  protected:
    TestDatabase db_{TestDatabase::Contents::Seeded};
    inv_error_bean_t error_ = register_error_bean(db_);
};

TEST_F(LookupTest, RowsAreAddedRenamedEnabledAndDeletedWithTheirTextAsTyped) {
    // The quote, percent and underscore check that text is stored and matched literally, never
    // spliced or pattern-matched.
    const char *typed = "O'Neil 100% _x";
    ASSERT_EQ(contr_maintenance_save_lookup_item(db_.conn(), nullptr, typed, "colors", "7"), 1);
    // The quote is doubled because this query is built by hand.
    const std::string id = db_.scalar("select id from colors where desc1 = 'O''Neil 100% _x'");
    EXPECT_EQ(db_.scalar("select created_by || '/' || enable from colors where id = " + id), "7/1");

    ASSERT_EQ(contr_maintenance_save_lookup_item(db_.conn(), id.c_str(), "Rojo' --", "colors", "8"),
              1);
    EXPECT_EQ(db_.scalar("select desc1 || '/' || updated_by from colors where id = " + id),
              "Rojo' --/8");

    ASSERT_EQ(contr_maintenance_save_enable_lookup_item(db_.conn(), id.c_str(), 0, "colors", "8"),
              1);
    EXPECT_EQ(db_.scalar("select enable from colors where id = " + id), "0");

    db_.exec("insert into colors (desc1) values ('Azul')");
    // Delete by description matches exactly, so only Azul is left.
    ASSERT_EQ(contr_maintenance_delete_lookup_item(db_.conn(), "Rojo' --", "colors"), 1);
    EXPECT_EQ(db_.scalar("select group_concat(desc1) from colors"), "Azul");
}

TEST_F(LookupTest, TableOutsideTheFixedListIsRefusedAndRunsNothing) {
    for (const char *table :
         {"products", "biz_lines", "users", "sizes; drop table products", "sizes --", "SIZES"}) {
        SCOPED_TRACE(table);
        // Clearing the bean each round makes the check below see this round's error, not a
        // leftover.
        inv_error_bean_clear(error_);
        Err err = errNone;
        EXPECT_EQ(contr_maintenance_save_lookup_item(db_.conn(), nullptr, "x", table, "1", &err),
                  0);
        EXPECT_EQ(err, contrMaintenanceErrUnknownLookupTable);
        EXPECT_EQ(inv_error_bean_get_number(error_), contrMaintenanceErrUnknownLookupTable);
        // biz_lines is skipped here because enable accepts that table.
        if (std::string(table) != "biz_lines") {
            EXPECT_EQ(contr_maintenance_save_enable_lookup_item(db_.conn(), "1", 0, table, "1"), 0);
        }
        EXPECT_EQ(contr_maintenance_delete_lookup_item(db_.conn(), "x", table), 0);
    }
    // The products table and the four seeded stock-take types survive, so none of the injected
    // names ran.
    EXPECT_EQ(db_.scalar("select count(*) from sqlite_master where name = 'products'"), "1");
    EXPECT_EQ(db_.scalar("select count(*) from stock_take_types"), "4");
}

TEST_F(LookupTest, BusinessLinesAreSwitchedOffAndOnLikeLookupRows) {
    db_.exec("insert into biz_lines (line_code, subline_code, name) values ('01', '00', 'DAMAS')");
    const std::string id = db_.scalar("select id from biz_lines");
    ASSERT_EQ(
        contr_maintenance_save_enable_lookup_item(db_.conn(), id.c_str(), 0, "biz_lines", "4"), 1);
    EXPECT_EQ(db_.scalar("select enable || '/' || updated_by from biz_lines"), "0/4");
    ASSERT_EQ(
        contr_maintenance_save_enable_lookup_item(db_.conn(), id.c_str(), 1, "biz_lines", "4"), 1);
    EXPECT_EQ(db_.scalar("select enable from biz_lines"), "1");
}

TEST_F(LookupTest, EveryEditableTableOfTheLookupsWindowButTheBusinessLinesIsAccepted) {
    for (const std::string table :
         {"sizes", "colors", "banks", "biz_segments", "biz_seasons", "biz_weaves", "biz_materials",
          "asset_disposal_reasons", "stock_take_types"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(
            contr_maintenance_save_lookup_item(db_.conn(), nullptr, "Nuevo", table.c_str(), "1"),
            1);
        EXPECT_EQ(db_.scalar("select count(*) from " + table + " where desc1 = 'Nuevo'"), "1");
    }
}

// The returned text is heap memory the caller frees with std::free. A missing id or a non-numeric
// id gives nullptr.
TEST_F(LookupTest, SizeDescriptionIsACopyOrNull) {
    db_.exec("insert into sizes (id, desc1) values (3, 'XL')");
    char *desc = contr_maintenance_get_size_desc(db_.conn(), "3");
    ASSERT_NE(desc, nullptr);
    EXPECT_STREQ(desc, "XL");
    std::free(desc);
    EXPECT_EQ(contr_maintenance_get_size_desc(db_.conn(), "4"), nullptr);
    EXPECT_EQ(contr_maintenance_get_size_desc(db_.conn(), "3 or 1=1"), nullptr);
}

} // namespace
