/*
 * Builds the main menu's window. The constructor makes a panel, the seven buttons on it and a
 * one-field status bar, then sets the icon and lays the buttons out in one column.
 */
#include "app/MainMenuFrmDsgn.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>

#include "widgets/inventory_labels.h"
#include "window_services/menu_helpers.h"
#include "widgets/window_icon.h"
#include "widgets/fit_to_texts.h"

MainMenuFrmDsgn::MainMenuFrmDsgn(wxWindow *parent, int id, const wxString &title,
                                 const wxPoint &pos, const wxSize &size, long /*style*/)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame") {
    // Every button is a child of this panel, not of the frame, so the panel must exist first.
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    btnMaintenance =
        menu_button(panel, wxID_MAINTENANCE, wxString::FromUTF8(LABEL_MAIN_MENU_MAINTENANCES));
    btnInventoryManagement = menu_button(panel, wxID_INVENTORY_MANAGEMENT,
                                         wxString::FromUTF8(LABEL_MAIN_MENU_INVENTORY_MANAGEMENT));
    btnReports = menu_button(panel, wxID_REPORTS2, wxString::FromUTF8(LABEL_MAIN_MENU_REPORTS));
    btnInventories =
        menu_button(panel, wxID_INVENTORIES, wxString::FromUTF8(LABEL_MAIN_MENU_STOCK_CHECKING));
    btnCashierCash = menu_button(panel, wxID_BEGIN_END_DAY, wxString::FromUTF8(LABEL_CASH_MACHINE));
    btnMoreOptions = menu_button(panel, wxID_INV_MORE_OPTIONS, _("+ Opciones"));
    btnCancel = menu_button(panel, wxID_BACK_MM, wxString::FromUTF8(LABEL_CANCEL));
    status = CreateStatusBar(1, 0, wxID_ANY, "status_line");
    // do_layout reads the button pointers, so it must follow their creation.
    set_properties();
    do_layout();
}

void MainMenuFrmDsgn::set_properties() {
    set_icon_of_top_window(this);
}

void MainMenuFrmDsgn::do_layout() {
    auto *frame_sizer = new wxBoxSizer(wxVERTICAL);
    auto *panel_sizer = new wxBoxSizer(wxVERTICAL);
    add_menu_buttons(panel_sizer,
                     {btnMaintenance, btnInventoryManagement, btnReports, btnInventories,
                      btnCashierCash, btnMoreOptions, btnCancel},
                     1, 5);
    panel->SetSizer(panel_sizer);
    // Proportion 0 in a vertical sizer gives the panel its minimum height, so the panel does not
    // grow taller with the frame. wxEXPAND still widens it.
    frame_sizer->Add(panel, 0, wxEXPAND, 0);
    SetSizer(frame_sizer);
    // Sizes the frame to the sizers' minimum before fit_to_texts adjusts it. Layout then places
    // the children at the final size.
    frame_sizer->Fit(this);
    fit_to_texts(this);
    Layout();
}
