#include "operations/transaction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
