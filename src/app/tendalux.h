#pragma once

// The application object. It owns the process's application context (the
// registry of shared objects, the SQL dialect and the installation mode),
// installs it at start-up for the core's accessors, and frees the registry at
// shut-down. The login window it opens stays the top window for the whole run.

#include <wx/app.h>

#include "foundation/registry/app_context.h"

class wxFrame;
class wxPageSetupDialogData;
class wxPrintData;

class TendaluxApp : public wxApp {
  public:
    bool OnInit() override;
    int OnExit() override;

    bool IsKioskMode() const { return m_context.mode == ea_KIOSK; }
    bool IsStoreMode() const { return m_context.mode == ea_STORE; }
    bool IsRetailSellerMode() const { return m_context.mode == ea_RETAILSELLER; }

    // The first steps of OnInit: kiosk mode, a new registry holding the form
    // stack, installed as the process's context. False when the registry or the
    // stack cannot be made (nothing is left installed then).
    bool PrepareRegistry();
    // The last step of OnExit: frees every registered object and uninstalls the
    // context. Harmless when nothing was prepared.
    void ReleaseRegistry();

    objects_t GetAppObjects() const { return m_context.app_objects; }

    // The top window as SetTopWindow made it, or null; unlike GetTopWindow()
    // never some other frame in its place.
    wxWindow *GetTopWindowIfSet() const { return m_topWindow; }

  private:
    app_context_s m_context{};
};

wxDECLARE_APP(TendaluxApp);

// Adds the image handlers the windows load their pictures with (ICO, GIF, PNG),
// each once.
void tendalux_add_image_handlers();

// The application's top window (the login window, shown or hidden) as a frame;
// null when no application object or no top window is set.
wxFrame *get_global_top_window();

// The print settings of the report windows: null until the first report window
// creates them; deleted at shut-down.
extern wxPrintData *g_printData;
extern wxPageSetupDialogData *g_pageSetupData;
