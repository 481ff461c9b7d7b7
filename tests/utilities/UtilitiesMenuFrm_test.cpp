/*
 * Tests the utilities menu: reaching it from maintenance, running a read-only query through Run
 * Select, refusing statements that write, and copying the database to a dated backup file. The
 * fixture adds two customers and sets bin-path to a per-process folder and sql_file_name to a
 * database name. Backups therefore land where backup_path says, and the folder is removed after
 * each test. run_select answers the note dialog by typing the SQL and pressing OK, and open_frame
 * then finds the report window that opened.
 */
#include "utilities/UtilitiesMenuFrm.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <wx/button.h>
#include <wx/textctrl.h>

#include "app/MaintenanceFrm.h"
#include "foundation/config/properties.h"
#include "gui_support/window_test.h"
#include "reports/AllProductsRptImpl.h"
#include "utilities/RunQueryFrm.h"
#include "widgets/InvDBGrid.h"
#include "widgets/MTextArea.h"

namespace fs = std::filesystem;

namespace {

using texts = std::vector<std::string>;

class Utilities : public WindowTest {
  protected:
    Utilities() {
        db_.exec("insert into customers (id, name) values (7, 'Rosa'), (8, 'Luis')");
        // bin-path and sql_file_name decide where a backup goes. backup_path rebuilds it as
        // folder_ + "/backup/tienda_" + today + ".db".
        fs::create_directories(folder_);
        properties_list_set(db_.properties(), "bin-path", folder_.c_str());
        properties_list_set(db_.properties(), "sql_file_name", "tienda.db");
    }
    ~Utilities() override { fs::remove_all(folder_); }

    UtilitiesMenuFrm *open_as(std::initializer_list<const char *> roles) {
        log_in("rosa", roles);
        auto *menu = new UtilitiesMenuFrm(nullptr, wxID_ANY, "LISTADO de Tablas de Busqueda");
        show_until_painted(menu);
        return menu;
    }

    // "Run Select" with `sql` typed into its note.
    void run_select(UtilitiesMenuFrm *menu, const char *sql) {
        // ModalAnswer answers each modal dialog with the lambda's result. The MTextArea note gets
        // the SQL typed in, and any other dialog is simply confirmed with OK.
        ModalAnswer type([sql](wxDialog *dialog) {
            auto *note = dynamic_cast<MTextArea *>(dialog);
            if (note == nullptr) return static_cast<int>(wxID_OK); // the error box
            note->dialogText->SetValue(sql);
            return static_cast<int>(wxID_OK);
        });
        click(menu->btnRunSelect);
    }

    std::string names() {
        return db_.scalar(
            "select group_concat(name) from (select name from customers order by id)");
    }

    std::string backup_path() const { return folder_ + "/backup/tienda_" + today() + ".db"; }
    // Today's date as year, month and day digits, the same form the backup file name uses.
    static std::string today() { return wxDateTime::Today().Format("%Y%m%d").utf8_string(); }

    std::string folder_ = "/tmp/tendalux-utilities-" + std::to_string(getpid());
};

TEST_F(Utilities, TheMaintenanceMenuOpensItForAnAdministrator) {
    log_in("rosa", {"admin"});
    auto *maintenance = new MaintenanceFrm(nullptr, wxID_ANY, "Mantenimientos", wxPoint(50, 50),
                                           wxSize(450, 340), wxDEFAULT_FRAME_STYLE);
    show_until_painted(maintenance);
    ASSERT_TRUE(maintenance->btnUtilities->IsEnabled());
    click(maintenance->btnUtilities);
    UtilitiesMenuFrm *menu = open_frame<UtilitiesMenuFrm>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetTitle(), "LISTADO de Tablas de Busqueda");
    EXPECT_EQ(status_text(menu), "Usuario: Ana, Ruiz");
    EXPECT_TRUE(menu->btnBackup->IsEnabled());
    save_screenshot(menu, "utilities-menu");
    click(menu->btnRunQuery);
    RunQueryFrm *runner = open_frame<RunQueryFrm>();
    ASSERT_NE(runner, nullptr);
    // Opening the runner hides the menu. Cancel on each window then shows its parent again.
    EXPECT_FALSE(menu->IsShown());
    save_screenshot(runner, "utilities-sql-file");
    click(runner->btnCancel);
    EXPECT_TRUE(menu->IsShown());
    click(menu->btnCancel);
    EXPECT_TRUE(maintenance->IsShown());
}

