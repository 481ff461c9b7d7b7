#include "masterdata/UserFrm.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <wx/listbox.h>

#include "app/ChangePasswordFrm.h"
#include "app/LoginFrm.h"
#include "window_services/MyAsyncCallbackEvent.h"
#include "dialogs/MultipleSelectionDlg.h"
#include "dialogs/modal_driver.h"
#include "gui_support/window_test.h"
#include "masterdata/people_window_test.h"

namespace {

class UserWindow : public WindowTest {
  protected:
    UserWindow() {
        // New and reset users get this password, which the tests later log in with.
        properties_list_set(db_.properties(), PROPERTY_NEW_USER_PASSWORD, "Inicio.1");
        list_ = new ListStandIn();
        frm_mngr_add(list_);
    }

    UserFrm *open(const std::string &code) {
        auto *frame = new UserFrm(
            nullptr, wxID_ANY, code.empty() ? "this is a new user" : "Editando Usuario",
            wxPoint(50, 50), wxSize(450, 340), wxDEFAULT_FRAME_STYLE, wxString::FromUTF8(code));
        show_until_painted(frame);
        return frame;
    }
    static void fill(UserFrm *frame, const char *first, const char *last, const char *username) {
        frame->txtFirstName->SetValue(wxString::FromUTF8(first));
        frame->txtLastName->SetValue(wxString::FromUTF8(last));
        frame->txtUserName->SetValue(wxString::FromUTF8(username));
    }
    // Joins first name, last name, enable and change_password_next_logon with bars, so
    // "Rosa|O'Brien|1|1" reads as enabled and forced to change password.
    std::string user_row(const std::string &username) {
        return db_.scalar("select first_name || '|' || last_name || '|' || enable || '|' || "
                          "change_password_next_logon from users where username = '" +
                          username + "'");
    }

    ListStandIn *list_ = nullptr;
};

TEST_F(UserWindow, ANewUserIsSavedTheListReloadsAndTheFirstLoginForcesAPasswordChange) {
    log_in("root", {"admin"});
    UserFrm *frame = open("");
    save_screenshot(frame, "user_new");
    EXPECT_TRUE(title_fits(frame));
    // For a new user the reset button, its label and the change-next-logon box are all hidden.
    EXPECT_FALSE(frame->btnResetPwd->IsShown());
    EXPECT_FALSE(frame->lblResetPwd->IsShown());
    EXPECT_FALSE(frame->chkChgPwdNextLogon->IsShown());
    EXPECT_EQ(frame->lblFirstName->GetLabel(), "&Nombres");
    EXPECT_EQ(frame->btnSave->GetLabel(), "&Grabar");

    fill(frame, "Rosa", "O'Brien", "rosa");
    frame->chkEnabled->SetValue(true);
    click(frame->btnSave);

    EXPECT_EQ(user_row("rosa"), "Rosa|O'Brien|1|1");
    const std::string id = db_.scalar("select id from users where username = 'rosa'");
    EXPECT_EQ(list_->reloads, std::vector<std::string>{id});
    EXPECT_EQ(open_frame<UserFrm>(), nullptr);
    EXPECT_TRUE(list_->IsShown());
    // After the save the window is gone, and the object registry no longer holds an inv_user_free
    // entry.
    EXPECT_EQ(objects_search(db_.objects(), &inv_user_free), nullptr);

    // Logging in with the initial password must open the forced password change window.
    auto *login = new LoginFrm(nullptr, wxID_ANY, "Sistema de Inventario");
    login->Show();
    gui_pump_events();
    login->txtLogin->SetValue("rosa");
    login->txtPassword->SetValue("Inicio.1");
    click(login->btnOk);
    auto *change = open_frame<ChangePasswordFrm>();
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->GetTitle(), "Chg Pwd forced");
}

