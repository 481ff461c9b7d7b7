/*
 * Tests the backup flow. contr_maintenance_backup_path names a copy as
 * "<bin>/backup/<name>_<day><ext>". contr_maintenance_make_backup writes the copy through a ".tmp"
 * file and then stores an audit row of type "B" holding the copy's path.
 * contr_maintenance_loadOrSaveDb copies between the live connection and a file in either
 * direction. The fixture points "bin-path" at a temporary folder and registers an error bean, so a
 * failure shows both in the Err out-parameter and in the bean.
 */
#include "operations/maintenance/contr_maintenance_backup.h"

#include <sqlite3.h>

#include "operations/operations_test_support.h"

namespace fs = std::filesystem;

namespace {

std::string buffer_text(buffer_t buffer) {
    return buffer_ptr(buffer);
}

// The first column of the first row of `sql` on the database file at `path`.
std::string scalar_on_file(const std::string &path, const std::string &sql) {
    sqlite3 *db = nullptr;
    // "<error>" stands when the file will not open, the query fails or returns no row, so a broken
    // copy never matches an expected value by accident.
    std::string value = "<error>";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            value = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
        // sqlite3_finalize and sqlite3_close accept a null handle as a no-op, so both run whatever
        // step failed; close also frees a handle that a failed open returned.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return value;
}

// Lets unique_ptr give buffers from buffer_alloc back through buffer_free on every exit path.
struct BufferDeleter {
    void operator()(buffer_s *b) const { buffer_free(b); }
};
using BufferPtr = std::unique_ptr<buffer_s, BufferDeleter>;

class BackupTest : public ::testing::Test {
  protected:
    // bin-path decides where the backup folder goes, and "data/shop.db" makes copies named
    // "shop_<day>.db" under it.
    void SetUp() override {
        properties_list_set(db_.properties(), "bin-path", folder_.path().c_str());
        properties_list_set(db_.properties(), "sql_file_name", "data/shop.db");
    }
    // Asks the code under test for today's copy name, so the test need not format the date itself.
    std::string todays_copy() {
        BufferPtr name(buffer_alloc(DEFAULT_ARRAY_SIZE));
        return contr_maintenance_get_backup_name(name.get());
    }

