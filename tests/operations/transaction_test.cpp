#include "operations/transaction.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "entities/app_object_macros.h"
#include "entities/errors/inv_errno.h"
#include "foundation/records/statement.h"
#include "support/test_database.h"

namespace {

class TransactionTest : public DatabaseTest {
  protected:
    void insert_customer(const char *name) {
        db_.exec(std::string("insert into customers (name) values ('") + name + "')");
    }
    std::string customers() { return db_.scalar("select group_concat(name) from customers"); }
};

TEST_F(TransactionTest, CommittedWorkStaysAndEveryOtherWayOutRollsBack) {
    {
        OperationTransaction tx(db_.conn());
        ASSERT_TRUE(tx.is_open());
        insert_customer("kept");
        EXPECT_EQ(tx.commit(), 1);
        EXPECT_FALSE(tx.is_open());
    }
    {
        OperationTransaction tx(db_.conn());
        insert_customer("left by an early return");
    }
    {
        OperationTransaction tx(db_.conn());
        insert_customer("rolled back");
        tx.rollback();
        EXPECT_EQ(tx.commit(), 0);
    }
    EXPECT_EQ(customers(), "kept");
    EXPECT_FALSE(operation_transaction_is_open(db_.conn()));
}

TEST_F(TransactionTest, UndoStepsRunLastToFirstOnRollbackAndAreDroppedOnCommit) {
    std::vector<int> undone;
    {
        OperationTransaction tx(db_.conn());
        EXPECT_TRUE(operation_transaction_on_rollback(db_.conn(), [&] { undone.push_back(1); }));
        EXPECT_TRUE(operation_transaction_on_rollback(db_.conn(), [&] { undone.push_back(2); }));
    }
    EXPECT_EQ(undone, (std::vector<int>{2, 1}));

    undone.clear();
    {
        OperationTransaction tx(db_.conn());
        operation_transaction_on_rollback(db_.conn(), [&] { undone.push_back(3); });
        EXPECT_EQ(tx.commit(), 1);
    }
    EXPECT_TRUE(undone.empty());
    EXPECT_FALSE(operation_transaction_on_rollback(db_.conn(), [&] { undone.push_back(4); }))
        << "no transaction is open to undo anything";
}

TEST_F(TransactionTest, JoinedOperationCommitsWithTheEnclosingOne) {
    OperationTransaction outer(db_.conn());
    {
        OperationTransaction inner(db_.conn());
        EXPECT_TRUE(inner.is_joined());
        insert_customer("inner");
        EXPECT_EQ(inner.commit(), 1);
    }
    EXPECT_TRUE(operation_transaction_is_open(db_.conn())) << "the inner commit ends nothing";
    EXPECT_EQ(outer.commit(), 1);
    EXPECT_EQ(customers(), "inner");
}

TEST_F(TransactionTest, FailedJoinedOperationRollsTheEnclosingOneBack) {
    bool undone = false;
    OperationTransaction outer(db_.conn());
    insert_customer("outer");
    {
        OperationTransaction inner(db_.conn());
        operation_transaction_on_rollback(db_.conn(), [&] { undone = true; });
        insert_customer("inner");
    } // left without a commit
    EXPECT_EQ(outer.commit(), 0);
    EXPECT_TRUE(undone);
    EXPECT_EQ(customers(), "<null>");
}

TEST_F(TransactionTest, BeginFailsWhenTheEngineRefusesIt) {
    db_.exec("begin transaction;"); // opened behind the operations' back
    {
        OperationTransaction tx(db_.conn());
        EXPECT_FALSE(tx.is_open());
        EXPECT_EQ(tx.commit(), 0);
    }
    db_.exec("rollback");
    OperationTransaction no_connection(nullptr);
    EXPECT_FALSE(no_connection.is_open());
}

} // namespace

// Another program (a second till) holding the file: the operation waits for
// it a while as it begins, and one that still cannot begin is refused with
// the busy error, not a step's vaguer number or none.
TEST_F(TransactionTest, ABeginBlockedByAnotherProgramIsRefusedWithTheBusyError) {
    objects_set_error_bean(db_.objects(), inv_error_bean_alloc());
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(db_.path().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "begin immediate; insert into customers (name) values "
                           "('other till')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_busy_timeout(db_.conn()->sqlite_database, 50);

    Err error = errNone;
    testing::internal::CaptureStderr();
    {
        OperationTransaction tx(db_.conn(), &error);
        EXPECT_FALSE(tx.is_open());
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(error, contrErrDatabaseBusy);
    EXPECT_EQ(inv_error_bean_get_number(objects_get_error_bean(db_.objects())),
              contrErrDatabaseBusy);
    EXPECT_FALSE(operation_transaction_is_open(db_.conn()));

    // Once the other program is done, the same work goes through.
    ASSERT_EQ(sqlite3_exec(other, "commit", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    error = errNone;
    {
        OperationTransaction tx(db_.conn(), &error);
        insert_customer("mine");
        EXPECT_EQ(tx.commit(), 1);
    }
    EXPECT_EQ(error, errNone);
    EXPECT_EQ(db_.scalar("select count(*) from customers where name in ('other till', 'mine')"),
              "2");
}

// The other till is writing and commits while this operation has read but
// not yet written: this one waits for it and then does all its work. (Had it
// begun without the write lock, its write would meet a till waiting in turn
// for its read lock, which SQLite refuses at once as busy.)
TEST_F(TransactionTest, AnOperationWaitsForAnotherTillsWriteAndThenDoesItsOwn) {
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(db_.path().c_str(), &other), SQLITE_OK);
    sqlite3_busy_timeout(other, 5000);
    ASSERT_EQ(sqlite3_exec(other,
                           "begin immediate; insert into customers (name) values "
                           "('other till')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::promise<void> has_read;
    std::thread other_till([&, read = has_read.get_future()] {
        // It commits once this operation has read, or after a while when this
        // operation waits for it to begin at all.
        read.wait_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "commit", nullptr, nullptr, nullptr);
    });

    Err error = errNone;
    int committed = 0;
    testing::internal::CaptureStderr();
    {
        OperationTransaction tx(db_.conn(), &error);
        const std::string before = customers();
        has_read.set_value();
        insert_customer("mine");
        committed = tx.commit();
        EXPECT_EQ(before, "other till") << "it began after the other till's commit";
    }
    testing::internal::GetCapturedStderr();
    other_till.join();
    sqlite3_close(other);
    EXPECT_EQ(committed, 1);
    EXPECT_EQ(error, errNone);
    EXPECT_EQ(db_.scalar("select group_concat(name) from (select name from customers order by "
                         "name desc)"),
              "other till,mine");
}

// A failure of the operation's own that leaves the engine in good order keeps
// its own number.
TEST_F(TransactionTest, AnOrdinaryFailureKeepsItsOwnNumber) {
    Err error = contrSaleErrNotEnoughStock;
    {
        OperationTransaction tx(db_.conn(), &error);
        insert_customer("rolled back");
    }
    EXPECT_EQ(error, contrSaleErrNotEnoughStock);
    EXPECT_EQ(customers(), "<null>");
}
