/*
 * Implements the inventory management menu on top of the widgets the design base class builds. The
 * constructor binds a focus handler to the ten buttons so the banner follows the focus, and binds
 * click handlers to eight of them; the sales and back buttons are routed by the event table.
 * apply_roles then enables each button by the user's roles. Each Go handler asks
 * inventory_menu_allowed again, builds its window and hands it to open_from_menu with the button's
 * id. Every Go handler then skips the event, whether or not the user's roles allowed opening the
 * window. Cancel closes through OnBack, which destroys the menu and pops the form stack. The
 * destructor drops the list records the opened windows leave in the registry.
 */
#include "app/InventoryManagementFrm.h"

#include <wx/bannerwindow.h>
#include <wx/button.h>
#include <wx/panel.h>

#include "window_services/frm_mngr.h"
#include "app/inventory_menu_rules.h"
#include "window_services/menu_helpers.h"
#include "app/menu_labels.h"
#include "consignment/ConsignmentMenuFrm.h"
#include "entities/app_object_macros.h"
#include "foundation/registry/app_context.h"
#include "lists/IntervalListUIFrame.h"
#include "lists/list_ui_bean.h"
#include "purchases/PurchasesMenuFrm.h"
#include "returns/DevolutionOperationsFrm.h"
#include "returns/return_labels.h"
#include "sales/SaleFrm.h"
#include "sales/exchange_browser.h"
#include "store_reports/GreatSearchFrm.h"
#include "utilities/OperationsFrm.h"
#include "stock_control/AssetDisposalsFrm.h"
#include "stock_control/StockTransfersFrm.h"

// clang-format off
wxBEGIN_EVENT_TABLE(InventoryManagementFrm, InventoryManagementFrmDsgn)
    EVT_BUTTON(wxID_RECORDING_SALES, InventoryManagementFrm::GoRecordingSales)
    EVT_BUTTON(wxID_BACK_MIM, InventoryManagementFrm::OnCancel)
    EVT_CLOSE(InventoryManagementFrm::OnBack)
    EVT_SIZE(InventoryManagementFrm::OnResize)
wxEND_EVENT_TABLE();
// clang-format on

InventoryManagementFrm::InventoryManagementFrm(wxWindow *parent, int id, const wxString &title,
                                               const wxPoint &pos, const wxSize &size, long style)
    : InventoryManagementFrmDsgn(parent, id, title, pos, size, style),
      m_app_objects(get_global_app_objects()) {
    // Each button, cancel included, updates the banner when it gains focus, so tabbing through the
    // menu describes each choice.
    for (wxButton *button :
         {btnProductBrowser, btnPurchasesManagement, btnRecordingSales, btnOperationsList,
          btnMoveInOutShelf, btnDevolutions, btnAssetDisposals, btnExchangeProducts,
          btnConsignmentManagement, btnCancel})
        button->Bind(wxEVT_SET_FOCUS, &InventoryManagementFrm::OnFocusButton, this);
    // The exchange button has no fixed id, so it cannot appear in the event table; it and the
    // others without table entries are bound here by member function.
    btnExchangeProducts->Bind(wxEVT_BUTTON, &InventoryManagementFrm::GoExchangeProducts, this);
    btnProductBrowser->Bind(wxEVT_BUTTON, &InventoryManagementFrm::GoProductBrowser, this);
    btnOperationsList->Bind(wxEVT_BUTTON, &InventoryManagementFrm::GoOperationsList, this);
    btnPurchasesManagement->Bind(wxEVT_BUTTON, &InventoryManagementFrm::GoPurchasesManagement,
                                 this);
    btnConsignmentManagement->Bind(wxEVT_BUTTON, &InventoryManagementFrm::GoConsignmentManagement,
                                   this);
    btnMoveInOutShelf->Bind(wxEVT_BUTTON, &InventoryManagementFrm::GoStockTransfers, this);
    btnAssetDisposals->Bind(wxEVT_BUTTON, &InventoryManagementFrm::GoAssetDisposals, this);
    btnDevolutions->Bind(wxEVT_BUTTON, &InventoryManagementFrm::GoDevolutions, this);
    // The menu starts with focus on Cancel.
    btnCancel->SetFocus();
    // Runs after the design class has built every button, since each gets enabled or disabled
    // here.
    apply_roles();
    show_connected_user(this, objects_get_credentials(m_app_objects));
}

