/*
 * Drives the login window end to end through the WindowTest fixture: each test adds users, opens a
 * LoginFrm on a config file that points at the fixture's database, types a name and password, and
 * clicks. It then checks the status bar, the credentials object, the login_log_ctl table, which
 * frame comes up next and the remembered user in the config file. A refusal must leave the window
 * up and change nothing. A good login must hand over to the date window, to the forced password
 * change or, on a later login in the same run, straight to the main menu. Dialogs raised during a
 * login are answered by ModalAnswer hooks created before the click.
 */
#include "app/LoginFrm.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include "app/ChangePasswordFrm.h"
#include "app/DateSelectionFrm.h"
#include "app/MainMenuFrm.h"
#include "gui_support/window_test.h"
#include "widgets/CustomImagePanel.h"

namespace {

// Each test gets its own config file beside the fixture database, so the remembered-user rewrite
// can be read back and the file removed afterwards.
class LoginWindow : public WindowTest {
  protected:
    LoginWindow() {
        // Derived from the database path, so the config file sits next to the database it names.
        config_path_ = db_.path() + ".cfg";
        // The comment line and sql_file_name let the good-login test prove that the rewrite keeps
        // unrelated lines. last_login_user=someone is the value a refusal must leave untouched.
        write_file(config_path_, "# demo store\nsqlite=true\nsql_file_name=" + db_.path() +
                                     "\nlast_login_user=someone\n");
        // The properties must name this same file, because the remembered-user helper is handed
        // only these properties. last_login_user seeds the name field shown when the window opens.
        properties_list_set(db_.properties(), "config-file-fullname", config_path_.c_str());
        properties_list_set(db_.properties(), "app-icon-name", "./rsc/icons/logo_final.ico");
        properties_list_set(db_.properties(), "last_login_user", "someone");
    }
    // The last test removes the file itself, so std::remove may find nothing here. A failed remove
    // is simply ignored.
    ~LoginWindow() override { std::remove(config_path_.c_str()); }

    // Events are pumped after Show so the window is laid out and painted before the screenshot and
    // before any widget is read. wx owns the window, and the test never deletes it.
    LoginFrm *open_login() {
        auto *login = new LoginFrm(nullptr, wxID_ANY, "Sistema de Inventario", wxPoint(50, 50),
                                   wxSize(450, 340));
        login->Show();
        gui_pump_events();
        save_screenshot(login, "login");
        return login;
    }

    // Types the name and password and clicks OK.
    void submit(LoginFrm *login, const char *username, const char *password) {
        // SetValue, unlike ChangeValue, emits the text-changed event, as real typing would.
        login->txtLogin->SetValue(wxString::FromUTF8(username));
        login->txtPassword->SetValue(wxString::FromUTF8(password));
        click(login->btnOk);
    }

    static void write_file(const std::string &path, const std::string &text) {
        // The temporary stream flushes and closes at the end of the statement, so the file is
        // complete before LoginFrm reads it.
        std::ofstream(path) << text;
    }
    static std::string read_file(const std::string &path) {
        std::ifstream in(path);
        std::stringstream text;
        // Reading through rdbuf keeps every byte, including newlines, which the exact-content
        // check in the last test relies on.
        text << in.rdbuf();
        return text.str();
    }

