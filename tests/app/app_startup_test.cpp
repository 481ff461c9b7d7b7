/*
 * Tests the start-up steps one at a time. A configuration name becomes a path beside the
 * executable, and the outlet type and sqlite keys choose the app mode and database kind. Reading a
 * configuration file either fills the object registry or, on each kind of failure, leaves it
 * without connection or settings. The app shows the last error in a message box. The
 * StartUpConfiguration fixture works in a folder of its own below the test executable, preparing
 * the registry in its constructor and releasing it in its destructor, so any test that prepares it
 * again must release it first.
 */
#include "app/app_startup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <wx/msgdlg.h>

#include "window_services/frm_mngr.h"
#include "app/tendalux.h"
#include "entities/app_object_macros.h"
#include "foundation/dialect/sqlite_dialect.h"
#include "foundation/records/connection_params.h"
#include "foundation/settings/bizcfg.h"
#include "foundation/text/paths.h"
#include "gui_support/gui_test.h"
#include "support/test_database.h"

namespace fs = std::filesystem;

namespace {

// The expected paths show that the name is split on dots, its first two non-empty pieces are kept
// and the result is appended to the executable's folder. "my.settings.cfg" loses ".cfg", and
// "../up.cfg" keeps "/up" and "cfg", giving "/opt/t/bin/" + "/up.cfg". A name with fewer than two
// pieces gives an empty path.
TEST(ConfigFilePath, IsAlwaysBelowTheExecutablesFolderWithTheFirstTwoPiecesOfTheName) {
    struct Case {
        const char *name;
        const char *path;
    } cases[] = {
        {"inv.cfg", "/opt/t/bin/inv.cfg"},
        {"other.cfg", "/opt/t/bin/other.cfg"},
        {"conf/x.cfg", "/opt/t/bin/conf/x.cfg"},
        {"my.settings.cfg", "/opt/t/bin/my.settings"},
        {"../up.cfg", "/opt/t/bin//up.cfg"},
        {"noextension", ""},
        {".cfg", ""},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tendalux_config_file_path("/opt/t/bin/tendalux", c.name), c.path) << c.name;
    // An executable path with no folder part gives an empty path as well.
    EXPECT_EQ(tendalux_config_file_path("tendalux", "inv.cfg"), "");
}

TEST(StartUpSettings, ModeAndDatabaseKindFollowTheirKeysCaseSensitively) {
    struct Mode {
        const char *value;
        app_mode_enum mode;
    } modes[] = {
        {nullptr, ea_KIOSK},
        {"kiosk", ea_KIOSK},
        {"store", ea_STORE},
        {"storefront", ea_STORE},
        {"retailseller", ea_RETAILSELLER},
        {"RetailSeller", ea_KIOSK},
        {"Store", ea_KIOSK},
        {"", ea_KIOSK},
    };
    // The cases show case-sensitive matching: "storefront" also chooses the store mode, while
    // "Store", "RetailSeller", an empty value and null all fall back to kiosk.
    for (const Mode &m : modes)
        EXPECT_EQ(tendalux_mode_from_outlet_type(m.value), m.mode) << (m.value ? m.value : "null");

    struct Kind {
        const char *sqlite;
        bool with_file;
        bool chosen;
    } kinds[] = {
        {"true", true, true},   {"trueish", true, true}, {"TRUE", true, false},
        {"false", true, false}, {"true", false, false},  {nullptr, true, false},
    };
    // SQLite is chosen only when the "sqlite" value starts with lowercase "true" (so "trueish"
    // counts and "TRUE" does not) and a database file name is set as well.
    for (const Kind &k : kinds) {
        // A fresh property list per case keeps one case's keys from leaking into the next.
        properties_set_t props = properties_list_alloc();
        if (k.sqlite) properties_list_set(props, "sqlite", k.sqlite);
        if (k.with_file) properties_list_set(props, "sql_file_name", "x.db");
        EXPECT_EQ(tendalux_sqlite_is_chosen(props), k.chosen) << (k.sqlite ? k.sqlite : "null");
        properties_list_free(props);
    }
}

// A configuration folder of its own below the test program's folder (where
// start-up looks for configuration files), and a registry as start-up
// prepares it.
class StartUpConfiguration : public ::testing::Test {
  protected:
    StartUpConfiguration() {
        char exe[512] = "";
        // The process id in the folder name keeps concurrent test runs from sharing or deleting
        // each other's files.
        folder_name_ = "startup-test-" + std::to_string(getpid());
        folder_ = fs::path(portable_functions_GetExecutablePath(exe)).parent_path() / folder_name_;
        fs::create_directories(folder_);
        // EXPECT rather than ASSERT, since a fatal assertion cannot end a constructor.
        EXPECT_TRUE(tendalux_prepare_registry(context_));
    }
    ~StartUpConfiguration() override {
        tendalux_release_registry(context_);
        fs::remove_all(folder_);
    }

