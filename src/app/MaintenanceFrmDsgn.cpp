/*
 * Builds the maintenance menu's window. The constructor makes a panel with eight buttons and a
 * one-field status bar, then sets the icon. It lays the buttons out in a column with a border, in
 * a panel that fills the frame.
 */
#include "app/MaintenanceFrmDsgn.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>

#include "window_services/menu_helpers.h"
#include "widgets/window_icon.h"
#include "app/menu_labels.h"
#include "widgets/fit_to_texts.h"
#include "widgets/inventory_labels.h"

MaintenanceFrmDsgn::MaintenanceFrmDsgn(wxWindow *parent, int id, const wxString &title,
                                       const wxPoint &pos, const wxSize &size, long /*style*/)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame") {
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    // The users button sets the width of the fitted menu.
    btnUsers = new wxButton(panel, wxID_USERS, wxString::FromUTF8(LABEL_MAINTENANCE_USERS),
                            wxDefaultPosition, wxSize(300, -1), 0, wxDefaultValidator, "button");
    btnRoles = menu_button(panel, wxID_ROLES, wxString::FromUTF8(LABEL_MAINTENANCE_ROLES));
    btnSuppliers =
        menu_button(panel, wxID_SUPPLIERS, wxString::FromUTF8(LABEL_MAINTENANCE_SUPPLIERS));
    btnProducts = menu_button(panel, wxID_PRODUCTS, wxString::FromUTF8(LABEL_MAINTENANCE_PRODUCTS));
    btnTables = menu_button(panel, wxID_TABLES, wxString::FromUTF8(LABEL_MAINTENANCE_TABLES));
    // The utilities label is a literal, not one of the shared label constants.
    btnUtilities = menu_button(panel, wxID_UTILITIES, "Utilidades");
    btnClients = menu_button(panel, wxID_CLIENTS, wxString::FromUTF8(LABEL_MAINTENANCE_CLIENTS));
    btnCancel = menu_button(panel, wxID_BACK_MAINTENANCE, wxString::FromUTF8(LABEL_CANCEL));
    status = CreateStatusBar(1, 0, wxID_ANY, "status_line");
    set_properties();
    do_layout();
}

void MaintenanceFrmDsgn::set_properties() {
    set_icon_of_top_window(this);
}

void MaintenanceFrmDsgn::do_layout() {
    auto *column = new wxBoxSizer(wxVERTICAL);
    // Utilities comes before clients in the column, which differs from the order of the ids.
    add_menu_buttons(column,
                     {btnUsers, btnRoles, btnSuppliers, btnProducts, btnTables, btnUtilities,
                      btnClients, btnCancel},
                     0, 10);
    auto *border = new wxBoxSizer(wxVERTICAL);
    // Puts a 10-pixel border on all four sides of the button column; proportion 1 gives the column
    // the panel's spare height.
    border->Add(column, 1, wxALL | wxEXPAND, 10);
    panel->SetSizer(border);
    auto *frame_sizer = new wxBoxSizer(wxVERTICAL);
    // Unlike the main menu's panel, this one stretches with the frame in both directions.
    frame_sizer->Add(panel, 1, wxEXPAND, 0);
    SetSizer(frame_sizer);
    // Fit comes first, then fit_to_texts adjusts the size, and Layout places the children at the
    // final size.
    frame_sizer->Fit(this);
    fit_to_texts(this);
    Layout();
}
