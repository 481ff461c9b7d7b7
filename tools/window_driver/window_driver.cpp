/*
 * Starts the toolkit, pumps pending and display events, and counts paint events through an
 * application-wide filter so a caller can wait until a window is first painted; each counter is
 * registered for exactly its own lifetime.
 */
#include "window_driver.h"

#include <cstdio>
#include <cstdlib>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/time.h>
#include <wx/window.h>

#include "app/tendalux.h"

bool start_toolkit(int &argc, char **argv) {
    // Unset before the toolkit starts, so it takes no locale from the environment.
    for (const char *variable : {"LANG", "LC_ALL", "LC_CTYPE"})
        unsetenv(variable);
    wxApp::SetInstance(new TendaluxApp);
    return wxEntryStart(argc, argv);
}

void gui_pump_events() {
    // At most ten rounds, so handlers that keep posting cannot hold the pump forever; it stops
    // earlier once nothing is pending.
    for (int round = 0; round < 10; ++round) {
        wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_ALL);
        wxTheApp->ProcessPendingEvents();
        if (!wxTheApp->HasPendingEvents()) break;
    }
}

PaintCounter::PaintCounter(wxWindow *window, bool descendants)
    : m_window(window), m_descendants(descendants) {
    wxEvtHandler::AddFilter(this);
}

PaintCounter::~PaintCounter() {
    wxEvtHandler::RemoveFilter(this);
}

int PaintCounter::FilterEvent(wxEvent &event) {
    if (event.GetEventType() == wxEVT_PAINT && is_watched(event.GetEventObject())) ++m_paints;
    // Event_Skip lets every event go on to its handlers; the filter only counts.
    return Event_Skip;
}

bool PaintCounter::is_watched(wxObject *object) const {
    auto *window = wxDynamicCast(object, wxWindow);
    if (window == m_window) return true;
    // Top-level windows, such as dialogs parented to the watched window, never count as its parts.
    if (!window || window->IsTopLevel()) return false;
    if (!m_descendants) return window->GetParent() == m_window;
    for (wxWindow *up = window->GetParent(); up; up = up->GetParent()) {
        if (up == m_window) return true;
        if (up->IsTopLevel()) return false;
    }
    return false;
}

bool wait_until_painted(wxWindow *window, const std::function<void()> &show, int timeout_ms) {
    // Built before show() runs, so a paint dispatched during show() is counted.
    const PaintCounter counter(window, false);
    show();
    const wxLongLong deadline = wxGetLocalTimeMillis() + timeout_ms;
    while (counter.paints() == 0 && wxGetLocalTimeMillis() < deadline) {
        gui_pump_events();
        // Waits for the display's next word rather than a fixed pause, so that
        // the paint is seen as soon as it comes.
        if (counter.paints() == 0) wxEventLoopBase::GetActive()->DispatchTimeout(5);
    }
    return counter.paints() > 0;
}