    TestDatabase db_{TestDatabase::Contents::Seeded};
    // Members initialise in declaration order, so db_ exists before register_error_bean uses it.
    inv_error_bean_t error_ = register_error_bean(db_);
    TempFolder folder_;
};

// Trace: "/var/lib/my.shop.sqlite3" splits at its last dot into "my.shop" and ".sqlite3", giving
// "my.shop_20231231.sqlite3". Slash and backslash both end a folder, and a name with no dot gets
// no extension.
TEST(BackupName, CopyIsNamedAfterTheDatabaseAndTheDayInTheBackupFolder) {
    const struct {
        const char *db_file;
        const char *path;
    } cases[] = {
        {"shop.db", "/opt/app/backup/shop_20231231.db"},
        {"data/shop.db", "/opt/app/backup/shop_20231231.db"},
        {"data\\shop.db", "/opt/app/backup/shop_20231231.db"},
        {"/var/lib/my.shop.sqlite3", "/opt/app/backup/my.shop_20231231.sqlite3"},
        {"shop", "/opt/app/backup/shop_20231231"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.db_file);
        EXPECT_EQ(contr_maintenance_backup_path("/opt/app", c.db_file, "20231231"), c.path);
    }
}

TEST(BackupName, FileNameIsSplitIntoNameAndExtension) {
    BufferPtr name(buffer_alloc(DEFAULT_ARRAY_SIZE));
    BufferPtr extension(buffer_alloc(DEFAULT_ARRAY_SIZE));
    EXPECT_EQ(
        contr_maintenance_separate_file_name_assist("data\\shop.db", name.get(), extension.get()),
        0);
    EXPECT_EQ(buffer_text(name.get()), "shop");
    EXPECT_EQ(buffer_text(extension.get()), ".db");
    // Empty and null names give 1, success gives 0.
    EXPECT_EQ(contr_maintenance_separate_file_name_assist("", name.get(), extension.get()), 1);
    EXPECT_EQ(contr_maintenance_separate_file_name_assist(nullptr, name.get(), extension.get()), 1);
}

// The copy must pass integrity_check and match the live database table by table through
// group_concat.
TEST_F(BackupTest, CopyOpensAsAValidDatabaseWithTheSameRowsAndIsAudited) {
    db_.exec("insert into colors (desc1) values ('Rojo'), ('Azul')");
    BufferPtr path(buffer_alloc(DEFAULT_ARRAY_SIZE));
    ASSERT_EQ(contr_maintenance_make_backup(db_.conn(), "5", path.get()), 1);

    const std::string copy = buffer_text(path.get());
    EXPECT_EQ(copy, todays_copy());
    EXPECT_EQ(fs::path(copy).parent_path(), fs::path(folder_.path()) / "backup");
    EXPECT_EQ(scalar_on_file(copy, "pragma integrity_check"), "ok");
    for (const char *sql : {"select group_concat(id || desc1) from colors",
                            "select group_concat(id || name) from roles",
                            "select group_concat(var || value) from settings"})
        EXPECT_EQ(scalar_on_file(copy, sql), db_.scalar(sql)) << sql;
    // After success the temporary file must be gone.
    EXPECT_FALSE(fs::exists(copy + ".tmp"));
    EXPECT_EQ(db_.scalar("select user_id || operation_type || descr from audit_trail_ctl"),
              "5B" + copy);

    // A second copy on the same day replaces the first.
    db_.exec("insert into colors (desc1) values ('Verde')");
    // A null path buffer is allowed; the same-day copy is overwritten, so it now holds three
    // colours.
    ASSERT_EQ(contr_maintenance_make_backup(db_.conn(), "5", nullptr), 1);
    EXPECT_EQ(scalar_on_file(copy, "select count(*) from colors"), "3");
}

TEST_F(BackupTest, FailedCopyWritesNoAuditRowAndKeepsTheEarlierCopy) {
    const std::string copy = todays_copy();
    // An earlier copy is put in place to prove that a failed run leaves it untouched.
    fs::create_directories(fs::path(copy).parent_path());
    std::ofstream(copy) << "earlier copy";
    // The temporary copy cannot be written: its name is taken by a folder.
    fs::create_directories(copy + ".tmp/blocked");

    Err err = errNone;
    EXPECT_EQ(contr_maintenance_make_backup(db_.conn(), "1", nullptr, &err), 0);
    EXPECT_EQ(err, contrMaintenanceErrBackupFailed);
    EXPECT_EQ(inv_error_bean_get_number(error_), contrMaintenanceErrBackupFailed);
    EXPECT_EQ(read_file(copy), "earlier copy");
    EXPECT_EQ(db_.scalar("select count(*) from audit_trail_ctl"), "0");
}

TEST_F(BackupTest, BackupFolderThatCannotBeMadeFailsWithoutAuditRow) {
    // A second database with bin-path set to a plain file means the backup folder cannot be made
    // under it.
    TestDatabase db(TestDatabase::Contents::Seeded);
    register_error_bean(db);
    const std::string not_a_folder = folder_.write("plain-file", "x");
    properties_list_set(db.properties(), "bin-path", not_a_folder.c_str());
    Err err = errNone;
    EXPECT_EQ(contr_maintenance_make_backup(db.conn(), "1", nullptr, &err), 0);
    EXPECT_EQ(err, contrMaintenanceErrBackupFailed);
    EXPECT_EQ(db.scalar("select count(*) from audit_trail_ctl"), "0");
}

TEST_F(BackupTest, LoadingRestoresACopyAndAMissingFileChangesNothing) {
    db_.exec("insert into colors (desc1) values ('Rojo')");
    const std::string copy = folder_.file("copy.db");
    // Third argument 1 saves the live database to the file, 0 loads the file into it.
    sqlite3 *handle = connection_params_get_sqlite_database_reference(db_.conn());
    ASSERT_EQ(contr_maintenance_loadOrSaveDb(handle, copy.c_str(), 1), SQLITE_OK);

    db_.exec("delete from colors");
    // Loading a missing file fails without creating it, and the eight seeded roles show the live
    // data was not replaced.
    EXPECT_NE(contr_maintenance_loadOrSaveDb(handle, folder_.file("missing.db").c_str(), 0),
              SQLITE_OK);
    EXPECT_FALSE(fs::exists(folder_.file("missing.db")));
    EXPECT_EQ(db_.scalar("select count(*) from roles"), "8");

    const std::string not_a_database = folder_.write("notes.txt", "just some text, not SQLite");
    // A file that is not a SQLite database is refused the same way.
    EXPECT_NE(contr_maintenance_loadOrSaveDb(handle, not_a_database.c_str(), 0), SQLITE_OK);
    EXPECT_EQ(db_.scalar("select count(*) from roles"), "8");

    ASSERT_EQ(contr_maintenance_loadOrSaveDb(handle, copy.c_str(), 0), SQLITE_OK);
    EXPECT_EQ(db_.scalar("select group_concat(desc1) from colors"), "Rojo");
}

} // namespace
