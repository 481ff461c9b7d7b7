/*
 * Builds the business-line dialog's controls on one panel, stacks them in a single column with the
 * two buttons side by side, and on OK checks the short name against the existing business lines.
 * Only when the check passes does the standard OK handling close the dialog.
 */
#include "dialogs/CategoryDlg.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/dialog_labels.h"
#include "foundation/records/connection_params.h"
#include "foundation/registry/app_context.h"
#include "operations/maintenance/contr_maintenance_bizlines.h"

// clang-format off
wxBEGIN_EVENT_TABLE(CategoryDlg, wxDialog)
    EVT_BUTTON(wxID_OK, CategoryDlg::OnSelect)
wxEND_EVENT_TABLE();
// clang-format on

CategoryDlg::CategoryDlg(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                         const wxSize &size, long, const wxString &name_entered)
    : wxDialog(parent, id, title, pos, size,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL, "dialog"),
      m_app_objects(get_global_app_objects()) {
    panel = new wxPanel(this, wxID_ANY);
    lblName = new wxStaticText(panel, wxID_ANY, wxString::FromUTF8(LABEL_BIZLINE_NAME));
    txtName = new wxTextCtrl(panel, ID_TXT_NAME, name_entered);
    lblShortName = new wxStaticText(panel, wxID_ANY, wxString::FromUTF8(LABEL_BIZLINE_SHORT_NAME));
    // The proposed short name is the first three characters of the name given, or fewer when the
    // name is shorter: "Beverages" gives "Bev", which OnSelect then compares as "BEV".
    txtShortName = new wxTextCtrl(panel, ID_TXT_SHORT_NAME, name_entered.Left(3));
    btnSave = new wxButton(panel, wxID_OK, wxString::FromUTF8(LABEL_DIALOG_OK));
    btnCancel = new wxButton(panel, wxID_CANCEL, wxString::FromUTF8(LABEL_DIALOG_CANCEL));
    set_properties();
    do_layout();
}

void CategoryDlg::set_properties() {
    txtName->SetMinSize(wxSize(300, -1));
    txtShortName->SetMinSize(wxSize(300, -1));
}

void CategoryDlg::do_layout() {
    auto *top = new wxBoxSizer(wxVERTICAL);
    auto *panel_sz = new wxBoxSizer(wxVERTICAL);
    auto *name_label_sz = new wxFlexGridSizer(1, 0, 5, 5);
    auto *buttons = new wxGridSizer(1, 2, 5, 5);

    name_label_sz->Add(lblName);
    buttons->Add(btnSave, 0, wxEXPAND);
    buttons->Add(btnCancel, 0, wxEXPAND);
    panel_sz->Add(name_label_sz);
    panel_sz->Add(txtName);
    panel_sz->Add(lblShortName);
    panel_sz->Add(txtShortName);
    // A spacer 300 wide and 2 high with proportion 1 separates the fields from the buttons.
    panel_sz->Add(300, 2, 1, 0, 2);
    panel_sz->Add(buttons);
    panel->SetSizer(panel_sz);

    top->Add(panel, 1, wxEXPAND | wxALL, 5);
    SetSizer(top);
    // Fit sizes the dialog to the sizers' minimum, whose width comes from the 300-pixel minimum
    // that set_properties gives both fields.
    top->Fit(this);
    Layout();
}

void CategoryDlg::OnSelect(wxCommandEvent &event) {
    wxString short_name = txtShortName->GetValue();
    // Trim(true) strips trailing blanks only. " ABC" stays four characters long and is not
    // checked, and the field's own text is left as typed.
    short_name.Trim(true).MakeUpper();
    wxString name = txtName->GetValue();
    name.Trim(true);
    if (!name.empty() && short_name.length() == 3 &&
        contr_maintenance_is_bizline_shortname_duplicated(
            objects_get<&connection_params_free>(m_app_objects),
            short_name.utf8_string().c_str())) {
        // Returning without event.Skip() keeps the standard OK handler from running, which is what
        // keeps the dialog open.
        txtShortName->SetBackgroundColour(*wxRED);
        txtShortName->Refresh();
        return;
    }
    event.Skip(); // the standard OK handling ends the dialog
}
