/*
 * A base window for entering stock lines. The user finds one of the store's products by typing, by
 * F3 or through the products dialog, types a quantity and adds the line to a read-only grid.
 * choose_product caches the picked product's id, its store detail id, its front-shop and back-room
 * stock, its cost and its price. The add checks read that cache, subclasses copy it into their own
 * cells through fill_extra_cells, and clearing a line forgets it. A subclass calls set_up from its
 * constructor to build the grid and bind the handlers, and it says which store, which stock place
 * and which extra checks apply.
 */
#include "stock_control/StockLinesFrm.h"

#include <cstdio>
#include <memory>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "window_services/frm_mngr.h"
#include "window_services/menu_helpers.h"
#include "entities/app_object_macros.h"
#include "entities/products/inv_product.h"
#include "entities/products/inv_store_product_detail.h"
#include "foundation/registry/app_context.h"
#include "masterdata/ProductsDlg.h"
#include "operations/sales/contr_sale_lookup.h"
#include "stock_control/stock_control_labels.h"
#include "stock_control/stock_move_rules.h"
#include "widgets/grid_tab.h"

StockLinesFrm::StockLinesFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                             const wxSize &size, long style)
    : StockTransferFrmDsgn(parent, id, title, pos, size, style),
      m_app_objects(get_global_app_objects()), m_product_field(m_app_objects, txtProductName) {}

// Every column is read only. A minimal acceptable width of 0 lets a column of width 0 stay hidden.
void StockLinesFrm::set_up(std::initializer_list<std::pair<const char *, int>> columns) {
    set_properties();
    grid->CreateGrid(0, static_cast<int>(columns.size()));
    grid->SetRowLabelSize(0);
    grid->SetColMinimalAcceptableWidth(0);
    int col = 0;
    for (const auto &[header, width] : columns) {
        grid->SetColLabelValue(col, wxString::FromUTF8(header));
        grid->SetColSize(col, width);
        auto *read_only = new wxGridCellAttr;
        read_only->SetReadOnly(true);
        grid->SetColAttr(col++, read_only);
    }
    do_layout();
    m_product_field.clear();
    lblProductName->SetLabel(wxEmptyString);
    txtProductName->Bind(wxEVT_KEY_UP, &StockLinesFrm::OnKeyUpTxtProduct, this);
    btnSearchProduct->Bind(wxEVT_BUTTON, &StockLinesFrm::OnPressProducts, this);
    btnAdd->Bind(wxEVT_BUTTON, &StockLinesFrm::OnAdd, this);
    btnClean->Bind(wxEVT_BUTTON, &StockLinesFrm::OnClean, this);
    btnCancel->Bind(wxEVT_BUTTON, &StockLinesFrm::OnCancel, this);
    grid->Bind(wxEVT_KEY_DOWN, &StockLinesFrm::OnKeyDownGrid, this);
    txtQuantity->Bind(wxEVT_SET_FOCUS, &StockLinesFrm::OnFocusTxtQuantity, this);
    txtQuantity->Bind(wxEVT_KEY_UP, &StockLinesFrm::OnKeyUpTxtQuantity, this);
    Bind(wxEVT_CLOSE_WINDOW, &StockLinesFrm::OnBack, this);
    txtProductName->SetFocus();
}

// The stock that quantities are checked against: the front shop or the back room, as the subclass
// says.
int StockLinesFrm::source_stock() const {
    return takes_from_frontshop() ? m_frontshop : m_backroom;
}

bool StockLinesFrm::user_holds(std::initializer_list<const char *> roles) const {
    return holds_any(objects_get_credentials(m_app_objects), roles);
}

std::string StockLinesFrm::cell(int row, int col) const {
    return grid->GetCellValue(row, col).utf8_string();
}

// Joins one column's cells with commas. For example, ids 12 and 40 give "12,40", and an empty grid
// gives an empty string.
std::string StockLinesFrm::column_joined(int column) const {
    std::string joined;
    for (int row = 0; row < grid->GetNumberRows(); ++row)
        joined += (row ? "," : "") + cell(row, column);
    return joined;
}

