/*
 * Tests the password change window against a test database: a forced change stores the new
 * password and clears the flag, refusals explain themselves and write nothing, Enter acts as OK,
 * cancelling a forced change closes everything while a voluntary one returns to the window below,
 * and a failed write keeps the old password working.
 */
#include "app/ChangePasswordFrm.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/textctrl.h>

#include "app/DateSelectionFrm.h"
#include "app/LoginFrm.h"
#include "gui_support/window_test.h"

namespace {

// A user logged in as the login window leaves it, with the window the login
// opened waiting under the password window on the form stack.
class PasswordWindow : public WindowTest {
  protected:
    PasswordWindow() {
        // The stored change_password_next_logon starts at "1", as the refusal test checks after
        // nothing has been written.
        id_ = add_user("ana", "secreta", "", true);
        login_ = new wxFrame(nullptr, wxID_ANY, "login");
        load_user_credentials("ana", "secreta");
        waiting_ = new wxFrame(nullptr, wxID_ANY, "next");
        frm_mngr_add(login_);
        // waiting_ goes on top, so closing the password window pops and shows it, leaving login_
        // on top.
        frm_mngr_add(waiting_);
    }

    ChangePasswordFrm *open_change(bool forced) {
        auto *frame =
            new ChangePasswordFrm(nullptr, wxID_ANY, forced ? "Chg Pwd forced" : "Chg Password");
        frame->set_properties();
        frame->do_layout();
        frame->SetMustChangePassword(forced);
        frame->Show();
        gui_pump_events();
        save_screenshot(frame, forced ? "password-forced" : "password");
        return frame;
    }

    void type(ChangePasswordFrm *frame, const char *current, const char *fresh,
              const char *confirm) {
        frame->txtPrevious->SetValue(wxString::FromUTF8(current));
        frame->txtNew->SetValue(wxString::FromUTF8(fresh));
        frame->txtConfirm->SetValue(wxString::FromUTF8(confirm));
    }

    std::string stored(const char *column) {
        // Reads one column of the fixture user's row as text, so flags and digests compare as
        // strings such as "0".
        return db_.scalar(std::string("select ") + column + " from users where id = " + id_);
    }