    // Writes the configuration file and runs the configuration step on it;
    // gives what the step wrote to the standard error.
    std::string configure(const std::string &content, const std::string &name = "x.cfg") {
        // The temporary stream is destroyed at the end of this statement, so the file is flushed
        // and closed before the step reads it.
        std::ofstream(folder_ / name) << content;
        testing::internal::CaptureStderr();
        tendalux_read_configuration_file_and_load_database_support(
            registry(), (folder_name_ + "/" + name).c_str());
        return testing::internal::GetCapturedStderr();
    }

    objects_t registry() const { return context_.app_objects; }
    properties_set_t props() const { return objects_get<&properties_list_free>(registry()); }
    conn_t connection() const { return objects_get<&connection_params_free>(registry()); }
    std::string last_error() const {
        // An error record with no description reads as an empty string, so the substring checks
        // below never see null.
        const char *text = inv_error_bean_get_description(objects_get_error_bean(registry()));
        return text ? text : "";
    }

    app_context_s context_;
    std::string folder_name_;
    fs::path folder_;
};

TEST_F(StartUpConfiguration, AGoodConfigurationFillsTheRegistry) {
    TestDatabase db(TestDatabase::Contents::Seeded);
    // Released and prepared again so the registry under test is the fixture's own rather than the
    // one the test database installed.
    tendalux_release_registry(context_); // the database's own context was installed over it
    ASSERT_TRUE(tendalux_prepare_registry(context_));
    configure("# the shop\nsqlite=true\nsql_file_name=" + db.path() +
              "\nforce_search_string_to_upper_for_queries=true\nbin-path=/elsewhere/\n");

    ASSERT_NE(connection(), nullptr);
    EXPECT_EQ(inv_error_bean_get_number(objects_get_error_bean(registry())), errNone);
    EXPECT_NE(objects_search(registry(), &frm_mngr_free), nullptr);
    EXPECT_NE(objects_search(registry(), &sqlite_dialect_free), nullptr);
    EXPECT_NE(connection_params_get_database_dialect(connection()), nullptr);
    // The one-shot jobs write rows before the windows open: the dialect is in force.
    EXPECT_EQ(get_global_app_db_dialect(), connection_params_get_database_dialect(connection()));
    bizcfg_t settings = objects_get<&bizcfg_free>(registry());
    ASSERT_NE(settings, nullptr);
    // The seeded database is expected to carry schema version "1" in its business settings.
    EXPECT_STREQ(bizcfg_get_value(settings, "schema-version"), "1");

    // Start-up's own entries come before the file's, so they win; the default
    // comes after, so the file's value wins.
    EXPECT_EQ(std::string(properties_list_get(props(), "config-file-fullname")),
              (folder_ / "x.cfg").string());
    // The file's "/elsewhere/" loses to start-up's own entry: the executable's folder with a
    // trailing slash.
    EXPECT_EQ(std::string(properties_list_get(props(), "bin-path")),
              folder_.parent_path().string() + "/");
    EXPECT_STREQ(properties_list_get(props(), "force_search_string_to_upper_for_queries"), "true");
}

TEST_F(StartUpConfiguration, EveryFailedStepLeavesNoConnectionAndSaysWhy) {
    const std::string empty_db = (folder_ / "empty.db").string();
    // A zero-byte file and a text file cover the two ways an existing file can lack the schema.
    std::ofstream(empty_db) << "";
    const std::string not_a_db = (folder_ / "notes.db").string();
    std::ofstream(not_a_db) << "this is not a database, only some text long enough to read";
    struct Case {
        const char *what;
        std::string config; // null-like: the file is not written
        std::string console;
        std::string user_text;
        int number;
    } cases[] = {
        {"no file", "", "no configuration", "No se puede leer el archivo de configuracion",
         appStartUpErr},
        {"no key", "# nothing here\n\n", "is empty", "El archivo de configuracion no tiene datos",
         appStartUpErr},
        {"missing database", "sqlite=true\nsql_file_name=" + (folder_ / "none.db").string() + "\n",
         "is missing or does not open", "No se puede abrir la base de datos", appStartUpErr},
        {"database without schema", "sqlite=true\nsql_file_name=" + empty_db + "\n",
         "has no schema", "no tiene las tablas del sistema", appStartUpErr},
        {"not a database", "sqlite=true\nsql_file_name=" + not_a_db + "\n", "has no schema",
         "no tiene las tablas del sistema", appStartUpErr},
        {"no database named", "retail_outlet_type=store\n", "names no database",
         "no indica la base de datos", appStartUpErr},
        {"server database", "cadena_conexion=host=db user=shop\n", "asks for a database server",
         "solo trabaja con una base de datos SQLite", appIncorrectVersionErr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh registry per case, so the error number and objects of the previous case cannot
        // satisfy this one's checks.
        tendalux_release_registry(context_);
        ASSERT_TRUE(tendalux_prepare_registry(context_));
        std::string console;
        // An empty config stands for no file at all: missing.cfg is never written.
        if (c.config.empty()) {
            testing::internal::CaptureStderr();
            tendalux_read_configuration_file_and_load_database_support(
                registry(), (folder_name_ + "/missing.cfg").c_str());
            console = testing::internal::GetCapturedStderr();
        } else {
            console = configure(c.config);
        }
        // Each failure must leave neither a connection nor business settings in the registry.
        EXPECT_EQ(connection(), nullptr);
        EXPECT_EQ(objects_get<&bizcfg_free>(registry()), nullptr);
        EXPECT_NE(console.find(c.console), std::string::npos) << console;
        EXPECT_NE(last_error().find(c.user_text), std::string::npos) << last_error();
        EXPECT_EQ(inv_error_bean_get_number(objects_get_error_bean(registry())), c.number);
    }
}

TEST(StartUpErrorBox, ShowsTheLastErrorOnceUnderTheCaptionError) {
    TendaluxApp &app = wxGetApp();
    // Uses the application object itself, and releases its registry at the end so no state
    // outlives the test.
    ASSERT_TRUE(app.PrepareRegistry());
    std::string message, caption;
    // Answers every modal dialog with OK and counts them, recording the message and caption of any
    // message box.
    ModalAnswer answer([&](wxDialog *dialog) {
        auto *box = dynamic_cast<wxMessageDialog *>(dialog);
        if (box) {
            message = box->GetMessage().utf8_string();
            caption = box->GetTitle().utf8_string();
        }
        return wxID_OK;
    });
    app.OnShowError(); // no error: no box
    EXPECT_EQ(answer.shown(), 0);

    inv_error_bean_set_data(objects_get_error_bean(app.GetAppObjects()), appStartUpErr, nullptr,
                            "%s", "No se puede abrir la base de datos:\n/x.db");
    app.OnShowError();
    app.OnShowError();
    // Two calls with one recorded error must show a single box.
    EXPECT_EQ(answer.shown(), 1);
    EXPECT_EQ(message, "No se puede abrir la base de datos:\n/x.db");
    EXPECT_EQ(caption, "Error");
    app.ReleaseRegistry();
}

} // namespace
