/*
 * Checks the C interface of the report record: null handling, the four settings given at
 * allocation, the six text fields and the list of selected ids. A table pairs each text field's
 * name with its getter and setter, so one loop checks all six the same way and streams the name
 * into any failure. Records are held in a unique_ptr whose deleter calls report_info_bean_free, so
 * each test releases its record even when an assertion leaves early.
 */
#include "reports/report_config_rules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct BeanDeleter {
    void operator()(_report_info_bean *bean) const { report_info_bean_free(bean); }
};
using BeanPtr = std::unique_ptr<_report_info_bean, BeanDeleter>;

using getter = const char *(*)(report_info_bean_t);
using setter = void (*)(report_info_bean_t, const char *);
// The name is used only to label a failing expectation, so a broken field can be told apart from
// the other five.
struct TextField {
    const char *name;
    getter get;
    setter set;
};
const TextField k_texts[] = {
    {"status_message", report_info_bean_get_status_message, report_info_bean_set_status_message},
    {"sql_select", report_info_bean_get_sql_select, report_info_bean_set_sql_select},
    {"sql_select_suffix", report_info_bean_get_sql_select_suffix,
     report_info_bean_set_sql_select_suffix},
    {"applied_sql_select", report_info_bean_get_applied_sql_select,
     report_info_bean_set_applied_sql_select},
    {"start_date", report_info_bean_get_start_date, report_info_bean_set_start_date},
    {"end_date", report_info_bean_get_end_date, report_info_bean_set_end_date},
};

// Every setter on a null record must do nothing and every getter must read zero or null. Flushing
// and freeing null must also return quietly. The setters run before the getters, so a write that
// landed somewhere would show up in the reads.
TEST(ReportInfoBean, ANullRecordReadsAsZeroAndIgnoresEverySetter) {
    for (const TextField &text : k_texts) {
        text.set(nullptr, "x");
        EXPECT_EQ(text.get(nullptr), nullptr) << text.name;
    }
    report_info_bean_set_menu_types_bits(nullptr, 3);
    report_info_bean_set_is_previous_frame_visible(nullptr, 1);
    report_info_bean_set_is_hiding_columns(nullptr, 1);
    report_info_bean_set_is_printing_the_sql(nullptr, 1);
    EXPECT_EQ(report_info_bean_get_menu_types_bits(nullptr), 0);
    EXPECT_EQ(report_info_bean_is_previous_frame_visible(nullptr), 0);
    EXPECT_EQ(report_info_bean_is_hiding_columns(nullptr), 0);
    EXPECT_EQ(report_info_bean_is_printing_the_sql(nullptr), 0);
    EXPECT_EQ(report_info_bean_get_ids_count(nullptr), 0);
    // Position 1 is the first valid position, since positions count from one, so a null here comes
    // from the null record and not from an out-of-range position.
    EXPECT_EQ(report_info_bean_get_id_by_position(nullptr, 1), nullptr);
    report_info_bean_flush_ids(nullptr);
    report_info_bean_free(nullptr);
}

TEST(ReportInfoBean, ANewRecordKeepsItsFourSettingsAndNoText) {
    // The four distinct values 41, 1, 0 and 1 make a swapped allocation argument show up in one of
    // the four reads below.
    BeanPtr bean(report_info_bean_alloc(41, 1, 0, 1));
    ASSERT_NE(bean, nullptr);
    EXPECT_EQ(report_info_bean_get_menu_types_bits(bean.get()), 41);
    EXPECT_EQ(report_info_bean_is_previous_frame_visible(bean.get()), 1);
    EXPECT_EQ(report_info_bean_is_hiding_columns(bean.get()), 0);
    EXPECT_EQ(report_info_bean_is_printing_the_sql(bean.get()), 1);
    // A fresh record has no text at all: every field reads null, not an empty string.
    for (const TextField &text : k_texts)
        EXPECT_EQ(text.get(bean.get()), nullptr) << text.name;
    report_info_bean_set_menu_types_bits(bean.get(), 2);
    EXPECT_EQ(report_info_bean_get_menu_types_bits(bean.get()), 2);
}

TEST(ReportInfoBean, TextsAreCopiesReplacedWholeAndClearedByNull) {
    BeanPtr bean(report_info_bean_alloc(0, 0, 0, 0));
    // Each field is given a first value, then a second that must replace it whole, then null,
    // which must clear it back to null.
    for (const TextField &text : k_texts) {
        std::string first = "first";
        text.set(bean.get(), first.c_str());
        first.assign("XXXXX"); // the caller's buffer may change right after the call
        text.set(bean.get(), "second");
        EXPECT_STREQ(text.get(bean.get()), "second") << text.name;
        text.set(bean.get(), nullptr);
        EXPECT_EQ(text.get(bean.get()), nullptr) << text.name;
    }
}

// Positions run from 1 to the count, so 0 and count+1 both read null. Flushing an empty list is
// allowed. After a flush the count is 0 and appending starts again at position 1.
TEST(ReportInfoBean, IdsArePositionedFromOneAndFlushingKeepsTheListUsable) {
    BeanPtr bean(report_info_bean_alloc(0, 0, 0, 0));
    report_info_bean_flush_ids(bean.get());
    EXPECT_EQ(report_info_bean_get_ids_count(bean.get()), 0);
    report_info_bean_append_selected_id(bean.get(), "7");
    report_info_bean_append_selected_id(bean.get(), "12");
    EXPECT_EQ(report_info_bean_get_ids_count(bean.get()), 2);
    EXPECT_EQ(report_info_bean_get_id_by_position(bean.get(), 0), nullptr);
    EXPECT_STREQ(report_info_bean_get_id_by_position(bean.get(), 1), "7");
    EXPECT_STREQ(report_info_bean_get_id_by_position(bean.get(), 2), "12");
    EXPECT_EQ(report_info_bean_get_id_by_position(bean.get(), 3), nullptr);

    report_info_bean_flush_ids(bean.get());
    EXPECT_EQ(report_info_bean_get_ids_count(bean.get()), 0);
    report_info_bean_append_selected_id(bean.get(), "3");
    EXPECT_STREQ(report_info_bean_get_id_by_position(bean.get(), 1), "3");
}

} // namespace
