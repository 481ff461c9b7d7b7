/*
 * Tests the grid rules as plain functions: how many leading columns of a query result a grid
 * shows, the editor type name a column gets from its properties, and whether Tab leaves the grid.
 * Only the column count needs the test database.
 */
#include "widgets/grid_rules.h"

#include <string>

#include <gtest/gtest.h>

#include "foundation/records/statement.h"
#include "support/test_database.h"

namespace {

class GridRules : public DatabaseTest {
  protected:
    // A failed select is reported with its SQL, but the recordset is still returned, so the case
    // goes on to check its count.
    RecordsetPtr query(const std::string &sql) {
        RecordsetPtr rs(recordset_alloc());
        EXPECT_EQ(recordset_select(rs.get(), sql.c_str(), db_.conn()), 0) << sql;
        return rs;
    }
};

TEST_F(GridRules, ShownColumnsEndAtTheFirstLowerCaseHColumn) {
    struct Case {
        const char *sql;
        int shown;
    } cases[] = {
        {"select 1 as id, 'a' as name, 7 as hspd_id", 2},
        {"select 7 as hid, 'a' as name", 0},                 // the first column hides them all
        {"select 1 as id, 'a' as name", 2},                  // no "h" column: all shown
        {"select 1 as Hid, 'a' as Hname", 2},                // upper case hides nothing
        {"select 1 as id, 2 as hx, 'a' as name, 3 as b", 1}, // everything after the first too
    };
    for (const Case &c : cases) {
        EXPECT_EQ(grid_shown_columns_count(query(c.sql).get()), c.shown) << c.sql;
    }
    EXPECT_EQ(grid_shown_columns_count(nullptr), 0);
    EXPECT_EQ(grid_shown_columns_count(query("select 1 as id where 0").get()), 0)
        << "a result without rows has no columns";
}

TEST(GridColumnTypes, EditableColumnsGetTheEditorOfTheirTypeAndOthersText) {
    // The first member marks the column editable: a locked column, or one whose type lies outside
    // the enum, gets text of length 80.
    column_prop text{1, ec_STRING}, number{1, ec_NUMBER}, decimal{1, ec_FLOAT}, flag{1, ec_BOOL},
        locked{0, ec_FLOAT}, odd{1, static_cast<inv_edit_column_enum>(9)};
    // A null entry gives the empty name, while passing no array at all makes every column text.
    map_t props[] = {&text, &number, &decimal, &flag, &locked, &odd, nullptr};
    const int count = 7;
    const char *expected[] = {"string:80", "long", "double", "bool", "string:80", "string:80", ""};
    for (int col = 0; col < count; ++col)
        EXPECT_STREQ(grid_column_type_name(props, count, col), expected[col]) << col;
    EXPECT_STREQ(grid_column_type_name(props, count, count), "") << "beyond the properties";
    EXPECT_STREQ(grid_column_type_name(props, 3, 3), "") << "beyond the given count";
    EXPECT_STREQ(grid_column_type_name(props, count, -1), "");
    EXPECT_STREQ(grid_column_type_name(nullptr, 0, 5), "string:80") << "no properties: all text";
}

TEST(GridTab, LeavesTheGridAtItsEdgesOnly) {
    struct Case {
        bool shift;
        int col, cols, direction;
    } cases[] = {
        {true, 0, 3, -1},  {true, -1, 3, -1}, {true, 1, 3, 0},  {true, 2, 3, 0},  {false, 2, 3, 1},
        {false, -1, 3, 1}, {false, 0, 3, 0},  {false, 1, 3, 0}, {false, 0, 1, 1}, {true, 0, 1, -1},
    };
    // -1 leaves backwards, 1 leaves forwards and 0 stays. Shift leaves from column 0 or from no
    // cell (-1), Tab from the last column or from no cell, so a single column leaves either way.
    for (const Case &c : cases)
        EXPECT_EQ(grid_tab_direction(c.shift, c.col, c.cols), c.direction)
            << c.shift << " " << c.col << "/" << c.cols;
}

} // namespace
