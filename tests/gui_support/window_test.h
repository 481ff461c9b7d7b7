#pragma once

// The one fixture of the window tests: the application as start-up and login
// leave it. A seeded database with its connection, dialect, business settings
// and property list (TestDatabase), the form stack and the last-error record in
// the same registry; users added with a known password or logged in with their
// roles; the demo store's rows when a test asks for them. Every window still
// open at the end is closed while the registry is whole.
//
// Beside it, the ways a test drives and reads a window as a person would:
// clicking, typing, finding the open frame of a type, waiting until a frame is
// painted, reading the status bar, and saving a picture of a window.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include "window_services/frm_mngr.h"
#include "app/tendalux.h"
#include "entities/app_object_macros.h"
#include "entities/users/users_test_support.h"
#include "gui_support/gui_test.h"
#include "support/test_database.h"

class WindowTest : public ::testing::Test {
  protected:
    WindowTest();
    ~WindowTest() override;

    // A user who logs in with `password` and has `roles` (names joined by
    // ","); flagged to change the password at the next login only when asked.
    // Gives the user's id.
    std::string add_user(const char *username, const char *password, const char *roles = "",
                         bool must_change_password = false, const char *enable = "1");

    // A user with these roles, logged in as the login window does it:
    // credentials registered, then loaded (user, roles, login-log row). Gives
    // the user's id.
    std::string log_in(const std::string &username, std::initializer_list<const char *> roles,
                       const std::string &first_name = "Ana",
                       const std::string &last_name = "Ruiz");

    // Adds the demo store (db/demo.sql): suppliers, lookup values, products with
    // stock and prices, customers and users. The sections that windows add to
    // it for a newcomer to try them (each begins with a line "-- Section: ...")
    // come only `with_sections`, so that the rows a test counts on stay put.
    void load_demo_store(bool with_sections = false);

    credentials_t credentials() const { return objects_get_credentials(db_.objects()); }
    bizcfg_t settings() const { return objects_get<&bizcfg_free>(db_.objects()); }

    TestDatabase db_{TestDatabase::Contents::Seeded};
};

// The one open (not being destroyed) top-level window of type T, or null.
template <typename T> T *open_frame() {
    for (wxWindow *window : wxTopLevelWindows)
        if (auto *frame = dynamic_cast<T *>(window);
            frame && !wxTheApp->IsScheduledForDestruction(window))
            return frame;
    return nullptr;
}

// Every open top-level window of type T, oldest first.
template <typename T> std::vector<T *> open_frames() {
    std::vector<T *> found;
    for (wxWindow *window : wxTopLevelWindows)
        if (auto *frame = dynamic_cast<T *>(window);
            frame && !wxTheApp->IsScheduledForDestruction(window))
            found.push_back(frame);
    return found;
}

// The number of top-level windows not being destroyed.
int open_frame_count();

// The text of a field of the frame's status bar.
std::string status_text(wxFrame *frame, int field = 0);

// Clicks a button as the user would: its command event, then whatever it posted.
void click(wxWindow *button);

// Types `text` into a text control as the user would: the value changes (with
// its text event) and whatever the handlers posted runs.
void type_text(wxTextCtrl *control, const wxString &text);

// Types `text` into a text control key by key at its caret, as the keyboard
// does: for each character its character event, which a handler or validator
// may take (then nothing is written), else the character written at the caret
// in place of any selection; then the release of its key (the upper-case
// letter's code for a letter), each followed by what the handlers posted.
void type_keys(wxTextCtrl *control, const wxString &text);

// Releases `key_code` in `window` with the modifiers held (wxMOD_ALT,
// wxMOD_CONTROL, wxMOD_SHIFT), and runs what its handlers posted.
void release_key_in(wxWindow *window, int key_code, int modifiers = wxMOD_NONE);

// Presses `key_code` in `window` as the display delivers it, with the
// modifiers held (an Alt chord: 'A' and wxMOD_ALT): its char-hook event (which
// goes up to the top-level window), then, unless a handler took it, its
// key-down event, then, unless taken again, its character event. Runs what
// the handlers posted.
void press_key_in(wxWindow *window, int key_code, int modifiers = wxMOD_NONE);

