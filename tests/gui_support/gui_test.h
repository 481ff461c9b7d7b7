#pragma once

// What every window test shares: the messages the toolkit logged (recorded by
// the test main instead of raising dialogs), event pumping, and a hook that
// answers modal dialogs.

#include <functional>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/log.h>
#include <wx/modalhook.h>

struct logged_message {
    wxLogLevel level;
    std::string text;
};

// Every message logged since the last clear, oldest first.
const std::vector<logged_message> &gui_logged_messages();
void gui_clear_logged_messages();
// True when an error-level message with exactly this text was logged.
bool gui_logged_error(const std::string &text);

// Runs what was posted (queued events, pending deletions of windows) and what
// the display sent, until nothing is left.
void gui_pump_events();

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
