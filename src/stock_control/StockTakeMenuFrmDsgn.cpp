/*
 * Builds the stock-take menu frame: the constructor creates a panel holding four large buttons and
 * a one-field status bar, and do_layout stacks the buttons in one column and sizes the frame to
 * fit them.
 */
#include "stock_control/StockTakeMenuFrmDsgn.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>

#include "window_services/menu_helpers.h"
#include "stock_control/stock_control_labels.h"

StockTakeMenuFrmDsgn::StockTakeMenuFrmDsgn(wxWindow *parent, int id, const wxString &title,
                                           const wxPoint &pos, const wxSize &size, long /*style*/)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame") {
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxBORDER_NONE);
    // The three menu buttons carry the ids 1431 to 1433 from the header, so handlers can tell them
    // apart by id; Cancel uses the standard wxID_CANCEL.
    btnCreateStockTake = menu_button(panel, wxID_CREATE_ST, LABEL_STOCK_TAKE_MENU_CREATE);
    btnProceedWithStockTake = menu_button(panel, wxID_PROCESS_ST, LABEL_STOCK_TAKE_MENU_PROCESS);
    btnReconcileStock = menu_button(panel, wxID_REVIEW_ST, LABEL_STOCK_TAKE_MENU_REVIEW);
    btnCancel = menu_button(panel, wxID_CANCEL, "&Cancelar");
    status = CreateStatusBar(1, wxSTB_DEFAULT_STYLE, wxID_ANY, "status_line");
}

void StockTakeMenuFrmDsgn::do_layout() {
    auto *column = new wxBoxSizer(wxVERTICAL);
    add_menu_buttons(
        column, {btnCreateStockTake, btnProceedWithStockTake, btnReconcileStock, btnCancel}, 1, 5);
    panel->SetSizer(column);
    auto *frame_sizer = new wxBoxSizer(wxVERTICAL);
    frame_sizer->Add(panel, 1, wxEXPAND);
    SetSizer(frame_sizer);
    // Fitting the frame sizer makes the frame just big enough for the button column.
    frame_sizer->Fit(this);
    Layout();
}
