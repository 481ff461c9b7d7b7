#pragma once

// How a window looks, for the window tests: whether its texts show whole, and
// pictures of it to look at as a cashier would: when the environment variable
// TENDALUX_SCREENSHOTS names a folder, a test saves there a PNG of each main
// window it opens (nothing otherwise).

#include <cstdlib>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcclient.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include "gui_support/gui_test.h"
#include "widgets/fit_to_texts.h"

// Runs the display until it has drawn `window` afresh and then let ten of
// its frames pass without drawing any part of it (a window can be drawn once
// at a first size and again at its own). At most two seconds.
inline void draw_afresh(wxWindow *window) {
    int paints = 0;
    const auto on_paint = [&paints](wxPaintEvent &event) {
        ++paints;
        event.Skip();
    };
    std::vector<wxWindow *> watched{window};
    for (size_t i = 0; i < watched.size(); ++i)
        for (wxWindow *child : watched[i]->GetChildren())
            if (!child->IsTopLevel()) watched.push_back(child);
    for (wxWindow *part : watched)
        part->Bind(wxEVT_PAINT, on_paint);
    window->Raise();
    window->Refresh();
    int quiet = 0;
    for (int frame = 0; frame < 100 && (paints == 0 || quiet < 10); ++frame) {
        const int before = paints;
        wxEventLoopBase::GetActive()->DispatchTimeout(20);
        gui_pump_events();
        quiet = paints == before ? quiet + 1 : 0;
    }
    for (wxWindow *part : watched)
        part->Unbind(wxEVT_PAINT, on_paint);
}

// Saves `<folder>/<name>.png`: the window as the display shows it.
inline void save_screenshot(wxWindow *window, const std::string &name) {
    const char *folder = std::getenv("TENDALUX_SCREENSHOTS");
    if (!folder || !*folder || !window || !window->IsShown()) return;
    // Drawn once a pixel larger, then at its own size: without a window
    // manager a first drawing can leave pieces of another size behind.
    const wxSize area = window->GetSize();
    window->SetSize(area + wxSize(1, 1));
    draw_afresh(window);
    window->SetSize(area);
    draw_afresh(window);
    wxBitmap picture(area.x, area.y);
    {
        wxMemoryDC copy(picture);
        // The window, then its direct children one by one: a frame's status
        // bar is not drawn in the frame's own pixels.
        wxWindowDC whole(window);
        copy.Blit(0, 0, area.x, area.y, &whole, 0, 0);
        for (wxWindow *child : window->GetChildren()) {
            if (!child->IsShown() || child->IsTopLevel()) continue;
            const wxPoint at = child->GetScreenPosition() - window->GetScreenPosition();
            wxWindowDC part(child);
            copy.Blit(at, child->GetSize(), &part, wxPoint(0, 0));
        }
    }
    picture.SaveFile(wxString::FromUTF8(std::string(folder) + "/" + name + ".png"),
                     wxBITMAP_TYPE_PNG);
}

// True when the text of the status bar's field `field` shows whole: the field
// holds it with a few pixels to spare on each side.
inline bool status_text_fits(wxFrame *frame, int field = 0) {
    const wxStatusBar *bar = frame->GetStatusBar();
    wxRect area;
    if (!bar || !bar->GetFieldRect(field, area)) return false;
    return bar->GetTextExtent(bar->GetStatusText(field)).x + 2 * 4 <= area.width;
}

// True when the window is as wide as a title bar needs to show its title.
inline bool title_fits(wxTopLevelWindow *window) {
    return window->GetSize().x >= title_bar_width(window);
}