TEST_F(Utilities, RunSelectShowsTheRowsOfAQueryThatOnlyReads) {
    UtilitiesMenuFrm *menu = open_as({"admin"});
    run_select(menu, "select name from customers order by id");
    AllProductsRptImpl *report = open_frame<AllProductsRptImpl>();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->GetTitle(), "Run Select");
    EXPECT_TRUE(menu->IsShown());
    ASSERT_EQ(report->m_grid->GetNumberRows(), 2);
    EXPECT_EQ(report->m_grid->GetCellValue(1, 0), "Luis");
    // An update returning 0 shows that the connection accepts writes again after the read-only
    // query.
    EXPECT_EQ(
        recordset_execute(nullptr, "update customers set name = 'Rosa Q' where id = 7", db_.conn()),
        0)
        << "the connection writes again once the query has run";
}

TEST_F(Utilities, RunSelectRefusesAStatementThatWritesAndChangesNothing) {
    UtilitiesMenuFrm *menu = open_as({"admin"});
    for (const char *sql : {"update customers set name = 'X'", "select 1; delete from customers",
                            "attach database '/tmp/x.db' as x", "pragma user_version = 3"}) {
        MessageBoxes boxes;
        run_select(menu, sql);
        EXPECT_EQ(open_frame<AllProductsRptImpl>(), nullptr) << sql;
    }
    // Unchanged names and user_version show that none of the statements ran.
    EXPECT_EQ(names(), "Rosa,Luis");
    EXPECT_EQ(db_.scalar("pragma user_version"), "0");
}

TEST_F(Utilities, OnlyAnAdministratorRunsQueriesOrCopiesTheDatabase) {
    UtilitiesMenuFrm *menu = open_as({"supervisor"});
    EXPECT_FALSE(menu->btnBackup->IsEnabled());
    MessageBoxes boxes;
    // RunSelect and the backup command are reached directly, not through the buttons, so the role
    // check inside them is what refuses. Each shows the same box.
    EXPECT_EQ(menu->RunSelect("select name from customers"), nullptr);
    // The backup button is disabled, so its command is sent by id.
    wxCommandEvent backup(wxEVT_BUTTON, wxID_BACKUP_SQLITE_DB);
    menu->ProcessWindowEvent(backup);
    gui_pump_events();
    EXPECT_EQ(boxes.texts(), (texts{"Solo un administrador puede usar esta utilidad",
                                    "Solo un administrador puede usar esta utilidad"}));
    EXPECT_FALSE(fs::exists(backup_path()));
}

TEST_F(Utilities, BackupWritesACopyThatOpensAndHoldsTheData) {
    UtilitiesMenuFrm *menu = open_as({"admin"});
    {
        MessageBoxes boxes;
        click(menu->btnBackup);
        // A good backup shows one box, captioned Termino with the text Backup.
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].caption, "Termino");
        EXPECT_EQ(boxes.shown[0].text, "Backup");
    }
    sqlite3 *copy = nullptr;
    // The copy is opened read-only on its own connection, showing that it is a complete database
    // holding both customers.
    ASSERT_EQ(sqlite3_open_v2(backup_path().c_str(), &copy, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt *stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(
                  copy, "select group_concat(name) from (select name from customers order by id)",
                  -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)), "Rosa,Luis");
    sqlite3_finalize(stmt);
    sqlite3_close(copy);
    // Exactly one audit row of operation type B is written, and its descr is the backup path.
    EXPECT_EQ(db_.scalar("select count(*) || descr from audit_trail_ctl where operation_type = "
                         "'B'"),
              "1" + backup_path());

    // A second copy of the day asks first; Cancel stops as No does.
    for (int answer : {wxID_CANCEL, wxID_NO}) {
        // A second backup on the same day asks before overwriting. Cancel and No each keep the
        // audit count at one.
        MessageBoxes boxes(answer);
        click(menu->btnBackup);
        EXPECT_EQ(boxes.texts(), texts{"desea sobreescribir backup " + backup_path() + "?"});
    }
    EXPECT_EQ(db_.scalar("select count(*) from audit_trail_ctl"), "1");
    MessageBoxes yes(wxID_YES);
    click(menu->btnBackup);
    EXPECT_EQ(db_.scalar("select count(*) from audit_trail_ctl"), "2");
}

TEST_F(Utilities, ABackupThatFailsSaysSoAndWritesNoAuditRow) {
    UtilitiesMenuFrm *menu = open_as({"admin"});
    FILE *blocker = fopen((folder_ + "/backup").c_str(), "w"); // no folder can be made there
    fclose(blocker);
    // With the folder blocked, the copy fails and shows one box captioned Error, and no audit row
    // is written.
    MessageBoxes boxes;
    click(menu->btnBackup);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, "Error");
    EXPECT_EQ(db_.scalar("select count(*) from audit_trail_ctl"), "0");
}

} // namespace
