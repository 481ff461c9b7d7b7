/*
 * Checks how a list's SQL is picked and filled from typed search text, when a key press should
 * reload the list, and how ListRows and PagedListRows read result sets. The fixture seeds
 * customers whose names contain quotes, percent signs, underscores and placeholder-like text.
 * shown() builds the statement with list_statement_sql, loads it through ListRows and returns the
 * first column as a set, so each case compares without depending on row order.
 */
#include "lists/list_query_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/test_database.h"

namespace {

constexpr const char *k_default = "select name, id from customers order by name";
constexpr const char *k_search =
    "select name, id from customers where name like '%PSEARCH_PARAM%' order by name";

class ListQueryTest : public DatabaseTest {
  protected:
    void SetUp() override {
        // The doubled quote stores O'Brien. "PDATE__END" equals a date placeholder, so a
        // substitution reaching the data would show in the results.
        for (const char *name :
             {"O''Brien", "100% algodon", "1000 hilos", "a_b", "axb", "PDATE__END", "Ana"})
            db_.exec(std::string("insert into customers (name, contact) values ('") + name +
                     "', 'c')");
    }

    // The first column of every row the list would show for `search`.
    std::set<std::string> shown(const list_statements &statements, const std::string &search) {
        const std::optional<std::string> sql = list_statement_sql(statements, search);
        EXPECT_TRUE(sql);
        ListRows rows;
        EXPECT_TRUE(rows.load(db_.conn(), sql.value_or("")));
        std::set<std::string> names;
        for (long row = 0; row < rows.count(); ++row)
            names.insert(rows.cell(row, 0));
        return names;
    }

    list_statements customers() const {
        list_statements statements;
        statements.default_sql = k_default;
        statements.search_sql = k_search;
        // search_count has to match the search statement; here it is counted from k_search itself.
        statements.search_count = list_search_placeholder_count(k_search);
        return statements;
    }
};

} // namespace