void StockLinesFrm::OnPressProducts(wxCommandEvent &event) {
    // Products already in the grid are left out of the dialog, with null standing for none. A
    // non-numeric store id becomes 0 through atoi.
    const std::string excluded = column_joined(m_product_id_column);
    const std::string store = store_id();
    ProductsDlg dialog(this, wxID_ANY, "Listado de Productos", wxDefaultPosition, wxDefaultSize,
                       wxDEFAULT_DIALOG_STYLE, nullptr,
                       excluded.empty() ? nullptr : excluded.c_str(), std::atoi(store.c_str()),
                       nullptr, invFRM_PRODUCTS_ALL);
    // Only OK with a positive code picks a product.
    if (dialog.ShowModal() == wxID_OK && dialog.GetSelectedCode() > 0)
        LineItemValidationHelper(store, std::to_string(dialog.GetSelectedCode()));
    event.Skip();
}

void StockLinesFrm::OnKeyUpTxtProduct(wxKeyEvent &event) {
    // Emptying the product box drops the cached product, so Add cannot use a product that the box
    // no longer names.
    if (m_product_field.is_empty()) {
        lblProductName->SetLabel(wxEmptyString);
        m_product_code.clear();
    }
    if (m_product_field.searches_on(event)) SearchUniqueProduct();
    // F3 without modifiers opens the products dialog as if its button had been pressed.
    if (event.GetKeyCode() == WXK_F3 && !event.HasModifiers()) {
        wxCommandEvent press(wxEVT_BUTTON, wxID_FIND);
        OnPressProducts(press);
    }
    event.Skip();
}

void StockLinesFrm::SearchUniqueProduct() {
    const std::string store = store_id();
    const std::string in_grid = column_joined(m_product_id_column);
    const std::string text = m_product_field.query_text();
    const char *search = text.empty() ? nullptr : text.c_str();
    const char *excluded = in_grid.empty() ? nullptr : in_grid.c_str();
    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    // Counts the store's products that match the typed text, leaving out those already in the
    // grid; a product is taken only when exactly one matches.
    const int count =
        contr_sale_get_count_on_store_products_matches_aux(search, conn, store.c_str(), excluded);
    if (count == 1) {
        const int product =
            contr_sale_get_on_store_product_match_aux(search, conn, store.c_str(), excluded);
        if (const auto name = choose_product(store, std::to_string(product)))
            m_product_field.show_found(*name);
        else
            m_product_field.show_no_match();
        return;
    }
    // Zero or several matches show the count and clear any product picked before.
    SetStatusText(wxString::Format(MSG_MATCH_COUNT, count), 0);
    lblProductName->SetLabel(wxEmptyString);
    m_product_code.clear();
    m_product_field.show_no_match();
}

void StockLinesFrm::LineItemValidationHelper(const std::string &store_id,
                                             const std::string &product_id) {
    // The same as a found match, but the result shows as picked from the dialog.
    if (const auto name = choose_product(store_id, product_id))
        m_product_field.show_picked(*name);
    else
        m_product_field.show_no_match();
}

