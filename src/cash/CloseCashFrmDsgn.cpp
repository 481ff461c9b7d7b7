/*
 * Builds the controls of the till closing window on one panel: a dates header, the payment list,
 * six disabled summary fields, each paired with a label, four buttons and a one-field status bar.
 * The constructor creates and styles the controls but does not lay them out. The protected
 * do_layout places only the buttons shown when it runs, so a subclass hides buttons first and then
 * calls it. The label names and the field list in do_layout share one order, and indices 4 and 5
 * ("Total" and "Efectivo") are the two bold pairs.
 */
#include "cash/CloseCashFrmDsgn.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "cash/cash_window_parts.h"

namespace {

// Returns a new 11-point bold Swiss font on each call; it is used for the title and for the Total
// and Efectivo labels and fields.
wxFont bold_font() {
    return wxFont(11, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
}

} // namespace

CloseCashFrmDsgn::CloseCashFrmDsgn(wxWindow *parent, wxWindowID id, const wxString &title)
    : wxFrame(parent, id, title, wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL) {
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxNO_BORDER);
    lblCloseCash = new wxStaticText(panel, wxID_ANY, _("Close Cash"));
    txtSequence = new wxTextCtrl(panel, wxID_ANY);
    txtStart = new wxTextCtrl(panel, wxID_ANY);
    txtEnd = new wxTextCtrl(panel, wxID_ANY);
    lstPayments = new wxListCtrl(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxLC_REPORT | wxBORDER_SUNKEN);
    // The order here must match the fields array in do_layout, because label i is placed beside
    // field i.
    const char *names[] = {"Transfers", "Sales", "Net", "Taxes", "Total", "Efectivo"};
    for (int i = 0; i < 6; ++i)
        summary_labels[i] = new wxStaticText(panel, wxID_ANY, _(names[i]));
    txtTransfers = summary_field(false);
    txtSales = summary_field(false);
    txtNet = summary_field(false);
    txtTaxes = summary_field(false);
    txtTotal = summary_field(true);
    txtMoney = summary_field(true);
    btnPrint = new wxButton(panel, wxID_ANY, _("Print"));
    btnClose = new wxButton(panel, wxID_INV_CLOSE_CASH_BTN, _("Close Cash"));
    btnDoTransfers = new wxButton(panel, wxID_ANY, _("&Transfers"));
    btnCancel = new wxButton(panel, wxID_CANCEL, "&Cancelar");
    status = CreateStatusBar(1);
    set_properties();
}

// Summary fields are display-only: they are disabled and right-aligned so the amounts line up, and
// only Total and Efectivo get the bold font.
wxTextCtrl *CloseCashFrmDsgn::summary_field(bool bold) {
    auto *field = new wxTextCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 wxTE_RIGHT);
    field->Disable();
    if (bold) field->SetFont(bold_font());
    return field;
}

void CloseCashFrmDsgn::set_properties() {
    lblCloseCash->SetFont(bold_font());
    // Indices 4 and 5 are "Total" and "Efectivo", which makes them match the two fields that
    // summary_field creates bold.
    summary_labels[4]->SetFont(bold_font());
    summary_labels[5]->SetFont(bold_font());
    summary_labels[0]->SetToolTip("was transactions, needed to be changed to transfers");
    txtSequence->SetMinSize(wxSize(80, -1));
    txtStart->SetMinSize(wxSize(150, -1));
    txtEnd->SetMinSize(wxSize(150, -1));
    // The sequence and times are shown for reading only.
    for (wxTextCtrl *field : {txtSequence, txtStart, txtEnd})
        field->Disable();
    add_cash_payment_columns(lstPayments);
    lstPayments->SetMinSize(wxSize(310, 200));
    btnPrint->Disable();
}

void CloseCashFrmDsgn::do_layout() {
    auto *frame_sizer = new wxBoxSizer(wxVERTICAL);
    auto *main = new wxBoxSizer(wxVERTICAL);
    add_cash_dates_header(panel, main, lblCloseCash, txtSequence, txtStart, txtEnd);

    auto *tickets = new wxStaticBoxSizer(wxVERTICAL, panel, _("Tickets Summary"));
    // One row with two columns: the list sits in column 0, which grows, and the summary sits in
    // column 1, which keeps its width.
    auto *row = new wxFlexGridSizer(1, 2, 10, 10);
    row->Add(lstPayments, 1, wxEXPAND);
    auto *summary = new wxFlexGridSizer(6, 2, 5, 5);
    wxTextCtrl *fields[] = {txtTransfers, txtSales, txtNet, txtTaxes, txtTotal, txtMoney};
    for (int i = 0; i < 6; ++i) {
        summary->Add(summary_labels[i], 0, wxALIGN_CENTER_VERTICAL);
        summary->Add(fields[i], 1, wxEXPAND);
    }
    summary->AddGrowableCol(1);
    row->Add(summary, 0, wxEXPAND);
    row->AddGrowableRow(0);
    row->AddGrowableCol(0);
    tickets->Add(row, 1, wxALL | wxEXPAND, 5);
    main->Add(tickets, 1, wxALL | wxEXPAND, 5);

    auto *buttons = new wxBoxSizer(wxHORIZONTAL);
    // Whether each button is shown is checked once, here. A button hidden before this call is left
    // out of the row, and one shown later has no place in it.
    for (wxButton *button : {btnPrint, btnClose, btnDoTransfers, btnCancel})
        if (button->IsShown()) buttons->Add(button, 0, wxRIGHT, 10);
    main->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 5);
    panel->SetSizer(main);

    frame_sizer->Add(panel, 1, wxALL | wxEXPAND, 10);
    SetSizer(frame_sizer);
    // Fit sizes the frame to the minimum sizes above, such as the 310x200 list plus the summary
    // column and the 10-pixel border.
    frame_sizer->Fit(this);
    Layout();
}