    std::string id_;
    wxFrame *login_ = nullptr;
    wxFrame *waiting_ = nullptr;
};

TEST_F(PasswordWindow, ForcedChangeStoresTheNewPasswordClearsTheFlagAndShowsTheWaitingWindow) {
    // Read before the change, because a new password must come with a new salt.
    const std::string old_salt = stored("salt");
    ChangePasswordFrm *frame = open_change(true);
    type(frame, "secreta", "nueva", "nueva");
    click(frame->btnOk);

    EXPECT_EQ(stored("change_password_next_logon"), "0");
    EXPECT_NE(stored("salt"), old_salt);
    EXPECT_EQ(login(db_.conn(), "ana", "nueva"), 1);
    EXPECT_EQ(login(db_.conn(), "ana", "secreta"), 0);
    // On success the window has closed itself.
    EXPECT_EQ(open_frame<ChangePasswordFrm>(), nullptr);
    EXPECT_TRUE(waiting_->IsShown());
    // The password window popped waiting_ and showed it, so login_ is on top again.
    EXPECT_EQ(frm_mngr_last_added_form(), login_);
}

TEST_F(PasswordWindow, RefusedChangesSayWhyAndWriteNothing) {
    const std::string old_digest = stored("hashed_password");
    struct Case {
        const char *current;
        const char *fresh;
        const char *confirm;
        const char *message;
    } cases[] = {
        {"mala", "nueva", "nueva", "Actual pwd is incorrect"},
        {"", "nueva", "nueva", "Actual pwd is incorrect"},
        {"secreta", "secreta", "secreta", "New pwd must be different from actual pwd"},
        {"secreta", "nueva", "nuevo", "New pwd does not match"},
        {"secreta", "", "", "New pwd must not be empty"},
    };
    // One window serves all five cases because a refusal leaves it open, so each case retypes all
    // three fields.
    ChangePasswordFrm *frame = open_change(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        type(frame, c.current, c.fresh, c.confirm);
        click(frame->btnOk);
        EXPECT_EQ(status_text(frame), c.message);
        EXPECT_TRUE(status_text_fits(frame));
        EXPECT_EQ(open_frame<ChangePasswordFrm>(), frame);
    }
    EXPECT_EQ(stored("hashed_password"), old_digest);
    EXPECT_EQ(stored("change_password_next_logon"), "1");
    EXPECT_TRUE(title_fits(frame));
    save_screenshot(frame, "password-refused");
}

// Enter in any field confirms as OK does: a refusal says why, a change is
// stored.
TEST_F(PasswordWindow, EnterConfirmsAsOkDoesFromAnyField) {
    ChangePasswordFrm *frame = open_change(false);
    type(frame, "secreta", "nueva", "nuevo");
    // The confirmation differs, so this Enter is refused.
    press_key_in(frame->txtPrevious, WXK_RETURN);
    EXPECT_EQ(status_text(frame), "New pwd does not match");
    EXPECT_EQ(open_frame<ChangePasswordFrm>(), frame);

    // Only the confirmation is corrected; the other two fields keep their typed values.
    frame->txtConfirm->SetValue("nueva");
    // The numeric keypad's Enter, pressed in the last field, confirms too.
    press_key_in(frame->txtConfirm, WXK_NUMPAD_ENTER);
    EXPECT_EQ(open_frame<ChangePasswordFrm>(), nullptr);
    EXPECT_EQ(login(db_.conn(), "ana", "nueva"), 1);
}

TEST_F(PasswordWindow, CancellingTheForcedChangeClosesEveryWindow) {
    // The real pair: the login window and the date window it opened.
    frm_mngr_flush();
    auto *login = new LoginFrm(nullptr, wxID_ANY, "Sistema de Inventario");
    auto *date = new DateSelectionFrm(nullptr, wxID_ANY, "Fecha Transaccion");
    frm_mngr_add(login);
    frm_mngr_add(date);
    ChangePasswordFrm *frame = open_change(true);
    click(frame->btnCancel);

    // Cancelling closes even the stacked login and date windows and empties the stack, while the
    // flag stays set.
    EXPECT_EQ(open_frame_count(), 0);
    EXPECT_EQ(frm_mngr_last_added_form(), nullptr);
    EXPECT_EQ(stored("change_password_next_logon"), "1");
}

TEST_F(PasswordWindow, CancellingAVoluntaryChangeReturnsToTheWindowBelow) {
    const std::string old_digest = stored("hashed_password");
    ChangePasswordFrm *frame = open_change(false);
    // A valid change is typed but never confirmed, so closing the window must store nothing.
    type(frame, "secreta", "nueva", "nueva");
    frame->Close();
    gui_pump_events();

    EXPECT_TRUE(waiting_->IsShown());
    EXPECT_EQ(open_frame<ChangePasswordFrm>(), nullptr);
    EXPECT_EQ(stored("hashed_password"), old_digest);
}

TEST_F(PasswordWindow, AFailedWriteKeepsTheRecordMatchingTheStoredPassword) {
    // Every update of users now aborts, so the write made by OK fails.
    db_.exec("create trigger refuse before update on users begin select raise(abort, 'no'); end");
    ChangePasswordFrm *frame = open_change(true);
    type(frame, "secreta", "nueva", "nueva");
    click(frame->btnOk);
    EXPECT_EQ(open_frame<ChangePasswordFrm>(), frame);
    // The failed write left the old password usable.
    EXPECT_EQ(login(db_.conn(), "ana", "secreta"), 1);

    // Once the database takes writes again, the same current password works.
    db_.exec("drop trigger refuse");
    // The fields still hold the same three values, so this second OK retries the same change.
    click(frame->btnOk);
    EXPECT_EQ(open_frame<ChangePasswordFrm>(), nullptr);
    EXPECT_EQ(login(db_.conn(), "ana", "nueva"), 1);
}

} // namespace
