// The naming functions give what a left join on the naming table gives, and
// a statement kept prepared sees a name changed between two of its runs.

#include "foundation/records/naming_functions.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/records/sql_safe.h"
#include "foundation/records/statement.h"
#include "support/test_database.h"

namespace {

// Seeds the naming tables in db_ and reads single values through recordset_select_row_values.
class NamingFunctions : public DatabaseTest {
  protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        db_.exec("insert into sizes (id, desc1) values (1, 'S'), (2, 'M'), (3, null); "
                 "insert into colors (id, desc1) values (7, 'Rojo'); "
                 "insert into biz_segments (id, desc1) values (1, 'Adulto'); "
                 "insert into biz_seasons (id, desc1) values (1, 'Verano'); "
                 "insert into biz_materials (id, desc1) values (1, 'Algodón'); "
                 "insert into biz_lines (id, line_code, subline_code, name, short_name) values "
                 "(1, '01', '00', 'Caballero', 'CAB'), (2, '01', '02', 'Polos', 'POL'), "
                 "(3, '1', '2', 'Polos otra vez', 'PO2')");
    }
    // The first value of the first row as text, "<null>" for NULL,
    // "<failed>" when the statement fails.
    std::string value(const std::string &expression) {
        std::string found = "<failed>";
        // Takes no parameters. The callback returns enough after the first row, so only one value
        // is read.
        const int rc = recordset_select_row_values(("select " + expression).c_str(), db_.conn(), {},
                                                   [&found](const sql_row &row) {
                                                       found = row.text(0) ? row.text(0) : "<null>";
                                                       return sql_row_step::enough;
                                                   });
        // A nonzero rc gives "<failed>" whatever the callback stored.
        return rc == 0 ? found : "<failed>";
    }
};

TEST_F(NamingFunctions, GiveTheNameALeftJoinWouldAndNullForAnyOtherId) {
    // '2' and 2.0 both find id 2 but 2.5 does not. (1, 0) finds the row coded '01','00'. An
    // unknown table, the wrong argument count for the table, or short_name_of on sizes make the
    // statement fail.
    const struct {
        const char *expression;
        const char *name;
    } cases[] = {
        {"name_of('sizes', 2)", "M"},
        {"name_of('sizes', '2')", "M"},
        {"name_of('sizes', 2.0)", "M"},
        {"name_of('sizes', 2.5)", "<null>"},
        {"name_of('sizes', 3)", "<null>"},
        {"name_of('sizes', 9)", "<null>"},
        {"name_of('sizes', null)", "<null>"},
        {"name_of('colors', 7)", "Rojo"},
        {"name_of('biz_segments', 1)", "Adulto"},
        {"name_of('biz_seasons', 1)", "Verano"},
        {"name_of('biz_materials', 1)", "Algodón"},
        {"name_of('biz_lines', 1, 0)", "Caballero"},
        {"name_of('biz_lines', 1, 2)", "Polos"}, // the line written first
        {"short_name_of('biz_lines', 1, 2)", "POL"},
        {"name_of('biz_lines', 1, null)", "<null>"},
        {"name_of('biz_lines', 2, 0)", "<null>"},
        {"name_of('users', 1)", "<failed>"},
        {"name_of('sizes', 1, 0)", "<failed>"},
        {"name_of('biz_lines', 1)", "<failed>"},
        {"short_name_of('sizes', 1, 0)", "<failed>"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(value(c.expression), c.name) << c.expression;
}

TEST_F(NamingFunctions, AStatementRunAgainSeesTheNamesAsTheyAreThen) {
    // Products 1 to 3 have sizes 1, 2, 1, giving S,M,S in id order.
    db_.exec("insert into products (id, natural_key, name, size_id) values (1, 'A', 'a', 1), "
             "(2, 'B', 'b', 2), (3, 'C', 'c', 1)");
    const char *sizes = "group_concat(size, ',') from (select name_of('sizes', size_id) as size "
                        "from products order by id)";
    EXPECT_EQ(value(sizes), "S,M,S");
    // After renaming size 1, the same expression gives Chica wherever size 1 appears.
    db_.exec("update sizes set desc1 = 'Chica' where id = 1");
    EXPECT_EQ(value(sizes), "Chica,M,Chica");
}

} // namespace
