/*
 * Tests the user form rules without a database for the field and role checks, and with one for the
 * user list query. The cases fix the order in which missing fields are reported, the mutual
 * exclusion of the cashier roles, the retail-mode limit on cashier_executive and the Spanish
 * message for each verdict. They also fix when closing the form asks about roles not yet saved,
 * the bar-joined role id format, and how the user list search matches names.
 */
#include "masterdata/user_rules.h"

#include <gtest/gtest.h>

#include "support/test_database.h"

namespace {

TEST(UserRules, TheFirstEmptyFieldIsReportedInFormOrderAndBlanksCount) {
    // Only a truly empty text is missing; a blank of spaces counts as filled. The first missing
    // field in the order first name, last name, username is the one reported.
    const struct {
        const char *first, *last, *username;
        user_missing_field missing;
    } cases[] = {
        {"", "", "", user_missing_field::first_name},
        {"Ana", "", "", user_missing_field::last_name},
        {"Ana", "Ruiz", "", user_missing_field::username},
        {"", "Ruiz", "aruiz", user_missing_field::first_name},
        {" ", " ", " ", user_missing_field::none},
        {"Ana", "Ruiz", "aruiz", user_missing_field::none},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.first) + "|" + c.last + "|" + c.username);
        EXPECT_EQ(user_first_missing_field(c.first, c.last, c.username), c.missing);
    }
}

TEST(UserRules, CashierSupervisorAndExecutiveExcludeEachOtherAndTheExecutiveNeedsRetailMode) {
    using V = role_choice_verdict;
    // Each case holds the chosen role names, whether the application runs in retail mode, and the
    // expected verdict.
    const struct {
        std::vector<std::string> roles;
        bool retail;
        V verdict;
    } cases[] = {
        {{}, false, V::accepted},
        {{"cashier"}, false, V::accepted},
        {{"supervisor", "admin", "stock_agent"}, false, V::accepted},
        {{"cashier", "supervisor"}, false, V::exclusive_roles},
        {{"cashier", "supervisor"}, true, V::exclusive_roles},
        {{"cashier_executive"}, true, V::accepted},
        {{"cashier_executive"}, false, V::cashier_executive_outside_retail_mode},
        {{"cashier_executive", "cashier"}, true, V::exclusive_roles},
        // The mode refusal comes before the exclusivity.
        {{"cashier", "supervisor", "cashier_executive"},
         false,
         V::cashier_executive_outside_retail_mode},
        // Names are compared exactly.
        {{"Cashier", "supervisor"}, false, V::accepted},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.roles) + (c.retail ? " retail" : ""));
        EXPECT_EQ(check_role_choice(c.roles, c.retail), c.verdict);
    }
    // An accepted choice has no message. Each refusal maps to a fixed Spanish text, and the
    // retail-mode one ends in a newline.
    EXPECT_EQ(role_choice_message(V::accepted), nullptr);
    EXPECT_STREQ(role_choice_message(V::exclusive_roles),
                 "los roles 'cashier', 'supervisor', 'cashier_executive' son mutualmente "
                 "exclusivos (solo uno de ellos)");
    EXPECT_STREQ(role_choice_message(V::cashier_executive_outside_retail_mode),
                 "el rol 'cashier_executive' no esta permitido en el modo actual del "
                 "applicativo\n");
}

TEST(UserRules, ClosingAsksOnlyForAChoiceOfRolesNotYetSaved) {
    EXPECT_FALSE(roles_choice_is_unsaved("", "", true));
    // In these cases an empty first text is never reported as unsaved, whatever the other two
    // arguments are.
    EXPECT_FALSE(roles_choice_is_unsaved("", "2|5", false));
    EXPECT_TRUE(roles_choice_is_unsaved("2", "", true));
    EXPECT_FALSE(roles_choice_is_unsaved("2|5", "2|5", false));
    // The ids are compared as joined text, so the same set in another order counts as unsaved.
    EXPECT_TRUE(roles_choice_is_unsaved("5|2", "2|5", false)) << "the same ids in another order";
}

TEST(UserRules, RoleIdsTravelJoinedWithBars) {
    // Comma-separated ids come back joined with '|', and a null list gives an empty text.
    EXPECT_EQ(role_ids_with_bars("3,7,8"), "3|7|8");
    EXPECT_EQ(role_ids_with_bars(nullptr), "");
    EXPECT_EQ(split_role_ids("3|7|8"), (std::vector<std::string>{"3", "7", "8"}));
    EXPECT_EQ(split_role_ids("4"), (std::vector<std::string>{"4"}));
    // An empty text splits into no ids, not into one empty id.
    EXPECT_TRUE(split_role_ids("").empty());
}

// Adds four users, one of them disabled. Their names let the tests probe case, quotes, and an
// underscore that must not act as a wildcard.
class UsersListQuery : public DatabaseTest {
  protected:
    UsersListQuery() {
        db_.exec("insert into users (first_name, last_name, username, enable) values "
                 "('Ana', 'Zapata', 'azapata', 1), ('Luis', 'Benitez', 'l_b', 0), "
                 "('Rosa', 'O''Brien', 'rob', 1), ('Mario', 'Arce', 'lxb', 1)");
    }
    // Nests the built query as a subquery, cut at its first ' ;' so the statement end does not
    // break the nesting; without ' ;' the whole text is used. The user names are joined with
    // spaces, and a refused search gives '<refused>'.
    std::string listed(const char *search) {
        const auto sql = users_list_query(search);
        if (!sql) return "<refused>";
        return db_.scalar("select group_concat(username, ' ') from (" +
                          sql->substr(0, sql->find(" ;")) + ")");
    }
};

TEST_F(UsersListQuery, EveryUserByLastNameAndASearchMatchesAnyNameLiterally) {
    // Sorted by last name, the four users come out as Arce, Benitez, O'Brien, Zapata.
    EXPECT_EQ(listed(nullptr), "lxb l_b rob azapata") << "disabled users too";
    EXPECT_EQ(listed("an"), "azapata") << "first name";
    EXPECT_EQ(listed("ENI"), "l_b") << "last name, any case";
    EXPECT_EQ(listed("b"), "lxb l_b rob") << "user name";
    EXPECT_EQ(listed("O'B"), "rob");
    // If '_' were a wildcard, 'l_' would also match 'lxb' and 'Luis'; only 'l_b' shows that it is
    // matched literally.
    EXPECT_EQ(listed("l_"), "l_b") << "_ is no wildcard";
    // A lone '%' is not refused, but it matches nobody. The aggregate over no rows is null, which
    // reads back as '<null>'.
    EXPECT_EQ(listed("%"), "<null>");
}

} // namespace
