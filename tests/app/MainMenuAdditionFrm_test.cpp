/*
 * Tests the options menu, MainMenuAdditionFrm, opened over a plain main-menu frame, with a cashier
 * logged in and an admin row of id 1 that owns the shared note. Modal windows are answered from a
 * queue of Step functions: answer_in_turn pops one step per modal window, and each step both
 * checks its window and picks the answer, so a test lists the dialogs it expects in order. The
 * tests cover the four buttons, the return to the main menu on Cancel or the close box, and
 * personal and shared notes in user_notes. They also cover a failed save that gives the text back
 * and the voluntary password change.
 */
#include "app/MainMenuAdditionFrm.h"

#include <deque>
#include <functional>
#include <string>

#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "app/ChangePasswordFrm.h"
#include "app/menu_fixture.h"
#include "entities/users/password_digest.h"
#include "widgets/MTextArea.h"

namespace {

// The options menu opened from a stand-in main menu, with a user logged in
// whose id is not the shared note's.
class OptionsMenuTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        // The admin row with id 1 is inserted before log_in, so it exists before the logged-in
        // user is created.
        db_.exec("insert into users (id, username) values (1, 'admin')");
        user_id_ = log_in("ana", {"cashier"});
        leave_login();
        main_menu_ = new wxFrame(nullptr, wxID_ANY, "Menu Principal");
        // Pushing the frame onto the frame manager makes it the window the options menu returns
        // to.
        frm_mngr_add(main_menu_);
        options_ = new MainMenuAdditionFrm(nullptr, wxID_ANY, "+ Opciones", wxPoint(50, 50),
                                           wxSize(450, 340), wxDEFAULT_FRAME_STYLE);
        show_until_painted(options_);
        save_screenshot(options_, "options-menu");
    }

    // Answers the modal windows in turn, each with the next step; a window
    // beyond the steps fails the test and is cancelled.
    using Step = std::function<int(wxDialog *)>;
    // The lambda captures steps by reference, so the deque must outlive the returned hook; each
    // test keeps both in the same scope.
    ModalAnswer answer_in_turn(std::deque<Step> &steps) {
        return ModalAnswer([&steps](wxDialog *dialog) {
            if (steps.empty()) {
                ADD_FAILURE() << "unexpected window " << dialog->GetTitle();
                return static_cast<int>(wxID_CANCEL);
            }
            // The step is moved out before pop_front, because popping destroys the front element.
            Step step = std::move(steps.front());
            steps.pop_front();
            return step(dialog);
        });
    }

    // "Compartido(a)?" answered with `answer` (wxID_YES, wxID_NO, wxID_CANCEL).
    static Step shared(int answer) {
        // A window of the wrong kind records a failure but still receives `answer`, so the flow
        // under test can go on.
        return [answer](wxDialog *dialog) {
            auto *box = dynamic_cast<wxMessageDialog *>(dialog);
            EXPECT_NE(box, nullptr);
            if (box) {
                EXPECT_EQ(box->GetMessage(), "Compartido(a)?");
                EXPECT_EQ(box->GetCaption(), ":Nota");
            }
            return answer;
        };
    }

    // The note window: notes the text it shows in `shown`, then types `typed`
    // and answers OK; without `typed`, answers Cancel.
    static Step note(std::string *shown, const char *typed = nullptr) {
        return [shown, typed](wxDialog *dialog) {
            auto *area = dynamic_cast<MTextArea *>(dialog);
            EXPECT_NE(area, nullptr);
            // Returning Cancel for a window that is not an MTextArea keeps a wrong window from
            // storing any text.
            if (!area) return static_cast<int>(wxID_CANCEL);
            EXPECT_EQ(area->GetTitle(), ":Nota");
            if (shown) *shown = area->dialogText->GetValue().utf8_string();
            if (!typed) return static_cast<int>(wxID_CANCEL);
            // ChangeValue sets the text without emitting a text-changed event.
            area->dialogText->ChangeValue(wxString::FromUTF8(typed));
            return static_cast<int>(wxID_OK);
        };
    }

    // Records the message of the box captioned Error and dismisses it with OK. `message` stays
    // untouched if the window is not a message box.
    static Step error_box(std::string *message) {
        return [message](wxDialog *dialog) {
            auto *box = dynamic_cast<wxMessageDialog *>(dialog);
            EXPECT_NE(box, nullptr);
            if (box) {
                EXPECT_EQ(box->GetCaption(), "Error");
                *message = box->GetMessage().utf8_string();
            }
            return static_cast<int>(wxID_OK);
        };
    }

    // The note as stored for `owner`: "content|updated_by", or "<none>".
    std::string stored_note(const std::string &owner) {
        // ifnull turns a missing updated_by into empty text, so a note never edited reads
        // "content|".
        return db_.scalar("select content || '|' || ifnull(updated_by, '') from user_notes "
                          "where user_id = " +
                          owner);
    }

    // The logged-in user's id, kept as text for building SQL.
    std::string user_id_;
    wxFrame *main_menu_ = nullptr;
    // wx owns both frames. Cancel destroys the options window, so the Cancel test watches it
    // through a wxWeakRef instead of this pointer.
    MainMenuAdditionFrm *options_ = nullptr;
};