    std::string config_path_;
};

// All refusals are tried in turn on one window, so each refused attempt must also leave the window
// ready for the next.
TEST_F(LoginWindow, RefusedLoginsSayWhyAndLogNobodyIn) {
    add_user("ana", "secreta");
    // The trailing "0" marks this user disabled; the right password, "clave", must still be
    // refused.
    add_user("beto", "clave", "", false, "0");
    // The quoted name in the cases carries an always-true SQL condition and must still come back
    // as an unknown user, not as a match.
    struct Case {
        const char *username;
        const char *password;
        const char *message;
    } cases[] = {
        {"", "secreta", "Usuario no puede ser vacio!"},
        {"ana", "otra", "Password es incorrecto!"},
        {"ana", "", "Password es incorrecto!"},
        {"nadie", "secreta", "Usuario es incorrecto!"},
        {"ana' or '1'='1", "x", "Usuario es incorrecto!"},
        // A disabled user hears so, whatever the password.
        {"beto", "clave", "Usuario ha sido desabilitado"},
        {"beto", "mala", "Usuario ha sido desabilitado"},
    };
    LoginFrm *login = open_login();
    for (const Case &c : cases) {
        // All cases share one test body, so the trace tags any failure with the name and password
        // pair that was tried.
        SCOPED_TRACE(std::string(c.username) + " / " + c.password);
        submit(login, c.username, c.password);
        EXPECT_EQ(status_text(login), c.message);
        // The message must not be clipped by the status bar field.
        EXPECT_TRUE(status_text_fits(login));
        EXPECT_TRUE(login->IsShown());
    }
    // After every refusal nobody is logged in: there are no credentials, no log row and no date
    // window, and the file still holds the seeded name.
    EXPECT_EQ(credentials(), nullptr);
    EXPECT_EQ(db_.scalar("select count(*) from login_log_ctl"), "0");
    EXPECT_EQ(open_frame<DateSelectionFrm>(), nullptr);
    EXPECT_NE(read_file(config_path_).find("last_login_user=someone"), std::string::npos);
}

TEST_F(LoginWindow, GoodLoginRegistersTheUserWritesTheLoginLogAndOpensTheDateWindow) {
    const std::string id = add_user("ana", "secreta", "supervisor");
    LoginFrm *login = open_login();
    // The name field starts with the last_login_user property the fixture set.
    EXPECT_EQ(login->txtLogin->GetValue(), "someone"); // the remembered user name
    // Status field 1 names the database engine, which the config selects as sqlite.
    EXPECT_EQ(status_text(login, 1), "sqlite3");

    submit(login, "ana", "secreta");

    // ASSERT stops the test here, because the next lines dereference the credentials.
    ASSERT_NE(credentials(), nullptr);
    EXPECT_STREQ(credentials_get_user_id(credentials()), id.c_str());
    EXPECT_EQ(credentials_has_role(credentials(), "supervisor"), 1);
    // Exactly one open session row must exist: the login time is set and the logout time is still
    // null.
    EXPECT_EQ(db_.scalar("select count(*) from login_log_ctl where user_id = " + id +
                         " and login_at is not null and logout_at is null"),
              "1");
    EXPECT_EQ(status_text(login), "Blessings!");

    auto *date = open_frame<DateSelectionFrm>();
    ASSERT_NE(date, nullptr);
    EXPECT_TRUE(date->IsShown());
    EXPECT_FALSE(login->IsShown());
    // The login window stays on the frame manager's stack, beneath the date window.
    EXPECT_EQ(frm_mngr_last_added_form(), login);
    // A user without the change-password flag skips the forced change.
    EXPECT_EQ(open_frame<ChangePasswordFrm>(), nullptr);

    // The name is remembered for the next start; the rest of the file stays.
    const std::string config = read_file(config_path_);
    EXPECT_NE(config.find("last_login_user=ana"), std::string::npos);
    // The old name is replaced rather than written beside it.
    EXPECT_EQ(config.find("someone"), std::string::npos);
    EXPECT_NE(config.find("# demo store"), std::string::npos);
    EXPECT_NE(config.find("sql_file_name=" + db_.path()), std::string::npos);
}

TEST_F(LoginWindow, PictureFillsTheWindowAndTheFieldsLieOnIt) {
    LoginFrm *login = open_login();
    // GetImage gives a bitmap; converting it to wxImage makes the pixel colours readable.
    const wxImage picture =
        static_cast<CustomImagePanel *>(login->panel)->GetImage().ConvertToImage();
    ASSERT_TRUE(picture.IsOk());
    // The picture's ground is plain, and the panel around it has its colour.
    const wxColour ground(picture.GetRed(0, 0), picture.GetGreen(0, 0), picture.GetBlue(0, 0));
    const int right = picture.GetWidth() - 1;
    const int bottom = picture.GetHeight() - 1;
    EXPECT_EQ(wxColour(picture.GetRed(right, bottom), picture.GetGreen(right, bottom),
                       picture.GetBlue(right, bottom)),
              ground);
    EXPECT_EQ(login->panel->GetBackgroundColour(), ground);
    EXPECT_EQ(login->panel->GetSize(), login->GetClientSize());
    // Each field's right edge must lie within the panel, so no widget is cut off on the right.
    for (wxWindow *widget :
         {static_cast<wxWindow *>(login->txtLogin), static_cast<wxWindow *>(login->txtPassword),
          static_cast<wxWindow *>(login->btnCancel)})
        EXPECT_LE(widget->GetRect().GetRight(), login->panel->GetClientSize().x);
    EXPECT_TRUE(title_fits(login));
}

TEST_F(LoginWindow, ComesToRestOnceDrawnInsteadOfRedrawingItselfForEver) {
    LoginFrm *login = open_login();
    EXPECT_TRUE(draw_afresh(login)) << "the window went on drawing itself";
}

TEST_F(LoginWindow, EnterInThePasswordFieldLogsInAsOkDoes) {
    add_user("ana", "secreta");
    LoginFrm *login = open_login();
    login->txtLogin->SetValue("ana");
    login->txtPassword->SetValue("secreta");

    // A Return key-up is sent straight to the password field's handler, without going through the
    // OK button.
    wxKeyEvent enter(wxEVT_KEY_UP);
    enter.m_keyCode = WXK_RETURN;
    enter.SetEventObject(login->txtPassword);
    login->txtPassword->GetEventHandler()->ProcessEvent(enter);
    // The login is only posted from the key handler, so nothing is logged in until the event queue
    // is pumped.
    EXPECT_EQ(credentials(), nullptr); // posted: nothing happens inside the key handler
    gui_pump_events();

    EXPECT_NE(credentials(), nullptr);
    EXPECT_NE(open_frame<DateSelectionFrm>(), nullptr);
}

TEST_F(LoginWindow, FirstLoginAsksTheDateAndAfterTheMainMenuClosesTheNextGoesStraightToIt) {
    add_user("ana", "secreta", "admin");
    add_user("beto", "clave", "cashier");
    LoginFrm *login = open_login();
    submit(login, "ana", "secreta");
    // Confirming the date opens the main menu, where an admin gets the maintenance button.
    click(open_frame<DateSelectionFrm>()->btnAdd);
    auto *menu = open_frame<MainMenuFrm>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->btnMaintenance->IsEnabled());

