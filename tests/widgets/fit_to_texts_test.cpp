#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>

#include <vector>

#include "gui_support/window_test.h"
#include "widgets/fit_to_texts.h"

namespace {

// A small frame with a status bar of `widths` (none given: equal fields).
class StatusFrame : public wxFrame {
  public:
    explicit StatusFrame(const std::vector<int> &widths, int fields)
        : wxFrame(nullptr, wxID_ANY, "fit") {
        auto *panel = new wxPanel(this);
        panel->SetMinSize(wxSize(200, 100));
        auto *sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(panel, 1, wxEXPAND, 0);
        SetSizer(sizer);
        CreateStatusBar(fields);
        if (!widths.empty()) SetStatusWidths(fields, widths.data());
        sizer->Fit(this);
    }
};

// However the fields share the bar, its first field shows a long message
// whole beside the size grip, and a field of fixed width does not widen the
// window as a share would.
TEST(FitToTexts, TheFirstStatusFieldHoldsTheTextWhateverTheWidthsOfTheFields) {
    const wxString text = "Un mensaje largo que la ventana debe mostrar entero en su barra";
    const struct {
        const char *name;
        int fields;
        std::vector<int> widths;
        bool at_most_one_share; // no wider than the text needs once
    } cases[] = {
        {"one field", 1, {}, true},
        {"two equal fields", 2, {}, false},
        {"a larger first share", 2, {-3, -1}, false},
        {"a narrow second field of fixed width", 2, {-1, 24}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto *frame = new StatusFrame(c.widths, c.fields);
        fit_to_texts(frame, {text});
        frame->SetStatusText(text, 0);
        show_until_painted(frame);
        EXPECT_TRUE(status_text_fits(frame));
        if (c.at_most_one_share) {
            EXPECT_LT(frame->GetClientSize().x, 2 * frame->GetStatusBar()->GetTextExtent(text).x);
        }
        frame->Destroy();
        gui_pump_events();
    }
}

} // namespace
