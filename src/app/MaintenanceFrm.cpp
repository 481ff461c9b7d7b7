/*
 * Handles the maintenance menu. The event table sends each button id to a handler that opens a new
 * top-level list window through open_from_menu. The cancel button and the close box both end in
 * OnBack, which destroys this frame and steps the form stack back. The constructor fills the
 * status bar from the registry's credentials and puts the focus on a button.
 */
#include "app/MaintenanceFrm.h"

#include <wx/button.h>
#include <wx/panel.h>

#include "window_services/frm_mngr.h"
#include "window_services/menu_helpers.h"
#include "app/menu_labels.h"
#include "entities/app_object_macros.h"
#include "foundation/registry/app_context.h"
#include "masterdata/CustomersFrm.h"
#include "masterdata/LookupsFrm.h"
#include "masterdata/ProductsFrm.h"
#include "masterdata/RolesFrm.h"
#include "masterdata/SuppliersFrm.h"
#include "masterdata/UsersFrm.h"
#include "masterdata/master_data_labels.h"
#include "masterdata/people_labels.h"
#include "utilities/UtilitiesMenuFrm.h"

// clang-format off
wxBEGIN_EVENT_TABLE(MaintenanceFrm, MaintenanceFrmDsgn)
    EVT_BUTTON(wxID_USERS, MaintenanceFrm::GoUsers)
    EVT_BUTTON(wxID_ROLES, MaintenanceFrm::GoRoles)
    EVT_BUTTON(wxID_SUPPLIERS, MaintenanceFrm::GoSuppliers)
    EVT_BUTTON(wxID_PRODUCTS, MaintenanceFrm::GoProducts)
    EVT_BUTTON(wxID_TABLES, MaintenanceFrm::GoTables)
    EVT_BUTTON(wxID_CLIENTS, MaintenanceFrm::GoClients)
    EVT_BUTTON(wxID_UTILITIES, MaintenanceFrm::GoUtilities)
    EVT_BUTTON(wxID_BACK_MAINTENANCE, MaintenanceFrm::OnCancel)
    EVT_CLOSE(MaintenanceFrm::OnBack)
    EVT_SIZE(MaintenanceFrm::OnResize)
wxEND_EVENT_TABLE();
// clang-format on

MaintenanceFrm::MaintenanceFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                               const wxSize &size, long style)
    : MaintenanceFrmDsgn(parent, id, title, pos, size, style),
      m_app_objects(get_global_app_objects()) {
    // m_app_objects is initialised after the designer base, so the widgets already exist and the
    // registry is set when this runs.
    show_connected_user(this, objects_get_credentials(m_app_objects));
    // Focus starts on suppliers, not on the first button of the column.
    btnSuppliers->SetFocus();
}

void MaintenanceFrm::GoUsers(wxCommandEvent &event) {
    // The new window has no parent, so it is a top-level frame of its own and is not destroyed
    // with this menu. The clicked id goes with it to open_from_menu.
    open_from_menu(this,
                   new UsersFrm(nullptr, wxID_ANY, wxString::FromUTF8(LABEL_USERS_TITLE),
                                wxPoint(50, 50), wxSize(340, 450), wxDEFAULT_FRAME_STYLE),
                   event.GetId());
    // Skip lets the click go on to further handlers after the window is opened.
    event.Skip();
}

void MaintenanceFrm::GoClients(wxCommandEvent &event) {
    open_from_menu(this,
                   new CustomersFrm(nullptr, wxID_ANY, title_from_label(LABEL_MAINTENANCE_CLIENTS),
                                    wxPoint(50, 50), wxSize(340, 450), wxDEFAULT_FRAME_STYLE),
                   event.GetId());
    event.Skip();
}

void MaintenanceFrm::GoRoles(wxCommandEvent &event) {
    // Unlike the other handlers, the roles window gets the default position and size, and
    // open_from_menu is called without the event's id.
    open_from_menu(this, new RolesFrm(nullptr, wxID_ANY, wxString::FromUTF8(LABEL_ROLES_TITLE),
                                      wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE));
    event.Skip();
}

void MaintenanceFrm::GoSuppliers(wxCommandEvent &event) {
    open_from_menu(this,
                   new SuppliersFrm(nullptr, wxID_ANY, wxString::FromUTF8(LABEL_SUPPLIERS_TITLE),
                                    wxPoint(50, 50), wxDefaultSize, wxDEFAULT_FRAME_STYLE),
                   event.GetId());
    event.Skip();
}

void MaintenanceFrm::GoProducts(wxCommandEvent &event) {
    open_from_menu(this,
                   new ProductsFrm(nullptr, wxID_ANY, wxString::FromUTF8(LABEL_PRODUCTS_TITLE),
                                   wxPoint(50, 50), wxSize(340, 450), wxDEFAULT_FRAME_STYLE),
                   event.GetId());
    event.Skip();
}

void MaintenanceFrm::GoTables(wxCommandEvent &event) {
    open_from_menu(this,
                   new LookupsFrm(nullptr, wxID_ANY, wxString::FromUTF8(LABEL_LOOKUPS_TITLE),
                                  wxPoint(50, 50), wxSize(340, 450), wxDEFAULT_FRAME_STYLE),
                   event.GetId());
    event.Skip();
}

void MaintenanceFrm::GoUtilities(wxCommandEvent &event) {
    open_from_menu(this,
                   new UtilitiesMenuFrm(nullptr, wxID_ANY, "LISTADO de Tablas de Busqueda",
                                        wxPoint(50, 50), wxSize(340, 225), wxDEFAULT_FRAME_STYLE),
                   event.GetId());
    event.Skip();
}

void MaintenanceFrm::OnCancel(wxCommandEvent &event) {
    // Close(false) raises a close event, which OnBack handles, so the cancel button and the close
    // box share one path.
    Close(false);
    event.Skip();
}

void MaintenanceFrm::OnBack(wxCloseEvent &) {
    // Destroy only schedules a top-level frame for deletion when the event loop is idle, so this
    // object is still valid for the next call. OnBack never vetoes the close, even when the event
    // allows it.
    Destroy();
    frm_mngr_back();
}

void MaintenanceFrm::OnResize(wxSizeEvent &event) {
    // The panel is sized by hand to the client area; Skip also lets the default size handling run.
    panel->SetSize(GetClientSize());
    event.Skip();
}
