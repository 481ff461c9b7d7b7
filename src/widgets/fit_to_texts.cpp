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

// The client width a frame's status bar needs for each text in its first field.
int status_bar_width(wxTopLevelWindow *window, const std::vector<wxString> &texts) {
    const auto *frame = dynamic_cast<wxFrame *>(window);
    const wxStatusBar *bar = frame ? frame->GetStatusBar() : nullptr;
    if (!bar) return 0;
    int widest = 0;
    for (const wxString &text : texts)
        widest = std::max(widest, bar->GetTextExtent(text).x);
    return (widest + 2 * k_status_text_margin) * bar->GetFieldsCount();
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
