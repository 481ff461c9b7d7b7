#pragma once

// What every window test shares: the messages the toolkit logged (recorded by
// the test main instead of raising dialogs), and, from window_driver.h, event
// pumping and a hook that answers modal dialogs.

#include <string>
#include <vector>

#include <wx/log.h>

#include "window_driver.h"

struct logged_message {
    wxLogLevel level;
    std::string text;
};

// Every message logged since the last clear, oldest first.
const std::vector<logged_message> &gui_logged_messages();
void gui_clear_logged_messages();
// True when an error-level message with exactly this text was logged.
bool gui_logged_error(const std::string &text);
