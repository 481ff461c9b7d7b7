/*
 * Creates the controls of the payment window and lays them out within its constructor, so the
 * frame is fitted and centred before PaymentFrm's constructor body adds the validator and the
 * handlers.
 */
#include "cash/PaymentFrmDsgn.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "cash/cash_labels.h"

PaymentFrmDsgn::PaymentFrmDsgn(wxWindow *parent, wxWindowID id, const wxString &title)
    : wxFrame(parent, id, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE) {
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxNO_BORDER);
    lblAmount = new wxStaticText(panel, wxID_ANY, LABEL_CASH_AMOUNT);
    txtAmount = new wxTextCtrl(panel, wxID_ANY);
    lblNote = new wxStaticText(panel, wxID_ANY, LABEL_CASH_NOTE);
    txtNote = new wxTextCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             wxTE_MULTILINE);
    btnSave = new wxButton(panel, wxID_ANY, LABEL_CASH_SAVE);
    btnCancel = new wxButton(panel, wxID_ANY, LABEL_CASH_CANCEL);
    status = CreateStatusBar(1);
    set_properties();
    do_layout();
}

void PaymentFrmDsgn::set_properties() {
    // Limits the amount to kAmountLength (19) characters, the same length that PaymentFrm gives
    // its validator.
    txtAmount->SetMaxLength(kAmountLength);
    txtNote->SetMinSize(wxSize(260, 80));
}

void PaymentFrmDsgn::do_layout() {
    auto *frame_sizer = new wxBoxSizer(wxVERTICAL);
    // Two rows in one column: the fields row (row 0) grows, and the buttons row keeps its height.
    auto *rows = new wxFlexGridSizer(2, 1, 15, 15);
    auto *fields = new wxFlexGridSizer(2, 2, 5, 10);
    fields->Add(lblAmount, 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(txtAmount, 0, wxEXPAND);
    fields->Add(lblNote, 0);
    fields->Add(txtNote, 1, wxEXPAND);
    // The note's row is the only growable field row, so extra height goes to the note.
    fields->AddGrowableRow(1);
    fields->AddGrowableCol(1);
    // A grid sizer gives Save and Cancel the same width.
    auto *buttons = new wxGridSizer(1, 2, 0, 5);
    buttons->Add(btnSave, 0, wxEXPAND);
    buttons->Add(btnCancel, 0, wxEXPAND);
    rows->Add(fields, 1, wxALL | wxEXPAND, 10);
    rows->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 10);
    rows->AddGrowableRow(0);
    rows->AddGrowableCol(0);
    panel->SetSizer(rows);
    frame_sizer->Add(panel, 1, wxEXPAND);
    SetSizer(frame_sizer);
    frame_sizer->Fit(this);
    Layout();
    // Centred only after Fit, so the final size is used when placing the frame.
    Centre(wxBOTH);
}
