#pragma once

// The date boxes of a window (a From and a To, or a single box), checked as
// the user leaves them. Each box holds eight digits under the
// CustomDateValidator the window gave it, with the window's own bounds.
//
// Leaving a box posts its check to the window, so that it runs once the focus
// has moved. The validator decides. An accepted date clears field 0 of the
// window's status bar, gives the box back its default colour and calls the
// window's `accepted` (which reloads what the dates select). A refused one
// shows "Fecha Invalida" in field 0, paints the box red, gives it the focus
// back and calls `refused`, when the window gave one. A box without a
// validator is not checked.
//
//   // a member, built once the boxes exist:
//   DateRange m_dates{this, {txtFrom, txtTo}, {.accepted = [this](wxTextCtrl *) { RefreshList();
//   }}};
//
// It lives no longer than the window and its boxes (a member of the window):
// it unbinds itself when destroyed, before the window's children go.

#include <functional>
#include <initializer_list>
#include <vector>

class wxCommandEvent;
class wxFocusEvent;
class wxString;
class wxTextCtrl;
class wxWindow;

class DateRange {
  public:
    struct Handlers {
        // After a box's date was accepted.
        std::function<void(wxTextCtrl *box)> accepted = nullptr;
        // After a box's date was refused; may be empty.
        std::function<void(wxTextCtrl *box)> refused = nullptr;
        // Asked before a posted check runs; may be empty. False skips the
        // check: the window has shown what the user must do first.
        std::function<bool(wxTextCtrl *box)> ready = nullptr;
    };

    DateRange(wxWindow *window, std::initializer_list<wxTextCtrl *> boxes, Handlers handlers);
    ~DateRange();
    DateRange(const DateRange &) = delete;
    DateRange &operator=(const DateRange &) = delete;

    // Posts the check of `box`, as leaving it does.
    void post_check(wxTextCtrl *box);
    // Checks `box` at once (not asking `ready`); true when its date was accepted.
    bool check(wxTextCtrl *box);

  private:
    void on_focus_lost(wxFocusEvent &event);
    void on_posted_check(wxCommandEvent &event);
    void show_status(const wxString &text);

    wxWindow *m_window;
    std::vector<wxTextCtrl *> m_boxes;
    Handlers m_handlers;
};
