/*
 * Runs the SQL built by the role-list rules against a seeded test database and compares one column
 * of the rows it returns. The role list is checked for its order by name and for a search that
 * looks at role names only, and the users-with-role query for one row per assignment and for the
 * refusal of a role id text with extra words.
 */
#include "masterdata/role_list_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/records/statement.h"
#include "support/test_database.h"

namespace {

class RoleListQuery : public ::testing::Test {
  protected:
    // Runs `sql` and returns column `column` of every row, in recordset order. A failed select is
    // reported together with its SQL text.
    std::vector<std::string> column(const std::string &sql, int column) {
        std::vector<std::string> values;
        RecordsetPtr rs(recordset_alloc());
        EXPECT_EQ(recordset_select(rs.get(), sql.c_str(), db_.conn()), 0) << sql;
        for (record_t row = recordset_first(rs.get()); row; row = recordset_movenext(rs.get()))
            values.push_back(record_column_value(row, column));
        return values;
    }

    // Each test gets its own database, because gtest builds a new fixture for every test.
    TestDatabase db_{TestDatabase::Contents::Seeded};
};

using texts = std::vector<std::string>;

TEST_F(RoleListQuery, RolesAreOrderedByNameAndTheSearchMatchesTheNameOnly) {
    EXPECT_EQ(column(role_list_query(nullptr), 2),
              (texts{"admin", "cashier", "cashier_executive", "customer_service_guide", "disposer",
                     "stock_agent", "stock_executive", "supervisor"}));
    EXPECT_EQ(column(role_list_query("cashier"), 2), (texts{"cashier", "cashier_executive"}));
    EXPECT_EQ(column(role_list_query("Cajero"), 2), texts{}) << "descriptions are not searched";
    EXPECT_EQ(column(role_list_query("r_e"), 2), (texts{"cashier_executive"}))
        << "an underscore typed is an underscore";
    // A quote in the search text still gives a statement that runs, and it matches no role.
    EXPECT_EQ(column(role_list_query("o'b"), 2), texts{});
}

TEST_F(RoleListQuery, UsersWithARoleOnePerAssignmentEnabledOrNot) {
    db_.exec("insert into users (id, first_name, last_name, username, enable) values "
             "(20, 'Ana', 'Ruiz', 'ana', 1), (21, 'Luis', 'Vega', 'luis', 0)");
    // User 20 holds role 8 twice and user 21 holds it disabled, plus role 2. The query returns one
    // row per assignment of role 8, so user 20 is listed twice and user 21 once.
    db_.exec("insert into ascribes (user_id, role_id, enable) values (20, 8, 1), (21, 8, 0), "
             "(20, 8, 1), (21, 2, 1)");
    const std::optional<std::string> sql = users_with_role_query("8");
    ASSERT_TRUE(sql);
    EXPECT_EQ(column(*sql, 3), (texts{"ana", "luis", "ana"}));
    // Column 2 joins first and last name with a comma.
    EXPECT_EQ(column(*sql, 2), (texts{"Ana, Ruiz", "Luis, Vega", "Ana, Ruiz"}));
    EXPECT_EQ(column(*users_with_role_query("5"), 1), texts{}) << "a role held by nobody";
    // A role id text with more than the id gives no query at all.
    EXPECT_FALSE(users_with_role_query("8 or 1=1"));
}

} // namespace
