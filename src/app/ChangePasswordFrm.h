#pragma once

// The password change window of the logged-in user. Forced: right after the
// login of a user flagged to change the password; the window the login would
// have opened waits, hidden, on the form stack, and leaving without a change
// empties the form stack, which ends the program. Voluntary: opened from the
// options menu; closing it returns there. A change needs the current password,
// a new one that is not empty and differs from it, and the same new password
// again; it stores a new salt and digest and clears the change flag. Enter
// in any field confirms as OK does (widgets/enter_key.h).
//
// The creator calls set_properties, do_layout and SetMustChangePassword, then
// shows the window.

#include <wx/frame.h>

#include "foundation/registry/app_context.h"

class wxButton;
class wxPanel;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;

class ChangePasswordFrm : public wxFrame {
  public:
    // The style is always caption, tab traversal, system menu and close box.
    ChangePasswordFrm(wxWindow *parent, wxWindowID id, const wxString &title,
                      const wxPoint &pos = wxDefaultPosition, const wxSize &size = wxDefaultSize,
                      long style = 0);
    ~ChangePasswordFrm() override = default;

    // Checks and stores the new password; status field 0 says what was wrong.
    virtual void OnOK(wxCommandEvent &event);
    // Close: destroys the window; in forced mode empties the form stack first.
    virtual void OnBack(wxCloseEvent &event);

    void set_properties();
    void do_layout();
    void SetMustChangePassword(bool must) { m_must_change_pwd = must; }
    void OnCancel(wxCommandEvent &event);

    // The widgets, reached by the window tests too.
    wxStaticText *lblPrevious = nullptr;
    wxTextCtrl *txtPrevious = nullptr;
    wxStaticText *lblNew = nullptr;
    wxTextCtrl *txtNew = nullptr;
    wxStaticText *lblConfirm = nullptr;
    wxTextCtrl *txtConfirm = nullptr;
    wxButton *btnOk = nullptr;
    wxButton *btnCancel = nullptr;
    wxPanel *panel = nullptr;
    wxStatusBar *statusbar = nullptr;

  private:
    bool m_must_change_pwd = false;
    objects_t m_app_objects = nullptr;

    wxDECLARE_EVENT_TABLE();
};