TEST_F(OptionsMenuTest, EntriesAreTheNoteSettingsPasswordAndCancelForEveryUser) {
    const wxButton *buttons[] = {options_->btnNote, options_->btnOptions, options_->btnChangePwd,
                                 options_->btnCancel};
    const char *labels[] = {"&Nota", "Settings", "Cambiar Password", "&Cancelar"};
    // All four entries must be labelled as listed and enabled for the cashier logged in here.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(buttons[i]->GetLabel(), labels[i]);
        EXPECT_TRUE(buttons[i]->IsEnabled()) << labels[i];
    }
    EXPECT_EQ(options_->status->GetStatusText(0), "");
    EXPECT_TRUE(options_->HasFlag(wxCLOSE_BOX));
    EXPECT_TRUE(options_->GetIcon().IsOk()) << "the login window's icon";
    EXPECT_TRUE(title_fits(options_));
}

TEST_F(OptionsMenuTest, SettingsChangesNothingAndOpensNothing) {
    std::deque<Step> none;
    auto hook = answer_in_turn(none);
    // Counting top-level windows before and after proves the click opened no window at all, modal
    // or not.
    const size_t windows = wxTopLevelWindows.GetCount();
    click(options_->btnOptions);
    EXPECT_EQ(hook.shown(), 0);
    EXPECT_EQ(wxTopLevelWindows.GetCount(), windows);
    EXPECT_TRUE(options_->IsShown());
    // The frame manager stack is unchanged; its newest entry is still the main-menu frame.
    EXPECT_EQ(frm_mngr_last_added_form(), main_menu_);
}

TEST_F(OptionsMenuTest, CancelOrTheCloseBoxBringsBackTheMainMenu) {
    wxWeakRef<MainMenuAdditionFrm> options(options_);
    // The click runs inside show_until_painted, so the test goes on only once the main menu is
    // painted again.
    show_until_painted(main_menu_, [&] { click(options_->btnCancel); });
    // The weak reference becomes null once the options window is destroyed.
    EXPECT_FALSE(options);
    EXPECT_TRUE(main_menu_->IsShown());
    // Leaving pops the main-menu frame off the stack, which leaves the login window on top.
    EXPECT_EQ(frm_mngr_last_added_form(), login_);

    // The main menu is pushed and hidden again to rebuild the starting state for the second way
    // out, the close box. This time the options window is built with style 0.
    frm_mngr_add(main_menu_);
    main_menu_->Hide();
    options = new MainMenuAdditionFrm(nullptr, wxID_ANY, "+ Opciones", wxDefaultPosition,
                                      wxDefaultSize, 0);
    show_until_painted(options);
    options->Close();
    gui_pump_events();
    EXPECT_FALSE(options);
    EXPECT_TRUE(main_menu_->IsShown());
}

TEST_F(OptionsMenuTest, CancellingTheSharedQuestionOpensNoNote) {
    std::deque<Step> steps{shared(wxID_CANCEL)};
    auto hook = answer_in_turn(steps);
    click(options_->btnNote);
    EXPECT_EQ(hook.shown(), 1) << "only the question";
    EXPECT_EQ(db_.scalar("select count(*) from user_notes"), "0");
}

