// Parts read at once give the rows one statement gives, in its order, from
// one state of the file; where the parts cannot be read at once they are read
// one after another on the connection, with the same rows. A result is split
// into one part per core the process may run on.

#include "foundation/records/parallel_select.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/records/statement.h"
#include "support/test_database.h"

namespace {

class ParallelSelect : public DatabaseTest {
  protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // Keys with NULLs and ties, spread over the ids out of their order;
        // names with NULLs, whose text order is not their ids' ("name 100"
        // before "name 40").
        db_.exec("create table items (id integer primary key, code text, name text)");
        std::string rows;
        for (int id = 1; id <= 200; ++id) {
            const std::string code =
                id % 17 == 0 ? "null" : "'K" + std::to_string((id * 37) % 60) + "'";
            const std::string name = id % 23 == 0 ? "null" : "'name " + std::to_string(id) + "'";
            rows += std::string(rows.empty() ? "" : ",") + "(" + std::to_string(id) + ", " + code +
                    ", " + name + ")";
        }
        db_.exec("insert into items values " + rows);
    }

    // The statement split into ranges of ids, each followed by `suffix`.
    static std::vector<std::string> parts(const std::vector<int> &bounds,
                                          const std::string &suffix) {
        std::vector<std::string> split;
        int from = 0;
        for (size_t i = 0; i <= bounds.size(); ++i) {
            const int to = i < bounds.size() ? bounds[i] : 1000000;
            split.push_back("select code, name, id from items where id >= " + std::to_string(from) +
                            " and id < " + std::to_string(to) + suffix);
            from = to;
        }
        return split;
    }

    // Every row as "value|value|...", one a line.
    static std::string dump(recordset_t rs) {
        std::string text;
        for (record_t row = recordset_first(rs); row; row = recordset_movenext(rs)) {
            for (int col = 1; col <= 3; ++col) {
                const char *value = record_column_value(row, col);
                text += value ? value : "<null>";
                text += '|';
            }
            text += '\n';
        }
        return text;
    }

    std::string whole(const std::string &sql) {
        RecordsetPtr rs(recordset_alloc());
        EXPECT_EQ(recordset_select(rs.get(), sql.c_str(), db_.conn()), 0);
        return dump(rs.get());
    }

    std::string in_parts(const std::vector<std::string> &split, const recordset_order &order = {}) {
        RecordsetPtr rs(recordset_alloc());
        EXPECT_EQ(recordset_select_parts(rs.get(), split, db_.conn(), order), 0);
        EXPECT_EQ(recordset_get_column_pos(rs.get(), "name"), 2);
        return dump(rs.get());
    }

    bool readers_opened() const { return db_.conn()->readers[0] != nullptr; }
};

TEST_F(ParallelSelect, PartsFollowingEachOtherOrMergedGiveTheWholeStatementsRows) {
    const std::string in_id_order = "select code, name, id from items";
    for (const std::vector<int> &bounds :
         std::vector<std::vector<int>>{{100}, {50, 120}, {1, 2, 150}, {60, 60, 60}}) {
        EXPECT_EQ(in_parts(parts(bounds, "")), whole(in_id_order)) << bounds.size();
        // Merged on the code: NULL first, then byte by byte, as the engine
        // sorts; on a tie the earlier part's row first.
        EXPECT_EQ(in_parts(parts(bounds, " order by 1, 3"), {{1}}),
                  whole(in_id_order + " order by 1, 3"))
            << bounds.size();
        // Merged on the code, then the name on a tie of codes.
        EXPECT_EQ(in_parts(parts(bounds, " order by 1, 2"), {{1}, {2}}),
                  whole(in_id_order + " order by 1, 2"))
            << bounds.size();
        // Merged on the code descending (NULL last), then on the id as a
        // number, descending ("100" after "40" as a text).
        EXPECT_EQ(in_parts(parts(bounds, " order by 1 desc, 3 desc"),
                           {{1, false, true}, {3, true, true}}),
                  whole(in_id_order + " order by 1 desc, 3 desc"))
            << bounds.size();
    }
    EXPECT_TRUE(readers_opened());
}

