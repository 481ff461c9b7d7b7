#pragma once

// The menu tests: the window-test fixture with a stand-in for the login window
// as the top window (with the program's icon), which the menus copy their icon
// from and which a menu's log-out brings back.

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/icon.h>

#include "window_services/icon_files.h"
#include "gui_support/window_test.h"

class MenuTest : public WindowTest {
  protected:
    void SetUp() override {
        login_ = new wxFrame(nullptr, wxID_ANY, "Sistema de Inventario");
        login_->SetIcon(wxIcon(ICON_APP, wxBITMAP_TYPE_ICO));
        wxTheApp->SetTopWindow(login_);
        show_until_painted(login_);
        gui_clear_logged_messages();
    }

    // What the login window does before it opens the next window.
    void leave_login() {
        login_->Hide();
        frm_mngr_add(login_);
    }

    wxFrame *login_ = nullptr;
};
