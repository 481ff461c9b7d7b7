// The list configuration records need no display; they live with the list
// windows and are tested with them.

#include <gtest/gtest.h>

#include <cstring>

#include "lists/check_list_ui_bean.h"
#include "lists/list_ui_bean.h"
#include "lists/validator_setup_bean.h"

namespace {

// Does nothing; it serves both as a procedure to store and, cast to an integer, as a non-zero tag.
void procedure(objects_s *) {}

// Three entries each, to match the column count of three set in the copy test.
const int k_sizes[] = {120, 80, 40};
const char *const k_names[] = {"Nombre", "Total", "Id"};

} // namespace

TEST(ListUiBean, StartsWithTheSearchBarShownAndNullRecordsGiveNeutralValues) {
    list_ui_bean_t bean = list_ui_bean_alloc(nullptr);
    ASSERT_NE(bean, nullptr);
    EXPECT_EQ(list_ui_bean_get_title(bean), nullptr);
    EXPECT_EQ(list_ui_bean_is_showed_search_bar(bean), 1);
    EXPECT_EQ(list_ui_bean_is_button_one_enabled(bean), 0);
    list_ui_bean_free(bean);

    // Getters on a null bean give neutral values (search bar shown, -1 sizes, null pointers), and
    // setters and free accept a null bean.
    EXPECT_EQ(list_ui_bean_is_showed_search_bar(nullptr), 1);
    EXPECT_EQ(list_ui_bean_get_min_width(nullptr), -1);
    EXPECT_EQ(list_ui_bean_get_min_height(nullptr), -1);
    EXPECT_EQ(list_ui_bean_get_selected_code(nullptr), nullptr);
    EXPECT_EQ(list_ui_bean_get_procedure(nullptr, LIST_PROC_INSERT), nullptr);
    list_ui_bean_set_button_ok_label(nullptr, "x");
    list_ui_bean_free(nullptr);
}

TEST(ListUiBean, KeepsPrivateCopiesAndTheLastOfTwoSettings) {
    list_ui_bean_t bean = list_ui_bean_alloc("Clientes");
    char sql[] = "select name, id from customers";
    list_ui_bean_set_select_sql_default_string(bean, sql);
    // Overwriting the caller's buffer after the call shows the bean stored its own copy of the
    // statement.
    std::strcpy(sql, "changed by the caller");
    EXPECT_STREQ(list_ui_bean_get_select_sql_default_string(bean),
                 "select name, id from customers");

    list_ui_bean_set_selected_code(bean, "7");
    list_ui_bean_set_selected_code(bean, "9");
    EXPECT_STREQ(list_ui_bean_get_selected_code(bean), "9");
    // A later setting replaces an earlier one, and null clears the value.
    list_ui_bean_set_selected_code(bean, nullptr);
    EXPECT_EQ(list_ui_bean_get_selected_code(bean), nullptr);

    list_ui_bean_set_columns_count(bean, 3);
    list_ui_bean_set_column_sizes(bean, k_sizes);
    list_ui_bean_set_column_names(bean, k_names);
    EXPECT_EQ(list_ui_bean_get_column_sizes(bean)[2], 40);
    EXPECT_STREQ(list_ui_bean_get_column_names(bean)[0], "Nombre");
    // A different pointer with equal text shows the name strings themselves were copied, not just
    // the array.
    EXPECT_NE(list_ui_bean_get_column_names(bean)[0], k_names[0]);
    // A new count releases the columns copied by the old one.
    list_ui_bean_set_columns_count(bean, 5);
    EXPECT_EQ(list_ui_bean_get_column_sizes(bean), nullptr);
    EXPECT_EQ(list_ui_bean_get_column_names(bean), nullptr);

    list_ui_bean_set_button_one_label(bean, "&Ver");
    // Giving the first button a label is enough to enable it.
    EXPECT_EQ(list_ui_bean_is_button_one_enabled(bean), 1);
    list_ui_bean_free(bean);
}

TEST(ListUiBean, SearchPlaceholdersAreCountedWhenTheStatementIsStored) {
    list_ui_bean_t bean = list_ui_bean_alloc("x");
    list_ui_bean_set_select_sql_search_string(
        bean, "select 1 where a like '%PSEARCH_PARAM%' or b like '%PSEARCH_PARAM%'");
    // The placeholder is counted when the statement is stored: two occurrences give 2.
    EXPECT_EQ(list_ui_bean_get_replace_parameters_count(bean), 2);
    list_ui_bean_set_select_sql_search_string(bean, nullptr);
    EXPECT_EQ(list_ui_bean_get_select_sql_search_string(bean), nullptr);
    // Clearing the statement leaves the count from the last statement stored.
    EXPECT_EQ(list_ui_bean_get_replace_parameters_count(bean), 2);
    list_ui_bean_free(bean);
}

