/*
 * Runs the window for one manual move of goods between the back room and the shop floor. The
 * constructor labels the window for the chosen direction, shows the user in status field 1 and
 * sets up four grid columns. The last two columns are zero-wide and hold the product id and
 * store-product id that fill_extra_cells copies in for each added line. takes_from_frontshop and
 * no_stock_message tell the shared line logic where stock is checked. OnSave turns every grid row
 * into a sale line of one confirmed stock transfer and registers it with the business date and
 * user.
 */
#include "stock_control/StockTransferFrm.h"

#include <memory>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "entities/app_object_macros.h"
#include "entities/selling/inv_sale_line.h"
#include "entities/stock/inv_kardex.h"
#include "entities/stock/inv_stock_transfer.h"
#include "foundation/settings/bizcfg.h"
#include "operations/stock/contr_stock_move.h"
#include "stock_control/stock_control_labels.h"
#include "stock_control/stock_move_rules.h"
#include "widgets/error_box.h"
#include "window_services/document_window.h"

namespace {

// Column 2 holds the product id and column 3 the store-product id of each line, next to the name
// in 0 and the quantity in 1.
constexpr int k_product_id_column = 2;
constexpr int k_spd_id_column = 3;

} // namespace

StockTransferFrm::StockTransferFrm(wxWindow *parent, int id, const wxString &title,
                                   const wxPoint &pos, const wxSize &size, long style,
                                   bool move_to_tend)
    : StockLinesFrm(parent, id, title, pos, size, style), m_move_to_tend(move_to_tend) {
    bizcfg_t settings = objects_get<&bizcfg_free>(m_app_objects);
    const char *date = bizcfg_get_transaction_date_iso_dashes(settings);
    lblDate->SetLabel(wxString::FromUTF8(date ? date : ""));
    lblMoving->SetLabel(m_move_to_tend ? wxString::Format("Moviendo a la Tienda%s", "")
                                       : wxString::FromUTF8("Moviendo al Almacén"));
    SetStatusText(wxString::Format("Usuario: %s", wxString::FromUTF8(credentials_get_user_fullname(
                                                      objects_get_credentials(m_app_objects)))),
                  1);
    btnAdd->SetLabel("&Agregar");
    btnClean->SetLabel("&Limpiar");
    btnSave->SetLabel("&Grabar");
    btnCancel->SetLabel("&Cancelar");
    // Tells the shared line logic which column holds the product id.
    m_product_id_column = k_product_id_column;
    // Zero widths keep columns 2 and 3 out of sight while they still hold the ids.
    set_up({{"Producto", 575}, {"Cant.", 50}, {"", 0}, {"", 0}});
    btnTip->Hide();
    btnSave->Bind(wxEVT_BUTTON, &StockTransferFrm::OnSave, this);
}

std::string StockTransferFrm::store_id() const {
    // The store id is an integer business setting, turned into text.
    return std::to_string(bizcfg_get(objects_get<&bizcfg_free>(m_app_objects), BIZCFG_STORE_ID));
}

wxString StockTransferFrm::no_stock_message() const {
    return wxString::Format("producto sin stock para mover a %s",
                            m_move_to_tend ? "Tienda" : "Almacen");
}

void StockTransferFrm::fill_extra_cells(int row) {
    grid->SetCellValue(row, k_product_id_column, wxString::FromUTF8(m_product_code));
    grid->SetCellValue(row, k_spd_id_column, wxString::FromUTF8(m_spd_code));
}

void StockTransferFrm::OnSave(wxCommandEvent &event) {
    event.Skip();
    // An empty grid is refused first, then a user without the role; either stops before any
    // transfer is built.
    if (grid->GetNumberRows() == 0) {
        SetStatusText(
            wxString::Format("La %s no tiene articulos", wxString::FromUTF8("Transf. Mercadería")),
            0);
        return;
    }
    if (!credentials_is_supervisor_or_cashier_executive(objects_get_credentials(m_app_objects))) {
        SetStatusText(wxString::FromUTF8(MSG_STOCK_CONTROL_ROLE_REFUSED), 0);
        return;
    }
    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    // The unique_ptr frees the transfer on every return path of OnSave, a failed registration
    // included.
    std::unique_ptr<inv_stock_transfer_s, decltype(&inv_stock_transfer_free)> transfer(
        inv_stock_transfer_alloc(conn), &inv_stock_transfer_free);
    inv_stock_transfer_set_new_instance(transfer.get());
    // Moving to the shop floor records the FACE type and fills the backroom quantity to transfer;
    // moving to the back room records UNFACE and fills the frontshop quantity.
    INV_STOCK_TRANSFER_SET_TYPE(transfer.get(), m_move_to_tend ? KARDEX_TRANSACTION_TYPE_FACE
                                                               : KARDEX_TRANSACTION_TYPE_UNFACE);
    INV_STOCK_TRANSFER_SET_STATUS(transfer.get(), STOCK_TRANSFER_STATUS_CONFIRMATED);
    for (int row = 0; row < grid->GetNumberRows(); ++row) {
        inv_sale_line_t line = inv_sale_line_alloc(conn);
        INV_SALE_LINE_SET_STORE_PRODUCT_ID(line, cell(row, k_spd_id_column).c_str());
        INV_SALE_LINE_SET_PRODUCT_ID(line, cell(row, k_product_id_column).c_str());
        INV_SALE_LINE_SET_PRODUCT_NAME(line, cell(row, 0).c_str());
        const int quantity = stock_typed_quantity(cell(row, 1));
        if (m_move_to_tend)
            inv_sale_line_set_transient_backroom_qty_to_transfer(line, quantity);
        else
            inv_sale_line_set_transient_frontshop_qty_to_transfer(line, quantity);
        inv_stock_transfer_add_line(transfer.get(), line);
    }
    bizcfg_t settings = objects_get<&bizcfg_free>(m_app_objects);
    const char *date = bizcfg_get_transaction_date_iso_dashes(settings);
    Err error = errNone;
    // The row count passed equals the number of lines added in the loop above.
    if (!contr_register_manual_stock_movement(
            transfer.get(), grid->GetNumberRows(),
            credentials_get_user_id(objects_get_credentials(m_app_objects)), date, &error)) {
        SetStatusText("Problema guardando Movi de Mercaderia", 0);
        if (error != errNone) show_last_error(this);
        return;
    }
    // Only after a successful registration is the opener asked to reload and the grid cleared.
    ask_opener_to_reload(wxID_REDO);
    CleanAfterSaving();
    SetStatusText("Guardado el Movi de Mercaderia", 0);
}
