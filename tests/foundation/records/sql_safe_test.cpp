/*
 * Checks that text a user types reaches SQLite only as data: bound to ? parameters, filled into a
 * template by sql_fill, appended with sql_append, or turned into a LIKE pattern. Each route stores
 * or searches with every value in kHostileValues. The rows are then counted by rows_holding, which
 * quotes the value itself, and the sentinel row from SetUp is checked. A value that broke out of
 * its literal would therefore show as extra, missing or changed rows. The plain tests pin the
 * literal helpers: quoting, which texts pass as numbers, how templates are scanned, and how one
 * refused value fails the whole statement.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/records/sql_safe.h"
#include "foundation/records/statement.h"
#include "support/test_database.h"

namespace {

// Values a user might type that would break or extend a statement pasted naively.
const std::vector<std::string> kHostileValues = {
    "' or 1=1 --",  "'); drop table settings; --",
    "O'Brien",      "100%",
    "under_score",  "back\\slash",
    "PVAR and PID", // holds other placeholder words of the same template
    "''",           "",
};

class SqlSafeTest : public DatabaseTest {
  protected:
    // The sentinel is the only row before each test, so the totals checked later are the inserted
    // rows plus one.
    void SetUp() override {
        db_.exec("insert into settings (var, value) values ('sentinel', 'untouched')");
    }

    // How many rows of settings hold exactly `value`, counted without the code under test.
    std::string rows_holding(const std::string &value) {
        // Quotes are doubled here by hand (O'Brien becomes O''Brien), so the count does not depend
        // on the sql_quote under test. The scalar comes back as text, hence "1".
        std::string doubled;
        for (char c : value)
            doubled += c == '\'' ? std::string("''") : std::string(1, c);
        return db_.scalar("select count(*) from settings where value = '" + doubled + "'");
    }

    // inserted + 1 counts the sentinel, whose value must still be "untouched".
    void expect_nothing_else_changed(size_t inserted) {
        EXPECT_EQ(db_.scalar("select count(*) from settings"), std::to_string(inserted + 1));
        EXPECT_EQ(db_.scalar("select value from settings where var = 'sentinel'"), "untouched");
    }

    // A refused fill (nullopt) gives -1, so a caller expecting 0 fails without running anything.
    int execute(const std::optional<std::string> &sql) {
        if (!sql) return -1;
        return recordset_execute(nullptr, sql->c_str(), db_.conn());
    }
};

} // namespace

// Each value is written and searched through ? parameters. All values differ, so exactly one row
// holds each one.
TEST_F(SqlSafeTest, HostileValuesBoundAsParametersAreStoredAndFoundLiterally) {
    for (const std::string &value : kHostileValues) {
        SCOPED_TRACE(value);
        ASSERT_EQ(recordset_execute_params(nullptr,
                                           "insert into settings (var, value) values ('v', ?)",
                                           db_.conn(), {value.c_str()}),
                  0);
        EXPECT_EQ(rows_holding(value), "1");
        RecordsetPtr rs(recordset_alloc());
        ASSERT_EQ(recordset_select_params(rs.get(), "select value from settings where value = ?",
                                          db_.conn(), {value.c_str()}),
                  0);
        ASSERT_EQ(recordset_count(rs.get()), 1);
        EXPECT_EQ(record_column_value(recordset_first(rs.get()), 1), value);
    }
    // Nine values plus the sentinel, and no other rows appeared.
    expect_nothing_else_changed(kHostileValues.size());
}

TEST_F(SqlSafeTest, HostileValuesFilledIntoATemplateAreStoredAndFoundLiterally) {
    for (const std::string &value : kHostileValues) {
        SCOPED_TRACE(value);
        // The same value fills both PVAR and PVALUE. For "PVAR and PID" this shows that
        // placeholder words inside a value are not filled again.
        ASSERT_EQ(execute(sql_fill(
                      "insert into settings (var, value) values (PVAR, PVALUE)",
                      {{"PVAR", SQL_TEXT, value.c_str()}, {"PVALUE", SQL_TEXT, value.c_str()}})),
                  0);
        EXPECT_EQ(rows_holding(value), "1");
        RecordsetPtr rs(recordset_alloc());
        // id > 1 skips the sentinel, which took id 1, so only the row just inserted can match; "1"
        // passes as an SQL_INTEGER.
        std::optional<std::string> query = sql_fill(
            "select var, value from settings where value = PVALUE and var = PVAR and id > PID",
            {{"PVALUE", SQL_TEXT, value.c_str()},
             {"PVAR", SQL_TEXT, value.c_str()},
             {"PID", SQL_INTEGER, "1"}});
        ASSERT_TRUE(query);
        ASSERT_EQ(recordset_select(rs.get(), query->c_str(), db_.conn()), 0);
        ASSERT_EQ(recordset_count(rs.get()), 1);
        EXPECT_EQ(record_column_value(recordset_first(rs.get()), 1), value);
        EXPECT_EQ(record_column_value(recordset_first(rs.get()), 2), value);
    }
    expect_nothing_else_changed(kHostileValues.size());
}

TEST_F(SqlSafeTest, HostileValuesAppendedToAComposedStatementAreStoredLiterally) {
    for (const std::string &value : kHostileValues) {
        SCOPED_TRACE(value);
        // The statement is built in pieces; sql_append adds the value as a quoted literal between
        // the fixed parts.
        buffer_t buf = buffer_alloc(DEFAULT_ARRAY_SIZE);
        buffer_append_string(buf, "insert into settings (var, value) values ('v', ");
        ASSERT_TRUE(sql_append(buf, SQL_TEXT, value.c_str()));
        buffer_append_string(buf, ")");
        // Appends the zero byte that ends the text buffer_ptr hands to recordset_execute, as the
        // ten bytes in the sql_fill_buffer test show.
        buffer_append_space(buf, 1);
        EXPECT_EQ(recordset_execute(nullptr, buffer_ptr(buf), db_.conn()), 0);
        buffer_free(buf);
        EXPECT_EQ(rows_holding(value), "1");
    }
    expect_nothing_else_changed(kHostileValues.size());
}

TEST_F(SqlSafeTest, UpdateWithHostileTextChangesOnlyItsOwnRow) {
    // Each pass overwrites the target's value; the count of 1 then covers the target row beside
    // the sentinel.
    db_.exec("insert into settings (var, value) values ('target', 'before')");
    for (const std::string &value : kHostileValues) {
        SCOPED_TRACE(value);
        ASSERT_EQ(
            execute(sql_fill("update settings set value = PVALUE where var = PVAR",
                             {{"PVALUE", SQL_TEXT, value.c_str()}, {"PVAR", SQL_TEXT, "target"}})),
            0);
        EXPECT_EQ(db_.scalar("select value from settings where var = 'target'"), value);
        expect_nothing_else_changed(1);
    }
}

// Rows hold values with %, _, a backslash and a quote. Each case must find exactly the listed
// vars, joined without a separator in var order; a prefix of "100" finds a, b and c.
TEST_F(SqlSafeTest, LikePatternsMatchWildcardCharactersLiterally) {
    db_.exec("insert into settings (var, value) values ('a', '100%'), ('b', '1000'), "
             "('c', '100 pesos'), ('d', 'a_b'), ('e', 'axb'), ('f', 'x\\y'), ('g', 'O''Brien')");
    struct Case {
        sql_kind kind;
        const char *typed;
        const char *expected; // the vars found, in order
    };
    // "100%" finds only a, since % is matched as itself. "_" finds d but not axb, a backslash
    // finds only f, and the quoted injection text finds nothing.
    const Case cases[] = {
        {SQL_LIKE_CONTAINS, "100%", "a"},       {SQL_LIKE_PREFIX, "100", "abc"},
        {SQL_LIKE_CONTAINS, "_", "d"},          {SQL_LIKE_EXACT, "a_b", "d"},
        {SQL_LIKE_CONTAINS, "\\", "f"},         {SQL_LIKE_SUFFIX, "'Brien", "g"},
        {SQL_LIKE_CONTAINS, "' or 1=1 --", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        std::optional<std::string> sql =
            sql_fill("select group_concat(var, '') from (select var from settings where value "
                     "like PSEARCH order by var)",
                     {{"PSEARCH", c.kind, c.typed}});
        ASSERT_TRUE(sql);
        RecordsetPtr rs(recordset_alloc());
        ASSERT_EQ(recordset_select(rs.get(), sql->c_str(), db_.conn()), 0);
        const char *found = record_column_value(recordset_first(rs.get()), 1);
        // With no match, group_concat yields NULL, which is compared here as the empty string.
        EXPECT_STREQ(found != nullptr ? found : "", c.expected);
    }
}

// Quotes are doubled inside the enclosing pair, and nullptr becomes the keyword NULL. A contains
// pattern escapes % with a backslash, wraps the text in %, and names the backslash as the escape
// character.
TEST(SqlLiteral, QuotesTextAndWritesNullForNoText) {
    EXPECT_EQ(sql_quote("O'Brien"), "'O''Brien'");
    EXPECT_EQ(sql_quote(""), "''");
    EXPECT_EQ(sql_quote(nullptr), "NULL");
    EXPECT_EQ(sql_literal(SQL_LIKE_CONTAINS, "100%"), "'%100\\%%' ESCAPE '\\'");
}

// An integer is an optional minus sign and digits, leading zeros allowed. A decimal is that,
// optionally followed by a point and at least one digit. A plus sign, spaces, exponents, hex, a
// lone point and nullptr are all refused.
TEST(SqlLiteral, NumbersArePastedOnlyWhenTheyAreNumbers) {
    struct Case {
        const char *text;
        bool integer;
        bool decimal;
    };
    const Case cases[] = {
        {"42", true, true},         {"-7", true, true},      {"0012", true, true},
        {"12.50", false, true},     {"-0.5", false, true},   {"", false, false},
        {"-", false, false},        {"1.", false, false},    {".5", false, false},
        {" 1", false, false},       {"1 ", false, false},    {"1;", false, false},
        {"1 or 1=1", false, false}, {"0x10", false, false},  {"1e3", false, false},
        {"+1", false, false},       {"1.2.3", false, false}, {nullptr, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text != nullptr ? c.text : "(null)");
        EXPECT_EQ(sql_is_integer(c.text), c.integer);
        EXPECT_EQ(sql_is_decimal(c.text), c.decimal);
        // Any message the refused literals write to stderr is captured and dropped.
        testing::internal::CaptureStderr();
        EXPECT_EQ(sql_literal(SQL_INTEGER, c.text).has_value(), c.integer);
        EXPECT_EQ(sql_literal(SQL_DECIMAL, c.text).has_value(), c.decimal);
        testing::internal::GetCapturedStderr();
    }
}

// The template is scanned once, left to right. Only the first occurrence of each name is filled,
// and a filled value is never scanned again. Where PDATE1 and PDATE both start, the longer PDATE1
// is taken, so the first word becomes y rather than x followed by 1.
TEST(SqlFill, ScansTheTemplateOnceFirstOccurrenceEach) {
    EXPECT_EQ(sql_fill("a PID b PID", {{"PID", SQL_INTEGER, "7"}}), "a 7 b PID");
    // A value that holds another placeholder word is written as it is.
    EXPECT_EQ(sql_fill("PNAME PID", {{"PNAME", SQL_TEXT, "PID"}, {"PID", SQL_INTEGER, "3"}}),
              "'PID' 3");
    // The longest name wins where several start at the same place.
    EXPECT_EQ(sql_fill("PDATE1 PDATE", {{"PDATE", SQL_TRUSTED, "x"}, {"PDATE1", SQL_TRUSTED, "y"}}),
              "y x");
    // A placeholder that does not occur is ignored.
    EXPECT_EQ(sql_fill("select 1", {{"PID", SQL_INTEGER, "1"}}), "select 1");
}

// Any refused value returns nullopt instead of a partly filled statement: a non-numeric
// SQL_INTEGER, a nullptr SQL_TRUSTED value, or an empty placeholder name.
TEST(SqlFill, OneRefusedValueFailsTheWholeStatement) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(sql_fill("delete from t where id = PID", {{"PID", SQL_INTEGER, "1 or 1=1"}}));
    EXPECT_FALSE(sql_fill("select PD", {{"PD", SQL_TRUSTED, nullptr}}));
    EXPECT_FALSE(sql_fill("select PD", {{"", SQL_TEXT, "x"}}));
    testing::internal::GetCapturedStderr();
}

TEST(SqlFill, BufferFormEndsWithOneZeroByteAndIsUntouchedOnFailure) {
    buffer_t buf = buffer_alloc(DEFAULT_ARRAY_SIZE);
    buffer_append_string(buf, "select PID");
    buffer_append_space(buf, 1);
    // The result is "select 12" plus exactly one zero byte, ten bytes in all.
    ASSERT_TRUE(sql_fill_buffer(buf, {{"PID", SQL_INTEGER, "12"}}));
    EXPECT_EQ(std::string(buffer_ptr(buf), buffer_len(buf)), std::string("select 12\0", 10));

    testing::internal::CaptureStderr();
    // The name "12" does occur in the buffer, but "x" is refused as an integer, so the buffer
    // stays byte for byte as before.
    EXPECT_FALSE(sql_fill_buffer(buf, {{"12", SQL_INTEGER, "x"}}));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::string(buffer_ptr(buf), buffer_len(buf)), std::string("select 12\0", 10));
    buffer_free(buf);
}

// Two statements in one call, and one parameter for two ? marks, are both refused with 1; the
// table still holds only the sentinel.
TEST_F(SqlSafeTest, BoundCallRunsExactlyOneStatementWithMatchingParameters) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(recordset_execute_params(
                  nullptr, "insert into settings (var) values (?); delete from settings",
                  db_.conn(), {"x"}),
              1);
    EXPECT_EQ(recordset_execute_params(nullptr, "insert into settings (var, value) values (?, ?)",
                                       db_.conn(), {"only one"}),
              1);
    testing::internal::GetCapturedStderr();
    expect_nothing_else_changed(0);

    // A single trailing semicolon is accepted. The nullptr parameter is bound as NULL, which
    // scalar reports as "<null>", and the new row's identity is 2, after the sentinel's 1.
    EXPECT_EQ(recordset_execute_params(nullptr, "insert into settings (var, value) values (?, ?);",
                                       db_.conn(), {"k", nullptr}),
              0);
    EXPECT_EQ(db_.scalar("select value from settings where var = 'k'"), "<null>");
    EXPECT_STREQ(recordset_get_last_identity(db_.conn()), "2");
}