TEST_F(OptionsMenuTest, PersonalAndSharedNotesAreSavedUnderTheirOwners) {
    std::string shown;
    {
        // The first OK inserts the user's own row, trailing blanks and lines dropped.
        std::deque<Step> steps{shared(wxID_NO), note(&shown, "Comprar perchas  \n\n")};
        auto hook = answer_in_turn(steps);
        click(options_->btnNote);
        // Exactly two windows appear: the shared question, then the note.
        EXPECT_EQ(hook.shown(), 2);
    }
    EXPECT_EQ(shown, "") << "no note yet";
    EXPECT_EQ(stored_note(user_id_), "Comprar perchas|");
    // The fixture's scalar shows NULL as "<null>", so this checks that created_at was set.
    EXPECT_NE(db_.scalar("select created_at from user_notes where user_id = " + user_id_),
              "<null>");
    {
        std::deque<Step> steps{shared(wxID_YES), note(&shown, "  Inventario el lunes: ñandú\t")};
        auto hook = answer_in_turn(steps);
        click(options_->btnNote);
    }
    EXPECT_EQ(shown, "") << "the shared note is another one";
    // The shared note is stored under id 1. Its leading blanks and non-ASCII letters are kept, its
    // trailing tab is dropped and updated_by is empty.
    EXPECT_EQ(stored_note("1"), "  Inventario el lunes: ñandú|");
    {
        // A later OK updates the same row, recording the owner as updater.
        std::deque<Step> steps{shared(wxID_NO), note(&shown, "Llamar a María")};
        auto hook = answer_in_turn(steps);
        click(options_->btnNote);
    }
    EXPECT_EQ(shown, "Comprar perchas");
    // After an edit, updated_by holds the logged-in user's id.
    EXPECT_EQ(stored_note(user_id_), "Llamar a María|" + user_id_);
    EXPECT_NE(db_.scalar("select updated_at from user_notes where user_id = " + user_id_),
              "<null>");
    {
        // Shown again unchanged, accents included; Cancel keeps it as it was.
        std::deque<Step> steps{shared(wxID_YES), note(&shown)};
        auto hook = answer_in_turn(steps);
        click(options_->btnNote);
    }
    EXPECT_EQ(shown, "  Inventario el lunes: ñandú");
    EXPECT_EQ(stored_note("1"), "  Inventario el lunes: ñandú|");
    // One row per owner: edits never add rows.
    EXPECT_EQ(db_.scalar("select count(*) from user_notes"), "2");
}

TEST_F(OptionsMenuTest, FailedSaveSaysSoAndGivesTheTextBack) {
    // The trigger makes every insert into user_notes fail, which forces the save error path.
    db_.exec("create trigger refuse_notes before insert on user_notes "
             "begin select raise(abort, 'refused'); end");
    std::string error;
    std::string shown_again;
    // The expected order is the question, the note typed and confirmed, the error box, then the
    // note reopened with the unsaved text and cancelled.
    std::deque<Step> steps{shared(wxID_NO), note(nullptr, "Texto importante"), error_box(&error),
                           note(&shown_again)};
    auto hook = answer_in_turn(steps);
    // Anything the failing save writes to stderr is captured and discarded to keep the test output
    // clean.
    testing::internal::CaptureStderr();
    click(options_->btnNote);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(hook.shown(), 4);
    EXPECT_NE(error.find("no se pudo guardar"), std::string::npos) << error;
    EXPECT_EQ(shown_again, "Texto importante");
    EXPECT_EQ(db_.scalar("select count(*) from user_notes"), "0");
}

TEST_F(OptionsMenuTest, PasswordChangeIsVoluntaryAndComesBackHereEitherWay) {
    // A 64-character salt and the digest of "vieja" made with it give the user a known current
    // password. change_password_next_logon=0 keeps the change voluntary.
    const std::string salt(64, 'a');
    buffer_t digest = buffer_alloc(80);
    db_.exec("update users set salt = '" + salt + "', change_password_next_logon = 0, " +
             "hashed_password = '" + credentials_helper_encrypt(salt.c_str(), "vieja", digest) +
             "' where id = " + user_id_);
    buffer_free(digest);
    // Logged in again, so that the loaded user holds the password.
    credentials_t cred = credentials_alloc(db_.conn(), "ana", user_id_.c_str(), nullptr);
    objects_set_credentials(db_.objects(), cred);
    ASSERT_EQ(credentials_loading_user(cred), 1);
    const std::string stored = "select hashed_password from users where id = " + user_id_;
    const std::string before = db_.scalar(stored);

    // The first pass cancels and the second really changes the password; both must come back to
    // the options menu with the stack untouched.
    for (bool change : {false, true}) {
        click(options_->btnChangePwd);
        auto windows = open_frames<ChangePasswordFrm>();
        ASSERT_EQ(windows.size(), 1u);
        ChangePasswordFrm *password = windows[0];
        EXPECT_EQ(password->GetTitle(), "Chg Password");
        EXPECT_TRUE(password->IsShown());
        EXPECT_FALSE(options_->IsShown());
        // While the password window is up, the options menu is the newest entry on the stack.
        EXPECT_EQ(frm_mngr_last_added_form(), options_);
        show_until_painted(options_, [&] {
            if (change) {
                password->txtPrevious->ChangeValue("vieja");
                password->txtNew->ChangeValue("nueva");
                password->txtConfirm->ChangeValue("nueva");
                click(password->btnOk);
            } else {
                click(password->btnCancel);
            }
        });
        EXPECT_TRUE(open_frames<ChangePasswordFrm>().empty());
        EXPECT_TRUE(options_->IsShown());
        EXPECT_EQ(frm_mngr_last_added_form(), main_menu_) << "nothing below was closed";
        // The stored hash changes only on the pass that submitted the new password.
        EXPECT_EQ(db_.scalar(stored) != before, change);
    }
}

} // namespace
