#pragma once

// Driving a dialog's real modal loop: while a ModalDriver lives, every modal
// dialog but a message box is shown for real and the driver's `act` runs
// inside its loop (once the loop turns), as a user would act on it; message
// boxes are answered with `message_answer` without being shown, and their
// texts recorded.

#include <functional>
#include <string>
#include <vector>

#include <wx/msgdlg.h>

#include "gui_support/gui_test.h"

class ModalDriver {
  public:
    explicit ModalDriver(std::function<void(wxDialog *)> act) : act_(std::move(act)) {}

    std::vector<std::string> messages;
    int message_answer = wxID_OK;

  private:
    std::function<void(wxDialog *)> act_;
    ModalAnswer hook_{[this](wxDialog *dialog) {
        if (auto *box = dynamic_cast<wxMessageDialogBase *>(dialog)) {
            messages.push_back(box->GetMessage().utf8_string());
            return message_answer;
        }
        dialog->CallAfter([this, dialog] { act_(dialog); });
        return static_cast<int>(wxID_NONE);
    }};
};
