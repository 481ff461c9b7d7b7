/*
 * Tests the SQL file runner window. Each test writes a script to a per-process file, logs in with
 * the given roles, puts the path in the file name box and clicks OK. After a run, status field 0
 * shows the tail of the file name and field 1 shows the result. A successful run is also logged in
 * audit_trail_ctl.
 */
#include "utilities/RunQueryFrm.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <wx/button.h>
#include <wx/textctrl.h>

#include "gui_support/window_test.h"

namespace {

using texts = std::vector<std::string>;

class SqlFileRunner : public WindowTest {
  protected:
    ~SqlFileRunner() override { std::remove(file_.c_str()); }

    RunQueryFrm *open_as(std::initializer_list<const char *> roles, const std::string &script) {
        log_in("rosa", roles);
        // The script is written before the window opens. The temporary ofstream is flushed and
        // closed at the end of this statement.
        std::ofstream(file_) << script;
        auto *runner = new RunQueryFrm(nullptr, wxID_ANY, "Execute");
        show_until_painted(runner);
        return runner;
    }

    void run(RunQueryFrm *runner) {
        runner->txtFileName->SetValue(file_);
        click(runner->bntOk);
    }

    std::string colors() { return db_.scalar("select count(*) from colors where desc1 = 'Azul'"); }

    // The long name makes the cut in the status bar visible, since field 0 shows only the last 25
    // characters of the path.
    std::string file_ = "/tmp/tendalux-script-" + std::to_string(getpid()) + "-long-name.sql";
};

TEST_F(SqlFileRunner, RunsTheFileOnceAndAsksBeforeRunningItAgain) {
    RunQueryFrm *runner = open_as({"admin"}, "insert into colors (desc1) values ('Azul');");
    run(runner);
    EXPECT_EQ(colors(), "1");
    EXPECT_EQ(status_text(runner, 1), "EXITOSO");
    EXPECT_EQ(status_text(runner, 0), file_.substr(file_.size() - 25));
    EXPECT_EQ(runner->txtFileName->GetValue(), "");
    // The audit row joins operation type E with the full path of the file.
    EXPECT_EQ(db_.scalar("select operation_type || descr from audit_trail_ctl"), "E" + file_);

    // Both No and Cancel on the rerun question must leave the color count at one.
    for (int answer : {wxID_NO, wxID_CANCEL}) {
        MessageBoxes boxes(answer);
        run(runner);
        EXPECT_EQ(boxes.texts(), texts{"ejecutar nuevamente " + file_ + "?"});
    }
    EXPECT_EQ(colors(), "1");
    MessageBoxes yes(wxID_YES);
    run(runner);
    EXPECT_EQ(colors(), "2");
    EXPECT_EQ(db_.scalar("select count(*) from audit_trail_ctl"), "2");
}

TEST_F(SqlFileRunner, AFailingScriptShowsErrAndKeepsThePath) {
    // The second statement fails. Expecting zero colors means the first insert must be undone too,
    // and no audit row may be written.
    RunQueryFrm *runner = open_as({"admin"}, "insert into colors (desc1) values ('Azul');\n"
                                             "insert into nowhere values (1);");
    run(runner);
    EXPECT_EQ(status_text(runner, 1), "ERR");
    EXPECT_EQ(runner->txtFileName->GetValue(), file_);
    EXPECT_EQ(colors(), "0");
    EXPECT_EQ(db_.scalar("select count(*) from audit_trail_ctl"), "0");
}

TEST_F(SqlFileRunner, OnlyAnAdministratorRunsAFile) {
    RunQueryFrm *runner = open_as({"supervisor"}, "insert into colors (desc1) values ('Azul');");
    MessageBoxes boxes;
    run(runner);
    // A supervisor gets the refusal box and the script never runs.
    EXPECT_EQ(boxes.texts(), texts{"Solo un administrador puede usar esta utilidad"});
    EXPECT_EQ(colors(), "0");
}

} // namespace
