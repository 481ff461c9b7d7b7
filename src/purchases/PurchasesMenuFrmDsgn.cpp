/*
 * Creates the purchases menu's controls: the three menu buttons and Cancel on one panel, a
 * one-field status bar and the window icon. The constructor only creates them. PurchasesMenuFrm
 * calls do_layout() after binding its handlers, which stacks the buttons in one column.
 */
#include "purchases/PurchasesMenuFrmDsgn.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>

#include "window_services/menu_helpers.h"
#include "widgets/window_icon.h"

PurchasesMenuFrmDsgn::PurchasesMenuFrmDsgn(wxWindow *parent, wxWindowID id, const wxString &title,
                                           const wxPoint &pos, const wxSize &size)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame") {
    panel = new wxPanel(this, wxID_ANY);
    btnRecordingPurchases = menu_button(panel, wxID_ANY, "Registro de C&ompras");
    btnPurchasesOperations = menu_button(panel, wxID_ANY, "Procesar Facturas");
    btnForwardPayments = menu_button(panel, wxID_ANY, "Adelanto a Proveedores");
    // Cancel carries the stock wxID_CANCEL; the other buttons take wxID_ANY and are told apart by
    // pointer.
    btnCancel = menu_button(panel, wxID_CANCEL, "&Cancelar");
    status = CreateStatusBar(1, wxSTB_DEFAULT_STYLE, wxID_ANY, "status_line");
    set_icon_of_top_window(this);
}

void PurchasesMenuFrmDsgn::do_layout() {
    auto *column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(10);
    add_menu_buttons(column,
                     {btnRecordingPurchases, btnPurchasesOperations, btnForwardPayments, btnCancel},
                     0, 0, 10);
    panel->SetSizer(column);
    auto *outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(panel, 1, wxEXPAND | wxALL, 10);
    SetSizer(outer);
    // Fit sizes the frame to the button column plus the 10-pixel margin the outer sizer adds.
    outer->Fit(this);
    Layout();
}
