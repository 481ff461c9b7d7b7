#pragma once

// A fresh database of the system for one test, built from db/schema.sql (and,
// when asked, db/seed.sql) in a temporary file and opened with the program's own
// connection. It installs an
// application context and registers in it what the start-up registers: the
// connection, the SQLite dialect (also set on the connection and the context)
// and an empty property list. Everything is released, and the file removed,
// when the object goes.
//
//   TEST(Sales, Something) {
//       TestDatabase db;                       // ready to use
//       db.exec("insert into settings (var, value) values ('main-store-id', '1')");
//       bizcfg_t cfg = db.register_settings(); // as the start-up loads them
//       ...code under test on db.conn()...
//       EXPECT_EQ(db.scalar("select count(*) from ticket_numbers"), "1");
//   }
//
//   TestDatabase seeded(TestDatabase::Contents::Seeded);
//   class MyTest : public DatabaseTest {};     // the same as a GoogleTest fixture: db_

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/config/properties.h"
#include "foundation/dialect/sqlite_dialect.h"
#include "foundation/records/connection_params.h"
#include "foundation/records/recordset.h"
#include "foundation/settings/bizcfg.h"
#include "support/app_context_fixture.h"

class TestDatabase {
  public:
    // Empty: the tables only. Seeded: with the rows every installation needs
    // (roles, code values, settings, VAT and margin rates).
    enum class Contents { Empty, Seeded };

    explicit TestDatabase(Contents contents = Contents::Empty, app_mode_enum mode = ea_KIOSK);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    conn_t conn() const { return conn_; }
    IDialect_t dialect() const { return dialect_; }
    objects_t objects() const { return app_.objects(); }
    ScopedAppContext &app() { return app_; }
    properties_set_t properties() const { return properties_; }
    const std::string &path() const { return file_.path; }

    // Runs SQL straight on the engine, for arranging and checking a test
    // without the code under test; a failure fails the test.
    void exec(const std::string &sql);
    // The first column of the first row as text; "<null>" for SQL NULL and
    // "<none>" when there is no row.
    std::string scalar(const std::string &sql);

    // Loads the business settings from table settings and registers them under
    // bizcfg_free, as the start-up does. The registry owns them.
    bizcfg_t register_settings();

  private:
    struct TempFile {
        std::string path;
        ~TempFile();
    };
    TempFile file_; // declared first: removed after the context has closed the connection
    ScopedAppContext app_;
    conn_t conn_ = nullptr;
    IDialect_t dialect_ = nullptr;
    properties_set_t properties_ = nullptr;
};

class DatabaseTest : public ::testing::Test {
  protected:
    TestDatabase db_;
};

// Owns a record set for the length of a scope.
struct RecordsetDeleter {
    void operator()(recordset_s *rs) const { recordset_free(rs); }
};
using RecordsetPtr = std::unique_ptr<recordset_s, RecordsetDeleter>;
