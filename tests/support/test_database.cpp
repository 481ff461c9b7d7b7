#include "support/test_database.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

const std::string &schema_text() {
    static const std::string text = [] {
        std::ifstream file(TENDALUX_SOURCE_DIR "/db/schema.sql");
        std::stringstream content;
        content << file.rdbuf();
        return content.str();
    }();
    return text;
}

std::string new_temporary_path() {
    char name[] = "/tmp/tendalux-test-XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0) return "";
    close(fd);
    return name;
}

// Creates the tables of the schema in the (empty) file at `path`.
bool build_schema(const std::string &path) {
    sqlite3 *db = nullptr;
    bool built = sqlite3_open(path.c_str(), &db) == SQLITE_OK;
    char *message = nullptr;
    if (built && sqlite3_exec(db, schema_text().c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        ADD_FAILURE() << "db/schema.sql: " << (message != nullptr ? message : "?");
        built = false;
    }
    sqlite3_free(message);
    sqlite3_close(db);
    return built;
}

} // namespace

TestDatabase::TempFile::~TempFile() {
    if (!path.empty()) remove(path.c_str());
}

TestDatabase::TestDatabase(app_mode_enum mode) : app_(mode) {
    EXPECT_FALSE(schema_text().empty()) << "db/schema.sql not found";
    file_.path = new_temporary_path();
    if (file_.path.empty() || !build_schema(file_.path)) {
        ADD_FAILURE() << "cannot build a test database";
        return;
    }
    conn_ = connection_params_alloc(nullptr, file_.path.c_str());
    if (conn_ == nullptr) {
        ADD_FAILURE() << "cannot open the test database " << file_.path;
        return;
    }
    sqlite3_exec(conn_->sqlite_database, "PRAGMA synchronous = OFF;", nullptr, nullptr, nullptr);
    objects_set<&connection_params_free>(objects(), conn_);

    SQLiteDialect_t variant = sqlite_dialect_alloc();
    objects_attach(objects(), objects_key(&sqlite_dialect_free), variant,
                   objects_killer<&sqlite_dialect_free>);
    dialect_ = sqlite_dialect_get_base(variant);
    connection_params_set_database_dialect(conn_, dialect_);
    app_.set_dialect(dialect_);

    properties_ = properties_list_alloc();
    objects_set<&properties_list_free>(objects(), properties_);
}

TestDatabase::~TestDatabase() = default;

void TestDatabase::exec(const std::string &sql) {
    ASSERT_NE(conn_, nullptr);
    char *message = nullptr;
    if (sqlite3_exec(conn_->sqlite_database, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK)
        ADD_FAILURE() << "SQL failed: " << (message != nullptr ? message : "?") << "\n" << sql;
    sqlite3_free(message);
}

std::string TestDatabase::scalar(const std::string &sql) {
    if (conn_ == nullptr) return "<no database>";
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(conn_->sqlite_database, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "SQL failed: " << sqlite3_errmsg(conn_->sqlite_database) << "\n" << sql;
        return "<error>";
    }
    std::string result = "<none>";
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
