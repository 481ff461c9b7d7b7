#pragma once

// What the menu tests share: a seeded database, the form stack, a stand-in for
// the login window as the top window (with the program's icon), users logged
// in as the login window does it, and driving buttons by their click events.

#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/icon.h>
#include <wx/statusbr.h>
#include <wx/time.h>
#include <wx/utils.h>

#include "app/frm_mngr.h"
#include "app/icon_files.h"
#include "app/tendalux.h"
#include "entities/app_object_macros.h"
#include "gui_support/gui_test.h"
#include "support/test_database.h"

class MenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tendalux_add_image_handlers();
        ASSERT_NE(frm_mngr_alloc(), nullptr);
        login_ = new wxFrame(nullptr, wxID_ANY, "Sistema de Inventario");
        login_->SetIcon(wxIcon(ICON_APP, wxBITMAP_TYPE_ICO));
        wxTheApp->SetTopWindow(login_);
        show(login_);
        gui_clear_logged_messages();
    }

    void TearDown() override {
        // Logged out while the database can still write the logout time.
        objects_delete(db_.objects(), &credentials_free);
        wxTheApp->SetTopWindow(nullptr);
        frm_mngr_free(nullptr);
        for (wxWindow *window : wxTopLevelWindows)
            if (!wxPendingDelete.Member(window)) window->Destroy();
        gui_pump_events();
    }

    // A user with these roles, logged in: credentials registered, then loaded
    // (user, roles, login-log row). Gives the user's id.
    std::string log_in(const std::string &username, std::initializer_list<const char *> roles,
                       const std::string &first_name = "Ana",
                       const std::string &last_name = "Ruiz") {
        db_.exec("insert into users (first_name, last_name, username, enable) values ('" +
                 first_name + "', '" + last_name + "', '" + username + "', 1)");
        const std::string id =
            db_.scalar("select id from users where username = '" + username + "'");
        for (const char *role : roles)
            db_.exec("insert into ascribes (user_id, role_id) select " + id +
                     ", id from roles where name = '" + role + "'");
        credentials_t cred = credentials_alloc(db_.conn(), username.c_str(), id.c_str(), nullptr);
        objects_set_credentials(db_.objects(), cred);
        EXPECT_EQ(credentials_loading_user(cred), 1);
        return id;
    }

    // What the login window does before it opens the next window.
    void leave_login() {
        login_->Hide();
        frm_mngr_add(login_);
    }

    // Runs `action`, which shows `frame`, and waits until the display has
    // painted it, as it is before a user can click anything in it: a frame
    // hidden before the display's word that it was mapped has come back
    // reports itself shown again. The painting follows that word.
    template <typename Action> static void until_painted(wxWindow *frame, Action action) {
        bool painted = false;
        const auto on_paint = [&painted](wxPaintEvent &event) {
            painted = true;
            event.Skip();
        };
        std::vector<wxWindow *> watched{frame};
        for (wxWindow *child : frame->GetChildren())
            watched.push_back(child);
        for (wxWindow *window : watched)
            window->Bind(wxEVT_PAINT, on_paint);
        action();
        const wxLongLong deadline = wxGetLocalTimeMillis() + 10000;
        while (!painted && wxGetLocalTimeMillis() < deadline) {
            gui_pump_events();
            if (!painted) wxMilliSleep(5);
        }
        EXPECT_TRUE(painted) << frame->GetLabel() << " was never painted";
        for (wxWindow *window : watched)
            window->Unbind(wxEVT_PAINT, on_paint);
    }

    static void show(wxFrame *frame) {
        until_painted(frame, [frame] { frame->Show(); });
    }

    static void click(wxWindow *button) {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
        gui_pump_events();
    }

    template <typename Frame> static std::vector<Frame *> frames_of_type() {
        std::vector<Frame *> found;
        for (wxWindow *window : wxTopLevelWindows)
            if (auto *frame = dynamic_cast<Frame *>(window);
                frame && !wxPendingDelete.Member(window))
                found.push_back(frame);
        return found;
    }

    TestDatabase db_{TestDatabase::Contents::Seeded};
    wxFrame *login_ = nullptr;
};
