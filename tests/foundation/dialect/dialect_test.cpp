/*
 * Checks the SQLite and PostgreSQL dialect tables reached through the vptr of their IDialect base.
 * It covers their fixed SQL texts, the date literal they build only from a real YYYY-MM-DD day,
 * and the ticket counters that draw numbers by inserting into a counter table. draw and
 * date_literal wrap the calls and turn a null result into a marker string, so each test compares
 * plain strings.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "foundation/dialect/postgres_dialect.h"
#include "foundation/dialect/sqlite_dialect.h"
#include "foundation/records/statement.h"
#include "support/test_database.h"

namespace {

std::string draw(IDialect_t dialect, conn_t conn, bool payment = false) {
    char *number = nullptr;
    if (payment)
        dialect->vptr->getNextPaymentTicketNumber(conn, &number);
    else
        dialect->vptr->getNextTicketNumber(conn, &number);
    std::string text = number != nullptr ? number : "<none>";
    free(number);
    return text;
}

// The literal is copied into a std::string before out leaves scope; a null return, with its
// message on stderr, becomes <refused>.
std::string date_literal(IDialect_t dialect, const char *date) {
    char out[I_DIALECT_DATE_LITERAL_SIZE];
    testing::internal::CaptureStderr();
    const char *literal = dialect->vptr->getDatTimeString(date, out);
    testing::internal::GetCapturedStderr();
    return literal != nullptr ? literal : "<refused>";
}

} // namespace

class TicketCounterTest : public DatabaseTest {};

TEST(Dialect, TextsOfBothDialects) {
    SQLiteDialect_t sqlite = sqlite_dialect_alloc();
    postgres_dialect_t postgres = postgres_dialect_alloc();
    IDialect_t s = sqlite_dialect_get_base(sqlite);
    IDialect_t p = postgres_dialect_get_base(postgres);

    EXPECT_STREQ(s->vptr->getCurrentTimestampString(), "datetime('now','localtime')");
    EXPECT_STREQ(s->vptr->getTransactionBegin(), "begin immediate transaction;");
    EXPECT_STREQ(s->vptr->getTransactionRollback(), "rollback");
    EXPECT_STREQ(s->vptr->getTransactionCommit(), "commit");
    EXPECT_EQ(date_literal(s, "2024-03-01"), "datetime('2024-03-01')");
    // Only the leading day is kept: a time after it is dropped, giving the same literal as the
    // bare date.
    EXPECT_EQ(date_literal(s, "2024-03-01 17:45:10"), "datetime('2024-03-01')");

    EXPECT_STREQ(p->vptr->getCurrentTimestampString(), "now()");
    EXPECT_STREQ(p->vptr->getTransactionBegin(), "BEGIN TRANSACTION;");
    EXPECT_STREQ(p->vptr->getTransactionRollback(), "ROLLBACK;");
    EXPECT_STREQ(p->vptr->getTransactionCommit(), "COMMIT;");
    EXPECT_EQ(date_literal(p, "2024-03-01"), "date '2024-03-01'");
    EXPECT_EQ(date_literal(p, "2024-03-01T08:00"), "date '2024-03-01'");

    sqlite_dialect_free(sqlite);
    postgres_dialect_free(postgres);
}

TEST(Dialect, DatesThatAreNotADayAreRefusedNotPasted) {
    SQLiteDialect_t sqlite = sqlite_dialect_alloc();
    postgres_dialect_t postgres = postgres_dialect_alloc();
    // Both dialects refuse each of these: day 30 of February, 29 February of the non-leap 2023,
    // months 13 and 0, a one-digit month, no dashes, no day, empty text and texts holding a quote.
    for (IDialect_t d : {sqlite_dialect_get_base(sqlite), postgres_dialect_get_base(postgres)}) {
        for (const char *date :
             {"2024-02-30", "2023-02-29", "2024-13-01", "2024-00-10", "2024-1-01", "20240301",
              "2024-03", "", "x') or 1=1 --", "2024-03-0'"}) {
            SCOPED_TRACE(date);
            EXPECT_EQ(date_literal(d, date), "<refused>");
        }
        EXPECT_NE(date_literal(d, "2024-02-29"), "<refused>") << "a leap day is a day";
        char out[I_DIALECT_DATE_LITERAL_SIZE];
        testing::internal::CaptureStderr();
        // A null date is refused the same way.
        EXPECT_EQ(d->vptr->getDatTimeString(nullptr, out), nullptr);
        testing::internal::GetCapturedStderr();
    }
    sqlite_dialect_free(sqlite);
    postgres_dialect_free(postgres);
}

// The bare interface table returns null from every entry tried here and leaves the ticket number
// unset.
TEST(Dialect, BaseTableGivesNothing) {
    IDialect *base = i_dialect_alloc();
    char out[I_DIALECT_DATE_LITERAL_SIZE];
    char *number = nullptr;
    EXPECT_EQ(base->vptr->getCurrentTimestampString(), nullptr);
    EXPECT_EQ(base->vptr->getDatTimeString("2024-01-01", out), nullptr);
    EXPECT_EQ(base->vptr->getTransactionCommit(), nullptr);
    base->vptr->getNextTicketNumber(nullptr, &number);
    EXPECT_EQ(number, nullptr);
    i_dialect_free(base);
}

TEST_F(TicketCounterTest, TicketNumbersCountFromOneAndTheCounterKeepsOnlyTheLast) {
    for (const char *expected : {"1", "2", "3"}) {
        EXPECT_EQ(draw(db_.dialect(), db_.conn()), expected);
        // The counter table holds one row whose id is the last number drawn, so after drawing 2
        // the query gives 1:2.
        EXPECT_EQ(db_.scalar("select count(*) || ':' || max(id) from ticket_numbers"),
                  std::string("1:") + expected);
    }
}

// The payment counter keeps its own sequence, untouched by ticket draws in between.
TEST_F(TicketCounterTest, PaymentTicketNumbersCountIndependently) {
    EXPECT_EQ(draw(db_.dialect(), db_.conn()), "1");
    EXPECT_EQ(draw(db_.dialect(), db_.conn()), "2");
    EXPECT_EQ(draw(db_.dialect(), db_.conn(), true), "1");
    EXPECT_EQ(draw(db_.dialect(), db_.conn()), "3");
    EXPECT_EQ(draw(db_.dialect(), db_.conn(), true), "2");
}

TEST_F(TicketCounterTest, FailedCounterInsertHandsOutNoNumber) {
    db_.exec(
        "insert into settings (id, var) values (41, 'x')"); // the connection's last row id is 41
    // With the counter table dropped the insert fails, and the 41 left as the connection's last
    // row id is not handed out as a number.
    db_.exec("drop table ticket_numbers");
    char *number = nullptr;
    testing::internal::CaptureStderr();
    db_.dialect()->vptr->getNextTicketNumber(db_.conn(), &number);
    std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(number, nullptr);
    EXPECT_NE(message.find("Err\nsqlite_dialect_getNextTicketNumber\ninsert failed\n"),
              std::string::npos);
}

// The draw inside the rolled-back transaction is undone, so the next draw gives 2 again.
TEST_F(TicketCounterTest, CounterInsideARolledBackTransactionLeavesTheCounterAsItWas) {
    EXPECT_EQ(draw(db_.dialect(), db_.conn()), "1");
    ASSERT_EQ(
        stmt_execute_query(db_.dialect()->vptr->getTransactionBegin(), db_.conn(), -1, nullptr), 1);
    EXPECT_EQ(draw(db_.dialect(), db_.conn()), "2");
    ASSERT_EQ(
        stmt_execute_query(db_.dialect()->vptr->getTransactionRollback(), db_.conn(), -1, nullptr),
        1);
    EXPECT_EQ(draw(db_.dialect(), db_.conn()), "2");
}

// The PostgreSQL counter draws nothing on an SQLite connection and leaves number null.
TEST_F(TicketCounterTest, PostgresCounterOnAnSqliteConnectionDrawsNothing) {
    postgres_dialect_t postgres = postgres_dialect_alloc();
    char *number = nullptr;
    testing::internal::CaptureStderr();
    postgres_dialect_get_base(postgres)->vptr->getNextTicketNumber(db_.conn(), &number);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(number, nullptr);
    postgres_dialect_free(postgres);
}
