#pragma once

// The application object. Its start-up reads the command line and the
// configuration file, opens the database and fills the registry of shared
// objects (app_startup.h), runs the one-shot command-line jobs (-v prints the
// version, -p and -pc store a receipt template, -g fetches the sale template)
// and otherwise opens the login window, which stays the top window for the
// whole run. Its shut-down closes the login record of the logged-in user and
// frees the registry.
//
// A start-up that fails says why on the standard error and in an "Error" box,
// and the process ends with a non-zero status (tendalux_exit_status). The
// program's main runs the usage text and the one-shot jobs before the toolkit
// starts (tendalux_run_without_windows), so that they need no display.

#include <wx/app.h>
#include <wx/cmdline.h>

#include "foundation/registry/app_context.h"
#include "window_services/top_window.h"

class wxFrame;

class TendaluxApp : public wxApp, public TopWindowSource {
  public:
    // The toolkit's own start; where the display cannot be opened it says so
    // in one line on the standard error, and the program ends with status 1.
    bool Initialize(int &argc, wxChar **argv) override;
    bool OnInit() override;
    int OnExit() override;

    // Sets the mode from the property "retail_outlet_type".
    void AfterInit();
    // Shows the last error, if any, in an "Error" box, and clears it.
    void OnShowError();

    bool IsKioskMode() const { return m_context.mode == ea_KIOSK; }
    bool IsStoreMode() const { return m_context.mode == ea_STORE; }
    bool IsRetailSellerMode() const { return m_context.mode == ea_RETAILSELLER; }

    // The first steps of OnInit: kiosk mode, a new registry holding the form
    // stack, the last-error record and an empty property list, installed as the
    // process's context. False when any of them cannot be made (nothing is left
    // installed then).
    bool PrepareRegistry();
    // The last step of OnExit: frees every registered object and uninstalls the
    // context. Harmless when nothing was prepared.
    void ReleaseRegistry();

    objects_t GetAppObjects() const { return m_context.app_objects; }

    // The top window as SetTopWindow made it, or null; unlike GetTopWindow()
    // never some other frame in its place.
    wxWindow *GetTopWindowIfSet() const override { return m_topWindow; }

  private:
    app_context_s m_context{};
};

wxDECLARE_APP(TendaluxApp);

// The command line: -v, -i, -g file, -c file, -p file, -pc file, -h (--help).
extern const wxCmdLineEntryDesc gCmdLineDesc[];

// Reads the configuration (the file of -c, else "inv.cfg", beside the
// executable), opens the database and runs the first one-shot job asked for,
// of -v, -p, -pc and -g in this order. True when the windows should open: the
// database is open and no job was asked for. False otherwise; `exit_status`
// (when not null) then gets 0 after a job that did its work and 1 after a
// failed job or a failed start-up.
bool eval_cli_parser(objects_t registry, const wxCmdLineParser &parser, int *exit_status = nullptr);

// The process's exit status when start-up ended the program: 0 after a
// one-shot job that did its work, 1 otherwise.
int tendalux_exit_status();

// What the command line asks for that needs no window, run before the toolkit
// starts: --help prints the usage text; -v, -p, -pc and -g run their job (the
// first of them, as eval_cli_parser does), saying every failure on the
// standard error only; an error that escapes a job ends it with an "Err"
// line. True when the run is over, with its status in `exit_status`: 0 after
// the usage text or a job that did its work, 1 otherwise. False when the
// windows should open.
bool tendalux_run_without_windows(int argc, char **argv, int *exit_status);

// Adds the image handlers the windows load their pictures with (ICO, GIF, PNG),
// each once.
void tendalux_add_image_handlers();
