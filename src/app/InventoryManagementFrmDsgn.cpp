/*
 * Builds the inventory menu's widgets: one panel holding a banner along its bottom, ten buttons
 * made through menu_button, and a one-field status bar. set_properties sets the icon, the tooltips
 * the banner later shows and the default item. do_layout stacks the nine task buttons, then
 * Cancel, then the banner, and sizes the frame. The derived class wires the buttons' events and
 * enables them by role.
 */
#include "app/InventoryManagementFrmDsgn.h"

#include <wx/bannerwindow.h>
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>

#include "window_services/menu_helpers.h"
#include "widgets/window_icon.h"
#include "app/menu_labels.h"
#include "widgets/fit_to_texts.h"
#include "widgets/inventory_labels.h"

namespace {

// The banner's text for the buttons without a description of their own.
constexpr const char *k_menu_tooltip = "InventoryManagementFrm";

} // namespace

// The style argument is ignored; the frame always gets wxDEFAULT_FRAME_STYLE.
InventoryManagementFrmDsgn::InventoryManagementFrmDsgn(wxWindow *parent, int id,
                                                       const wxString &title, const wxPoint &pos,
                                                       const wxSize &size, long /*style*/)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame") {
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    banner = new wxBannerWindow(panel, wxBOTTOM);
    // The banner starts with the same text that the buttons without a description use.
    banner->SetText(k_menu_tooltip, wxEmptyString);
    // Every button is made on the panel through this one helper, with its label converted from
    // UTF-8.
    const auto button = [this](int button_id, const char *label) {
        return menu_button(panel, button_id, wxString::FromUTF8(label));
    };
    btnProductBrowser =
        button(wxID_PRODUCT_BROWSER, LABEL_INVENTORY_MANAGEMENT_MENU_PRODUCT_BROWSER);
    btnPurchasesManagement =
        button(wxID_RECORDING_PURCHASES, LABEL_INVENTORY_PURCHASES_MANAGEMENT_MENU_TITLE);
    btnRecordingSales =
        button(wxID_RECORDING_SALES, LABEL_INVENTORY_MANAGEMENT_MENU_RECORDING_SALES);
    btnOperationsList = button(wxID_OPERATIONS_LST, LABEL_INVENTORY_MANAGEMENT_MENU_OPERATIONS_LST);
    btnMoveInOutShelf =
        button(wxID_MOVE_INOUT_SHELF, LABEL_INVENTORY_MANAGEMENT_MENU_MOVE_INOUT_SHELF);
    btnDevolutions =
        button(wxID_CLIENT_DEVOLUTIONS, LABEL_INVENTORY_MANAGEMENT_MENU_CLIENT_DEVOLUTIONS);
    btnAssetDisposals =
        button(wxID_ASSET_DISPOSALS, LABEL_INVENTORY_MANAGEMENT_MENU_ASSET_DISPOSALS);
    // Created with wxID_ANY, so its click is bound by the derived class rather than by an event
    // table.
    btnExchangeProducts = button(wxID_ANY, LABEL_INVENTORY_MANAGEMENT_MENU_EXCHANGE_PRODUCTS);
    btnConsignmentManagement =
        button(wxID_CONSIGNMENT_MANAGEMENT, LABEL_INVENTORY_CONSIGNMENT_MANAGEMENT_MENU_TITLE);
    btnCancel = button(wxID_BACK_MIM, LABEL_CANCEL);
    status = CreateStatusBar(1, 0, wxID_ANY, "status_line");
    // set_properties runs before do_layout, so the tooltips and default item exist before the
    // frame is sized.
    set_properties();
    do_layout();
}

void InventoryManagementFrmDsgn::set_properties() {
    set_icon_of_top_window(this);
    btnAssetDisposals->SetToolTip(wxString::FromUTF8(LABEL_OPERATION_ASSET_DISPOSAL));
    btnExchangeProducts->SetToolTip("Cambiar Productos Vendidos al cliente");
    btnDevolutions->SetToolTip("Devolucion del Cliente y al Proveedor");
    btnConsignmentManagement->SetToolTip("Incluye Devolucion de Consignados");
    // Cancel gets the menu's text, and the five buttons listed next copy it from Cancel. These six
    // show the same banner text, while the other four have descriptions of their own.
    btnCancel->SetToolTip(k_menu_tooltip);
    for (wxButton *button : {btnProductBrowser, btnPurchasesManagement, btnRecordingSales,
                             btnOperationsList, btnMoveInOutShelf})
        button->SetToolTip(btnCancel->GetToolTipText());
    // The operations list is the frame's default item.
    SetDefaultItem(btnOperationsList);
}

void InventoryManagementFrmDsgn::do_layout() {
    auto *column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(10);
    // The nine task buttons form one group; Cancel is set apart below a 10-pixel spacer, and the
    // banner spans the full width at the bottom.
    add_menu_buttons(column,
                     {btnProductBrowser, btnPurchasesManagement, btnRecordingSales,
                      btnOperationsList, btnMoveInOutShelf, btnDevolutions, btnAssetDisposals,
                      btnExchangeProducts, btnConsignmentManagement},
                     0, 5, 10);
    column->AddSpacer(10);
    add_menu_buttons(column, {btnCancel}, 0, 5, 10);
    column->Add(banner, 0, wxEXPAND, 0);
    auto *border = new wxBoxSizer(wxVERTICAL);
    border->Add(column, 1, wxALL | wxEXPAND, 10);
    panel->SetSizer(border);
    auto *frame_sizer = new wxBoxSizer(wxVERTICAL);
    frame_sizer->Add(panel, 1, wxEXPAND, 0);
    SetSizer(frame_sizer);
    // Fit sizes the frame to its controls before fit_to_texts runs on it; Layout then places the
    // controls in the final size.
    frame_sizer->Fit(this);
    fit_to_texts(this);
    Layout();
}
