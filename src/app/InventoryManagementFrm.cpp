#include "app/InventoryManagementFrm.h"

#include <wx/bannerwindow.h>
#include <wx/button.h>
#include <wx/panel.h>

#include "app/frm_mngr.h"
#include "app/inventory_menu_rules.h"
#include "app/menu_helpers.h"
#include "app/menu_labels.h"
#include "entities/app_object_macros.h"
#include "foundation/registry/app_context.h"
#include "lists/list_ui_bean.h"
#include "sales/SaleFrm.h"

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
    for (wxButton *button :
         {btnProductBrowser, btnPurchasesManagement, btnRecordingSales, btnOperationsList,
          btnMoveInOutShelf, btnDevolutions, btnAssetDisposals, btnExchangeProducts,
          btnConsignmentManagement, btnCancel})
        button->Bind(wxEVT_SET_FOCUS, &InventoryManagementFrm::OnFocusButton, this);
    btnCancel->SetFocus();
    apply_roles();
    show_connected_user(this, objects_get_credentials(m_app_objects));
}

InventoryManagementFrm::~InventoryManagementFrm() {
    objects_delete(m_app_objects, &interval_list_ui_bean_free);
    objects_delete(m_app_objects, &list_ui_bean_free);
}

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
    // The windows not built yet: a button leaves this list with its window.
    for (wxButton *button :
         {btnProductBrowser, btnPurchasesManagement, btnOperationsList, btnMoveInOutShelf,
          btnDevolutions, btnAssetDisposals, btnExchangeProducts, btnConsignmentManagement})
        button->Disable();
}

// A window for a new sale, for a user whose roles allow it.
void InventoryManagementFrm::GoRecordingSales(wxCommandEvent &event) {
    if (inventory_menu_allowed(objects_get_credentials(m_app_objects)).recording_sales)
        open_from_menu(
            this,
            new SaleFrm(nullptr, wxID_ANY,
                        title_from_label(LABEL_INVENTORY_MANAGEMENT_MENU_RECORDING_SALES),
                        wxPoint(50, 50), wxSize(500, 700), wxDEFAULT_FRAME_STYLE, wxEmptyString),
            event.GetId());
    event.Skip();
}

void InventoryManagementFrm::OnFocusButton(wxFocusEvent &event) {
    if (wxWindow *button = FindWindow(event.GetId()))
        banner->SetText(button->GetToolTipText(), wxEmptyString);
    event.Skip();
}

void InventoryManagementFrm::OnCancel(wxCommandEvent &event) {
    Close(false);
    event.Skip();
}

void InventoryManagementFrm::OnBack(wxCloseEvent &) {
    Destroy();
    frm_mngr_back();
}

void InventoryManagementFrm::OnResize(wxSizeEvent &event) {
    panel->SetSize(GetClientSize());
    event.Skip();
}
