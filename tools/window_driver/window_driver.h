#pragma once

// Running the program's windows outside the program, on a display (under
// `xvfb-run`): the toolkit started as the window tests and the window
// benchmarks need it, the events pumped, and a window watched until the
// display has painted it, as it is before a user can see anything in it.

#include <functional>

#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/modalhook.h>

class wxWindow;

// Starts the toolkit with the program's own application object (so that
// wxGetApp() and the top-window accessors are the real ones; its OnInit does
// not run), with LANG, LC_ALL and LC_CTYPE unset, as on a machine where no
// locale is configured: the windows must show accents whole under any
// environment. False when the display cannot be opened (a line on the
// standard error says so). End with wxEntryCleanup.
bool start_toolkit(int &argc, char **argv);

// Runs what was posted (queued events, pending deletions of windows) and what
// the display sent, until nothing is left. Needs an active event loop.
void gui_pump_events();

// Counts the paint events of a window and of its parts as the application
// dispatches them. An event filter rather than handlers bound to each part:
// an unbound handler leaves an empty slot in the part's handler table, and a
// click on that part whose handler runs an event loop then trips a toolkit
// assertion while the slot is tidied away.
class PaintCounter : public wxEventFilter {
  public:
    // With `descendants`, the parts of parts count too; without, the window
    // and its direct children.
    PaintCounter(wxWindow *window, bool descendants);
    ~PaintCounter() override;
    PaintCounter(const PaintCounter &) = delete;
    PaintCounter &operator=(const PaintCounter &) = delete;

    int FilterEvent(wxEvent &event) override;
    int paints() const { return m_paints; }

  private:
    bool is_watched(wxObject *object) const;

    wxWindow *m_window;
    bool m_descendants;
    int m_paints = 0;
};

// Runs `show`, which shows `window` (or nothing, when it was shown before any
// event was run since), and runs the display until it has painted the window
// or one of its direct children, at most `timeout_ms`. True when it was
// painted.
bool wait_until_painted(wxWindow *window, const std::function<void()> &show,
                        int timeout_ms = 10000);

// While alive, answers every modal dialog with what `answer` returns for it,
// without showing it; `answer` may look into the dialog first.
class ModalAnswer : public wxModalDialogHook {
  public:
    explicit ModalAnswer(std::function<int(wxDialog *)> answer) : answer_(std::move(answer)) {
        Register();
    }
    ~ModalAnswer() override { Unregister(); }

    int shown() const { return shown_; }

  protected:
    int Enter(wxDialog *dialog) override {
        ++shown_;
        return answer_(dialog);
    }
    void Exit(wxDialog *) override {}

  private:
    std::function<int(wxDialog *)> answer_;
    int shown_ = 0;
};