// Both list record kinds are removed from the registry, so the next visit to this menu builds its
// lists afresh.
InventoryManagementFrm::~InventoryManagementFrm() {
    objects_delete(m_app_objects, &interval_list_ui_bean_free);
    objects_delete(m_app_objects, &list_ui_bean_free);
}

// The roles are read once, from the credentials the registry holds when the menu is built; a later
// change of roles does not reach these buttons until the menu is rebuilt.
void InventoryManagementFrm::apply_roles() {
    const inventory_menu_access allowed =
        inventory_menu_allowed(objects_get_credentials(m_app_objects));
    btnProductBrowser->Enable(allowed.product_browser);
    btnPurchasesManagement->Enable(allowed.purchases);
    btnRecordingSales->Enable(allowed.recording_sales);
    btnOperationsList->Enable(allowed.operations_list);
    btnMoveInOutShelf->Enable(allowed.move_in_out_shelf);
    btnDevolutions->Enable(allowed.devolutions);
    btnAssetDisposals->Enable(allowed.asset_disposals);
    btnExchangeProducts->Enable(allowed.exchange_products);
    btnConsignmentManagement->Enable(allowed.consignment);
}

// A window for a new sale, for a user whose roles allow it.
void InventoryManagementFrm::GoRecordingSales(wxCommandEvent &event) {
    // The role is checked again at click time, so the event alone never opens the window for a
    // user without the role; Skip runs either way.
    if (inventory_menu_allowed(objects_get_credentials(m_app_objects)).recording_sales)
        open_from_menu(
            this,
            new SaleFrm(nullptr, wxID_ANY,
                        title_from_label(LABEL_INVENTORY_MANAGEMENT_MENU_RECORDING_SALES),
                        wxPoint(50, 50), wxSize(500, 700), wxDEFAULT_FRAME_STYLE, wxEmptyString),
            event.GetId());
    event.Skip();
}

// The purchases menu, for a user whose roles allow purchases.
void InventoryManagementFrm::GoPurchasesManagement(wxCommandEvent &event) {
    if (inventory_menu_allowed(objects_get_credentials(m_app_objects)).purchases)
        open_from_menu(
            this,
            new PurchasesMenuFrm(nullptr, wxID_ANY,
                                 title_from_label(LABEL_INVENTORY_PURCHASES_MANAGEMENT_MENU_TITLE),
                                 wxPoint(50, 50), wxSize(500, 700)),
            event.GetId());
    event.Skip();
}

// The browser of product exchanges (a stock manager's), on the interval list
// of this menu's own making, kept in the registry between visits.
void InventoryManagementFrm::GoExchangeProducts(wxCommandEvent &event) {
    if (inventory_menu_allowed(objects_get_credentials(m_app_objects)).exchange_products) {
        const wxString title = title_from_label(LABEL_INVENTORY_MANAGEMENT_MENU_EXCHANGE_PRODUCTS);
        // The registry holds one interval-list record. Its tag, set to the address of the fill
        // function, tells whether it was built for the exchange browser.
        list_ui_bean_t bean = objects_get<&interval_list_ui_bean_free>(m_app_objects);
        if (!bean || list_ui_bean_get_tag(bean) !=
                         reinterpret_cast<intptr_t>(
                             &inventory_management_fill_sold_changes_4_interval_list_ui_bean)) {
            // Built anew when there is none or it was made for another list, then stored in the
            // registry so the next visit can reuse it.
            bean = inventory_management_fill_sold_changes_4_interval_list_ui_bean(m_app_objects,
                                                                                  title.utf8_str());
            objects_set<&interval_list_ui_bean_free>(m_app_objects, bean);
        }
        // If building the record failed, nothing opens; the window's title comes from the record,
        // not from the button.
        if (bean)
            open_from_menu(this,
                           new IntervalListUIFrame(
                               nullptr, wxID_ANY, wxString::FromUTF8(list_ui_bean_get_title(bean))),
                           event.GetId());
    }
    event.Skip();
}

