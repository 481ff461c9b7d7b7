/*
 * Builds each test database by copying the bytes of a template file, which is made once per
 * process from the schema and, if asked, the seed script. The copy is opened with the program's
 * connection. The connection, the SQLite dialect and a property list are then registered in the
 * ScopedAppContext's objects. template_content keeps one function-local static Template for each
 * Contents value, so each script runs at most once per process. exec and scalar go straight to
 * sqlite3 on the connection's handle and report failures through GoogleTest.
 */
#include "support/test_database.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::string file_text(const std::string &path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

// mkstemp creates the file, so the name is reserved and cannot be taken by another process. The
// descriptor is closed at once because callers reopen the file by name. An empty string means
// failure, and every caller checks for it.
std::string new_temporary_path() {
    char name[] = "/tmp/tendalux-test-XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0) return "";
    close(fd);
    return name;
}

// Runs `sql` on the database file at `path` in one transaction.
bool run_on_file(const std::string &path, const std::string &sql, const char *what) {
    sqlite3 *db = nullptr;
    bool ran = sqlite3_open(path.c_str(), &db) == SQLITE_OK;
    char *message = nullptr;
    // synchronous OFF skips syncing a throwaway file to disk. BEGIN and COMMIT make the whole
    // script one transaction instead of one per statement.
    std::string script = "PRAGMA synchronous = OFF; BEGIN;\n" + sql + "\nCOMMIT;";
    // sqlite3_exec is only tried after a good open. sqlite3_close below accepts both a handle from
    // a failed open and null.
    if (ran && sqlite3_exec(db, script.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        ADD_FAILURE() << what << ": " << (message != nullptr ? message : "?");
        ran = false;
    }
    sqlite3_free(message);
    sqlite3_close(db);
    return ran;
}

// A database file built once per process from the schema (and the seed), which
// every test database starts as a copy of.
class Template {
  public:
    explicit Template(bool seeded) {
        std::string schema = file_text(TENDALUX_SOURCE_DIR "/db/schema.sql");
        std::string seed = seeded ? file_text(TENDALUX_SOURCE_DIR "/db/seed.sql") : "";
        // A missing file and an empty one both read as empty text, so either one fails the test
        // here.
        if (schema.empty() || (seeded && seed.empty())) {
            ADD_FAILURE() << "db/schema.sql or db/seed.sql not found";
            return;
        }
        path_ = new_temporary_path();
        // content_ stays empty on any failure. TestDatabase treats an empty template as a build
        // that cannot be used.
        if (path_.empty() || !run_on_file(path_, schema, "db/schema.sql") ||
            (seeded && !run_on_file(path_, seed, "db/seed.sql")))
            content_.clear();
        else
            content_ = file_text(path_);
    }
    ~Template() {
        if (!path_.empty()) remove(path_.c_str());
    }
    const std::string &content() const { return content_; }

  private:
    std::string path_;
    std::string content_;
};

// Each static is built on first use and destroyed at process exit, which also removes its template
// file. A process that only asks for Empty never runs the seed script.
const std::string &template_content(TestDatabase::Contents contents) {
    if (contents == TestDatabase::Contents::Seeded) {
        static const Template seeded(true);
        return seeded.content();
    }
    static const Template empty(false);
    return empty.content();
}

} // namespace

TestDatabase::TempFile::~TempFile() {
    if (!path.empty()) remove(path.c_str());
}

TestDatabase::TestDatabase(Contents contents, app_mode_enum mode) : app_(mode) {
    const std::string &content = template_content(contents);
    file_.path = new_temporary_path();
    // The template is written byte for byte, so every test starts from the same file without
    // running the scripts again.
    if (content.empty() || file_.path.empty() ||
        !(std::ofstream(file_.path, std::ios::binary) << content)) {
        ADD_FAILURE() << "cannot build a test database";
        return;
    }
    conn_ = connection_params_alloc(nullptr, file_.path.c_str());
    if (conn_ == nullptr) {
        ADD_FAILURE() << "cannot open the test database " << file_.path;
        return;
    }
    // synchronous is a per-connection setting, so the one set in run_on_file did not carry over to
    // this connection.
    sqlite3_exec(conn_->sqlite_database, "PRAGMA synchronous = OFF;", nullptr, nullptr, nullptr);
    objects_set<&connection_params_free>(objects(), conn_);

    SQLiteDialect_t variant = sqlite_dialect_alloc();
    objects_attach(objects(), objects_key(&sqlite_dialect_free), variant,
                   objects_killer<&sqlite_dialect_free>);
    // The connection and the context take the base dialect. The SQLite variant itself stays owned
    // by the registry through its killer.
    dialect_ = sqlite_dialect_get_base(variant);
    connection_params_set_database_dialect(conn_, dialect_);
    app_.set_dialect(dialect_);

    properties_ = properties_list_alloc();
    objects_set<&properties_list_free>(objects(), properties_);
}

TestDatabase::~TestDatabase() = default;

void TestDatabase::exec(const std::string &sql) {
    // ASSERT_NE returns from this void method when the build failed, so no SQL reaches a null
    // connection.
    ASSERT_NE(conn_, nullptr);
    char *message = nullptr;
    if (sqlite3_exec(conn_->sqlite_database, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK)
        ADD_FAILURE() << "SQL failed: " << (message != nullptr ? message : "?") << "\n" << sql;
    sqlite3_free(message);
}

std::string TestDatabase::scalar(const std::string &sql) {
    // Marker texts such as "<no database>" never equal an expected count or value, so the
    // comparing check fails and prints the cause.
    if (conn_ == nullptr) return "<no database>";
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(conn_->sqlite_database, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "SQL failed: " << sqlite3_errmsg(conn_->sqlite_database) << "\n" << sql;
        return "<error>";
    }
    std::string result = "<none>";
    // Only the first column of the first row is read, and finalizing discards any further rows.
    // For example, "select count(*) from t" on three rows gives "3".
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        auto text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
        result = text != nullptr ? text : "<null>";
    }
    sqlite3_finalize(stmt);
    return result;
}

bizcfg_t TestDatabase::register_settings() {
    return objects_set<&bizcfg_free>(objects(), bizcfg_alloc(conn_, QUERY_FOR_SETTINGS));
}
