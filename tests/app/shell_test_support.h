#pragma once

// The application shell as start-up leaves it, for the window tests: a seeded
// database with its connection, dialect, business settings and property list
// (TestDatabase), plus the form stack and the last-error record in the same
// registry. Users are added with a known password. Every window still open at
// the end is closed while the registry is whole.

#include <gtest/gtest.h>

#include <string>

#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/toplevel.h>

#include "app/frm_mngr.h"
#include "app/tendalux.h"
#include "entities/app_object_macros.h"
#include "entities/users/users_test_support.h"
#include "gui_support/gui_test.h"
#include "support/test_database.h"

class ShellTest : public ::testing::Test {
  protected:
    ShellTest() {
        objects_set<&frm_mngr_free>(db_.objects(), frm_mngr_alloc());
        objects_set_error_bean(db_.objects(), inv_error_bean_alloc());
        db_.register_settings();
        tendalux_add_image_handlers();
        gui_clear_logged_messages();
    }

    ~ShellTest() override {
        frm_mngr_flush();
        // As at shut-down: the login is closed while the dialect is still there.
        credentials_free(
            static_cast<credentials_t>(objects_remove(db_.objects(), &credentials_free)));
        for (wxWindow *window : wxTopLevelWindows)
            window->Destroy();
        gui_pump_events();
    }

    // A user who logs in with `password` and has `roles` (names joined by
    // ","); flagged to change the password at the next login only when asked.
    std::string add_user(const char *username, const char *password, const char *roles = "",
                         bool must_change_password = false, const char *enable = "1") {
        const std::string id = insert_user(db_.conn(), username, password, enable);
        db_.exec("update users set change_password_next_logon = " +
                 std::string(must_change_password ? "1" : "0") + " where id = " + id);
        std::string list = roles;
        size_t start = 0;
        while (start < list.size()) {
            const size_t end = std::min(list.find(',', start), list.size());
            db_.exec("insert into ascribes (user_id, role_id) select " + id +
                     ", id from roles where name = '" + list.substr(start, end - start) + "'");
            start = end + 1;
        }
        return id;
    }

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

// The number of top-level windows not being destroyed.
inline int open_frame_count() {
    int count = 0;
    for (wxWindow *window : wxTopLevelWindows)
        if (!wxTheApp->IsScheduledForDestruction(window)) ++count;
    return count;
}

inline std::string status_text(wxFrame *frame, int field = 0) {
    return frame->GetStatusBar()->GetStatusText(field).utf8_string();
}

// Clicks a button as the user would: its command event, then whatever it posted.
inline void click(wxWindow *button) {
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
    gui_pump_events();
}