TEST_F(UserWindow, FieldsRefuseWhatIsPastTheirLengthAndTheResetRowShowsForAStoredUser) {
    log_in("root", {"admin"});
    UserFrm *frame = open("");
    const struct {
        wxTextCtrl *field;
        size_t length;
    } limits[] = {{frame->txtFirstName, 50}, {frame->txtLastName, 50}, {frame->txtUserName, 16}};
    // Each field is filled to its limit (50, 50 and 16) and one more character is refused, leaving
    // only the a's.
    for (const auto &limit : limits) {
        limit.field->WriteText(wxString(limit.length, 'a'));
        limit.field->WriteText("b");
        EXPECT_EQ(limit.field->GetValue(), wxString(limit.length, 'a'));
    }
    EXPECT_EQ(frame->panel->GetPosition(), wxPoint(10, 10));
    frame->Destroy();

    // A stored user shows the reset row and cannot have its username changed.
    UserFrm *stored = open(add_user("beto", "secreta"));
    EXPECT_TRUE(stored->lblResetPwd->IsShown());
    EXPECT_TRUE(stored->btnResetPwd->IsShown());
    EXPECT_FALSE(stored->txtUserName->IsEnabled());
}

TEST_F(UserWindow, ANewUserSavedDisabledCannotLogIn) {
    log_in("root", {"admin"});
    UserFrm *frame = open("");
    fill(frame, "Rosa", "Diaz", "rosa");
    click(frame->btnSave);
    // Enabled was never ticked, so the row has enable 0, and login for the disabled user returns 0
    // even with the right password.
    EXPECT_EQ(user_row("rosa"), "Rosa|Diaz|0|1");
    EXPECT_EQ(login(db_.conn(), "rosa", "Inicio.1"), 0);
}

TEST_F(UserWindow, AnEmptyFieldIsNamedAndNothingIsSaved) {
    log_in("root", {"admin"});
    UserFrm *frame = open("");
    // Only the first empty field, in the order first name, last name, username, is named. The
    // second case leaves two fields empty yet reports 'apellidos'.
    const struct {
        const char *first, *last, *username;
        const char *message;
    } cases[] = {
        {"", "Diaz", "rosa", "The field 'nombres' is empty"},
        {"Rosa", "", "", "The field 'apellidos' is empty"},
        {"Rosa", "Diaz", "", "The field 'usuarioId' is empty"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        // A fresh MessageBoxes per case counts only the boxes raised by that case's save.
        MessageBoxes boxes;
        fill(frame, c.first, c.last, c.username);
        click(frame->btnSave);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].caption, "User Validation");
        EXPECT_EQ(boxes.shown[0].text, c.message);
        EXPECT_TRUE(boxes.shown[0].style & wxICON_ERROR);
    }
    EXPECT_EQ(db_.scalar("select count(*) from users where username = 'rosa'"), "0");
    EXPECT_EQ(open_frame<UserFrm>(), frame);
    EXPECT_TRUE(list_->reloads.empty());
}

TEST_F(UserWindow, ATakenUserNameIsRefusedInRedAndACorrectedOneIsSaved) {
    log_in("root", {"admin"});
    add_user("rosa", "x", "", false, "0");
    UserFrm *frame = open("");
    fill(frame, "Rosa", "Diaz", "rosa");
    click(frame->btnSave);
    // The refusal shows in the status bar and paints the username field red, while the window
    // stays open.
    EXPECT_EQ(status_text(frame), "Escoja otro username!");
    EXPECT_TRUE(status_text_fits(frame));
    EXPECT_EQ(frame->txtUserName->GetBackgroundColour(), wxColour("#FC0000"));
    EXPECT_EQ(open_frame<UserFrm>(), frame);

    frame->txtUserName->SetValue("Rosa");
    click(frame->btnSave);
    EXPECT_EQ(user_row("Rosa"), "Rosa|Diaz|0|1") << "names differing in case are different";
}

