#include "app/tendalux.h"

#include <cstdio>

#include <wx/cmndata.h>
#include <wx/frame.h>
#include <wx/image.h>

#include "app/frm_mngr.h"

wxPrintData *g_printData = nullptr;
wxPageSetupDialogData *g_pageSetupData = nullptr;

TendaluxApp &wxGetApp() {
    return *static_cast<TendaluxApp *>(wxApp::GetInstance());
}

wxFrame *get_global_top_window() {
    auto *app = dynamic_cast<TendaluxApp *>(wxApp::GetInstance());
    return app ? dynamic_cast<wxFrame *>(app->GetTopWindowIfSet()) : nullptr;
}

void tendalux_add_image_handlers() {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_ICO)) wxImage::AddHandler(new wxICOHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_GIF)) wxImage::AddHandler(new wxGIFHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
}

bool TendaluxApp::OnInit() {
    // The command line is parsed here, before the registry, once the
    // configuration step that reads it exists.
    tendalux_add_image_handlers();
    if (!PrepareRegistry()) {
        std::fputs("tendalux: could not create the registry of shared objects\n", stderr);
        return false;
    }

    // Still to come here, with the users and settings entities: the last-error
    // record and the property list in the registry, the configuration file, the
    // database connection, its dialect and the business settings, the one-shot
    // command-line jobs, the installation mode, and the login window as top
    // window with the deferred procedures bound to it (set_proc_up). Until the
    // login window exists the program has nothing to show.
    std::fputs("tendalux: no login window to open yet\n", stderr);
    OnExit(); // the toolkit does not run it after a failed OnInit
    return false;
}

int TendaluxApp::OnExit() {
    // The logged-in user's credentials leave the registry first (closing the
    // login record) once the login window registers them.
    ReleaseRegistry();
    delete g_pageSetupData;
    g_pageSetupData = nullptr;
    delete g_printData;
    g_printData = nullptr;
    wxApp::OnExit();
    return 0;
}

bool TendaluxApp::PrepareRegistry() {
    m_context.mode = ea_KIOSK;
    objects_t objs = objects_alloc();
    if (!objs) return false;
    frame_mngr_t stack = frm_mngr_alloc();
    if (!stack || !objects_set<&frm_mngr_free>(objs, stack)) {
        if (stack) frm_mngr_free(stack);
        objects_free(objs);
        return false;
    }
    m_context.app_objects = objs;
    app_context_install(&m_context);
    return true;
}

void TendaluxApp::ReleaseRegistry() {
    // Freed while still installed: releasing an object may reach the context.
    objects_free(m_context.app_objects);
    m_context.app_objects = nullptr;
    m_context.app_db_dialect = nullptr;
    if (app_context_current() == &m_context) app_context_clear();
}
