/*
 * Tests the window-free rules behind the multiple-selection dialog. These cover the bean's title,
 * listing statement, tag and ordered chosen ids, and multiple_selection_list_statements, which
 * splits the listing into available and chosen statements with not in and in clauses on
 * mainset.id. They also cover loading role names for the chosen ids from a seeded test database.
 * BeanPtr releases each bean through the bean's free function.
 */
#include "dialogs/multiple_selection_rules.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/test_database.h"

namespace {

// Lets unique_ptr release a bean through multiple_selection_bean_free.
struct BeanDeleter {
    void operator()(_multiple_selection_bean *bean) const { multiple_selection_bean_free(bean); }
};
using BeanPtr = std::unique_ptr<_multiple_selection_bean, BeanDeleter>;

// Ids are appended in the order given, and positions then start at 1.
BeanPtr bean_with_ids(const std::vector<const char *> &ids) {
    BeanPtr bean(multiple_selection_bean_alloc("Roles"));
    for (const char *id : ids)
        multiple_selection_bean_append_selected_id(bean.get(), id);
    return bean;
}

TEST(MultipleSelectionBean, KeepsItsTitleStatementTagAndChosenIds) {
    // A null title yields no bean, and freeing null is accepted.
    EXPECT_EQ(multiple_selection_bean_alloc(nullptr), nullptr);
    multiple_selection_bean_free(nullptr);

    BeanPtr bean = bean_with_ids({"4", "1"});
    EXPECT_STREQ(multiple_selection_bean_get_title(bean.get()), "Roles");
    EXPECT_EQ(multiple_selection_bean_get_selecteds_sql_string(bean.get()), nullptr);
    multiple_selection_bean_set_selecteds_sql_string(bean.get(), "select 1");
    EXPECT_STREQ(multiple_selection_bean_get_selecteds_sql_string(bean.get()), "select 1");
    // Setting null clears the statement again.
    multiple_selection_bean_set_selecteds_sql_string(bean.get(), nullptr);
    EXPECT_EQ(multiple_selection_bean_get_selecteds_sql_string(bean.get()), nullptr);

    multiple_selection_bean_set_tag(bean.get(), 7);
    // A tag of 0 is ignored, so 7 stays.
    multiple_selection_bean_set_tag(bean.get(), 0);
    EXPECT_EQ(multiple_selection_bean_get_tag(bean.get()), 7) << "0 is not set";

    ASSERT_EQ(multiple_selection_bean_get_ids_count(bean.get()), 2);
    // Positions are 1-based: position 1 is the first id appended, "4", while positions 0 and 3
    // fall outside and give null.
    EXPECT_STREQ(multiple_selection_bean_get_id_by_position(bean.get(), 1), "4");
    EXPECT_STREQ(multiple_selection_bean_get_id_by_position(bean.get(), 2), "1");
    EXPECT_EQ(multiple_selection_bean_get_id_by_position(bean.get(), 0), nullptr);
    EXPECT_EQ(multiple_selection_bean_get_id_by_position(bean.get(), 3), nullptr);
    // Ids are joined in append order, and a null separator gives null.
    EXPECT_STREQ(multiple_selection_bean_get_joined_chosen_ids_string(bean.get(), ", "), "4, 1");
    EXPECT_EQ(multiple_selection_bean_get_joined_chosen_ids_string(bean.get(), nullptr), nullptr);

    multiple_selection_bean_flush_ids(bean.get());
    EXPECT_EQ(multiple_selection_bean_get_ids_count(bean.get()), 0);
    // With no ids, the join gives null rather than an empty string.
    EXPECT_EQ(multiple_selection_bean_get_joined_chosen_ids_string(bean.get(), ","), nullptr);
    EXPECT_EQ(multiple_selection_bean_get_ids_count(nullptr), 0);
}

TEST(MultipleSelectionBean, ListStatementsLeaveTheChosenRowsOutOfTheAvailableOnes) {
    const char *listing = "select mainset.id, mainset.name from roles mainset";
    BeanPtr none = bean_with_ids({});
    // Without a listing statement there is nothing to split.
    EXPECT_EQ(multiple_selection_list_statements(none.get()), std::nullopt)
        << "no listing statement";
    multiple_selection_bean_set_selecteds_sql_string(none.get(), listing);
    const auto all = multiple_selection_list_statements(none.get());
    ASSERT_TRUE(all);
    // With no ids chosen, the available statement is the listing unchanged and the chosen
    // statement is empty.
    EXPECT_EQ(all->available, listing);
    EXPECT_EQ(all->chosen, "");

    BeanPtr some = bean_with_ids({"2", "5"});
    multiple_selection_bean_set_selecteds_sql_string(some.get(), listing);
    const auto split = multiple_selection_list_statements(some.get());
    ASSERT_TRUE(split);
    // Ids 2 and 5 become "(2,5 )" in both clauses, with "not in" for available rows and " in" with
    // a double space for chosen rows; the comparison expects exactly this spacing.
    EXPECT_EQ(split->available, std::string(listing) + " where mainset.id not in (2,5 )");
    EXPECT_EQ(split->chosen, std::string(listing) + " where mainset.id  in (2,5 )");

    BeanPtr hostile = bean_with_ids({"2", "1) or (1=1"});
    multiple_selection_bean_set_selecteds_sql_string(hostile.get(), listing);
    // One id that is not an integer voids the whole result instead of being skipped.
    EXPECT_EQ(multiple_selection_list_statements(hostile.get()), std::nullopt)
        << "an id that is no integer never reaches SQL";
}

class RoleNames : public ::testing::Test {
  protected:
    // The seeded contents include the roles.
    TestDatabase db_{TestDatabase::Contents::Seeded};
};

TEST_F(RoleNames, AreLoadedForTheChosenIdsOnly) {
    BeanPtr bean = bean_with_ids({"1", "3", "99"});
    // Ids 1 and 3 are admin and cashier_executive; 99 names no role and adds nothing.
    multiple_selection_bean_load_role_names(bean.get(), db_.conn());
    EXPECT_EQ(multiple_selection_bean_check_role_have_been_selected(bean.get(), "admin"), 1);
    EXPECT_EQ(
        multiple_selection_bean_check_role_have_been_selected(bean.get(), "cashier_executive"), 1);
    EXPECT_EQ(multiple_selection_bean_check_role_have_been_selected(bean.get(), "cashier"), 0);
    // Names are compared case-sensitively.
    EXPECT_EQ(multiple_selection_bean_check_role_have_been_selected(bean.get(), "Admin"), 0)
        << "compared exactly";
    // Flushing empties the names, so every later check gives 0.
    multiple_selection_bean_flush_role_names(bean.get());
    EXPECT_EQ(multiple_selection_bean_check_role_have_been_selected(bean.get(), "admin"), 0);

    for (const std::vector<const char *> &ids :
         {std::vector<const char *>{}, std::vector<const char *>{"1", "1)--"}}) {
        BeanPtr nothing = bean_with_ids(ids);
        multiple_selection_bean_load_role_names(nothing.get(), db_.conn());
        EXPECT_EQ(multiple_selection_bean_check_role_have_been_selected(nothing.get(), "admin"), 0);
    }
}

} // namespace
