/*
 * Checks that preparing the app's registry installs a current context holding the global objects
 * and the form stack in kiosk mode, that releasing it empties both, and that the global top window
 * follows SetTopWindow.
 */
#include "app/tendalux.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "window_services/frm_mngr.h"
#include "gui_support/gui_test.h"

namespace {

TEST(TendaluxApp, StartUpInstallsItsContextWithTheFormStackAndShutDownRemovesIt) {
    TendaluxApp &app = wxGetApp();
    ASSERT_EQ(app_context_current(), nullptr);
    ASSERT_TRUE(app.PrepareRegistry());

    EXPECT_NE(app_context_current(), nullptr);
    objects_t objs = get_global_app_objects();
    ASSERT_NE(objs, nullptr);
    EXPECT_EQ(objs, app.GetAppObjects());
    EXPECT_NE(objects_get<&frm_mngr_free>(objs), nullptr);
    // With no mode chosen, the app starts in kiosk mode, and the global mode query agrees with it.
    EXPECT_TRUE(app.IsKioskMode());
    EXPECT_FALSE(app.IsStoreMode());
    EXPECT_FALSE(app.IsRetailSellerMode());
    EXPECT_TRUE(get_global_app_mode_is_kiosk_mode());

    app.ReleaseRegistry();
    EXPECT_EQ(app_context_current(), nullptr);
    EXPECT_EQ(get_global_app_objects(), nullptr);
    // The stack went with the registry: a new one can be made.
    frame_mngr_t stack = frm_mngr_alloc();
    EXPECT_NE(stack, nullptr);
    frm_mngr_free(stack);
}

TEST(TendaluxApp, TopWindowIsTheOneSetAndNoOtherFrame) {
    auto *frame = new wxFrame(nullptr, wxID_ANY, "login");
    EXPECT_EQ(get_global_top_window(), nullptr);
    wxTheApp->SetTopWindow(frame);
    EXPECT_EQ(get_global_top_window(), frame);
    // The top window is cleared before Destroy so the app keeps no pointer to a frame being
    // deleted; the pump then lets the deferred deletion run.
    wxTheApp->SetTopWindow(nullptr);
    frame->Destroy();
    gui_pump_events();
}

} // namespace
