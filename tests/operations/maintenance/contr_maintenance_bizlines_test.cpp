/*
 * Tests business-line codes. Categories take line codes "01" to "99" with subline "00".
 * Subcategories take subline codes "01" to "99" under their category's line code.
 * contr_maintenance_bizline_code formats each number. contr_maintenance_save_bizline_item adds a
 * row when the id is null and renames one otherwise. Short-name checks and delete-by-name take
 * their text literally.
 */
#include "operations/maintenance/contr_maintenance_bizlines.h"

#include "operations/operations_test_support.h"

namespace {

class BizLineTest : public ::testing::Test {
  protected:
    // Builds its query by plain concatenation, so only names without quotes may be passed here.
    std::string codes_of(const std::string &name) {
        return db_.scalar("select line_code || '/' || subline_code from biz_lines where name = '" +
                          name + "'");
    }
    // Adds a category: flag 1, parent 0 and no parent code, using the name also as short name and
    // "1" as user.
    int add_category(const char *name) {
        return contr_maintenance_save_bizline_item(db_.conn(), nullptr, name, name, 1, 0, nullptr,
                                                   "1");
    }
    // Adds a subcategory: flag 0 with the parent's id and two-digit code.
    int add_subcategory(const char *name, int category_id, const char *category_code) {
        return contr_maintenance_save_bizline_item(db_.conn(), nullptr, name, name, 0, category_id,
                                                   category_code, "1");
    }

    TestDatabase db_{TestDatabase::Contents::Seeded};
};

// 0 and 100 get no code, since a code holds exactly two digits.
TEST(BizLineCode, TwoDigitsFromOneToNinetyNineOnly) {
    const struct {
        int n;
        const char *code;
    } cases[] = {{1, "01"}, {9, "09"}, {10, "10"}, {99, "99"}, {0, nullptr}, {100, nullptr}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.n);
        std::optional<std::string> code = contr_maintenance_bizline_code(c.n);
        if (c.code == nullptr)
            EXPECT_FALSE(code.has_value());
        else
            EXPECT_EQ(code.value_or("?"), c.code);
    }
}

// Three categories take 01, 02 and 03; subcategories under 03 run from 03/01 to 03/10, padded as
// "09" but not cut at "10". Only one row has line code 01, so they add nothing under category 01.
TEST_F(BizLineTest, CategoriesAndSubcategoriesTakeTheNextTwoDigitCode) {
    EXPECT_EQ(contr_maintenance_get_next_category_code(db_.conn()), 1);
    ASSERT_EQ(add_category("Polos"), 1);
    EXPECT_EQ(codes_of("Polos"), "01/00");
    ASSERT_EQ(add_category("Pantalones"), 1);
    ASSERT_EQ(add_category("Casacas"), 1);
    EXPECT_EQ(codes_of("Casacas"), "03/00");

    const int casacas = std::stoi(db_.scalar("select id from biz_lines where name = 'Casacas'"));
    EXPECT_EQ(contr_maintenance_get_next_code_by_category(db_.conn(), casacas), 1);
    ASSERT_EQ(add_subcategory("Cuero", casacas, "03"), 1);
    EXPECT_EQ(codes_of("Cuero"), "03/01");
    for (int i = 2; i <= 10; ++i)
        ASSERT_EQ(add_subcategory(("Sub" + std::to_string(i)).c_str(), casacas, "03"), 1);
    EXPECT_EQ(codes_of("Sub9"), "03/09");
    EXPECT_EQ(codes_of("Sub10"), "03/10");
    EXPECT_EQ(db_.scalar("select count(*) from biz_lines where line_code = '01'"), "1");
}

// The seeded '99' category and its '99' subline leave no next code at either level. Both saves are
// refused with contrMaintenanceErrCodesExhausted, and the row count stays 2.
TEST_F(BizLineTest, NoCodeIsMadeAfterNinetyNine) {
    db_.exec("insert into biz_lines (line_code, subline_code, name) values ('99', '00', 'Last'),"
             " ('99', '99', 'LastSub')");
    inv_error_bean_t error = register_error_bean(db_);
    Err err = errNone;
    EXPECT_EQ(contr_maintenance_save_bizline_item(db_.conn(), nullptr, "Extra", "EX", 1, 0, nullptr,
                                                  "1", &err),
              0);
    EXPECT_EQ(err, contrMaintenanceErrCodesExhausted);
    EXPECT_EQ(inv_error_bean_get_number(error), contrMaintenanceErrCodesExhausted);
    const int last = std::stoi(db_.scalar("select id from biz_lines where name = 'Last'"));
    EXPECT_EQ(add_subcategory("ExtraSub", last, "99"), 0);
    EXPECT_EQ(db_.scalar("select count(*) from biz_lines"), "2");
}

// On rename, the flag, parent and code arguments are ignored. Codes stay 01/00 and the short name
// stays "Polos", while name and updated_by change.
TEST_F(BizLineTest, RenameKeepsCodesAndShortName) {
    ASSERT_EQ(add_category("Polos"), 1);
    const std::string id = db_.scalar("select id from biz_lines where name = 'Polos'");
    ASSERT_EQ(contr_maintenance_save_bizline_item(db_.conn(), id.c_str(), "Polos d'Hombre", "X", 0,
                                                  7, "07", "2"),
              1);
    EXPECT_EQ(db_.scalar("select line_code || subline_code || name || short_name || updated_by "
                         "from biz_lines where id = " +
                         id),
              "0100Polos d'HombrePolos2");
}

// "JN" does not match "JN'", and an injection string matches nothing. Deleting by that string
// still returns 1 but removes no row.
TEST_F(BizLineTest, ShortNameCheckAndDeleteByNameTakeTextLiterally) {
    ASSERT_EQ(contr_maintenance_save_bizline_item(db_.conn(), nullptr, "Jean's", "JN'", 1, 0,
                                                  nullptr, "1"),
              1);
    ASSERT_EQ(add_category("Polos"), 1);
    EXPECT_EQ(contr_maintenance_is_bizline_shortname_duplicated(db_.conn(), "JN'"), 1);
    EXPECT_EQ(contr_maintenance_is_bizline_shortname_duplicated(db_.conn(), "JN"), 0);
    EXPECT_EQ(contr_maintenance_is_bizline_shortname_duplicated(db_.conn(), "x' or '1'='1"), 0);
    ASSERT_EQ(contr_maintenance_delete_bizline_item(db_.conn(), "x' or '1'='1"), 1);
    EXPECT_EQ(db_.scalar("select count(*) from biz_lines"), "2");
    ASSERT_EQ(contr_maintenance_delete_bizline_item(db_.conn(), "Jean's"), 1);
    EXPECT_EQ(db_.scalar("select group_concat(name) from biz_lines"), "Polos");
}

} // namespace