TEST_F(UserWindow, SavingAStoredUserKeepsItsUserNameAndPassword) {
    log_in("root", {"admin"});
    const std::string id = add_user("beto", "secreta", "cashier");
    // The digest is read before the save so the test can show the password is left untouched.
    const std::string digest = db_.scalar("select hashed_password from users where id = " + id);
    UserFrm *frame = open(id);
    save_screenshot(frame, "user_stored");
    EXPECT_EQ(frame->txtUserName->GetValue(), "beto");
    EXPECT_FALSE(frame->txtUserName->IsEnabled());
    EXPECT_TRUE(frame->btnResetPwd->IsShown());
    EXPECT_TRUE(frame->chkChgPwdNextLogon->IsEnabled()) << "the flag is off, so it may be set";
    EXPECT_TRUE(frame->chkEnabled->GetValue());

    frame->txtFirstName->SetValue("Alberto");
    frame->chkChgPwdNextLogon->SetValue(true);
    click(frame->btnSave);
    EXPECT_EQ(db_.scalar("select first_name || '|' || username || '|' || "
                         "change_password_next_logon || '|' || hashed_password from users where "
                         "id = " +
                         id),
              "Alberto|beto|1|" + digest);
    // 2 is the id of cashier, the role add_user gave beto; the same id shows for cashier in the
    // roles tests.
    EXPECT_EQ(db_.scalar("select group_concat(role_id) from ascribes where user_id = " + id), "2")
        << "roles not chosen stay as they were";
    EXPECT_EQ(list_->reloads, std::vector<std::string>{id});
}

TEST_F(UserWindow, AResetTakesEffectAtOnceAndCancellingTheWindowKeepsIt) {
    log_in("root", {"admin"});
    const std::string id = add_user("beto", "secreta");
    UserFrm *frame = open(id);
    {
        MessageBoxes boxes([](const shown_message &) { return wxID_YES; });
        click(frame->btnResetPwd);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "desea resetear el password de 'beto'?");
        EXPECT_EQ(boxes.shown[0].caption, "");
    }
    // After the reset, the change-next-logon box is ticked and locked, and the stored password is
    // already the initial one.
    EXPECT_TRUE(frame->chkChgPwdNextLogon->GetValue());
    EXPECT_FALSE(frame->chkChgPwdNextLogon->IsEnabled());
    EXPECT_EQ(login(db_.conn(), "beto", "Inicio.1"), 1);
    EXPECT_EQ(login(db_.conn(), "beto", "secreta"), 0);

    // Cancelling does not undo the reset, which was written when it was confirmed.
    click(frame->btnCancel);
    EXPECT_EQ(open_frame<UserFrm>(), nullptr);
    EXPECT_EQ(login(db_.conn(), "beto", "Inicio.1"), 1);
    EXPECT_EQ(db_.scalar("select change_password_next_logon from users where id = " + id), "1");
    EXPECT_TRUE(list_->reloads.empty()) << "a cancel does not reload the list";
}

TEST_F(UserWindow, ResetAnsweredNoChangesNothing) {
    log_in("root", {"admin"});
    const std::string id = add_user("beto", "secreta");
    UserFrm *frame = open(id);
    // With No answered, the old password still works and the box stays clear.
    MessageBoxes boxes([](const shown_message &) { return wxID_NO; });
    click(frame->btnResetPwd);
    EXPECT_EQ(login(db_.conn(), "beto", "secreta"), 1);
    EXPECT_FALSE(frame->chkChgPwdNextLogon->GetValue());
}

