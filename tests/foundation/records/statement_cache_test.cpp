// The prepared statements a connection keeps: a bound call never sees another
// call's values, a failed statement leaves the transaction to roll back whole,
// numbers are bound as the numbers they spell, and nothing is left prepared
// on a handle that goes away.

#include "foundation/records/statement_cache.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/records/sql_safe.h"
#include "foundation/records/statement.h"
#include "support/test_database.h"

namespace {

class StatementCacheTest : public DatabaseTest {
  protected:
    // Every helper goes through this one connection, so the statement cache that the tests measure
    // is the one that every call fills.
    conn_t conn() { return db_.conn(); }
    // Runs with bound parameters and no record set to fill. The result is 0 on success and 1 on
    // failure, as the tests below assert.
    int run(const char *sql, const std::vector<sql_param> &params) {
        return recordset_execute_params(nullptr, sql, conn(), params);
    }
    // Gives column 1 of the first row; record columns are counted from 1. "<failed>" marks a
    // select that returned nonzero, and "<null>" marks a missing row or an SQL NULL, so neither
    // can be mistaken for a real value in these tests.
    std::string first(const char *sql, const std::vector<sql_param> &params) {
        RecordsetPtr rs(recordset_alloc());
        if (recordset_select_params(rs.get(), sql, conn(), params) != 0) return "<failed>";
        record_t row = recordset_first(rs.get());
        const char *value = row ? record_column_value(row, 1) : nullptr;
        return value ? value : "<null>";
    }
};

// Three placeholders, so every call binds three values. Several calls share this exact text so
// that they can share one prepared statement.
constexpr const char *kInsertSetting = "insert into settings (var, value, enable) values (?, ?, ?)";

TEST_F(StatementCacheTest, OneTextIsPreparedOnceAndEveryCallBindsOnlyItsOwnValues) {
    ASSERT_EQ(run(kInsertSetting, {"a", "x", sql_param::number("1")}), 0);
    // The size after the first insert is the baseline, and the second insert with the same text
    // must not grow it.
    const int kept = statement_cache_size(conn());
    ASSERT_EQ(run(kInsertSetting, {"b", nullptr, sql_param::number("0")}), 0);
    EXPECT_EQ(statement_cache_size(conn()), kept) << "the second call reuses the statement";
    // Ordering by id makes the list follow insertion order. ifnull shows that the bound null
    // reached the second row as NULL, not as the first row's "x".
    EXPECT_EQ(db_.scalar("select group_concat(var || '=' || ifnull(value, 'NULL') || '/' || "
                         "enable, ' ') from (select * from settings order by id)"),
              "a=x/1 b=NULL/0")
        << "the second row takes none of the first's values";

    // A call refused before it runs (a number that is none) binds nothing
    // that the next call could inherit.
    testing::internal::CaptureStderr();
    // The number parameter has text after its digits, so the call returns 1 and prints its
    // message. The count for "c" then shows that no row was written, and the later selects show
    // that settings still answers.
    EXPECT_EQ(run(kInsertSetting, {"c", "y", sql_param::number("1; drop table settings")}), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("does not read as a number"),
              std::string::npos);
    EXPECT_EQ(first("select count(*) from settings where var = ?", {"c"}), "0");
    EXPECT_EQ(first("select value from settings where var = ?", {"a"}), "x");
    EXPECT_EQ(first("select value from settings where var = ?", {"b"}), "<null>");
}

// Each case gives the value, the engine's typeof, and how the engine shows it. "007" drops its
// zeros as an integer and "1458.90" drops its trailing zero as a real. Twenty digits do not fit a
// 64-bit integer, so the value becomes a real shown as "1.0e+20".
TEST_F(StatementCacheTest, NumbersAreBoundAsTheEngineReadsThemWrittenBare) {
    struct Case {
        const char *value;
        const char *type;
        const char *shown;
    } cases[] = {
        {"42", "integer", "42"},   {"-7", "integer", "-7"},
        {"007", "integer", "7"},   {"1458.90", "real", "1458.9"},
        {"-0.50", "real", "-0.5"}, {"99999999999999999999", "real", "1.0e+20"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(first("select typeof(?)", {sql_param::number(c.value)}), c.type) << c.value;
        EXPECT_EQ(first("select ?", {sql_param::number(c.value)}), c.shown) << c.value;
    }
    // A plain string parameter binds as text even when it spells a number; only sql_param::number
    // turns digits into a number.
    EXPECT_EQ(first("select typeof(?)", {"42"}), "text") << "a text stays a text";
}

TEST_F(StatementCacheTest, FailedStatementLeavesTheTransactionToRollBackWholeAndRunsAgainLater) {
    const char *insert_user =
        "insert into users (username, hashed_password, created_by) values (?, ?, 1)";
    // An explicit transaction holds both inserts below, so the rollback must undo the one that
    // succeeded.
    db_.exec("begin transaction;");
    ASSERT_EQ(run(insert_user, {"ana", "x"}), 0);
    testing::internal::CaptureStderr();
    // The repeated user name breaks the unique constraint. stderr is captured only to keep the
    // engine's message out of the output.
    EXPECT_EQ(run(insert_user, {"ana", "x"}), 1) << "the user name is unique";
    testing::internal::GetCapturedStderr();
    // With -1 and no output array, stmt_execute_query only runs the text, and 1 is its success
    // value. The rollback can succeed only if the failed statement was reset and no longer holds
    // the transaction open.
    EXPECT_EQ(stmt_execute_query("rollback", conn(), -1, nullptr), 1)
        << "no statement is left running to hold the transaction";
    // The first insert is gone too, so the transaction was undone as a whole.
    EXPECT_EQ(db_.scalar("select count(*) from users where username = 'ana'"), "0");

    // The same cached text inserts again after the rollback, and the remembered identity must
    // equal the new row's id read back as text.
    ASSERT_EQ(run(insert_user, {"ana", "x"}), 0) << "the kept statement serves again";
    EXPECT_EQ(recordset_get_last_identity(conn()),
              db_.scalar("select id from users where username = 'ana'"));
}

TEST_F(StatementCacheTest, ChangedRowsAreTheEnginesCountOfTheLastChange) {
    db_.exec("insert into settings (var, value, enable) values ('a', '1', 1), ('b', '2', 1)");
    // "like '%'" matches both rows, so 2 rows change. An update that matches nothing reports 0,
    // not the earlier 2, and a null connection reports -1.
    ASSERT_EQ(run("update settings set enable = ? where var like ?", {sql_param::number("0"), "%"}),
              0);
    EXPECT_EQ(recordset_changed_rows(conn()), 2);
    ASSERT_EQ(run("update settings set enable = ? where var = ?", {sql_param::number("1"), "z"}),
              0);
    EXPECT_EQ(recordset_changed_rows(conn()), 0);
    EXPECT_EQ(recordset_changed_rows(nullptr), -1);
}

TEST_F(StatementCacheTest, KeepsAtMostItsCapacityAndAnEvictedTextStillRuns) {
    // The literal differs in each iteration, so each text is new, and capacity plus ten texts
    // forces at least ten evictions. Each result is i + 1; for example "select ? + 3" with 1 bound
    // gives "4".
    for (int i = 0; i < STATEMENT_CACHE_CAPACITY + 10; ++i) {
        const std::string sql = "select ? + " + std::to_string(i);
        ASSERT_EQ(first(sql.c_str(), {sql_param::number("1")}), std::to_string(i + 1));
    }
    // The cache stops at its capacity instead of growing.
    EXPECT_EQ(statement_cache_size(conn()), STATEMENT_CACHE_CAPACITY);
    // This was the first text prepared in the loop, and whether or not it is still cached it must
    // prepare and run, giving 5.
    EXPECT_EQ(first("select ? + 0", {sql_param::number("5")}), "5");
}

TEST_F(StatementCacheTest, NothingStaysPreparedOnAHandleThatIsReplaced) {
    ASSERT_EQ(first("select ?", {"kept"}), "kept");
    // sqlite3_next_stmt with null gives the first statement prepared on the handle, so a non-null
    // result shows that the cached statement lives on it.
    sqlite3 *handle = connection_params_get_sqlite_database_reference(conn());
    ASSERT_NE(sqlite3_next_stmt(handle, nullptr), nullptr);

    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &other), SQLITE_OK);
    // Swapping the handle must finalize every cached statement on the old one, which leaves the
    // old handle with no statement and the cache empty.
    connection_params_set_sqlite_database_reference(conn(), other);
    EXPECT_EQ(sqlite3_next_stmt(handle, nullptr), nullptr);
    EXPECT_EQ(statement_cache_size(conn()), 0);
    EXPECT_EQ(first("select ?", {"new"}), "new") << "statements are prepared on the new handle";

