/*
 * Finds the application's set top window as a frame; either failed cast gives null.
 */
#include "window_services/top_window.h"

#include <wx/app.h>
#include <wx/frame.h>

wxFrame *get_global_top_window() {
    auto *source = dynamic_cast<TopWindowSource *>(wxApp::GetInstance());
    return source ? dynamic_cast<wxFrame *>(source->GetTopWindowIfSet()) : nullptr;
}
