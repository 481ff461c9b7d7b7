#pragma once

// The login window "Sistema de Inventario": the first window of the program
// and its top window for the whole run. It checks the typed user name and
// password against the users table, registers the logged-in user's
// credentials (which writes the login log row), refuses the role
// cashier_executive outside the retail-seller mode, shows the start-of-work
// notices, remembers the user name in the configuration file, and opens the
// transaction-date window (first login of a run) or the main menu, after the
// forced password change when the user must change the password. It then
// hides itself on the form stack: closing the main menu brings it back for the
// next login, and closing it ends the program. Deferred procedures
// (set_proc_up) are run by it.

#include <wx/frame.h>

#include "window_services/MyAsyncCallbackEvent.h"
#include "foundation/config/properties.h"
#include "foundation/records/connection_params.h"
#include "foundation/registry/app_context.h"

class wxButton;
class wxPanel;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;

class LoginFrm : public wxFrame {
  public:
    LoginFrm(wxWindow *parent, wxWindowID id, const wxString &title,
             const wxPoint &pos = wxDefaultPosition, const wxSize &size = wxDefaultSize,
             long style = wxCAPTION | wxCLOSE_BOX);
    ~LoginFrm() override = default;

    // OK (or Enter in a field): the whole login; every failed step ends it.
    virtual void OnSubmitCredentials(wxCommandEvent &event);
    // Close: destroys the window and pops the form stack; the program ends.
    virtual void OnBack(wxCloseEvent &event);
    // Redraws the labels and buttons over the panel's picture.
    virtual void paintEvent(wxPaintEvent &event);

    void set_properties();
    void do_layout();
    void OnResize(wxSizeEvent &event);
    // The password typed goes when the window hides after a login and so is
    // never there when it shows again after a log-out; the user name stays.
    void OnShowOrHide(wxShowEvent &event);
    // Enter turns into a click on OK, posted so that the login runs after this
    // handler has returned.
    void OnKeyUpText(wxKeyEvent &event);
    // Status field 0 says what was wrong; false then.
    bool CheckCredentialsOk(wxTextCtrl *login, wxTextCtrl *password);
    // False (after an error box, and the window closes) for a cashier executive
    // outside the retail-seller mode.
    bool AppValidationOperations();
    void AfterLoginMessages();
    void OnMyCustomEventExecuteAsyncProcedure(MyAsyncCallbackEvent &event);
    void OnCancel(wxCommandEvent &event);

    // The widgets, reached by the window tests too.
    wxPanel *panel = nullptr; // the picture behind the fields; parent of every widget
    wxStaticText *lblLogin = nullptr;
    wxTextCtrl *txtLogin = nullptr;
    wxStaticText *lblPassword = nullptr;
    wxTextCtrl *txtPassword = nullptr;
    wxButton *btnOk = nullptr;
    wxButton *btnCancel = nullptr;
    wxStatusBar *statusbar = nullptr; // field 0 messages, field 1 the database engine

  private:
    objects_t m_app_objects = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// Registers new credentials of the user (replacing, and so logging out, those
// of an earlier login of this run) and loads the user, which writes the login
// log row. The password is not kept.
void load_user_credentials(const wxString &username, const wxString &password);

// True when a disabled user has this user name; false also when the query fails.
bool check_valid_user_is_disabled(conn_t conn, const char *username);

// The id of the user with this user name; -1 when there is none or the query fails.
int get_user_id(conn_t conn, const char *username);

// Rewrites the line "last_login_user" (or appends one) of the configuration
// file named by the property "config-file-fullname", keeping every other line;
// the file is replaced in one rename. A file that cannot be read is left alone.
void set_last_user_on_configuration_file_helper(properties_set_t properties, const char *username);
