/*
 * Tests the single form stack. A window that opens another hides itself, shows the child and
 * pushes itself; when the child closes, its handler pops the stack, which shows the opener again
 * and prints a line naming it. StackedFrame's close handler destroys the frame and then pops,
 * noting what the stack's top was while closing. The fixture allocates the stack and frees it
 * after each test. Flushing and freeing close every stacked frame, while the pops made by their
 * handlers bring nothing back and print nothing.
 */
#include "window_services/frm_mngr.h"

#include <string>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/weakref.h>

#include "gui_support/gui_test.h"

namespace {

// A frame whose close handler does what every window of the program does:
// destroys itself and pops the form stack. It notes what the top of the stack
// was while it closed.
class StackedFrame : public wxFrame {
  public:
    explicit StackedFrame(const wxString &title) : wxFrame(nullptr, wxID_ANY, title) {
        Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent &) {
            ++closes;
            // Read before Destroy and the pop; during a flush or free it is already null, showing
            // the stack was emptied before the frames were closed.
            top_while_closing = frm_mngr_last_added_form();
            Destroy();
            frm_mngr_back();
        });
    }
    int closes = 0;
    // A value no real answer gives, so a handler that never ran can be told apart from one that
    // saw an empty stack (null).
    wxFrame *top_while_closing = reinterpret_cast<wxFrame *>(1);
};

class FormStackTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(frm_mngr_alloc(), nullptr); }
    void TearDown() override {
        frm_mngr_free(nullptr);
        gui_pump_events();
    }

    // What a window does to open another: hide, show the child, push itself.
    static void open_from(wxFrame *opener, wxFrame *child) {
        opener->Hide();
        child->Show();
        // The opener is pushed only after the child is shown, so the top of the stack is always
        // the window that opened the visible one.
        frm_mngr_add(opener);
    }
};

TEST_F(FormStackTest, ClosingAFrameShowsTheOneThatOpenedItInTurn) {
    auto *login = new StackedFrame("Login");
    auto *menu = new StackedFrame("Menu");
    auto *list = new StackedFrame("List");
    login->Show();
    open_from(login, menu);
    open_from(menu, list);
    // A null push is ignored: the top stays menu.
    frm_mngr_add(nullptr); // never pushed
    EXPECT_EQ(frm_mngr_last_added_form(), menu);

    testing::internal::CaptureStdout();
    list->Close();
    // The line gives the count left after the pop (only login remains) and the title of the window
    // brought back.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "call_FrmMngr_Back_Methods;frm count=1 back to Form->Menu\n");
    EXPECT_TRUE(menu->IsShown());
    EXPECT_FALSE(login->IsShown());
    EXPECT_EQ(frm_mngr_last_added_form(), login);

    testing::internal::CaptureStdout();
    menu->Close();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "call_FrmMngr_Back_Methods;frm count=0 back to Form->Login\n");
    EXPECT_TRUE(login->IsShown());
    EXPECT_EQ(frm_mngr_last_added_form(), nullptr);

    // Nothing below the first window: a further pop does nothing, silently.
    testing::internal::CaptureStdout();
    // Popping an empty stack prints nothing and leaves login shown.
    frm_mngr_back();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(login->IsShown());
    login->Destroy();
}

TEST_F(FormStackTest, FlushClosesEveryFrameWhileTheirPopsDoNothing) {
    wxWeakRef<StackedFrame> a(new StackedFrame("A"));
    wxWeakRef<StackedFrame> b(new StackedFrame("B"));
    frm_mngr_add(a);
    frm_mngr_add(b);

    testing::internal::CaptureStdout();
    frm_mngr_flush();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "no frame was brought back";
    // wxWeakRef turns null once a frame is deleted; both are still set here because Destroy defers
    // deletion to idle time.
    ASSERT_TRUE(a && b) << "deleted only when idle";
    EXPECT_EQ(a->closes, 1);
    EXPECT_EQ(b->closes, 1);
    EXPECT_EQ(a->top_while_closing, nullptr);
    EXPECT_EQ(b->top_while_closing, nullptr);
    EXPECT_FALSE(a->IsShown());
    gui_pump_events();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);

    // After a flush the stack is left unlocked, so a new frame can still be pushed and popped.
    EXPECT_EQ(frm_mngr_get_is_locked(), 0);
    auto *c = new wxFrame(nullptr, wxID_ANY, "C");
    frm_mngr_add(c);
    EXPECT_EQ(frm_mngr_last_added_form(), c);
    frm_mngr_back();
    c->Destroy();
}

TEST_F(FormStackTest, FreeingTheStackDestroysStackedFramesWithoutPoppingIntoIt) {
    wxWeakRef<StackedFrame> a(new StackedFrame("A"));
    wxWeakRef<StackedFrame> b(new StackedFrame("B"));
    frm_mngr_add(a);
    frm_mngr_add(b);

    testing::internal::CaptureStdout();
    frm_mngr_free(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(a->closes, 1);
    EXPECT_EQ(b->closes, 1);
    gui_pump_events();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(frm_mngr_last_added_form(), nullptr);
}

TEST_F(FormStackTest, ThereIsOnlyOneStack) {
    // While one stack exists, a second allocation gives null.
    EXPECT_EQ(frm_mngr_alloc(), nullptr);
}

} // namespace
