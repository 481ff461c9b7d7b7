/*
 * Asks which of three changes to make, using three radio buttons in one group under the title
 * repeated as the question. OK and Cancel carry the standard ids, so wxDialog's own button
 * handling ends the modal loop with them. After ShowModal, GetSelectedIdx turns the radio states
 * into an index.
 */
#include "dialogs/PickItemFromThreeOptionsDlg.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "dialogs/dialog_labels.h"

namespace {
// The constructor passes this style to wxDialog and ignores the one it is given.
constexpr long k_style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxMAXIMIZE_BOX |
                         wxRESIZE_BORDER | wxTAB_TRAVERSAL;
}

PickItemFromThreeOptionsDlg::PickItemFromThreeOptionsDlg(wxWindow *parent, int id,
                                                         const wxString &title, const wxPoint &pos,
                                                         const wxSize &size, long)
    : wxDialog(parent, id, title, pos, size, k_style, "dialog") {
    panel = new wxPanel(this, wxID_ANY);
    lblQuestion = new wxStaticText(panel, wxID_ANY, title);
    // wxRB_GROUP on the first button starts the group, so the three buttons exclude one another.
    sizeCtl = new wxRadioButton(panel, wxID_ANY, wxString::FromUTF8(LABEL_CHANGE_SIZE),
                                wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    colourCtl = new wxRadioButton(panel, wxID_ANY, wxString::FromUTF8(LABEL_CHANGE_COLOUR));
    colourSizeCtl =
        new wxRadioButton(panel, wxID_ANY, wxString::FromUTF8(LABEL_CHANGE_SIZE_AND_COLOUR));
    btnSave = new wxButton(panel, wxID_OK, wxString::FromUTF8(LABEL_DIALOG_OK));
    btnCancel = new wxButton(panel, wxID_CANCEL, wxString::FromUTF8(LABEL_DIALOG_CANCEL));
    do_layout();
}

void PickItemFromThreeOptionsDlg::do_layout() {
    auto *top = new wxBoxSizer(wxVERTICAL);
    auto *panel_sz = new wxFlexGridSizer(6, 1, 0, 0);
    auto *options = new wxFlexGridSizer(4, 1, 5, 5);
    auto *buttons = new wxGridSizer(1, 2, 5, 5);

    options->Add(lblQuestion);
    options->Add(sizeCtl);
    options->Add(colourCtl);
    options->Add(colourSizeCtl);
    buttons->Add(btnSave, 0, wxEXPAND);
    buttons->Add(btnCancel, 0, wxEXPAND);
    panel_sz->Add(options);
    panel_sz->Add(buttons);
    // Row 1 is the button row, so it takes any extra height, while column 0 takes any extra width.
    panel_sz->AddGrowableRow(1);
    panel_sz->AddGrowableCol(0);
    panel->SetSizer(panel_sz);

    top->Add(panel, 1, wxEXPAND | wxALL, 5);
    SetSizer(top);
    top->Fit(this);
    Layout();
}

int PickItemFromThreeOptionsDlg::GetSelectedIdx() const {
    // Checks from the last option to the first; within one group at most one of these is set.
    if (colourSizeCtl->GetValue()) return 2;
    if (colourCtl->GetValue()) return 1;
    if (sizeCtl->GetValue()) return 0;
    return -1;
}