// The product quick search, for a user whose roles allow it.
void InventoryManagementFrm::GoProductBrowser(wxCommandEvent &event) {
    if (inventory_menu_allowed(objects_get_credentials(m_app_objects)).product_browser)
        open_from_menu(this,
                       new GreatSearchFrm(nullptr, wxID_ANY, "Gran Busqueda", wxPoint(50, 50),
                                          wxSize(500, 700), wxDEFAULT_FRAME_STYLE),
                       event.GetId());
    event.Skip();
}

// The consignment menu, for a user whose roles allow it.
void InventoryManagementFrm::GoConsignmentManagement(wxCommandEvent &event) {
    if (inventory_menu_allowed(objects_get_credentials(m_app_objects)).consignment)
        open_from_menu(this,
                       new ConsignmentMenuFrm(
                           nullptr, wxID_ANY,
                           title_from_label(LABEL_INVENTORY_CONSIGNMENT_MANAGEMENT_MENU_TITLE),
                           wxPoint(50, 50), wxSize(500, 700)),
                       event.GetId());
    event.Skip();
}

// The moves between shop floor and back room, for a user whose roles allow them.
void InventoryManagementFrm::GoStockTransfers(wxCommandEvent &event) {
    if (inventory_menu_allowed(objects_get_credentials(m_app_objects)).move_in_out_shelf)
        open_from_menu(this,
                       new StockTransfersFrm(nullptr, wxID_ANY,
                                             wxString::Format("%s Movimiento de Mercaderia", ""),
                                             wxPoint(50, 50), wxSize(500, 700)),
                       event.GetId());
    event.Skip();
}

// The browser of purchases and sales, for a user whose roles allow it.
void InventoryManagementFrm::GoOperationsList(wxCommandEvent &event) {
    if (inventory_menu_allowed(objects_get_credentials(m_app_objects)).operations_list)
        open_from_menu(this,
                       new OperationsFrm(nullptr, wxID_ANY, "Listado de Operaciones",
                                         wxPoint(50, 50), wxSize(500, 700), wxDEFAULT_FRAME_STYLE),
                       event.GetId());
    event.Skip();
}

// The write-offs, for a user whose roles allow them.
void InventoryManagementFrm::GoAssetDisposals(wxCommandEvent &event) {
    if (inventory_menu_allowed(objects_get_credentials(m_app_objects)).asset_disposals)
        open_from_menu(this,
                       new AssetDisposalsFrm(nullptr, wxID_ANY,
                                             wxString::Format("%s Retiro de Mercaderia", ""),
                                             wxPoint(50, 50), wxSize(500, 700)),
                       event.GetId());
    event.Skip();
}

// The list of customer devolutions and returns to suppliers, for a user whose
// roles allow them.
void InventoryManagementFrm::GoDevolutions(wxCommandEvent &event) {
    if (inventory_menu_allowed(objects_get_credentials(m_app_objects)).devolutions)
        open_from_menu(this,
                       new DevolutionOperationsFrm(nullptr, wxID_ANY,
                                                   wxString::FromUTF8(LABEL_RETURNS_LIST_TITLE),
                                                   wxPoint(50, 50), wxSize(500, 700)),
                       event.GetId());
    event.Skip();
}

// The banner shows the focused button's tooltip. Buttons without a description of their own carry
// the menu's tooltip, set by the design class.
void InventoryManagementFrm::OnFocusButton(wxFocusEvent &event) {
    if (wxWindow *button = FindWindow(event.GetId()))
        banner->SetText(button->GetToolTipText(), wxEmptyString);
    event.Skip();
}

void InventoryManagementFrm::OnCancel(wxCommandEvent &event) {
    // Close(false) raises the close event, so OnBack does the destroying and the pop.
    Close(false);
    event.Skip();
}

void InventoryManagementFrm::OnBack(wxCloseEvent &) {
    // Destroy is followed by the form stack pop, which brings back the window under this menu.
    Destroy();
    frm_mngr_back();
}

void InventoryManagementFrm::OnResize(wxSizeEvent &event) {
    // The panel is resized to the client area by hand; Skip lets the default size handling still
    // run.
    panel->SetSize(GetClientSize());
    event.Skip();
}