TEST_F(UserWindow, SomebodyNotAnAdministratorCanLookButNotChangeAUser) {
    // The guide holds no admin role, so the three buttons come up disabled.
    log_in("guide", {"customer_service_guide", "supervisor"});
    const std::string id = add_user("beto", "secreta");
    UserFrm *frame = open(id);
    EXPECT_FALSE(frame->btnSave->IsEnabled());
    EXPECT_FALSE(frame->btnResetPwd->IsEnabled());
    EXPECT_FALSE(frame->btnRoles->IsEnabled());

    // The handlers refuse as well, whatever reaches them.
    MessageBoxes boxes([](const shown_message &) { return wxID_YES; });
    frame->txtFirstName->SetValue("Otro");
    // click reaches the handlers despite the disabled buttons, and each answers with one error
    // box. No reset question and no roles dialog appear, and the user row and password stay as
    // stored.
    click(frame->btnSave);
    click(frame->btnResetPwd);
    click(frame->btnRoles);
    ASSERT_EQ(boxes.shown.size(), 3u) << "three refusals, no question and no roles dialog";
    EXPECT_EQ(boxes.shown[0].caption, "Error");
    EXPECT_EQ(boxes.shown[0].text, "Solo un administrador puede cambiar usuarios");
    EXPECT_EQ(db_.scalar("select first_name from users where id = " + id), "Ana");
    EXPECT_EQ(login(db_.conn(), "beto", "secreta"), 1);
    EXPECT_EQ(open_frame<UserFrm>(), frame);
}

TEST_F(UserWindow, AFailedSaveShowsTheErrorAndKeepsWhatWasTyped) {
    log_in("root", {"admin"});
    // The trigger aborts every insert into users, so the save must fail.
    db_.exec("create trigger no_users before insert on users begin select raise(abort, 'full'); "
             "end");
    UserFrm *frame = open("");
    fill(frame, "Rosa", "Diaz", "rosa");
    MessageBoxes boxes;
    // Anything the failed save prints to stderr is captured and dropped.
    testing::internal::CaptureStderr();
    click(frame->btnSave);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, "Error");
    EXPECT_EQ(boxes.shown[0].text, "No se pudo grabar el usuario (error 294)");
    EXPECT_EQ(open_frame<UserFrm>(), frame);
    EXPECT_EQ(frame->txtUserName->GetValue(), "rosa");
    EXPECT_TRUE(list_->reloads.empty());

    // With the trigger dropped, the same window and its kept text save on the next click.
    db_.exec("drop trigger no_users");
    click(frame->btnSave);
    EXPECT_EQ(user_row("rosa"), "Rosa|Diaz|0|1") << "saved on the second try";
}

// The roles dialog, driven in its own modal loop, with a top window that runs
// deferred procedures as the login window does.
class UserRoles : public UserWindow {
  protected:
    // The frame runs each MyAsyncCallbackEvent's procedure against the database's objects and is
    // made the application's top window.
    UserRoles() {
        top_ = new wxFrame(nullptr, wxID_ANY, "login");
        top_->Bind(MyAsyncCallbackEventType, [this](MyAsyncCallbackEvent &event) {
            run_async_procedure(event, db_.objects());
        });
        wxTheApp->SetTopWindow(top_);
        log_in("root", {"admin"});
    }

    // Opens the roles dialog of `frame`, moves `add` to the chosen roles and
    // `remove` back, then presses OK, and Cancel when OK left it open.
    std::vector<std::string> choose(UserFrm *frame, std::initializer_list<const char *> add,
                                    std::initializer_list<const char *> remove = {}) {
        // messages collects what a refused OK reported, and the tests expect it empty when the
        // roles were accepted.
        ModalDriver driver([add, remove](wxDialog *shown) {
            auto *dialog = static_cast<MultipleSelectionDlg *>(shown);
            move(dialog->lstSelecteds, remove, dialog->btnRemoveOne);
            move(dialog->lstNoSelecteds, add, dialog->btnAddOne);
            click(dialog->btnOk);
            if (dialog->IsModal()) click(dialog->btnCancel);
        });
        click(frame->btnRoles);
        return driver.messages;
    }
    static void move(wxListBox *list, std::initializer_list<const char *> names, wxButton *button) {
        // Without names the button is not clicked. Selections are cleared first, then each name is
        // selected in turn, so one click moves them all.
        if (names.size() == 0) return;
        list->DeselectAll();
        for (const char *name : names)
            list->SetSelection(list->FindString(name));
        click(button);
    }
    // Role names are ordered by role id and joined with commas, e.g. "cashier,stock_agent" for ids
    // 2 and 6.
    std::string stored_roles(const std::string &username) {
        return db_.scalar("select group_concat(r.name, ',') from (select r.name from roles r join "
                          "ascribes a on a.role_id = r.id join users u on u.id = a.user_id where "
                          "u.username = '" +
                          username + "' order by r.id) r");
    }

