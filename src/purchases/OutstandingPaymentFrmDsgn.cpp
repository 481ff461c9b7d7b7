/*
 * Builds the window's controls and their arrangement, without any behaviour. The constructor
 * creates every control on one panel, plus a one-field status bar. set_properties gives the
 * controls their starting state and gives the result list its three columns. do_layout nests flex
 * grid sizers into a single column that fills the frame. The constructor calls neither of the two,
 * so whoever builds the window calls set_properties first, and the minimum sizes it sets then
 * count when do_layout fits the frame.
 */
#include "purchases/OutstandingPaymentFrmDsgn.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "widgets/fit_to_texts.h"
#include "widgets/window_icon.h"

OutstandingPaymentFrmDsgn::OutstandingPaymentFrmDsgn(wxWindow *parent, wxWindowID id,
                                                     const wxString &title, const wxPoint &pos,
                                                     const wxSize &size)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame"),
      m_requested_size(size) {
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    btnLookup =
        new wxBitmapButton(panel, wxID_ANY, wxArtProvider::GetBitmap(wxART_FIND, wxART_OTHER));
    lblLookup = new wxStaticText(panel, wxID_ANY, "ShowSelection");
    btnForwardPayments = new wxButton(panel, wxID_ANY, "ForwardPayments");
    txtForwardPaymentsAmount = new wxTextCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                              wxDefaultSize, wxTE_RIGHT);
    lblSearch = new wxStaticText(panel, wxID_ANY, "&Buscar");
    txtSearch = new wxTextCtrl(panel, wxID_ANY);
    // wxLC_VIRTUAL means the control holds no rows itself; it asks for each shown cell's text by
    // row and column.
    lstResults = new wxVirtualListCtrl(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                       wxLC_REPORT | wxLC_VIRTUAL | wxSUNKEN_BORDER, true);
    btnOk = new wxButton(panel, wxID_ANY, "&Pagar");
    btnOk2 = new wxButton(panel, wxID_ANY, "Generar Letras");
    btnCancel = new wxButton(panel, wxID_ANY, "&Cancelar");
    status = CreateStatusBar(1, wxSTB_DEFAULT_STYLE, wxID_ANY, "status_line");
}

void OutstandingPaymentFrmDsgn::set_properties() {
    set_icon_of_top_window(this);
    txtForwardPaymentsAmount->Disable();
    btnLookup->SetSize(btnLookup->GetBestSize());
    txtSearch->SetMinSize(wxSize(300, -1));
    // The minimum width of 340 covers the three columns set below, 60 + 135 + 135 = 330 pixels,
    // with a little to spare.
    lstResults->SetMinSize(wxSize(340, 200));
    lstResults->InsertColumn(0, "ID", wxLIST_FORMAT_LEFT, 60);
    lstResults->InsertColumn(1, "Fecha", wxLIST_FORMAT_LEFT, 135);
    lstResults->InsertColumn(2, "Monto", wxLIST_FORMAT_RIGHT, 135);
    btnOk2->Disable();
    btnLookup->SetFocus();
}

void OutstandingPaymentFrmDsgn::do_layout() {
    // Each small grid is one row of two cells, 5 pixels apart, pairing a control with its label or
    // its amount.
    auto *lookup = new wxFlexGridSizer(1, 2, 0, 5);
    lookup->Add(btnLookup, 0, 0, 0);
    lookup->Add(lblLookup, 0, wxALIGN_CENTER_VERTICAL, 0);
    auto *advances = new wxFlexGridSizer(1, 2, 0, 5);
    advances->Add(btnForwardPayments, 0, 0, 0);
    advances->Add(txtForwardPaymentsAmount, 0, wxALIGN_CENTER_VERTICAL, 0);
    auto *search = new wxFlexGridSizer(1, 2, 0, 5);
    search->Add(lblSearch, 0, wxALIGN_CENTER_VERTICAL, 0);
    search->Add(txtSearch, 0, 0, 0);
    auto *top = new wxFlexGridSizer(3, 1, 5, 0);
    top->Add(lookup, 0, 0, 0);
    top->Add(advances, 0, 0, 0);
    top->Add(search, 0, 0, 0);

    auto *buttons = new wxFlexGridSizer(1, 3, 0, 5);
    buttons->Add(btnOk, 0, wxEXPAND, 0);
    buttons->Add(btnOk2, 0, 0, 0);
    buttons->Add(btnCancel, 0, wxEXPAND, 0);

    auto *column = new wxFlexGridSizer(3, 1, 5, 0);
    column->Add(top, 0, wxALL, 5);
    column->Add(lstResults, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
    column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    // Row 1 holds the result list, so extra height goes to it; the top block and the button row
    // keep their natural heights.
    column->AddGrowableRow(1);
    column->AddGrowableCol(0);
    panel->SetSizer(column);

    auto *frame_sizer = new wxBoxSizer(wxVERTICAL);
    frame_sizer->Add(panel, 1, wxEXPAND, 0);
    SetSizer(frame_sizer);
    fit_keeping_larger_size(this, m_requested_size);
}
