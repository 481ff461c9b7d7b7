/*
 * Lists goods to write off from the shop floor or the back room and saves them as one disposal
 * document. StockLinesFrm does the product lookup and checks each quantity against the stock. This
 * class says which store and which stock place apply, requires a reason for each line, and fills
 * the hidden cells that a save reads. OnSave turns every grid row into a disposal line and adds
 * the line amounts into the document total. It then saves through
 * contr_asset_management_save_disposal and asks the opening list to reload.
 */
#include "stock_control/AssetDisposalFrm.h"

#include <memory>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "window_services/commons.h"
#include "window_services/document_window.h"
#include "entities/app_object_macros.h"
#include "entities/money/money_cents.h"
#include "entities/stock_control/inv_asset_disposal.h"
#include "entities/stock_control/inv_asset_disposal_line.h"
#include "foundation/settings/bizcfg.h"
#include "operations/stock_control/contr_asset_management.h"
#include "stock_control/stock_control_labels.h"
#include "stock_control/stock_move_rules.h"
#include "widgets/error_box.h"

namespace {

// Grid column order. The first two must stay 0 and 1, because StockLinesFrm::OnAdd writes the
// description and the quantity into those columns by number. fill_extra_cells fills the rest, and
// OnSave reads them back.
enum disposal_column {
    k_description,
    k_quantity,
    k_reason,
    k_product_id,
    k_spd_id,
    k_cost,
    k_price,
    k_reason_id,
};

} // namespace

AssetDisposalFrm::AssetDisposalFrm(wxWindow *parent, int id, const wxString &title,
                                   const wxPoint &pos, const wxSize &size, long style,
                                   bool frontshop)
    : StockLinesFrm(parent, id, title, pos, size, style), m_is_frontshop_disposal(frontshop) {
    // A null transaction date shows as an empty label.
    bizcfg_t settings = objects_get<&bizcfg_free>(m_app_objects);
    const char *date = bizcfg_get_transaction_date_iso_dashes(settings);
    lblDate->SetLabel(wxString::FromUTF8(date ? date : ""));
    // AssetDisposalsFrm::OnAdd uses the same format string for its Yes/No question, with '?'
    // filling the %s; here the %s is filled with nothing.
    lblMoving->SetLabel(frontshop ? wxString::Format("Retirando de la tienda%s", "")
                                  : wxString("Retirando del almacen"));
    SetStatusText(wxString::Format("Usuario: %s", wxString::FromUTF8(credentials_get_user_fullname(
                                                      objects_get_credentials(m_app_objects)))),
                  1);
    btnAdd->SetLabel("&Agregar");
    btnClean->SetLabel("&Limpiar");
    btnSave->SetLabel("&Grabar");
    btnCancel->SetLabel("&Cancelar");
    // The combo gets the id and desc1 of each asset_disposal_reasons row; fill_extra_cells later
    // stores the id of the reason picked.
    set_list_data(cmbDisposalReason, objects_get<&connection_params_free>(m_app_objects),
                  "select id, desc1 from asset_disposal_reasons");
    // Tells the base which column holds product ids, so products already in the grid are left out
    // of searches and of the products dialog.
    m_product_id_column = k_product_id;
    // One pair per disposal_column. The five columns of width 0 stay hidden, because set_up allows
    // zero widths, but they still carry the ids, cost and price that OnSave reads.
    set_up({{"Producto", 475},
            {"Cant.", 50},
            {"Reason", 100},
            {"", 0},
            {"", 0},
            {"", 0},
            {"", 0},
            {"", 0}});
    cmbDisposalReason->Show();
    Layout();
    GetSizer()->Fit(this);
    btnSave->Bind(wxEVT_BUTTON, &AssetDisposalFrm::OnSave, this);
}

AssetDisposalFrm::~AssetDisposalFrm() {
    RemoveClientData(cmbDisposalReason);
}

// A store id missing from the credentials becomes an empty string, which the base's products
// dialog receives as store 0 through atoi.
std::string AssetDisposalFrm::store_id() const {
    const char *store = credentials_get_user_store_id(objects_get_credentials(m_app_objects));
    return store ? store : "";
}

wxString AssetDisposalFrm::no_stock_message() const {
    return wxString::Format("Producto sin Stock para retirar de %s",
                            m_is_frontshop_disposal ? wxString("Tienda")
                                                    : wxString::FromUTF8("Almacén"));
}

// Runs only after the base's product and stock checks have passed; the line is refused until a
// reason is picked, and the focus goes to the combo.
bool AssetDisposalFrm::extra_line_checks() {
    if (cmbDisposalReason->GetSelection() != wxNOT_FOUND) return true;
    cmbDisposalReason->SetFocus();
    SetStatusText(wxString::Format(MSG_FIELD_EMPTY, "Reason"), 0);
    return false;
}

