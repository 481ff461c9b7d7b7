#pragma once

// What the tests of the customer and user windows share: a frame standing for
// the list below an editor on the form stack (it counts the reload signals it
// gets), and a record of the message boxes a window showed, answered as the
// test says.

#include <functional>
#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/msgdlg.h>

#include "gui_support/gui_test.h"

// A list window as the editors see it: on the form stack, reloading on the
// button command wxID_REDO, whose text is the saved entity's id.
class ListStandIn : public wxFrame {
  public:
    ListStandIn() : wxFrame(nullptr, wxID_ANY, "list") {
        Bind(
            wxEVT_BUTTON,
            [this](wxCommandEvent &event) { reloads.push_back(event.GetString().utf8_string()); },
            wxID_REDO);
    }
    std::vector<std::string> reloads;
};
