/*
 * Builds the business cash window's controls and lays them out: a header with the sequence and the
 * start and end times, a payments list beside three figure fields, and a row of five buttons. The
 * constructor creates every control on one borderless panel, then do_layout places them with
 * sizers and fits the frame to them. The figure fields are disabled, so they only show values that
 * BusinessCashFrm writes, and Print also starts disabled. The header and the payment columns come
 * from the helpers in cash_window_parts.
 */
#include "cash/BusinessCashFrmDsgn.h"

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

// Makes a display-only field: right-aligned text, a minimum width in pixels, a height left to the
// toolkit (-1), and disabled so the user cannot type in it.
wxTextCtrl *shown_field(wxWindow *parent, int min_width) {
    auto *field = new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                 wxSize(min_width, -1), wxTE_RIGHT);
    field->Disable();
    return field;
}

} // namespace

BusinessCashFrmDsgn::BusinessCashFrmDsgn(wxWindow *parent, wxWindowID id, const wxString &title)
    : wxFrame(parent, id, title, wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL, "frame") {
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxBORDER_NONE);
    lblCloseCash = new wxStaticText(panel, wxID_ANY, _("Close Cash"));
    lblCloseCash->SetFont(wxFont(11, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    txtSequence = shown_field(panel, 80);
    txtStart = shown_field(panel, 150);
    txtEnd = shown_field(panel, 150);
    // The list must be in report mode (wxLC_REPORT) for the columns added on the next line to
    // show.
    lstPayments = new wxListCtrl(panel, wxID_ANY, wxDefaultPosition, wxSize(310, 200),
                                 wxLC_REPORT | wxBORDER_SUNKEN);
    add_cash_payment_columns(lstPayments);
    txtOperations = shown_field(panel, 100);
    txtInitBalance = shown_field(panel, 100);
    txtTotal = shown_field(panel, 100);
    btnPrint = new wxButton(panel, wxID_ANY, _("Print"));
    btnPrint->Disable();
    btnClose = new wxButton(panel, wxID_ANY, _("Close Cash"));
    btnDoTransfers = new wxButton(panel, wxID_ANY, _("&Transfers"));
    btnViewBankTellerWindows = new wxButton(panel, wxID_ANY, _("View B&TWindows"));
    // Unlike the other buttons, Cancel gets the stock wxID_CANCEL id instead of wxID_ANY.
    btnCancel = new wxButton(panel, wxID_CANCEL, "&Cancelar");
    status = CreateStatusBar(1, wxSTB_SIZEGRIP, wxID_ANY, "status_line");
    // Layout runs last because it adds every control pointer to a sizer, so each control must
    // already exist.
    do_layout();
}

void BusinessCashFrmDsgn::do_layout() {
    auto *main = new wxBoxSizer(wxVERTICAL);
    add_cash_dates_header(panel, main, lblCloseCash, txtSequence, txtStart, txtEnd);

    auto *summary_box = new wxStaticBoxSizer(wxVERTICAL, panel, _("IN_OUT Summary"));
    // One row with two columns and 10-pixel gaps: the list on the left and the figures on the
    // right. Making row 0 and column 0 growable gives any extra space to the list.
    auto *row = new wxFlexGridSizer(1, 2, 10, 10);
    row->Add(lstPayments, 1, wxEXPAND);
    auto *figures = new wxFlexGridSizer(3, 2, 5, 5);
    const std::pair<const char *, wxTextCtrl *> figure_fields[] = {
        {"Operations", txtOperations}, {"Init Balance", txtInitBalance}, {"Total", txtTotal}};
    // Each pair fills one row of the 3 by 2 grid with a translated label and its field. Column 1
    // is growable, so the fields widen while the labels keep their size.
    for (const auto &[label, field] : figure_fields) {
        figures->Add(new wxStaticText(panel, wxID_ANY, _(label)), 0, wxALIGN_CENTER_VERTICAL);
        figures->Add(field, 1, wxEXPAND);
    }
    figures->AddGrowableCol(1);
    row->Add(figures, 0, wxEXPAND);
    row->AddGrowableRow(0);
    row->AddGrowableCol(0);
    summary_box->Add(row, 1, wxALL | wxEXPAND, 5);
    main->Add(summary_box, 1, wxALL | wxEXPAND, 5);

    auto *buttons = new wxBoxSizer(wxHORIZONTAL);
    // The buttons go from left to right in this order, each with a 10-pixel right margin, and the
    // whole row is right-aligned.
    for (wxButton *button :
         {btnPrint, btnClose, btnDoTransfers, btnViewBankTellerWindows, btnCancel})
        buttons->Add(button, 0, wxRIGHT, 10);
    main->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 5);
    panel->SetSizer(main);

    auto *frame_sizer = new wxBoxSizer(wxVERTICAL);
    frame_sizer->Add(panel, 1, wxALL | wxEXPAND, 10);
    SetSizer(frame_sizer);
    // Fit sizes the frame to the sizer's minimum, which replaces the default size given in the
    // constructor.
    frame_sizer->Fit(this);
    Layout();
}
