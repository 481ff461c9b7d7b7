#include "widgets/fit_to_texts.h"

#include <algorithm>

#include <wx/font.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/toplevel.h>

namespace {

constexpr double k_title_font_scale = 1.25;
// Close, maximise and minimise, and the bar's own margins.
constexpr int k_caption_buttons_width = 3 * 32;
// Room a status bar leaves on each side of a field's text.
constexpr int k_status_text_margin = 8;

// The client width at which the first field of the bar is `needed` wide. The
// bar gives its first field a share of what its size grip, its borders and its
// fields of fixed width leave, so the field grows by that share of each pixel
// the bar grows: the field's width now tells the rest.
int width_for_first_field(const wxStatusBar *bar, int needed) {
    wxRect first;
    if (!bar->GetFieldRect(0, first) || first.width <= 0) return 0;
    int first_weight = 0;
    int weights = 0;
    for (int field = 0; field < bar->GetFieldsCount(); ++field) {
        // A field never given a width reads 0: the fields then share equally.
        const int width = bar->GetStatusWidth(field);
        const int weight = width < 0 ? -width : width == 0 ? 1 : 0;
        if (field == 0) first_weight = weight;
        weights += weight;
    }
    if (first_weight == 0) return 0;
    const int missing = needed - first.width;
    return bar->GetClientSize().x + (missing * weights + first_weight - 1) / first_weight;
}

// The client width a frame's status bar needs for each text in its first
// field: every field that shares the bar as wide as the first needs (fields
// of a fixed width keep it), and at least what the bar's own layout needs.
int status_bar_width(wxTopLevelWindow *window, const std::vector<wxString> &texts) {
    const auto *frame = dynamic_cast<wxFrame *>(window);
    const wxStatusBar *bar = frame ? frame->GetStatusBar() : nullptr;
    if (!bar) return 0;
    int widest = 0;
    for (const wxString &text : texts)
        widest = std::max(widest, bar->GetTextExtent(text).x);
    const int needed = widest + 2 * k_status_text_margin;
    int fixed = 0;
    int shared = 0;
    for (int field = 0; field < bar->GetFieldsCount(); ++field) {
        const int width = bar->GetStatusWidth(field);
        if (field > 0 && width > 0)
            fixed += width;
        else
            ++shared;
    }
    return std::max(needed * shared + fixed, width_for_first_field(bar, needed));
}

} // namespace

int title_bar_width(wxTopLevelWindow *window) {
    wxFont font = window->GetFont().Bold();
    font.SetFractionalPointSize(font.GetFractionalPointSize() * k_title_font_scale);
    int width = 0;
    window->GetTextExtent(window->GetTitle(), &width, nullptr, nullptr, nullptr, &font);
    return width + k_caption_buttons_width;
}

void fit_to_texts(wxTopLevelWindow *window, const std::vector<wxString> &status_texts) {
    const wxSize size = window->GetSize();
    const int frame_edges = size.x - window->GetClientSize().x;
    const int wanted = std::max(
        {size.x, title_bar_width(window), status_bar_width(window, status_texts) + frame_edges});
    if (wanted > size.x) window->SetSize(wanted, size.y);
    window->SetMinSize(wxSize(wanted, window->GetMinSize().y));
}

void fit_keeping_larger_size(wxWindow *window, const wxSize &requested) {
    window->GetSizer()->Fit(window);
    wxSize shown = window->GetSize();
    shown.IncTo(requested);
    window->SetSize(shown);
    window->Layout();
}