    menu->Close(); // the log-out: the login window comes back
    gui_pump_events();
    EXPECT_EQ(open_frame<MainMenuFrm>(), nullptr);
    ASSERT_TRUE(login->IsShown());

    submit(login, "beto", "clave");
    // The second login in the run skips the date window. A cashier's menu has maintenance disabled
    // and the cash button enabled.
    EXPECT_EQ(open_frame<DateSelectionFrm>(), nullptr);
    menu = open_frame<MainMenuFrm>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->IsShown());
    EXPECT_FALSE(menu->btnMaintenance->IsEnabled());
    EXPECT_TRUE(menu->btnCashierCash->IsEnabled());
}

TEST_F(LoginWindow, LogOutLeavesNoPasswordToLogTheLastUserBackIn) {
    add_user("ana", "secreta", "admin");
    LoginFrm *login = open_login();
    submit(login, "ana", "secreta");
    click(open_frame<DateSelectionFrm>()->btnAdd);
    click(open_frame<MainMenuFrm>()->btnCancel); // the log-out
    ASSERT_TRUE(login->IsShown());
    // After log-out the name stays but the password field is empty, so pressing OK again cannot
    // log the same user back in.
    EXPECT_EQ(login->txtLogin->GetValue(), "ana");
    EXPECT_EQ(login->txtPassword->GetValue(), "");

    click(login->btnOk); // nothing typed
    EXPECT_EQ(status_text(login), "Password es incorrecto!");
    EXPECT_EQ(open_frame<MainMenuFrm>(), nullptr);
    EXPECT_TRUE(login->IsShown());
}

TEST_F(LoginWindow, RefusedDisabledUserLeavesTheFocusOnThePassword) {
    add_user("beto", "clave", "", false, "0");
    LoginFrm *login = open_login();
    submit(login, "beto", "clave");
    EXPECT_EQ(status_text(login), "Usuario ha sido desabilitado");
    // The keyboard focus is the display's, which the window tests share: a
    // window another test maps meanwhile may take it from this one.
    if (login->IsActive())
        EXPECT_EQ(wxWindow::FindFocus(), login->txtPassword);
    else
        EXPECT_NE(wxWindow::FindFocus(), login->btnCancel);
}

TEST_F(LoginWindow, ASecondLoginLogsTheFirstUserOut) {
    const std::string ana = add_user("ana", "secreta");
    const std::string beto = add_user("beto", "clave");
    LoginFrm *login = open_login();
    submit(login, "ana", "secreta");
    // Destroying the date window without confirming leaves the first user logged in, so the second
    // login must close that session.
    open_frame<DateSelectionFrm>()->Destroy();
    frm_mngr_back(); // what closing the main menu does
    gui_pump_events();
    ASSERT_TRUE(login->IsShown());

    submit(login, "beto", "clave");
    EXPECT_STREQ(credentials_get_user_id(credentials()), beto.c_str());
    // The first user's row gets a logout time, and the second user has exactly one open row.
    EXPECT_EQ(db_.scalar("select count(*) from login_log_ctl where user_id = " + ana +
                         " and logout_at is not null"),
              "1");
    EXPECT_EQ(db_.scalar("select count(*) from login_log_ctl where user_id = " + beto +
                         " and logout_at is null"),
              "1");
}