    wxFrame *top_ = nullptr;
};

TEST_F(UserRoles, RolesChosenInTheDialogAreSavedWithTheNewUser) {
    UserFrm *frame = open("");
    EXPECT_TRUE(choose(frame, {"cashier", "stock_agent"}).empty());
    // The chosen roles are held as ids joined by bars before anything is saved: cashier is 2 and
    // stock_agent is 6.
    EXPECT_EQ(frame->ascribed_roles(), "2|6");
    fill(frame, "Rosa", "Diaz", "rosa");
    click(frame->btnSave);
    EXPECT_EQ(stored_roles("rosa"), "cashier,stock_agent");
    // The dialog's bean is gone from the object registry by the time the user is saved.
    EXPECT_EQ(objects_search(db_.objects(), &multiple_selection_bean_free), nullptr);
}

TEST_F(UserRoles, ExclusiveRolesOrTheExecutiveOutsideRetailModeKeepTheDialogOpen) {
    const struct {
        std::initializer_list<const char *> roles;
        const char *message;
    } cases[] = {
        {{"cashier", "supervisor"},
         "los roles 'cashier', 'supervisor', 'cashier_executive' son mutualmente exclusivos "
         "(solo uno de ellos)"},
        {{"supervisor", "cashier_executive"},
         "el rol 'cashier_executive' no esta permitido en el modo actual del applicativo\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        UserFrm *frame = open("");
        testing::internal::CaptureStderr();
        // The refusal comes back through the driver and is also printed to stderr with a newline
        // added; the second message already ends in one.
        EXPECT_EQ(choose(frame, c.roles), std::vector<std::string>{c.message});
        EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string(c.message) + "\n");
        EXPECT_EQ(frame->ascribed_roles(), "") << "cancelled after the refusal";
        frame->Destroy();
        gui_pump_events();
        // Each case destroys its window and deletes any leftover bean so the next case starts
        // without them.
        objects_delete(db_.objects(), &multiple_selection_bean_free);
    }
}

TEST_F(UserRoles, ClosingAfterChangingAStoredUsersRolesAsksFirst) {
    const std::string id = add_user("beto", "secreta", "cashier");
    UserFrm *frame = open(id);
    // Swapping cashier (2) for supervisor (8) leaves id 8 pending. Cancel then asks before
    // dropping the change, and Yes closes without saving, so cashier remains stored.
    choose(frame, {"supervisor"}, {"cashier"});
    EXPECT_EQ(frame->ascribed_roles(), "8");
    {
        MessageBoxes boxes([](const shown_message &) { return wxID_NO; });
        click(frame->btnCancel);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "Los Roles cambiaron. Desea Salir sin grabar?");
        EXPECT_EQ(boxes.shown[0].caption, "Confirm");
        EXPECT_EQ(open_frame<UserFrm>(), frame) << "answered No: the window stays";
    }
    MessageBoxes boxes([](const shown_message &) { return wxID_YES; });
    click(frame->btnCancel);
    EXPECT_EQ(open_frame<UserFrm>(), nullptr);
    EXPECT_EQ(stored_roles("beto"), "cashier");
}

TEST_F(UserRoles, AStoredUsersNewRolesReplaceTheOldOnes) {
    const std::string id = add_user("beto", "secreta", "cashier,stock_agent");
    UserFrm *frame = open(id);
    // Removing cashier from cashier and stock_agent and adding supervisor leaves 6 and 8, which
    // replace the stored roles on save.
    choose(frame, {"supervisor"}, {"cashier"});
    EXPECT_EQ(frame->ascribed_roles(), "6|8");
    click(frame->btnSave);
    EXPECT_EQ(stored_roles("beto"), "stock_agent,supervisor");
}

} // namespace
