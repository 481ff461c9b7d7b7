/*
 * Creates the cash menu's nine buttons on one panel above a status bar, and stacks them later in a
 * vertical sizer. Construction and layout are separate steps, so the derived menu can hide buttons
 * between them. do_layout then adds only the visible buttons, and hidden ones take no room in the
 * column.
 */
#include "cash/CashMenuFrmDsgn.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>

#include "window_services/menu_helpers.h"

CashMenuFrmDsgn::CashMenuFrmDsgn(wxWindow *parent, wxWindowID id, const wxString &title,
                                 const wxPoint &pos, const wxSize &size)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame") {
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxBORDER_NONE);
    btnOpenCashManually = menu_button(panel, wxID_ANY, "&Abrir Caja");
    btnInitBizCash = menu_button(panel, wxID_ANY, "Saldo Inicial");
    btnIncomes = menu_button(panel, wxID_ANY, "&Ingresos");
    btnOutcomes = menu_button(panel, wxID_ANY, "&Gastos");
    btnWithDraws = menu_button(panel, wxID_ANY, "&Retiros");
    btnCajaAntigua = menu_button(panel, wxID_ANY, "Ir a Caja Antigua ");
    btnCustomerPayment = menu_button(panel, wxID_ANY, "Pago de Cliente");
    btnCloseCash = menu_button(panel, wxID_ANY, "&Ver Caja");
    btnCancel = menu_button(panel, wxID_ANY, "&Cancelar");
    status = CreateStatusBar(1, wxSTB_DEFAULT_STYLE, wxID_ANY, "status_line");
    // Keeps the window at least 400 by 300 pixels, even when few buttons are shown.
    SetMinSize(wxSize(400, 300));
}

void CashMenuFrmDsgn::do_layout() {
    auto *buttons = new wxBoxSizer(wxVERTICAL);
    for (wxButton *button :
         {btnOpenCashManually, btnInitBizCash, btnIncomes, btnOutcomes, btnWithDraws,
          btnCajaAntigua, btnCustomerPayment, btnCloseCash, btnCancel})
        if (button->IsShown()) buttons->Add(button, 1, wxALL | wxEXPAND, 5);
    panel->SetSizer(buttons);
    auto *frame_sizer = new wxBoxSizer(wxVERTICAL);
    frame_sizer->Add(panel, 0, wxEXPAND);
    SetSizer(frame_sizer);
    frame_sizer->Fit(this);
    Layout();
    // Centring comes after Fit, so the window is placed using its final size.
    Centre(wxBOTH);
}