TEST_F(LoginWindow, UserFlaggedToChangeThePasswordGetsTheForcedChangeFirst) {
    add_user("ana", "secreta", "", true);
    LoginFrm *login = open_login();
    submit(login, "ana", "secreta");

    auto *change = open_frame<ChangePasswordFrm>();
    ASSERT_NE(change, nullptr);
    EXPECT_TRUE(change->IsShown());
    // The forced variant is told apart from the voluntary one, titled "Chg Password", by its
    // title.
    EXPECT_EQ(change->GetTitle(), "Chg Pwd forced");
    // The date window is made already and waits, hidden, on the stack.
    auto *date = open_frame<DateSelectionFrm>();
    ASSERT_NE(date, nullptr);
    EXPECT_FALSE(date->IsShown());
    // The hidden date window is the newest entry on the frame manager stack, above the login
    // window.
    EXPECT_EQ(frm_mngr_last_added_form(), date);
    EXPECT_FALSE(login->IsShown());
}

TEST_F(LoginWindow, CashierExecutiveOutsideRetailSellerModeIsRefusedAndTheWindowCloses) {
    add_user("caja", "secreta", "cashier_executive");
    LoginFrm *login = open_login();
    std::string shown;
    // The hook records the text of a message box and answers OK. A dialog of any other kind is
    // also answered OK but recorded nowhere.
    ModalAnswer answer([&](wxDialog *dialog) {
        if (auto *box = dynamic_cast<wxMessageDialog *>(dialog))
            shown = box->GetMessage().utf8_string();
        return wxID_OK;
    });
    submit(login, "caja", "secreta");

    // Exactly one box is shown, and afterwards the login window is gone altogether, not merely
    // hidden.
    EXPECT_EQ(answer.shown(), 1);
    EXPECT_EQ(shown,
              "el rol 'cashier_executive' no esta permitido en el modo actual del applicativo\n");
    EXPECT_EQ(open_frame<LoginFrm>(), nullptr);
    EXPECT_EQ(open_frame<DateSelectionFrm>(), nullptr);
}

TEST_F(LoginWindow, CashierExecutiveLogsInInRetailSellerMode) {
    // In retail-seller mode the same role passes and no dialog appears.
    db_.app().set_mode(ea_RETAILSELLER);
    add_user("caja", "secreta", "cashier_executive");
    LoginFrm *login = open_login();
    ModalAnswer answer([](wxDialog *) { return wxID_OK; });
    submit(login, "caja", "secreta");
    EXPECT_EQ(answer.shown(), 0);
    EXPECT_NE(open_frame<DateSelectionFrm>(), nullptr);
}

// The start-of-work notices inform and never stop the login.
TEST_F(LoginWindow, CashierWithATillOpenElsewhereAndNoCashierExecutiveIsToldBoth) {
    const std::string id = add_user("caja", "secreta", "cashier");
    // A till row created by this user on another host brings up the open-till notice.
    db_.exec("insert into pos_terminals (host, created_by) values ('otra-maquina-xyz', " + id +
             ")");
    // With a store outlet type and no user holding cashier_executive, the second notice is shown
    // as well.
    properties_list_set(db_.properties(), "retail_outlet_type", "store");
    LoginFrm *login = open_login();
    std::vector<std::string> shown;
    ModalAnswer answer([&](wxDialog *dialog) {
        if (auto *box = dynamic_cast<wxMessageDialog *>(dialog))
            shown.push_back(box->GetMessage().utf8_string());
        return wxID_OK;
    });
    submit(login, "caja", "secreta");

    // Both notices appear in this order, and the date window still opens after them.
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "Ud. tiene una caja aperturada en otra maquina",
                         "El rol cashier_executive no ha sido asignado a usuario alguno en el "
                         "sistema"}));
    EXPECT_NE(open_frame<DateSelectionFrm>(), nullptr);
}

TEST_F(LoginWindow, RememberedNameIsAppendedWhenTheFileHasNoneAndAnUnreadableFileIsLeftAlone) {
    write_file(config_path_, "sqlite=true\n");
    // The file has no last_login_user line, so the helper appends one at the end and keeps the
    // existing line.
    set_last_user_on_configuration_file_helper(db_.properties(), "ana");
    EXPECT_EQ(read_file(config_path_), "sqlite=true\nlast_login_user=ana\n");

    std::remove(config_path_.c_str());
    // Once the file is removed, the helper creates nothing.
    set_last_user_on_configuration_file_helper(db_.properties(), "ana");
    EXPECT_FALSE(std::ifstream(config_path_).good()); // no file made of one line
}

} // namespace