// Presses Tab (Shift-Tab with wxMOD_SHIFT) where the focus is, as the keyboard
// does: its events go to the focused window as press_key_in sends them; when
// no handler took them, the toolkit moves the focus to the next control that
// can take it (the previous one with Shift), as its navigation event does.
// Gives the window that has the focus then (null when none has it).
wxWindow *press_tab(int modifiers = wxMOD_NONE);

// Presses the letter key with `modifiers` held (wxMOD_ALT, wxMOD_CONTROL) in
// `window` as the display delivers it: its char-hook, key-down and character
// events (the character is the lower-case letter, the modifiers with it), each
// only while no handler took the one before; when none took them and Alt is
// held, the toolkit activates the top-level window's mnemonic for the letter
// (Alt+A presses "&Agregar"); then the key is released. Runs what the handlers
// posted.
void press_chord_in(wxWindow *window, wxChar letter, int modifiers);

// Runs `show`, which shows `frame`, and waits until the display has painted it,
// as it is before a user can click anything in it: a frame hidden before the
// display's word that it was mapped has come back reports itself shown again.
void show_until_painted(wxWindow *frame, const std::function<void()> &show);
inline void show_until_painted(wxFrame *frame) {
    show_until_painted(frame, [frame] { frame->Show(); });
}

// Runs the display until it has drawn `window` afresh and then let ten of its
// frames pass without drawing any part of it (a window can be drawn once at a
// first size and again at its own). At most six seconds. True when the window
// came to rest; false when it went on drawing itself all that time.
bool draw_afresh(wxWindow *window);

// While alive, every frame run modally (widgets/modal_frame_runner.h) is
// handed to `drive` once its loop runs and the display has painted it: the
// test clicks and types there, and
// ends with what closes the frame (its OK, Cancel or close box). A frame that
// `drive` leaves shown fails the test and is closed, so that no test hangs.
class ModalFrameDriver {
  public:
    explicit ModalFrameDriver(std::function<void(wxFrame *)> drive);
    ~ModalFrameDriver();
    ModalFrameDriver(const ModalFrameDriver &) = delete;
    ModalFrameDriver &operator=(const ModalFrameDriver &) = delete;

    // How many modal frames were driven.
    int driven() const { return *driven_; }

  private:
    std::shared_ptr<int> driven_ = std::make_shared<int>(0);
};

// When the environment variable TENDALUX_SCREENSHOTS names a folder, saves a
// PNG picture of the window there as "<name>.png", drawn by the window itself
// (menu bar and status bar included), not read back from the display, which
// other windows may cover. Does nothing otherwise, so that tests can call it
// freely.
void save_screenshot(wxWindow *window, const std::string &name);

// True when the text of the status bar's field `field` shows whole: the field
// holds it with a few pixels to spare on each side.
bool status_text_fits(wxFrame *frame, int field = 0);

// Where each tab of a shown notebook is, found as a click finds it: the
// rectangle of the notebook's points (its own coordinates) that hit the tab;
// empty for a tab that no point hits, as one hidden behind the scroll arrows.
std::vector<wxRect> notebook_tab_rects(wxNotebook *note);

// True when the window is as wide as a title bar needs to show its title.
bool title_fits(wxTopLevelWindow *window);

// A message box as it was shown.
struct shown_message {
    std::string caption;
    std::string text;
    long style;
};

// While alive, answers every message box (with `answer`, or what the function
// gives for it) and keeps what was shown; other modal dialogs are cancelled.
class MessageBoxes {
  public:
    explicit MessageBoxes(int answer = wxID_OK)
        : MessageBoxes([answer](const shown_message &) { return answer; }) {}
    explicit MessageBoxes(std::function<int(const shown_message &)> answer)
        : answer_(std::move(answer)), hook_([this](wxDialog *dialog) {
              auto *box = dynamic_cast<wxMessageDialog *>(dialog);
              if (!box) return static_cast<int>(wxID_CANCEL);
              shown.push_back({box->GetCaption().utf8_string(), box->GetMessage().utf8_string(),
                               box->GetMessageDialogStyle()});
              return answer_(shown.back());
          }) {}

    // The texts shown, oldest first.
    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (const shown_message &message : shown)
            all.push_back(message.text);
        return all;
    }

    std::vector<shown_message> shown;

  private:
    std::function<int(const shown_message &)> answer_;
    ModalAnswer hook_;
};
