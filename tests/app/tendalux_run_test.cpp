// The built program run as a process, the way a user or a script runs it: the
// one-shot jobs of the command line and the failed start-ups.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "support/test_database.h"

namespace fs = std::filesystem;

namespace {

// Removes both display variables, so the program runs with no display at all.
const std::string k_no_display = "env -u DISPLAY -u WAYLAND_DISPLAY ";
// An empty prefix keeps the test's own environment and display.
const std::string k_this_display = "";
// A display named but empty, and one where no server listens.
const std::string k_empty_display = "env -u WAYLAND_DISPLAY DISPLAY= ";
const std::string k_dead_display = "env -u WAYLAND_DISPLAY DISPLAY=:4242 ";

// status stays -1 when the process did not exit normally, for example when it was killed by a
// signal.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string read_file(const fs::path &path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A configuration folder of its own beside the program (where it looks for
// configuration files) and the seeded database the configuration names.
class ProgramRun : public ::testing::Test {
  protected:
    // good.cfg names the seeded database, and every test that needs a working start-up passes it.
    ProgramRun() {
        folder_name_ = "run-test-" + std::to_string(getpid());
        folder_ = fs::path(TENDALUX_EXECUTABLE).parent_path() / folder_name_;
        fs::create_directories(folder_);
        write("good.cfg", "sqlite=true\nsql_file_name=" + db_.path() + "\n");
    }
    ~ProgramRun() override { fs::remove_all(folder_); }

    void write(const std::string &name, const std::string &text) {
        std::ofstream(folder_ / name) << text;
    }

    // Runs the program from the project's root with `args`, in the environment
    // `env` sets up: without a display unless told otherwise.
    Outcome run(const std::string &args, const std::string &env = k_no_display) {
        // Both streams go to files in the test folder and are read back after the process ends.
        const fs::path out = folder_ / "stdout.txt";
        const fs::path err = folder_ / "stderr.txt";
        // Runs from the source folder; timeout bounds a hung run at sixty seconds.
        const std::string command = "cd '" TENDALUX_SOURCE_DIR "' && " + env + "timeout 60 '" +
                                    TENDALUX_EXECUTABLE + "' " + args + " >'" + out.string() +
                                    "' 2>'" + err.string() + "'";
        const int raw = std::system(command.c_str());
        Outcome result;
        // Only a normal exit gives the program's own status.
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = read_file(out);
        result.err = read_file(err);
        return result;
    }

    // The path is relative to the program's folder, where it resolves configuration names.
    std::string cfg(const std::string &name) const { return "-c " + folder_name_ + "/" + name; }

