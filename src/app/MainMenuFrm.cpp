/*
 * Runs the main menu: it enables buttons by the logged user's roles and shows who is connected.
 * Each button creates a fresh target window at one shared position and size, and passes it with
 * the button id to open_from_menu. Cancel or the close box destroys the menu and pops the form
 * stack.
 */
#include "app/MainMenuFrm.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/statusbr.h>

#include "app/InventoryManagementFrm.h"
#include "app/MainMenuAdditionFrm.h"
#include "app/MaintenanceFrm.h"
#include "window_services/frm_mngr.h"
#include "widgets/inventory_labels.h"
#include "window_services/menu_helpers.h"
#include "cash/CashMenuFrm.h"
#include "entities/app_object_macros.h"
#include "foundation/registry/app_context.h"
#include "stock_control/StockTakeMenuFrm.h"
#include "store_reports/ReportsMenuFrm.h"

// clang-format off
wxBEGIN_EVENT_TABLE(MainMenuFrm, MainMenuFrmDsgn)
    EVT_BUTTON(wxID_MAINTENANCE, MainMenuFrm::GoMaintenance)
    EVT_BUTTON(wxID_INVENTORY_MANAGEMENT, MainMenuFrm::GoInventoryManagement)
    EVT_BUTTON(wxID_REPORTS2, MainMenuFrm::GoReports)
    EVT_BUTTON(wxID_INVENTORIES, MainMenuFrm::GoStockTake)
    EVT_BUTTON(wxID_BEGIN_END_DAY, MainMenuFrm::GoViewCashMenu)
    EVT_BUTTON(wxID_INV_MORE_OPTIONS, MainMenuFrm::GoMoreOptions)
    EVT_BUTTON(wxID_BACK_MM, MainMenuFrm::OnCancel)
    EVT_CLOSE(MainMenuFrm::OnBack)
    EVT_SIZE(MainMenuFrm::OnResize)
wxEND_EVENT_TABLE();
// clang-format on

namespace {

// Where the targets open: every window the menu leads to.
const wxPoint k_target_position(50, 50);
// Every target window opens at (50, 50) with size 450×340.
const wxSize k_target_size(450, 340);

} // namespace

MainMenuFrm::MainMenuFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                         const wxSize &size, long style)
    : MainMenuFrmDsgn(parent, id, title, pos, size, style),
      m_app_objects(get_global_app_objects()) {
    // Buttons are enabled before sizing, while the credentials from the login are registered.
    apply_roles_and_user();
    // The size the layout reached is kept as a client size. Sized as a whole
    // window, a menu shown before any window of its kind (after the login and
    // the date windows, which have no resizable border) would keep that whole
    // size once the window manager adds its title bar, and the bar would take
    // its height from the last buttons.
    SetClientSize(GetClientSize());
    btnInventoryManagement->SetFocus();
}

void MainMenuFrm::apply_roles_and_user() {
    credentials_t cred = objects_get_credentials(m_app_objects);
    // holds_any enables a button when the credentials hold any one of the listed roles;
    // maintenance needs admin.
    btnMaintenance->Enable(holds_any(cred, {"admin"}));
    btnInventories->Enable(holds_any(cred, {"stock_agent", "stock_executive"}));
    btnCashierCash->Enable(holds_any(cred, {"cashier", "cashier_executive"}));
    // Puts the connected user on the menu.
    show_connected_user(this, cred);
}

void MainMenuFrm::GoMaintenance(wxCommandEvent &event) {
    open_from_menu(this,
                   new MaintenanceFrm(nullptr, wxID_ANY,
                                      wxString::FromUTF8(LABEL_MAINTENANCE_TITLE),
                                      k_target_position, k_target_size, wxDEFAULT_FRAME_STYLE),
                   event.GetId());
    // Skip lets the event go on to other handlers after the target opens.
    event.Skip();
}

void MainMenuFrm::GoInventoryManagement(wxCommandEvent &event) {
    // No role check; this button is always enabled.
    open_from_menu(this,
                   new InventoryManagementFrm(
                       nullptr, wxID_ANY, wxString::FromUTF8(LABEL_INVENTORY_MANAGEMENT_MENU_TITLE),
                       k_target_position, k_target_size, wxDEFAULT_FRAME_STYLE),
                   event.GetId());
    event.Skip();
}

void MainMenuFrm::GoReports(wxCommandEvent &event) {
    // No role check; this button is always enabled.
    open_from_menu(this,
                   new ReportsMenuFrm(nullptr, wxID_ANY, title_from_label(LABEL_MAIN_MENU_REPORTS),
                                      k_target_position, k_target_size, wxDEFAULT_FRAME_STYLE),
                   event.GetId());
    event.Skip();
}

void MainMenuFrm::GoStockTake(wxCommandEvent &event) {
    // Repeats the button's role check at click time; without the roles, nothing opens.
    if (holds_any(objects_get_credentials(m_app_objects), {"stock_agent", "stock_executive"}))
        open_from_menu(this,
                       new StockTakeMenuFrm(nullptr, wxID_ANY,
                                            title_from_label(LABEL_MAIN_MENU_STOCK_CHECKING),
                                            k_target_position, k_target_size),
                       event.GetId());
    event.Skip();
}

void MainMenuFrm::GoViewCashMenu(wxCommandEvent &event) {
    // No role check here; the button is enabled only for the two cashier roles.
    open_from_menu(this,
                   new CashMenuFrm(nullptr, wxID_ANY, wxString::FromUTF8(LABEL_CASH_MACHINE),
                                   k_target_position, k_target_size),
                   event.GetId());
    event.Skip();
}

void MainMenuFrm::GoMoreOptions(wxCommandEvent &event) {
    // The options menu is open to every user.
    open_from_menu(this,
                   new MainMenuAdditionFrm(nullptr, wxID_ANY, _("+ Opciones"), k_target_position,
                                           k_target_size, wxDEFAULT_FRAME_STYLE),
                   event.GetId());
    event.Skip();
}

void MainMenuFrm::OnCancel(wxCommandEvent &event) {
    // Close(false) runs OnBack through EVT_CLOSE.
    Close(false);
    event.Skip();
}

void MainMenuFrm::OnBack(wxCloseEvent &) {
    // The credentials stay registered: the next login replaces them.
    Destroy();
    // Popping the stack brings the hidden login window back for the next login.
    frm_mngr_back();
}

void MainMenuFrm::OnResize(wxSizeEvent &event) {
    // The panel is sized by hand to fill the client area.
    panel->SetSize(GetClientSize());
    event.Skip();
}
