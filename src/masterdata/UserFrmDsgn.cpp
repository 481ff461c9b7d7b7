/*
 * Builds the user window's controls and arranges them. The constructor creates every control on
 * one panel, plus a one-field status bar. set_properties then limits the text lengths, disables
 * the next-login box, hides the reset button for a new user and focuses the first name. do_layout
 * places labels and controls in a two-column grid above the save and cancel buttons, then sizes
 * the frame to fit. set_properties reads m_entity_is_new, so that flag must be set before it runs.
 */
#include "masterdata/UserFrmDsgn.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "widgets/window_icon.h"

namespace {

// Longest texts the fields accept: 50 characters for the first and last names, 16 for the user
// name.
constexpr int NAME_MAX_LENGTH = 50;
constexpr int USERNAME_MAX_LENGTH = 16;

} // namespace

UserFrmDsgn::UserFrmDsgn(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                         const wxSize &size, long)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame") {
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    lblFirstName = new wxStaticText(panel, wxID_ANY, "FirstName");
    txtFirstName = new wxTextCtrl(panel, wxID_ANY, wxEmptyString);
    lblLastName = new wxStaticText(panel, wxID_ANY, "LastName");
    txtLastName = new wxTextCtrl(panel, wxID_ANY, wxEmptyString);
    lblUserName = new wxStaticText(panel, wxID_ANY, "UserName");
    txtUserName = new wxTextCtrl(panel, wxID_ANY, wxEmptyString);
    lblResetPwd = new wxStaticText(panel, wxID_ANY, wxGetTranslation("Reset Password"));
    btnResetPwd =
        new wxButton(panel, invID_RESET_USER_PASSWORD, wxGetTranslation("Reset Password"));
    lblRoles = new wxStaticText(panel, wxID_ANY, "&Roles");
    btnRoles = new wxButton(panel, wxID_ASSIGN_ROLES_USER, "...");
    lblChgPwdNextLogon = new wxStaticText(panel, wxID_ANY, "Change Password Next Logon");
    chkChgPwdNextLogon = new wxCheckBox(panel, wxID_ANY, wxEmptyString);
    lblEnable = new wxStaticText(panel, wxID_ANY, "Enabled");
    chkEnabled = new wxCheckBox(panel, wxID_ANY, wxEmptyString);
    btnSave = new wxButton(panel, wxID_SAVE_USER, "Save");
    btnCancel = new wxButton(panel, wxID_CANCEL, "Cancel");
    // A single status field, created with style 0 and id 0.
    statusbar = CreateStatusBar(1, 0, 0, "status_line");
}

void UserFrmDsgn::set_properties() {
    set_icon_of_top_window(this);
    txtFirstName->SetMaxLength(NAME_MAX_LENGTH);
    txtLastName->SetMaxLength(NAME_MAX_LENGTH);
    txtUserName->SetMaxLength(USERNAME_MAX_LENGTH);
    // Disabled for every user here; UserFrm enables it again only for a stored user whose flag is
    // unset.
    chkChgPwdNextLogon->Disable();
    if (m_entity_is_new) {
        lblResetPwd->Hide();
        btnResetPwd->Hide();
    }
    txtFirstName->SetFocus();
}

void UserFrmDsgn::do_layout() {
    const int full = wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL;
    auto *frame_sizer = new wxBoxSizer(wxHORIZONTAL);
    auto *panel_sizer = new wxBoxSizer(wxVERTICAL);
    // Seven rows of two columns with 5-pixel gaps: three text rows, then four rows holding a
    // button or checkbox.
    auto *rows = new wxFlexGridSizer(7, 2, 5, 5);
    // Labels are centred on their rows, so that each reads level with its field.
    rows->Add(lblFirstName, 0, wxALIGN_CENTER_VERTICAL);
    rows->Add(txtFirstName, 0, full);
    rows->Add(lblLastName, 0, wxALIGN_CENTER_VERTICAL);
    rows->Add(txtLastName, 0, full);
    rows->Add(lblUserName, 0, wxALIGN_CENTER_VERTICAL);
    rows->Add(txtUserName, 0, full);
    for (auto [label, control] : {std::pair<wxWindow *, wxWindow *>{lblResetPwd, btnResetPwd},
                                  {lblRoles, btnRoles},
                                  {lblChgPwdNextLogon, chkChgPwdNextLogon},
                                  {lblEnable, chkEnabled}}) {
        // Each control sits in its own horizontal box, so it keeps its natural width while the
        // text fields stretch across the column.
        auto *box = new wxBoxSizer(wxHORIZONTAL);
        box->Add(control);
        rows->Add(label, 0, wxALIGN_CENTER_VERTICAL);
        rows->Add(box);
    }
    rows->AddGrowableCol(1); // the fields take the width a long title gives the frame
    panel_sizer->Add(rows, 0, wxEXPAND | wxALL, 0);

    auto *buttons_box = new wxBoxSizer(wxVERTICAL);
    auto *buttons = new wxGridSizer(1, 2, 0, 5);
    buttons->Add(btnSave, 0, wxEXPAND | wxALL, 0);
    buttons->Add(btnCancel, 0, wxEXPAND | wxALL, 0);
    buttons_box->Add(buttons);
    panel_sizer->Add(buttons_box);
    panel->SetSizer(panel_sizer);

    // The panel gets a 10-pixel border on every side and takes all the frame's width.
    frame_sizer->Add(panel, 1, wxEXPAND | wxALL, 10);
    SetSizer(frame_sizer);
    // Fit sizes the frame to the sizers' minimum before Layout places the controls.
    frame_sizer->Fit(this);
    Layout();
}
