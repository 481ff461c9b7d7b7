/*
 * Checks that fit_keeping_larger_size sizes a frame to what its sizer needs, but keeps a requested
 * width or height where that is larger. Each case builds a frame whose one panel needs 300 by 200
 * and records its fitted size. It then blows the frame up to 900 by 900, calls the function, and
 * checks the frame's size and that the panel still fills the client area at no less than its
 * minimum.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "gui_support/gui_test.h"
#include "widgets/fit_to_texts.h"

namespace {

// A frame whose one panel needs `least` to show whole.
class FittedFrame : public wxFrame {
  public:
    explicit FittedFrame(const wxSize &least) : wxFrame(nullptr, wxID_ANY, "fit") {
        auto *panel = new wxPanel(this);
        panel->SetMinSize(least);
        auto *sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(panel, 1, wxEXPAND, 0);
        SetSizer(sizer);
    }
};

TEST(FitKeepingLargerSize, EachDirectionTakesTheLargerOfFittedAndRequested) {
    const wxSize least(300, 200);
    const struct {
        wxSize requested;
        bool wider, taller; // than the fitted size, as asked
    } cases[] = {
        {wxSize(-1, -1), false, false},  {wxSize(100, 100), false, false},
        {wxSize(500, 100), true, false}, {wxSize(100, 400), false, true},
        {wxSize(600, 450), true, true},
    };
    for (const auto &c : cases) {
        FittedFrame frame(least);
        frame.GetSizer()->Fit(&frame);
        const wxSize fitted = frame.GetSize();
        frame.SetSize(wxSize(900, 900)); // what the fit must undo first

        fit_keeping_larger_size(&frame, c.requested);
        gui_pump_events();

        const wxSize shown = frame.GetSize();
        // A request of -1, or one smaller than the fitted size, leaves the fitted size in that
        // direction: (500, 100) gives a width of 500 and the fitted height.
        EXPECT_EQ(shown.x, c.wider ? c.requested.x : fitted.x) << c.requested.x;
        EXPECT_EQ(shown.y, c.taller ? c.requested.y : fitted.y) << c.requested.y;
        const wxSize panel = frame.GetChildren().front()->GetSize();
        EXPECT_GE(panel.x, least.x) << "the widgets show whole";
        EXPECT_GE(panel.y, least.y);
        EXPECT_EQ(frame.GetClientSize(), panel) << "laid out over the whole client area";
    }
}

} // namespace