std::optional<wxString> StockLinesFrm::choose_product(const std::string &store_id,
                                                      const std::string &product_id) {
    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    std::unique_ptr<inv_store_product_detail_s, decltype(&inv_store_product_detail_free)> spd(
        inv_store_product_detail_alloc(conn), &inv_store_product_detail_free);
    std::unique_ptr<inv_product_s, decltype(&inv_product_free)> product(inv_product_alloc(conn),
                                                                        &inv_product_free);
    // The product is loaded whether or not the store has a detail row for it. Without that row
    // both stocks are 0, so the no-stock path runs.
    const bool found =
        inv_store_product_detail_find_by_store(spd.get(), store_id.c_str(), product_id.c_str());
    inv_product_load(product.get(), product_id.c_str());
    const auto text = [](const char *value) { return std::string(value ? value : ""); };
    // The cache is filled before the stock test; the test clears it again when the source place
    // has nothing.
    m_product_code = product_id;
    m_spd_code = found ? text(INV_STORE_PRODUCT_DETAIL_ID(spd.get())) : "";
    m_frontshop =
        found ? std::atoi(text(INV_STORE_PRODUCT_DETAIL_FRONTSHOP_QUANTITY(spd.get())).c_str()) : 0;
    m_backroom =
        found ? std::atoi(text(INV_STORE_PRODUCT_DETAIL_BACKROOM_QUANTITY(spd.get())).c_str()) : 0;
    m_cost = found ? text(INV_STORE_PRODUCT_DETAIL_PRODUCT_COST(spd.get())) : "";
    m_price = found ? text(INV_STORE_PRODUCT_DETAIL_PRODUCT_PRICE(spd.get())) : "";
    std::printf("fs=%d:br=%d:ms=%d\n", m_frontshop, m_backroom, source_stock());
    // Zero or negative stock refuses the product with the subclass's message and leaves the
    // quantity box empty.
    if (source_stock() <= 0) {
        forget_product();
        txtQuantity->ChangeValue(wxEmptyString);
        SetStatusText(no_stock_message(), 0);
        return std::nullopt;
    }
    const char *name = INV_PRODUCT_NAME(product.get());
    // The description is cut to 20 characters, and OnAdd later copies it into grid column 0.
    lblProductName->SetLabel(
        wxString::FromUTF8(stock_product_description(conn, product_id.c_str(), name)).Left(20));
    txtQuantity->ChangeValue("1");
    SetStatusText(wxEmptyString, 0);
    return wxString::FromUTF8(text(name));
}

void StockLinesFrm::OnFocusTxtQuantity(wxFocusEvent &event) {
    // m_keep_status, set by a refusal in isValidAddingLine, keeps that message from being replaced
    // by the stock count for one focus gain.
    if (m_keep_status)
        m_keep_status = false;
    else if (!m_product_code.empty())
        SetStatusText(wxString::Format("%d en %s", source_stock(),
                                       takes_from_frontshop() ? "Tienda" : "Almacen"),
                      0);
    event.Skip();
}

void StockLinesFrm::OnKeyUpTxtQuantity(wxKeyEvent &event) {
    if (!m_product_code.empty()) {
        // The box is red while the typed quantity does not fit the source stock and returns to the
        // default colour once it does.
        txtQuantity->SetBackgroundColour(
            stock_quantity_fits(txtQuantity->GetValue().utf8_string(), source_stock())
                ? wxNullColour
                : wxColour(255, 0, 0));
        txtQuantity->Refresh();
    }
    event.Skip();
}

bool StockLinesFrm::isValidAddingLine() {
    // The flag is set only when the focus will move into the quantity box, since only then does
    // OnFocusTxtQuantity run and clear it.
    const auto refuse = [this](wxWindow *field, const char *text) {
        // The quantity box's focus would replace the refusal by its stock.
        m_keep_status = field == txtQuantity && FindFocus() != txtQuantity;
        field->SetFocus();
        SetStatusText(wxString::FromUTF8(text), 0);
        return false;
    };
    // stock_line_check reports at most one problem; each problem sends the focus to its field and
    // shows its message.
    switch (stock_line_check(!m_product_code.empty(), txtQuantity->GetValue().utf8_string(),
                             source_stock())) {
    case stock_line_fault::no_product:
        return refuse(txtProductName, "Producto no puede ser vacio");
    case stock_line_fault::no_quantity:
        return refuse(txtQuantity, "La cantidad comprada del producto no puede ser vacio");
    case stock_line_fault::not_above_zero:
        return refuse(txtQuantity, "La cantidad comprada del producto debe ser mayor que cero");
    case stock_line_fault::above_stock:
        return refuse(txtQuantity, "La cantidad debe ser menor o igual al Stock");
    case stock_line_fault::none:
        break;
    }
    // The subclass's own checks run only after the stock checks pass.
    if (!extra_line_checks()) return false;
    SetStatusText(wxEmptyString, 0);
    return true;
}