TEST_F(ListQueryTest, TypedSearchFindsWhatItSaysAndNothingElse) {
    // "%" finds only the name containing a literal percent, and "a_b" excludes "axb", so the
    // wildcards stay literal. "AN" finding Ana shows the match ignores case, and the quoted text
    // runs as data, not SQL.
    const struct {
        const char *typed;
        std::set<std::string> found;
    } cases[] = {
        {"O'Brien", {"O'Brien"}}, {"100%", {"100% algodon"}},
        {"a_b", {"a_b"}},         {"PDATE__END", {"PDATE__END"}},
        {"' or 1=1 --", {}},      {"%", {"100% algodon"}},
        {"AN", {"Ana"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(shown(customers(), c.typed), c.found);
    }
    // All seven rows remain, so no search text altered the table.
    EXPECT_EQ(db_.scalar("select count(*) from customers"), "7");
}

TEST_F(ListQueryTest, EmptySearchRunsTheDefaultStatement) {
    EXPECT_EQ(shown(customers(), "").size(), 7u);
    // An empty search returns the default statement unchanged.
    EXPECT_EQ(list_statement_sql(customers(), ""), std::string(k_default));
}

TEST_F(ListQueryTest, EverySearchPatternReceivesTheText) {
    db_.exec("insert into customers (name, contact) values ('Zoe', 'hilos rojos')");
    list_statements statements = customers();
    statements.search_sql = "select name, id from customers where name like '%PSEARCH_PARAM%' or "
                            "contact like '%PSEARCH_PARAM%'";
    statements.search_count = list_search_placeholder_count(statements.search_sql);
    // Both patterns must get the text: "hilos" finds "1000 hilos" by name and Zoe by contact.
    ASSERT_EQ(statements.search_count, 2);
    EXPECT_EQ(shown(statements, "hilos"), (std::set<std::string>{"1000 hilos", "Zoe"}));
}

TEST_F(ListQueryTest, IntervalDatesFillTheirPlaceholdersInBothStatementsAndStayText) {
    list_statements statements;
    statements.default_sql = "select 'PDATE_STAR' || '/' || 'PDATE__END'";
    statements.search_sql =
        "select 'PDATE_STAR' || '/' || 'PDATE__END' where 'x' like '%PSEARCH_PARAM%'";
    statements.search_count = 1;
    statements.start_date = "2023-02-01";
    statements.end_date = "2023-02-28";
    // Both the default and the search statement get their date placeholders filled.
    EXPECT_EQ(shown(statements, ""), (std::set<std::string>{"2023-02-01/2023-02-28"}));
    EXPECT_EQ(shown(statements, "x"), (std::set<std::string>{"2023-02-01/2023-02-28"}));
    // A date containing quotes stays one text value and comes back verbatim.
    statements.end_date = "x' || 'y";
    EXPECT_EQ(shown(statements, ""), (std::set<std::string>{"2023-02-01/x' || 'y"}));
}

TEST_F(ListQueryTest, AStatementMissingFromTheConfigurationGivesNothingToRun) {
    list_statements statements;
    statements.default_sql = k_default;
    // With no search statement configured, a non-empty search yields no SQL at all.
    EXPECT_FALSE(list_statement_sql(statements, "ana"));
}

TEST(ListSearchPlaceholders, AreCountedWithoutOverlap) {
    EXPECT_EQ(list_search_placeholder_count(nullptr), 0);
    EXPECT_EQ(list_search_placeholder_count("select 1"), 0);
    EXPECT_EQ(list_search_placeholder_count(k_search), 1);
    EXPECT_EQ(list_search_placeholder_count("'%PSEARCH_PARAM%' or '%PSEARCH_PARAM%'"), 2);
    // Adjacent placeholders count separately, and a null statement counts zero.
    EXPECT_EQ(list_search_placeholder_count("PSEARCH_PARAMPSEARCH_PARAM"), 2);
}

TEST(ListSearchKeys, ReloadOnAChangingLetterOrDigitAndAlwaysOnErasingButNeverWithAltOrCtrl) {
    const struct {
        const char *text, *previous;
        int key;
        bool alt_or_ctrl, reloads;
    } cases[] = {
        {"a", "", 'A', false, true},
        {"abc ", "abc", ' ', false, false},
        {"abc", "abc", 'C', false, false},
        {"ab1", "ab", '1', false, true},
        {"ab", "ab", 8, false, true},
        {"", "a", 8, false, true},
        {"ab", "ab", 127, false, true},
        {"", "", 'A', false, false},
        {"ab-", "ab", '-', false, false},
        {"ab", "a", 324 /*WXK_NUMPAD0*/, false, false},
        // Alt+A presses a button; Ctrl+V pastes: neither is a search key.
        {"ab", "a", 'A', true, false},
        {"abv", "ab", 'V', true, false},
        {"a", "ab", 8, true, false},
    };
    // A reload happens when the text changed and the key is a letter or digit, or on Backspace (8)
    // or Delete (127) even with the text unchanged. A blank, a hyphen, the numpad digit or any
    // Alt/Ctrl key never reloads.
    for (const auto &c : cases)
        EXPECT_EQ(list_search_key_reloads(c.text, c.previous, c.key, c.alt_or_ctrl), c.reloads)
            << "'" << c.text << "' after '" << c.previous << "' key " << c.key;
    // Trailing spaces and tabs are trimmed, and an all-blank text becomes empty.
    EXPECT_EQ(list_search_trimmed("abc \t "), "abc");
    EXPECT_EQ(list_search_trimmed("  "), "");
}

TEST_F(ListQueryTest, RowsKeepNullsApartAndRefuseCellsThatDoNotExist) {
    ListRows rows;
    ASSERT_TRUE(rows.load(db_.conn(), "select name, null, id from customers where name = 'Ana'"));
    ASSERT_EQ(rows.count(), 1);
    ASSERT_EQ(rows.columns(), 3);
    EXPECT_STREQ(rows.cell(0, 0), "Ana");
    // SQL NULL reads as nullptr, distinct from an empty string. Any row or column outside the
    // result, including -1, also gives nullptr.
    EXPECT_EQ(rows.cell(0, 1), nullptr);
    EXPECT_EQ(rows.cell(1, 0), nullptr);
    EXPECT_EQ(rows.cell(0, 3), nullptr);
    EXPECT_EQ(rows.cell(-1, 0), nullptr);
}

TEST_F(ListQueryTest, RowsRunOneStatementOnlyAndAFailureLeavesThemEmpty) {
    ListRows rows;
    // A single trailing semicolon is still accepted as one statement.
    ASSERT_TRUE(rows.load(db_.conn(), "select name from customers;"));
    EXPECT_EQ(rows.count(), 7);
    // A second statement makes the load fail before anything runs: the rows are cleared and all
    // seven customers remain.
    EXPECT_FALSE(rows.load(db_.conn(), "select name from customers; delete from customers"));
    EXPECT_EQ(rows.count(), 0);
    EXPECT_EQ(db_.scalar("select count(*) from customers"), "7");
    EXPECT_FALSE(rows.load(db_.conn(), "select nothing from nowhere"));
    EXPECT_EQ(rows.count(), 0);
    EXPECT_EQ(rows.cell(0, 0), nullptr);
}

TEST_F(ListQueryTest, PagedRowsCountEveryRowAndReadEachPageWhenAsked) {
    // The recursive query inserts "Cliente 1" to "Cliente 250" with a null contact.
    db_.exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 250) "
             "insert into customers (name, contact) select 'Cliente ' || i, null from n");
    PagedListRows rows;
    ASSERT_TRUE(rows.load(db_.conn(), "select name, contact, id from customers where name like "
                                      "'Cliente %' order by id"));
    EXPECT_EQ(rows.count(), 250);
    EXPECT_EQ(rows.columns(), 3);
    for (long row : {0L, 99L, 100L, 249L, 5L})
        EXPECT_STREQ(rows.cell(row, 0), ("Cliente " + std::to_string(row + 1)).c_str()) << row;
    EXPECT_EQ(rows.cell(7, 1), nullptr) << "SQL NULL";
    EXPECT_EQ(rows.cell(250, 0), nullptr);
    EXPECT_EQ(rows.cell(3, 3), nullptr);

    // stderr is captured and discarded around the failing load, which must leave the rows empty.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(rows.load(db_.conn(), "select nothing from nowhere"));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(rows.count(), 0);
    EXPECT_EQ(rows.cell(0, 0), nullptr);
}
