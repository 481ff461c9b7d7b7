/*
 * Tests the deferred-procedure event. set_proc_up queues an event on the application's top window,
 * and the handler bound in the fixture runs the carried procedure with the global object registry
 * only when the event loop is pumped. Each procedure notes its call in g_calls, so tests can check
 * the count, the order and the registry passed. The fixture makes its frame the top window before
 * any test posts. The last test checks the event's defaults and that Clone keeps the procedure and
 * the text.
 */
#include "window_services/MyAsyncCallbackEvent.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

#include "window_services/top_window.h"
#include "gui_support/gui_test.h"
#include "support/app_context_fixture.h"

namespace {

// Every procedure call in the order it ran, tagged with which procedure ran and the registry it
// got; SetUp clears it so calls from one test never count in another.
std::vector<std::pair<char, objects_s *>> g_calls;

void procedure_a(objects_s *registry) {
    g_calls.emplace_back('a', registry);
}
void procedure_b(objects_s *registry) {
    g_calls.emplace_back('b', registry);
}

// A top window that handles deferred procedures as the login window does.
class DeferredProcedureTest : public AppContextTest {
  protected:
    void SetUp() override {
        // Pumping drains events left by earlier tests before the record is cleared, so a stale
        // deferred call cannot appear in this test's g_calls.
        gui_pump_events();
        g_calls.clear();
        top_ = new wxFrame(nullptr, wxID_ANY, "top");
        top_->Bind(MyAsyncCallbackEventType, [](MyAsyncCallbackEvent &event) {
            run_async_procedure(event, get_global_app_objects());
        });
        // set_proc_up posts through the top window, so without this step nothing would be queued
        // (see the third test).
        wxTheApp->SetTopWindow(top_);
        top_->Show();
    }
    void TearDown() override {
        // Unset first, so get_global_top_window stops returning a frame whose deletion is only
        // deferred.
        wxTheApp->SetTopWindow(nullptr);
        top_->Destroy();
        // Destroy deletes at idle time; pumping lets the frame actually go before the next test
        // builds its own.
        gui_pump_events();
    }
    wxFrame *top_ = nullptr;
};

TEST_F(DeferredProcedureTest, ProcedureRunsOnceWhenDispatchedWithTheRegistry) {
    set_proc_up(procedure_a);
    EXPECT_TRUE(g_calls.empty()) << "posting only queues";
    gui_pump_events();
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].first, 'a');
    // The registry reaching the procedure is the one the app fixture installed.
    EXPECT_EQ(g_calls[0].second, app_.objects());
    // A second pump shows the event was consumed and does not run again.
    gui_pump_events();
    EXPECT_EQ(g_calls.size(), 1u);
}

TEST_F(DeferredProcedureTest, ProceduresRunInPostingOrderWhileTheTopWindowIsHidden) {
    // A hidden top window still receives and handles the posted events.
    top_->Hide();
    set_proc_up(procedure_a);
    set_proc_up(procedure_b);
    gui_pump_events();
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[0].first, 'a');
    EXPECT_EQ(g_calls[1].first, 'b');
}

TEST_F(DeferredProcedureTest, NothingIsPostedWithoutAProcedureOrATopWindow) {
    set_proc_up(nullptr);
    EXPECT_FALSE(wxTheApp->HasPendingEvents());
    // With no top window, the lookup must give null rather than fall back to another open frame,
    // so the next post queues nothing.
    wxTheApp->SetTopWindow(nullptr);
    EXPECT_EQ(get_global_top_window(), nullptr) << "not some other frame in its place";
    set_proc_up(procedure_a);
    EXPECT_FALSE(wxTheApp->HasPendingEvents());
    gui_pump_events();
    EXPECT_TRUE(g_calls.empty());
}

TEST(DeferredProcedureEvent, CloneCarriesTheProcedureAndTheText) {
    MyAsyncCallbackEvent event;
    EXPECT_EQ(event.GetEventType(), MyAsyncCallbackEventType);
    EXPECT_EQ(event.GetId(), 0);
    EXPECT_EQ(event.GetCallBackProcedure(), nullptr);
    event.SetCallBackProcedure(procedure_b);
    event.SetText("hola");
    std::unique_ptr<wxEvent> clone(event.Clone());
    auto *copy = dynamic_cast<MyAsyncCallbackEvent *>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetCallBackProcedure(), procedure_b);
    EXPECT_EQ(copy->GetText(), "hola");
    EXPECT_EQ(copy->GetEventType(), MyAsyncCallbackEventType);
}

} // namespace