    TestDatabase db_{TestDatabase::Contents::Seeded};
    std::string folder_name_;
    fs::path folder_;
};

// What -v prints: the schema version, the source revision and its date.
const std::regex k_version("1\n([0-9a-f]{40}|unknown)\n[^\n]+\n");

// The version pattern requires schema version "1", then a 40-hex-digit revision or "unknown", then
// a non-empty date line.
TEST_F(ProgramRun, VersionPrintsTheSchemaVersionAndTheBuildIdentification) {
    const Outcome headless = run(cfg("good.cfg") + " -v");
    EXPECT_EQ(headless.status, 0) << headless.err;
    EXPECT_TRUE(std::regex_search(headless.out, k_version)) << headless.out;
    EXPECT_EQ(headless.err.find("problem"), std::string::npos) << headless.err;

    // The windowed variant runs only when a display exists, and puts -v first to show that option
    // order does not matter.
    if (std::getenv("DISPLAY")) {
        const Outcome shown = run("-v " + cfg("good.cfg"), k_this_display);
        EXPECT_EQ(shown.status, 0) << shown.err;
        EXPECT_TRUE(std::regex_search(shown.out, k_version)) << shown.out;
    }
}

TEST_F(ProgramRun, FailedStartsSayWhyOnTheErrorStreamAndEndWithAFailureStatus) {
    write("nodb.cfg", "sqlite=true\nsql_file_name=" + (folder_ / "gone.db").string() + "\n");
    std::ofstream(folder_ / "bare.db") << "";
    write("bare.cfg", "sqlite=true\nsql_file_name=" + (folder_ / "bare.db").string() + "\n");
    struct Case {
        std::string args;
        std::string message;
    } cases[] = {
        {cfg("absent.cfg") + " -v", "no configuration: " + (folder_ / "absent.cfg").string()},
        {cfg("nodb.cfg") + " -v", "no database: the file " + (folder_ / "gone.db").string()},
        {cfg("bare.cfg") + " -v", "has no schema; build it from db/schema.sql"},
        {cfg("good.cfg"), "cannot open the display (DISPLAY is not set)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome r = run(c.args);
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // The version output would begin with "1\n", so its absence shows no job ran.
        EXPECT_EQ(r.out.find("1\n"), std::string::npos); // no version printed
    }
}

// With an empty or dead display, the -v job still succeeds, while a window start fails with status
// 1.
TEST_F(ProgramRun, WithoutAWorkingDisplayJobsRunAndAWindowStartEndsInOneLine) {
    for (const std::string &env : {k_empty_display, k_dead_display}) {
        SCOPED_TRACE(env);
        const Outcome job = run(cfg("good.cfg") + " -v", env);
        EXPECT_EQ(job.status, 0) << job.err;
        EXPECT_TRUE(std::regex_search(job.out, k_version)) << job.out;

        const Outcome windows = run(cfg("good.cfg"), env);
        EXPECT_EQ(windows.status, 1);
        EXPECT_EQ(windows.err.find("tendalux: cannot open the display \""), 0u) << windows.err;
        // Exactly one newline means the whole report is a single line, starting with the quoted
        // display name.
        EXPECT_EQ(std::count(windows.err.begin(), windows.err.end(), '\n'), 1) << windows.err;
    }
}

TEST_F(ProgramRun, HelpPrintsTheUsageAndEnds) {
    for (const std::string &env : {k_no_display, k_this_display}) {
        for (const char *help : {"--help", "-h"}) {
            SCOPED_TRACE(env + help);
            const Outcome r = run(cfg("good.cfg") + " " + help, env);
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.out.find("Usage: tendalux"), 0u) << r.out;
            EXPECT_NE(r.out.find("--put-printer-template"), std::string::npos) << r.out;
            // Help must leave the error stream empty whether or not a display exists.
            EXPECT_EQ(r.err, "");
        }
    }
}

TEST_F(ProgramRun, TemplatesAreStoredWithPAndPcAndFetchedWithG) {
    const std::string sale = "#foreach($line in $ticket)\n$line.text\n#end";
    write("sale.tpl", sale);
    write("paid.tpl", "PAID $amount");
    const std::string sale_file = (folder_ / "sale.tpl").string();

    Outcome r = run(cfg("good.cfg") + " -p " + sale_file);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("loaded sale template " + sale_file), std::string::npos) << r.out;
    // -p stores the file's text unchanged under the printer_ticket resource.
    EXPECT_EQ(db_.scalar("select value from resources where name = 'printer_ticket'"), sale);

    r = run(cfg("good.cfg") + " -pc " + (folder_ / "paid.tpl").string());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("loaded customer payment template"), std::string::npos) << r.out;
    EXPECT_EQ(db_.scalar("select value from resources where name = 'customer_paid_ticket'"),
              "PAID $amount");

    const std::string fetched = (folder_ / "fetched.tpl").string();
    r = run(cfg("good.cfg") + " -g " + fetched);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("saved template to file " + fetched), std::string::npos) << r.out;
    // The fetched file holds the stored sale template followed by one newline.
    EXPECT_EQ(read_file(fetched), sale + "\n");

    // Only the first job asked for runs: -p before -g.
    const std::string untouched = (folder_ / "untouched.tpl").string();
    r = run(cfg("good.cfg") + " -g " + untouched + " -p " + sale_file);
    EXPECT_EQ(r.status, 0) << r.err;
    // The untouched file never appears, which shows that the -g job was skipped.
    EXPECT_FALSE(fs::exists(untouched));
}

TEST_F(ProgramRun, TemplateJobsThatCannotWorkFail) {
    Outcome r = run(cfg("good.cfg") + " -p " + (folder_ / "missing.tpl").string());
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.out.find("template not on filesystem"), std::string::npos) << r.out;
    // A missing template is reported on standard output and stores nothing.
    EXPECT_EQ(db_.scalar("select count(*) from resources"), "0");

    // A folder opens for reading but holds no template.
    for (const char *job : {" -p ", " -pc "}) {
        r = run(cfg("good.cfg") + job + folder_.string());
        // Both template jobs fail with status 1 on a folder and store no row.
        EXPECT_EQ(r.status, 1) << job;
        EXPECT_NE(r.err.find("Err"), std::string::npos) << r.err;
    }
    EXPECT_EQ(db_.scalar("select count(*) from resources"), "0");

    r = run(cfg("good.cfg") + " -g " + (folder_ / "out.tpl").string()); // nothing stored yet
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("could not write the sale template"), std::string::npos) << r.err;
    // A failed fetch must not leave an empty output file behind.
    EXPECT_FALSE(fs::exists(folder_ / "out.tpl"));
}

} // namespace