// Copies the product data that choose_product cached into the hidden cells. It must run before
// CleanAfterLineAdding, which clears that cache.
void AssetDisposalFrm::fill_extra_cells(int row) {
    grid->SetCellValue(row, k_reason, cmbDisposalReason->GetStringSelection());
    grid->SetCellValue(row, k_product_id, wxString::FromUTF8(m_product_code));
    grid->SetCellValue(row, k_spd_id, wxString::FromUTF8(m_spd_code));
    grid->SetCellValue(row, k_cost, wxString::FromUTF8(m_cost));
    grid->SetCellValue(row, k_price, wxString::FromUTF8(m_price));
    grid->SetCellValue(row, k_reason_id,
                       wxString::Format("%d", listbox_get_selection(cmbDisposalReason)));
}

// Also resets the reason, so every line needs its own choice.
void AssetDisposalFrm::CleanAfterLineAdding() {
    StockLinesFrm::CleanAfterLineAdding();
    cmbDisposalReason->SetSelection(wxNOT_FOUND);
    cmbDisposalReason->SetValue(wxEmptyString);
}

void AssetDisposalFrm::OnSave(wxCommandEvent &event) {
    event.Skip();
    if (grid->GetNumberRows() == 0) {
        SetStatusText(wxString::Format("La %s no tiene articulos", "Retiro de Mercaderia"), 0);
        return;
    }
    if (!user_holds({"disposer"})) {
        SetStatusText(wxString::FromUTF8(MSG_STOCK_CONTROL_ROLE_REFUSED), 0);
        return;
    }
    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    bizcfg_t settings = objects_get<&bizcfg_free>(m_app_objects);
    const char *date = bizcfg_get_transaction_date_iso_dashes(settings);
    // The document header is freed when OnSave returns, whether the save fails or succeeds.
    std::unique_ptr<inv_asset_disposal_s, decltype(&inv_asset_disposal_free)> disposal(
        inv_asset_disposal_alloc(conn), &inv_asset_disposal_free);
    inv_asset_disposal_set_new_instance(disposal.get());
    INV_ASSET_DISPOSAL_SET_DATE(disposal.get(), date);
    INV_ASSET_DISPOSAL_SET_FRONTSHOP_TYPE(disposal.get(), m_is_frontshop_disposal ? "1" : "0");
    INV_ASSET_DISPOSAL_SET_STATUS(disposal.get(), "C");
    long long total_cents = 0;
    for (int row = 0; row < grid->GetNumberRows(); ++row) {
        inv_asset_disposal_line_t line = inv_asset_disposal_line_alloc(conn);
        const std::string price = cell(row, k_price);
        // The amount of each line comes from its typed quantity and its price, in cents. The same
        // cents are added to the total, so the total equals the sum of the line amounts.
        const long long amount =
            stock_disposal_line_cents(stock_typed_quantity(cell(row, k_quantity)), price.c_str());
        INV_ASSET_DISPOSAL_LINE_SET_STORE_PRODUCT_DETAIL_ID(line, cell(row, k_spd_id).c_str());
        INV_ASSET_DISPOSAL_LINE_SET_PRODUCT_QUANTITY(line, cell(row, k_quantity).c_str());
        INV_ASSET_DISPOSAL_LINE_SET_ASSET_DISPOSAL_REASON_ID(line, cell(row, k_reason_id).c_str());
        INV_ASSET_DISPOSAL_LINE_SET_PRODUCT_COST(line, cell(row, k_cost).c_str());
        INV_ASSET_DISPOSAL_LINE_SET_DERIVED_VAT_PAYABLE(line, "0.00");
        INV_ASSET_DISPOSAL_LINE_SET_PRODUCT_PRICE(line, price.c_str());
        INV_ASSET_DISPOSAL_LINE_SET_LINE_AMOUNT(line, money_format_cents(amount).c_str());
        inv_asset_disposal_add_line(disposal.get(), line);
        total_cents += amount;
    }
    INV_ASSET_DISPOSAL_SET_DERIVED_TOTAL(disposal.get(), money_format_cents(total_cents).c_str());
    Err error = errNone;
    // On failure the grid is kept so the user can save again; the error box shows only when the
    // call set an error code.
    if (!contr_asset_management_save_disposal(
            disposal.get(), credentials_get_user_id(objects_get_credentials(m_app_objects)), date,
            &error)) {
        SetStatusText("Problema guardando Retiro de Mercaderia", 0);
        if (error != errNone) show_last_error(this);
        return;
    }
    // wxID_REDO is the button id that IntervalDocumentsFrm's event table maps to a list refresh.
    ask_opener_to_reload(wxID_REDO);
    CleanAfterSaving();
    SetStatusText("Guardado el Retiro de Mercaderia", 0);
}
