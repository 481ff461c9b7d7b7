/*
 * Builds the widgets of the customer debt payment window on one panel. set_properties then sets
 * the sizes and the read-only state, and do_layout places the widgets in sizers. The constructor
 * runs these steps in that order because both need every widget already created.
 */
#include "sales/CustomerPaymentFrmDsgn.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "widgets/window_icon.h"
#include "sales/customer_payment_labels.h"

CustomerPaymentFrmDsgn::CustomerPaymentFrmDsgn(wxWindow *parent, wxWindowID id,
                                               const wxString &title, const wxPoint &pos,
                                               const wxSize &size)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE) {
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxBORDER_NONE | wxTAB_TRAVERSAL);
    // Labels are looked up with wxGetTranslation, while the Save and Cancel buttons take their
    // texts as UTF-8 without a lookup.
    const auto label = [this](const char *text) {
        return new wxStaticText(panel, wxID_ANY, wxGetTranslation(text));
    };
    lblId = label(LABEL_CUSTOMER_PAYMENT_ID);
    txtId = new wxTextCtrl(panel, wxID_ANY);
    lblName = label(LABEL_CUSTOMER_PAYMENT_NAME);
    txtName = new wxTextCtrl(panel, wxID_ANY);
    lblCreditLimit = label(LABEL_CUSTOMER_PAYMENT_CREDIT_LIMIT);
    txtCreditLimit = new wxTextCtrl(panel, wxID_ANY);
    lblCurrentDebt = label(LABEL_CUSTOMER_PAYMENT_CURRENT_DEBT);
    txtCurrentDebt = new wxTextCtrl(panel, wxID_ANY);
    lblLastPaymentDate = label(LABEL_CUSTOMER_PAYMENT_LAST_DATE);
    txtLastPaymentDebt = new wxTextCtrl(panel, wxID_ANY);
    lblNote = label(LABEL_CUSTOMER_PAYMENT_NOTE);
    txtNote = new wxTextCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             wxTE_MULTILINE);
    btnPay = new wxButton(panel, wxID_ANY, wxGetTranslation(LABEL_CUSTOMER_PAYMENT_PAY));
    btnSave = new wxButton(panel, wxID_ANY, wxString::FromUTF8(LABEL_CUSTOMER_PAYMENT_SAVE));
    btnCancel = new wxButton(panel, wxID_ANY, wxString::FromUTF8(LABEL_CUSTOMER_PAYMENT_CANCEL));
    // A single status field, which CustomerPaymentFrm uses for its messages.
    status = CreateStatusBar(1);
    set_properties();
    do_layout();
}

void CustomerPaymentFrmDsgn::set_properties() {
    SetMinSize(wxSize(400, 300));
    set_icon_of_top_window(this);
    // These fields are disabled rather than made read-only, so they take neither focus nor edits;
    // only the note stays editable.
    for (wxTextCtrl *shown_only :
         {txtId, txtName, txtCreditLimit, txtCurrentDebt, txtLastPaymentDebt})
        shown_only->Disable();
    // The name and last-change date fields get a minimum width of 300 pixels.
    txtName->SetMinSize(wxSize(300, -1));
    txtLastPaymentDebt->SetMinSize(wxSize(300, -1));
}

void CustomerPaymentFrmDsgn::do_layout() {
    // Six rows of label and field, with 5 pixels between rows and 10 between the two columns.
    auto *fields = new wxFlexGridSizer(6, 2, 5, 10);
    const std::pair<wxStaticText *, wxTextCtrl *> rows[] = {
        {lblId, txtId},
        {lblName, txtName},
        {lblCreditLimit, txtCreditLimit},
        {lblCurrentDebt, txtCurrentDebt},
        {lblLastPaymentDate, txtLastPaymentDebt},
        {lblNote, txtNote},
    };
    for (const auto &[label, field] : rows) {
        // The note's label sits at the top of its multi-line field with a 4-pixel top border; the
        // other labels are centred on their one-line fields.
        fields->Add(label, 0, field == txtNote ? int{wxTOP} : int{wxALIGN_CENTER_VERTICAL}, 4);
        fields->Add(field, 1, wxEXPAND);
    }
    // Row 5 (the note) takes the extra height and column 1 the extra width, so resizing grows only
    // the note and the fields.
    fields->AddGrowableRow(5);
    fields->AddGrowableCol(1);
    // One row of three equal cells, so the buttons share the width with 5-pixel gaps.
    auto *buttons = new wxGridSizer(1, 3, 0, 5);
    for (wxButton *button : {btnPay, btnSave, btnCancel})
        buttons->Add(button, 0, wxEXPAND);
    auto *column = new wxBoxSizer(wxVERTICAL);
    column->Add(fields, 1, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, 10);
    column->AddSpacer(15);
    column->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 10);
    panel->SetSizer(column);
    auto *frame_sizer = new wxBoxSizer(wxVERTICAL);
    frame_sizer->Add(panel, 1, wxEXPAND);
    SetSizer(frame_sizer);
    // Fit sizes the frame to what the sizers need, but never below the 400x300 minimum.
    frame_sizer->Fit(this);
    Layout();
}