void StockLinesFrm::OnAdd(wxCommandEvent &event) {
    event.Skip();
    if (!isValidAddingLine()) return;
    grid->BeginBatch();
    grid->AppendRows(1);
    const int row = grid->GetNumberRows() - 1;
    // Columns 0 and 1 are written by number, so every subclass layout must keep the description
    // and the quantity first.
    grid->SetCellValue(row, 0, lblProductName->GetLabel());
    grid->SetCellValue(row, 1, txtQuantity->GetValue());
    // fill_extra_cells must run before CleanAfterLineAdding, which clears the cache it reads.
    fill_extra_cells(row);
    grid->EndBatch();
    CleanAfterLineAdding();
    txtProductName->SetFocus();
    show_totals();
}

void StockLinesFrm::show_totals() {
    // The unit count is the sum of stock_typed_quantity over column 1 of every row.
    SetStatusText(
        wxString::Format("%d filas/%d unidades", grid->GetNumberRows(), CalculateGridTotals()), 0);
}

int StockLinesFrm::CalculateGridTotals() const {
    int total = 0;
    for (int row = 0; row < grid->GetNumberRows(); ++row)
        total += stock_typed_quantity(cell(row, 1));
    return total;
}

void StockLinesFrm::CleanAfterLineAdding() {
    m_product_field.clear();
    forget_product();
    // The quantity box is reset to 0 without sending a text event.
    txtQuantity->ChangeValue("0");
}

// Clears every cached field that choose_product fills, along with the quantity box's warning
// colour.
void StockLinesFrm::forget_product() {
    lblProductName->SetLabel(wxEmptyString);
    txtQuantity->SetBackgroundColour(wxNullColour);
    m_product_code.clear();
    m_spd_code.clear();
    m_frontshop = m_backroom = 0;
    m_cost.clear();
    m_price.clear();
}

void StockLinesFrm::OnClean(wxCommandEvent &event) {
    CleanAfterLineAdding();
    txtProductName->SetFocus();
    event.Skip();
}

// Empties the grid after a save as well as the line fields; rows are deleted only when there are
// any.
void StockLinesFrm::CleanAfterSaving() {
    CleanAfterLineAdding();
    if (grid->GetNumberRows() > 0) grid->DeleteRows(0, grid->GetNumberRows());
    txtProductName->SetFocus();
}

void StockLinesFrm::OnKeyDownGrid(wxKeyEvent &event) {
    const int col = grid->GetGridCursorCol();
    // grid_tab_direction decides whether Tab leaves the grid. Leaving backward goes to Cancel and
    // leaving forward goes to the product box, and the key is not passed on.
    const int tab = event.GetKeyCode() == WXK_TAB ? grid_tab_direction(grid, event.ShiftDown()) : 0;
    if (tab != 0) {
        if (tab < 0)
            btnCancel->SetFocus();
        else
            txtProductName->SetFocus();
        return;
    }
    // Delete removes every row whose first column is selected. The index moves on only when a row
    // is kept, because each deletion shifts the next row up. For example, with rows 1 and 2 of 0
    // to 3 selected, index 1 is deleted twice and then the old row 3 is checked at index 1.
    if (event.GetKeyCode() == WXK_DELETE && col >= 0 && grid->IsSelection()) {
        grid->BeginBatch();
        for (int row = 0; row < grid->GetNumberRows();)
            if (grid->IsInSelection(row, 0))
                grid->DeleteRows(row, 1);
            else
                ++row;
        grid->EndBatch();
        show_totals();
        return;
    }
    event.Skip();
}

void StockLinesFrm::OnCancel(wxCommandEvent &event) {
    // Close(true) reaches OnBack, which set_up binds to wxEVT_CLOSE_WINDOW.
    Close(true);
    event.Skip();
}

void StockLinesFrm::OnBack(wxCloseEvent &event) {
    Destroy();
    frm_mngr_back();
    event.Skip();
}