    // Putting the first handle back clears the statements prepared on other. Only then can
    // sqlite3_close on it return SQLITE_OK rather than SQLITE_BUSY.
    connection_params_set_sqlite_database_reference(conn(), handle);
    EXPECT_EQ(sqlite3_next_stmt(other, nullptr), nullptr);
    EXPECT_EQ(sqlite3_close(other), SQLITE_OK);
}

TEST(StatementCacheClose, ConnectionClosesWithItsStatementsFinalized) {
    TestDatabase db;
    const std::string path = db.path();
    // This test opens its own connection on the file's path instead of the fixture's, so it owns
    // the connection and frees it itself.
    conn_t conn = connection_params_alloc(nullptr, path.c_str());
    ASSERT_NE(conn, nullptr);
    ASSERT_EQ(recordset_execute_params(nullptr, "select ?", conn, {"x"}), 0);
    ASSERT_EQ(statement_cache_size(conn), 1);
    sqlite3 *handle = connection_params_get_sqlite_database_reference(conn);
    // Closing fails while a statement is still prepared on the handle.
    ASSERT_EQ(sqlite3_close(handle), SQLITE_BUSY);
    // connection_params_free must finalize the cached statement, since the direct close above was
    // refused while that statement stayed prepared.
    connection_params_free(conn);
}

} // namespace
