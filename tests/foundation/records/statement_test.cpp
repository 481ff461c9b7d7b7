/*
 * Tests the statement layer under the cache: opening a connection, running SQL text into a record
 * set, running several statements from one text, remembering the last inserted id, binding one
 * text, composing a single select from a template, copying one row into a caller's array, and
 * reading rows through a callback. In a record set every value is text or a null pointer, and
 * columns are counted from 1. Cases with the fixture run on its database and check results through
 * the record set accessors. Error paths capture stderr, either to look for the engine's message or
 * only to keep it out of the test output.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/records/sql_safe.h"
#include "foundation/records/statement.h"
#include "support/test_database.h"

class StatementTest : public DatabaseTest {
  protected:
    // Runs `sql` into a new record set; the record set, or null on an SQL error.
    RecordsetPtr select(const char *sql) {
        // A nonzero return is an SQL error, and the caller then gets null instead of a partly
        // filled record set.
        RecordsetPtr rs(recordset_alloc());
        if (recordset_select(rs.get(), sql, db_.conn()) != 0) return nullptr;
        return rs;
    }
};

TEST(Connection, OpensOnlyAnExistingFile) {
    testing::internal::CaptureStderr();
    // A path that does not exist and a null path both give a null connection. The messages for
    // both go to stderr and are checked together.
    EXPECT_EQ(connection_params_alloc(nullptr, "/tmp/tendalux-no-such-file.db"), nullptr);
    EXPECT_EQ(connection_params_alloc(nullptr, nullptr), nullptr);
    std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("file does not exist /tmp/tendalux-no-such-file.db"),
              std::string::npos);
    EXPECT_NE(messages.find("no embedded db name"), std::string::npos);
}

TEST_F(StatementTest, RowsComeBackAsTextWithDescriptorsFromColumnNames) {
    db_.exec("insert into settings (var, value, enable) values ('a', 'x', 1), ('b', NULL, 0)");
    RecordsetPtr rs = select("select var, value, enable from settings order by id");
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(recordset_count(rs.get()), 2);
    EXPECT_EQ(recordset_fields_count(rs.get()), 3);
    // "enable" is column 3, and field 2 is "value", so fields are counted from 1 like columns. Row
    // 2 is the row for 'b' because the query orders by id. A NULL comes back as a null pointer,
    // while the integer 0 comes back as the text "0".
    EXPECT_EQ(recordset_get_column_pos(rs.get(), "enable"), 3);
    EXPECT_STREQ(field_get_name(fields_select_field(recordset_get_fields(rs.get()), 2)), "value");
    record_t second = recordset_select_row_by_index(rs.get(), 2);
    EXPECT_STREQ(record_column_value(second, 1), "b");
    EXPECT_EQ(record_column_value(second, 2), nullptr) << "SQL NULL is a value without text";
    EXPECT_STREQ(record_column_value(second, 3), "0");
}

// Every statement of a text runs in turn and the rows of each are kept; the
// first failing statement ends the run as a failure.
TEST_F(StatementTest, EveryStatementOfATextRunsAndAFailureEndsIt) {
    // The text holds an insert, a comment line, two selects and trailing blanks. Only the selects
    // add rows, one each, so the count is 2, in statement order: "a", then "2".
    RecordsetPtr rs = select("insert into settings (var, value) values ('a', '1'); "
                             "-- a comment\n select var from settings; select 2;  ");
    ASSERT_NE(rs, nullptr);
    ASSERT_EQ(recordset_count(rs.get()), 2);
    EXPECT_STREQ(record_column_value(recordset_first(rs.get()), 1), "a");
    EXPECT_STREQ(record_column_value(recordset_movenext(rs.get()), 1), "2");

    testing::internal::CaptureStderr();
    // The first insert runs, and the select on a missing table fails and ends the run, so the
    // third insert does not run. The table then holds "a" and "b" but not "c".
    EXPECT_EQ(select("insert into settings (var, value) values ('b', '2'); select * from nothing; "
                     "insert into settings (var, value) values ('c', '3')"),
              nullptr);
    testing::internal::GetCapturedStderr();
    RecordsetPtr kept = select("select group_concat(var) from settings");
    EXPECT_STREQ(record_column_value(recordset_first(kept.get()), 1), "a,b");
}

TEST_F(StatementTest, EmptyResultIsASuccessWithoutRowsOrFields) {
    // A select with no rows still succeeds, but it also leaves the field count at 0, so callers
    // cannot read column descriptors from an empty result.
    RecordsetPtr rs = select("select var from settings");
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(recordset_count(rs.get()), 0);
    EXPECT_EQ(recordset_fields_count(rs.get()), 0);
}

TEST_F(StatementTest, ConnectionStaysUsableAfterAnSqlError) {
    testing::internal::CaptureStderr();
    // An error returns 1 and prints "SQL error:" followed by the engine's message. The next
    // execute on the same connection must still succeed.
    EXPECT_EQ(recordset_execute(nullptr, "insert into no_such_table values (1)", db_.conn()), 1);
    std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("SQL error: no such table: no_such_table"), std::string::npos);
    EXPECT_EQ(recordset_execute(nullptr, "insert into settings (var) values ('ok')", db_.conn()),
              0);
    EXPECT_EQ(db_.scalar("select count(*) from settings"), "1");
}

TEST_F(StatementTest, OnlyLowerCaseInsertIntoSetsTheRememberedId) {
    // Only a text starting with lower-case "insert into" updates the remembered id. The first two
    // inserts give ids 1 and 2, and the upper-case third leaves "2".
    ASSERT_EQ(recordset_execute(nullptr, "insert into settings (var) values ('a')", db_.conn()), 0);
    ASSERT_EQ(recordset_execute(nullptr, "insert into settings (var) values ('b')", db_.conn()), 0);
    ASSERT_EQ(recordset_execute(nullptr, "INSERT INTO settings (var) values ('c')", db_.conn()), 0);
    EXPECT_STREQ(recordset_get_last_identity(db_.conn()), "2");
}

TEST_F(StatementTest, RememberedIdIsFormattedAsSigned32Bits) {
    // Setting the largest id by hand makes the engine give the next insert 4294967295, which is
    // 2^32 - 1.
    db_.exec("insert into settings (id, var) values (4294967294, 'x')");
    ASSERT_EQ(recordset_execute(nullptr, "insert into settings (var) values ('y')", db_.conn()), 0);
    EXPECT_STREQ(recordset_get_last_identity(db_.conn()), "-1"); // 4294967295 in 32 bits
}

TEST_F(StatementTest, BoundTextIsStoredWhole) {
    // Newlines, quotes, a percent sign and a statement separator would change the SQL if pasted
    // into the text, but as a bound value they are stored exactly. The insert also sets the
    // remembered id to 1.
    const char *note = "line 1\nit's 100% 'quoted'; drop table settings; --";
    ASSERT_EQ(
        recordset_execute_with_binary_binding(
            nullptr, "insert into settings (var, value) values ('note', ?)", db_.conn(), note),
        0);
    EXPECT_EQ(db_.scalar("select value from settings where var = 'note'"), note);
    EXPECT_STREQ(recordset_get_last_identity(db_.conn()), "1");
}

TEST_F(StatementTest, BoundStatementThatFailsIsReportedWithTheEngineMessage) {
    testing::internal::CaptureStderr();
    // var is NOT NULL: a null text makes the step fail.
    int result = recordset_execute_with_binary_binding(
        nullptr, "insert into settings (var) values (?)", db_.conn(), nullptr);
    std::string message = testing::internal::GetCapturedStderr();
    // A failed bound statement returns 1, prints the engine's message, and leaves no row behind.
    EXPECT_EQ(result, 1);
    EXPECT_NE(message.find("NOT NULL constraint failed: settings.var"), std::string::npos);
    EXPECT_EQ(db_.scalar("select count(*) from settings"), "0");
}

TEST_F(StatementTest, SingleSelectComposesByMode) {
    // Ids 7 and 8 are set explicitly so the composed texts can name them.
    db_.exec("insert into settings (id, var) values (7, 'seven'), (8, 'eight')");
    recordset_t rs = nullptr;
    // REPLACE puts the parameter where PID stands, giving "... where id = 8". CONCAT appends it,
    // giving "... where id = 7". The test frees each result before the next call reuses the same
    // pointer.
    ASSERT_NE(recordset_single_select(&rs, db_.conn(), "select var from settings where id = PID",
                                      "8", invRS_QUERY_REPLACE),
              nullptr);
    EXPECT_STREQ(record_column_value(recordset_first(rs), 1), "eight");
    recordset_free(rs);

    ASSERT_NE(recordset_single_select(&rs, db_.conn(), "select var from settings where id = ", "7",
                                      invRS_QUERY_CONCAT),
              nullptr);
    EXPECT_STREQ(record_column_value(recordset_first(rs), 1), "seven");
    recordset_free(rs);

    // Without PID the template runs as composed; without a parameter the part runs alone.
    ASSERT_NE(recordset_single_select(&rs, db_.conn(), "select count(*) from settings", "9",
                                      invRS_QUERY_REPLACE),
              nullptr);
    EXPECT_STREQ(record_column_value(recordset_first(rs), 1), "2");
    recordset_free(rs);

    testing::internal::CaptureStderr();
    // A failed composed select returns null and leaves the output pointer null, so there is
    // nothing to free.
    EXPECT_EQ(recordset_single_select(&rs, db_.conn(), "select nothing from nowhere", nullptr,
                                      invRS_QUERY_CONCAT),
              nullptr);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(rs, nullptr);
}

TEST_F(StatementTest, ExecuteQueryCopiesColumnsFromOneAndLeavesEntryZeroNull) {
    db_.exec("insert into settings (var, value) values ('a', NULL)");
    char *out[3] = {nullptr, nullptr, nullptr};
    // Entry 0 is left alone, and columns go to entries 1 and up, so a size of 3 takes two columns.
    // Text is copied into storage the caller releases with free, and a NULL column leaves its
    // entry null. The result is 1 on success, even with no row, and 0 on an SQL error.
    ASSERT_EQ(stmt_execute_query("select var, value from settings", db_.conn(), 3, out), 1);
    EXPECT_EQ(out[0], nullptr);
    EXPECT_STREQ(out[1], "a");
    EXPECT_EQ(out[2], nullptr);
    free(out[1]);

    char *untouched[2] = {nullptr, nullptr};
    EXPECT_EQ(stmt_execute_query("select var from settings where 0", db_.conn(), 2, untouched), 1);
    EXPECT_EQ(untouched[1], nullptr);

    testing::internal::CaptureStderr();
    EXPECT_EQ(stmt_execute_query("select broken from", db_.conn(), 2, untouched), 0);
    testing::internal::GetCapturedStderr();
}

TEST_F(StatementTest, RowValuesAreReadAsTextsOrNumbersAsAsked) {
    struct read_row {
        int columns;
        std::string text;
        bool null_text;
        long long number, number_of_text, number_of_null;
    };
    std::vector<read_row> rows;
    // sql_row counts columns from 0. integer of a NULL gives 0, and integer of a text reads its
    // leading number: 17 for '17' and 0 for 'x'. The non-ASCII text comes back unchanged.
    EXPECT_EQ(recordset_select_row_values(
                  "select 'abc', NULL, 42, '17' union all select 'ñandú', NULL, -5, 'x'",
                  db_.conn(), {},
                  [&](const sql_row &row) {
                      rows.push_back({row.columns(), row.text(0), row.text(1) == nullptr,
                                      row.integer(2), row.integer(3), row.integer(1)});
                      return sql_row_step::more;
                  }),
              0);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].columns, 4);
    EXPECT_EQ(rows[0].text, "abc");
    EXPECT_TRUE(rows[0].null_text);
    EXPECT_EQ(rows[0].number, 42);
    EXPECT_EQ(rows[0].number_of_text, 17);
    EXPECT_EQ(rows[0].number_of_null, 0);
    EXPECT_EQ(rows[1].text, "ñandú");
    EXPECT_EQ(rows[1].number, -5);
    EXPECT_EQ(rows[1].number_of_text, 0);

    int seen = 0;
    // Returning enough stops after the first row and still counts as success.
    EXPECT_EQ(recordset_select_row_values("select 1 union all select 2", db_.conn(), {},
                                          [&](const sql_row &) {
                                              ++seen;
                                              return sql_row_step::enough;
                                          }),
              0);
    EXPECT_EQ(seen, 1);
    testing::internal::CaptureStderr();
    // Returning failed from the callback makes the whole call return 1.
    EXPECT_EQ(recordset_select_row_values("select 1", db_.conn(), {},
                                          [](const sql_row &) { return sql_row_step::failed; }),
              1);
    testing::internal::GetCapturedStderr();
}
