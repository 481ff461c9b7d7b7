#pragma once

// Layout of the user window: first name, last name, user name, the password
// reset, the roles button, the change-password and enabled flags in a column
// of labelled rows above Save and Cancel, and a one-field status bar. The
// behaviour is UserFrm's, which sets m_entity_is_new right after construction,
// then calls set_properties first and do_layout last.

#include <wx/frame.h>

class wxButton;
class wxCheckBox;
class wxPanel;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;

enum {
    wxID_SAVE_USER = 701,
    wxID_ASSIGN_ROLES_USER = 702,
    invID_RESET_USER_PASSWORD = 703,
};

class UserFrmDsgn : public wxFrame {
  public:
    // The frame always has the default frame style; `style` is not used.
    UserFrmDsgn(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                const wxSize &size, long style = wxDEFAULT_FRAME_STYLE);
    ~UserFrmDsgn() override = default;

    wxPanel *panel;
    wxStatusBar *statusbar;
    wxStaticText *lblFirstName;
    wxTextCtrl *txtFirstName;
    wxStaticText *lblLastName;
    wxTextCtrl *txtLastName;
    wxStaticText *lblUserName;
    wxTextCtrl *txtUserName;
    wxStaticText *lblResetPwd;
    wxButton *btnResetPwd;
    wxStaticText *lblRoles;
    wxButton *btnRoles;
    wxStaticText *lblChgPwdNextLogon;
    wxCheckBox *chkChgPwdNextLogon;
    wxStaticText *lblEnable;
    wxCheckBox *chkEnabled;
    wxButton *btnSave;
    wxButton *btnCancel;

  protected:
    void set_properties();
    void do_layout();

    bool m_entity_is_new = false; // read by set_properties: a new user has no reset row
};