TEST_F(ParallelSelect, AnSQLErrorInAnyPartFailsWithoutARow) {
    std::vector<std::string> split = parts({50, 100}, "");
    split[2] = "select code, name, id from no_such_table";
    RecordsetPtr rs(recordset_alloc());
    EXPECT_EQ(recordset_select_parts(rs.get(), split, db_.conn()), 1);
    EXPECT_EQ(recordset_count(rs.get()), 0);
    // A part of two statements is refused as well.
    split[2] = "select 1; select 2";
    EXPECT_EQ(recordset_select_parts(rs.get(), split, db_.conn()), 1);
    EXPECT_EQ(recordset_count(rs.get()), 0);
    // The connection is left out of any transaction.
    EXPECT_NE(sqlite3_get_autocommit(db_.conn()->sqlite_database), 0);
}

TEST_F(ParallelSelect, AnotherProgramsWriteNotYetCommittedIsNotRead) {
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(db_.path().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "begin immediate; delete from items where id > 100", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(in_parts(parts({50, 150}, "")), whole("select code, name, id from items"));
    EXPECT_NE(in_parts(parts({50, 150}, "")).find("|name 200|"), std::string::npos);
    EXPECT_TRUE(readers_opened());
    sqlite3_exec(other, "commit", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(in_parts(parts({50, 150}, "")).find("|name 200|"), std::string::npos);
}

TEST_F(ParallelSelect, InsideATransactionThePartsRunOnTheConnectionAndSeeItsOwnWrites) {
    sqlite3 *db = db_.conn()->sqlite_database;
    ASSERT_EQ(sqlite3_exec(db, "begin; insert into items values (500, 'A', 'new')", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(in_parts(parts({100, 300}, " order by 1, 3"), {{1}}),
              whole("select code, name, id from items order by 1, 3"));
    EXPECT_NE(in_parts(parts({100, 300}, "")).find("|new|"), std::string::npos);
    EXPECT_FALSE(readers_opened());
    EXPECT_EQ(sqlite3_get_autocommit(db), 0); // still the caller's transaction
    sqlite3_exec(db, "rollback", nullptr, nullptr, nullptr);
}

TEST_F(ParallelSelect, WithoutReadersOrInWriteAheadLogModeThePartsRunOneAfterAnother) {
    const std::string expected = whole("select code, name, id from items");
    // Readers that cannot be opened (the name leads nowhere): the parts run
    // on the connection instead.
    char *name = db_.conn()->embedded_db_name;
    db_.conn()->embedded_db_name = strdup("/nonexistent/store.db");
    EXPECT_EQ(in_parts(parts({50, 150}, "")), expected);
    EXPECT_FALSE(readers_opened());
    free(db_.conn()->embedded_db_name);
    db_.conn()->embedded_db_name = name;

    db_.exec("PRAGMA journal_mode = WAL");
    EXPECT_EQ(in_parts(parts({50, 150}, "")), expected);
    EXPECT_FALSE(readers_opened());
}

TEST_F(ParallelSelect, OneOrTooManyPartsRunOnTheConnection) {
    EXPECT_EQ(in_parts(parts({}, "")), whole("select code, name, id from items"));
    std::vector<int> bounds;
    for (int bound = 10; bound <= 10 * (CONNECTION_READERS + 1); bound += 10)
        bounds.push_back(bound);
    EXPECT_EQ(in_parts(parts(bounds, "")), whole("select code, name, id from items"));
    EXPECT_FALSE(readers_opened());
    EXPECT_GE(parallel_select_parts(), 1);
    EXPECT_LE(parallel_select_parts(), CONNECTION_READERS + 1);
}

// A till held to some of the machine's cores (taskset, a container's CPU set)
// reads in as many parts as it may use cores, at most one per handle.
TEST(ParallelSelectParts, FollowTheCoresTheProcessMayRunOn) {
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    std::vector<int> cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) cpus.push_back(cpu);
    const std::shared_ptr<void> restore(
        nullptr, [&](void *) { sched_setaffinity(0, sizeof allowed, &allowed); });
    for (size_t count = 1; count <= std::min<size_t>(cpus.size(), CONNECTION_READERS + 2);
         ++count) {
        cpu_set_t some;
        CPU_ZERO(&some);
        for (size_t i = 0; i < count; ++i)
            CPU_SET(cpus[i], &some);
        ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
        EXPECT_EQ(parallel_select_parts(), std::min<int>(count, CONNECTION_READERS + 1))
            << count << " cores";
    }
}

} // namespace
