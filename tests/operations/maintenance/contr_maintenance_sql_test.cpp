/*
 * Runs SQL script files through the maintenance operation against a seeded database, with a
 * scratch folder holding the scripts. Only an administrator login may run a file. All its
 * statements run in one transaction with a single audit row naming the file. A failing statement
 * or an unreadable file leaves no rows and no audit entry.
 */
#include "operations/maintenance/contr_maintenance_sql.h"

#include "operations/operations_test_support.h"

namespace {

class SqlFileTest : public ::testing::Test {
  protected:
    TestDatabase db_{TestDatabase::Contents::Seeded};
    // Registered once db_ exists; the tests read refusal numbers from it.
    inv_error_bean_t error_ = register_error_bean(db_);
    TempFolder folder_;
};

TEST_F(SqlFileTest, AdministratorRunsEveryStatementWithOneAuditRow) {
    log_in_with_role(db_, "admin");
    // The apostrophe in the file name checks that the path is stored intact in the audit
    // description.
    const std::string file =
        folder_.write("fix's.sql", "insert into colors (desc1) values ('Rojo');\n"
                                   "insert into colors (desc1) values ('Azul');\n"
                                   "update colors set enable = 0 where desc1 = 'Azul';\n");
    ASSERT_EQ(contr_maintenance_process_query_file(db_.conn(), file.c_str(), "4"), 1);
    EXPECT_EQ(db_.scalar("select group_concat(desc1 || enable) from colors"), "Rojo1,Azul0");
    EXPECT_EQ(db_.scalar("select count(*) from audit_trail_ctl"), "1");
    // One row for the whole file: user id 4 as passed, operation type E, and the file path.
    EXPECT_EQ(db_.scalar("select user_id || operation_type || descr from audit_trail_ctl"),
              "4E" + file);
}

TEST_F(SqlFileTest, OnlyAnAdministratorMayRunAFile) {
    const std::string file = folder_.write("a.sql", "delete from roles;");
    // Null registers no login at all; the others log in with one role that is not admin, including
    // an empty role name.
    for (const char *role : {static_cast<const char *>(nullptr), "supervisor", ""}) {
        SCOPED_TRACE(role ? role : "no login");
        if (role != nullptr) log_in_with_role(db_, role);
        Err err = errNone;
        EXPECT_EQ(contr_maintenance_process_query_file(db_.conn(), file.c_str(), "1", &err), 0);
        EXPECT_EQ(err, contrMaintenanceErrNotAdministrator);
        EXPECT_EQ(inv_error_bean_get_number(error_), contrMaintenanceErrNotAdministrator);
    }
    // The delete never ran, so all the seeded roles are still there.
    EXPECT_EQ(db_.scalar("select count(*) from roles"), "8");
    EXPECT_EQ(db_.scalar("select count(*) from audit_trail_ctl"), "0");
}

TEST_F(SqlFileTest, FailingScriptLeavesNothingBehind) {
    log_in_with_role(db_, "admin");
    const std::string file =
        folder_.write("bad.sql", "insert into colors (desc1) values ('Rojo');\n"
                                 "insert into no_such_table values (1);\n"
                                 "insert into colors (desc1) values ('Azul');\n");
    Err err = errNone;
    EXPECT_EQ(contr_maintenance_process_query_file(db_.conn(), file.c_str(), "1", &err), 0);
    EXPECT_EQ(err, contrMaintenanceErrStatementFailed);
    // The first insert ran before the failure, so a count of zero shows it was rolled back.
    EXPECT_EQ(db_.scalar("select count(*) from colors"), "0");
    EXPECT_EQ(db_.scalar("select count(*) from audit_trail_ctl"), "0");
    // The connection is left outside any transaction.
    EXPECT_EQ(contr_maintenance_execute(db_.conn(), "begin; rollback;"), 1);
}

TEST_F(SqlFileTest, MissingOrEmptyFileRunsNothing) {
    log_in_with_role(db_, "admin");
    // A zero byte would cut the script short: the statements behind it would
    // silently not run.
    const std::string zero = std::string("insert into colors (desc1) values ('Rojo');") + '\0' +
                             "insert into colors (desc1) values ('Azul');";
    for (const std::string &file :
         {folder_.file("missing.sql"), folder_.write("empty.sql", ""), folder_.path(),
          std::string("/proc/self/mem"), folder_.write("zero.sql", zero)}) {
        SCOPED_TRACE(file);
        Err err = errNone;
        EXPECT_EQ(contr_maintenance_process_query_file(db_.conn(), file.c_str(), "1", &err), 0);
        EXPECT_EQ(err, contrMaintenanceErrCannotReadFile);
    }
    EXPECT_EQ(db_.scalar("select count(*) from colors"), "0");
    EXPECT_EQ(db_.scalar("select count(*) from audit_trail_ctl"), "0");
}

TEST_F(SqlFileTest, LongLinesAreRunWhole) {
    log_in_with_role(db_, "admin");
    // A single 3000-character line must reach the database whole, as the stored length shows.
    const std::string name(3000, 'x');
    const std::string file =
        folder_.write("long.sql", "insert into colors (desc1) values ('" + name + "');");
    ASSERT_EQ(contr_maintenance_process_query_file(db_.conn(), file.c_str(), "1"), 1);
    EXPECT_EQ(db_.scalar("select length(desc1) from colors"), "3000");
}

} // namespace