TEST(ListUiBean, SizeTagAndProceduresIgnoreWhatTheyCannotTake) {
    list_ui_bean_t bean = list_ui_bean_alloc("x");
    list_ui_bean_set_min_size(bean, 300, 200);
    // A pair with a zero width is refused whole, so the height 500 is dropped too.
    list_ui_bean_set_min_size(bean, 0, 500);
    EXPECT_EQ(list_ui_bean_get_min_width(bean), 300);
    EXPECT_EQ(list_ui_bean_get_min_height(bean), 200);

    const auto tag = reinterpret_cast<intptr_t>(&procedure);
    list_ui_bean_set_tag(bean, tag);
    // A zero tag is ignored and the earlier tag kept.
    list_ui_bean_set_tag(bean, 0);
    EXPECT_EQ(list_ui_bean_get_tag(bean), tag);

    // Kinds 0 and 5 lie outside LIST_PROC_INSERT to LIST_PROC_BUTTON_ONE; the loop below checks
    // that neither landed on any kind in that range.
    for (int kind : {0, 5})
        list_ui_bean_set_procedure(bean, kind, procedure);
    for (int kind = LIST_PROC_INSERT; kind <= LIST_PROC_BUTTON_ONE; ++kind)
        EXPECT_EQ(list_ui_bean_get_procedure(bean, kind), nullptr) << kind;
    list_ui_bean_set_procedure(bean, LIST_PROC_BUTTON_ONE, procedure);
    EXPECT_EQ(list_ui_bean_get_procedure(bean, LIST_PROC_BUTTON_ONE), &procedure);
    // Storing one kind leaves the other kinds empty.
    EXPECT_EQ(list_ui_bean_get_procedure(bean, LIST_PROC_INSERT), nullptr);
    EXPECT_EQ(list_ui_bean_get_procedure(bean, 5), nullptr);
    list_ui_bean_free(bean);
}

TEST(CheckListUiBean, NeedsATitleAndKeepsItsIdsInOrder) {
    // Unlike the list bean, a check list bean is not created without a title.
    EXPECT_EQ(check_list_ui_bean_alloc(nullptr), nullptr);
    check_list_ui_bean_t bean = check_list_ui_bean_alloc("Notas");
    ASSERT_NE(bean, nullptr);
    EXPECT_EQ(check_list_ui_bean_get_ids_count(bean), 0u);
    // Flushing an empty list is allowed.
    check_list_ui_bean_flush_ids(bean);
    check_list_ui_bean_append_selected_id(bean, "12");
    check_list_ui_bean_append_selected_id(bean, "4");
    EXPECT_EQ(check_list_ui_bean_get_ids_count(bean), 2u);
    // Positions start at 1 and follow insertion order; 0 and positions past the count give null.
    EXPECT_STREQ(check_list_ui_bean_get_id_by_position(bean, 1), "12");
    EXPECT_STREQ(check_list_ui_bean_get_id_by_position(bean, 2), "4");
    EXPECT_EQ(check_list_ui_bean_get_id_by_position(bean, 0), nullptr);
    EXPECT_EQ(check_list_ui_bean_get_id_by_position(bean, 3), nullptr);
    check_list_ui_bean_flush_ids(bean);
    EXPECT_EQ(check_list_ui_bean_get_ids_count(bean), 0u);
    check_list_ui_bean_append_selected_id(bean, "5");
    EXPECT_EQ(check_list_ui_bean_get_ids_count(bean), 1u);

    EXPECT_EQ(check_list_ui_bean_get_accumulated_value(bean), nullptr);
    check_list_ui_bean_set_accumulated_value(bean, "14.75");
    EXPECT_STREQ(check_list_ui_bean_get_accumulated_value(bean), "14.75");
    check_list_ui_bean_set_tag(bean, 3);
    // As with the list bean, a zero tag is ignored.
    check_list_ui_bean_set_tag(bean, 0);
    EXPECT_EQ(check_list_ui_bean_get_tag(bean), 3);
    check_list_ui_bean_set_min_size(bean, 10, 0);
    // A zero height refuses the pair, so the width stays at its starting 0.
    EXPECT_EQ(check_list_ui_bean_get_min_width(bean), 0);
    check_list_ui_bean_free(bean);

    // Null beans give a count of 0, unchecked, and -1 for sizes.
    EXPECT_EQ(check_list_ui_bean_get_ids_count(nullptr), 0u);
    EXPECT_EQ(check_list_ui_bean_is_showed_checked(nullptr), 0);
    EXPECT_EQ(check_list_ui_bean_get_min_height(nullptr), -1);
}

TEST(ValidatorSetupBean, HoldsItsBoundsAndAZeroedNineByteBuffer) {
    validator_setup_bean_t bean = validator_setup_bean_alloc(1234, 1, nullptr, nullptr);
    ASSERT_NE(bean, nullptr);
    EXPECT_EQ(validator_setup_bean_get_window_id(bean), 1234);
    // The second argument sets the empty-value flag read back here.
    EXPECT_EQ(validator_setup_bean_is_empty_value_enabled(bean), 1);
    EXPECT_EQ(validator_setup_bean_get_lower_limit(bean), nullptr);
    EXPECT_EQ(validator_setup_bean_get_higher_limit(bean), nullptr);
    const char zeros[9] = {};
    // The validator buffer is nine bytes long and starts all zero.
    EXPECT_EQ(std::memcmp(validator_setup_bean_get_validator_ptr(bean), zeros, 9), 0);
    validator_setup_bean_free(bean);

    // Limits that are given are kept as text and read back equal.
    bean = validator_setup_bean_alloc(1, 0, "2023-01-01", "2023-12-31");
    EXPECT_STREQ(validator_setup_bean_get_lower_limit(bean), "2023-01-01");
    EXPECT_STREQ(validator_setup_bean_get_higher_limit(bean), "2023-12-31");
    validator_setup_bean_free(bean);
    EXPECT_EQ(validator_setup_bean_get_validator_ptr(nullptr), nullptr);
}
