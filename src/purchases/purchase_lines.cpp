/*
 * Does the wxWidgets side of the purchase window's lines: builds and formats the line grid,
 * appends rows, reads cells back as UTF-8 for the line rules, and handles Tab and Delete inside
 * the grid. It also wires the line entry fields, so that a quantity splits between shop floor and
 * back room, and it clears, locks or hides those fields. Dialogs for picking a product and asking
 * a discount limit, and the product form for a new product, are run from here. The grid functions
 * rely on set_up_purchase_grid having run first, since the column count and hidden widths come
 * from it.
 */
#include "purchases/purchase_lines.h"

#include <algorithm>
#include <cstdlib>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include "foundation/text/buffer.h"
#include "masterdata/ProductFrm.h"
#include "masterdata/ProductsDlg.h"
#include "widgets/IncludedCharsValidator.h"
#include "widgets/grid_tab.h"
#include "window_services/commons.h"
#include "window_services/frm_mngr.h"

namespace {

const wxColour kSalePriceColour(0, 255, 0);
// The most characters the discount limit dialog accepts.
constexpr int kDiscountLimitLength = 5;

void delete_selected_rows(wxGrid *grid) {
    grid->BeginBatch();
    // The row index advances only when nothing is deleted, because DeleteRows shifts the next row
    // into the same index. A row counts as selected when its product cell is in the selection.
    for (int row = 0; row < grid->GetNumberRows();) {
        if (grid->IsInSelection(row, Grid_Purchase_Product_Column))
            grid->DeleteRows(row, 1);
        else
            ++row;
    }
    grid->EndBatch();
}

} // namespace

void set_up_purchase_grid(wxGrid *grid) {
    grid->CreateGrid(0, Grid_Purchase_Columns_Number, wxGrid::wxGridSelectCells);
    // Lowered to 0 so that width 0 sticks. Otherwise wxGrid clamps column sizes to its minimal
    // acceptable width, and hidden columns would show.
    grid->SetColMinimalAcceptableWidth(0);
    // Width -1 keeps the grid's default, so only widths of 0 or more are set.
    for (const purchase_grid_column &column : purchase_grid_columns())
        if (column.width >= 0) grid->SetColSize(column.column, column.width);
    grid->SetRowLabelSize(0);
    // Read-only first: the number formats then go into the same column attributes.
    auto *read_only = new wxGridCellAttr();
    read_only->SetReadOnly();
    // Each column gets its own clone, since SetColAttr takes over a reference. The DecRef then
    // releases the original allocated here.
    for (int column = 0; column < Grid_Purchase_Columns_Number; ++column)
        grid->SetColAttr(column, read_only->Clone());
    read_only->DecRef();
    for (const purchase_grid_column &column : purchase_grid_columns()) {
        if (column.format == purchase_column_format::money)
            grid->SetColFormatFloat(column.column, 15, 2);
        else if (column.format == purchase_column_format::count)
            grid->SetColFormatNumber(column.column);
    }
    // Every shown column in view: the grid is at least as wide as they are.
    int columns_width = 0;
    // Hidden columns add 0, so the sum covers only the shown ones. The minimum width becomes that
    // sum plus 20 pixels, unless the grid already asks for more.
    for (int column = 0; column < Grid_Purchase_Columns_Number; ++column)
        columns_width += grid->GetColSize(column);
    const wxSize least = grid->GetMinSize();
    grid->SetMinSize(wxSize(std::max(least.x, columns_width + 20), least.y));
}

int append_purchase_row(wxGrid *grid) {
    // The count before appending is the new row's index: with 3 rows, the line lands at row 3.
    const int row = grid->GetNumberRows();
    grid->AppendRows(1);
    for (int column : {Grid_Purchase_Unitarial_Cost_Hidden_Column, Grid_Purchase_VAT_Column,
                       Grid_Purchase_Line_Amount_Column, Grid_Purchase_Sale_Price_Column,
                       Grid_Purchase_PValue_Column, Grid_Purchase_Purchase_Cost_Column})
        grid->SetCellAlignment(row, column, wxALIGN_RIGHT, wxALIGN_CENTRE);
    grid->SetCellBackgroundColour(row, Grid_Purchase_Sale_Price_Column, kSalePriceColour);
    grid->SetCellBackgroundColour(row, Grid_Purchase_Tend_Quantity_Hidden_Column, *wxLIGHT_GREY);
    grid->SetCellBackgroundColour(row, Grid_Purchase_VAT_Column, *wxLIGHT_GREY);
    return row;
}

purchase_cell_reader purchase_grid_cells(wxGrid *grid) {
    // The lambda keeps the raw pointer, so the reader must not outlive the grid.
    return [grid](int row, int column) { return grid->GetCellValue(row, column).utf8_string(); };
}

std::string purchase_grid_product_ids(wxGrid *grid) {
    buffer_t ids = buffer_alloc(64);
    const char *joined =
        GetSelectedProductsIds(grid, Grid_Purchase_Product_Code_Hidden_Column, ids);
    // Copied into a std::string before buffer_free, so the result does not depend on the buffer. A
    // null result becomes an empty string.
    std::string text = joined ? joined : "";
    buffer_free(ids);
    return text;
}

purchase_grid_key handle_purchase_grid_key(wxGrid *grid, const wxKeyEvent &event) {
    const int key = event.GetKeyCode();
    // Nonzero only when grid_tab_direction says the Tab leaves the grid. Its sign gives the
    // direction, and positive is forward.
    const int tab = key == WXK_TAB ? grid_tab_direction(grid, event.ShiftDown()) : 0;
    if (tab != 0) {
        grid->Navigate(tab > 0 ? wxNavigationKeyEvent::IsForward
                               : wxNavigationKeyEvent::IsBackward);
        return purchase_grid_key::moved_focus;
    }
    // Needs both a cursor row and a selection, so Delete with nothing selected removes no row.
    if (key == WXK_DELETE && grid->GetGridCursorRow() >= 0 && grid->IsSelection()) {
        delete_selected_rows(grid);
        return purchase_grid_key::deleted_rows;
    }
    return purchase_grid_key::none;
}

void mark_rows_short_of_stock(wxGrid *grid, inv_purchase_t purchase) {
    grid->BeginBatch();
    for (int row = 0; row < grid->GetNumberRows(); ++row) {
        // Lines are numbered from 1 while rows count from 0, so row r shows line r+1. A missing
        // line leaves its row unmarked.
        inv_purchase_line_t line = inv_purchase_get_line_by_position(purchase, row + 1);
        if (line && inv_purchase_line_get_transient_low_stock_to_null(line))
            grid->SetCellBackgroundColour(row, Grid_Purchase_Quantity_Label_Column, *wxRED);
    }
    grid->EndBatch();
    // Forces the repaint so the red cells show at once.
    grid->ForceRefresh();
}

void bind_quantity_split(wxTextCtrl *quantity, wxTextCtrl *backroom, wxTextCtrl *frontshop) {
    const auto units = [](const wxTextCtrl *field) {
        return purchase_leading_integer(field->GetValue().utf8_string().c_str());
    };
    // ChangeValue sends no wxEVT_TEXT, so filling the other two fields does not fire these
    // handlers again. A new quantity puts every unit on the shop floor and resets the back room to
    // 0. Skip lets the field's other handlers still run.
    quantity->Bind(wxEVT_TEXT, [=](wxCommandEvent &event) {
        frontshop->ChangeValue(wxString::Format("%d", units(quantity)));
        backroom->ChangeValue("0");
        event.Skip();
    });
    backroom->Bind(wxEVT_TEXT, [=](wxCommandEvent &event) {
        // The shop floor keeps the quantity less the back room, taken as absolute: quantity 10 and
        // back room 4 give 6.
        frontshop->ChangeValue(wxString::Format("%d", std::abs(units(quantity) - units(backroom))));
        event.Skip();
    });
}

void lock_supplier_entry(PurchaseFrmDsgn &window, bool locked) {
    window.txtSupplier->SetEditable(!locked);
    // wxNullColour restores the default background, and Refresh shows the change at once.
    window.txtSupplier->SetBackgroundColour(locked ? *wxLIGHT_GREY : wxNullColour);
    window.txtSupplier->Refresh();
    window.btnSearchSupplier->Enable(!locked);
}

void clear_purchase_grid(wxGrid *grid) {
    grid->BeginBatch();
    // DeleteRows is called only when there are rows.
    if (grid->GetNumberRows() > 0) grid->DeleteRows(0, grid->GetNumberRows());
    grid->EndBatch();
}

void clear_line_entry(PurchaseFrmDsgn &window, const wxString &no_amount) {
    window.lblProductName->SetLabel(wxEmptyString);
    for (wxTextCtrl *units : {window.txtQuantity, window.txtQuantityStore, window.txtQuantityTend})
        units->ChangeValue("0");
    window.txtMinimalStock->ChangeValue("1");
    for (wxTextCtrl *amount : {window.txtCost, window.txtDiscount, window.txtPrice})
        amount->ChangeValue(no_amount);
    window.txtPrice->SetBackgroundColour(wxNullColour);
}

void show_read_only(std::initializer_list<wxTextCtrl *> fields) {
    for (wxTextCtrl *field : fields) {
        field->SetEditable(false);
        field->SetBackgroundColour(*wxLIGHT_GREY);
    }
}

void show_lines_only(PurchaseFrmDsgn &window) {
    show_read_only({window.txtDate, window.txtEmitedDate, window.txtReceptionDate,
                    window.txtDueDate, window.txtInvoiceNumber});
    // The casts give the braced list a single element type, wxWindow*, for the range loop.
    for (wxWindow *entry :
         {static_cast<wxWindow *>(window.lblSupplier), static_cast<wxWindow *>(window.txtSupplier),
          static_cast<wxWindow *>(window.btnSearchSupplier),
          static_cast<wxWindow *>(window.lblProduct), static_cast<wxWindow *>(window.txtProduct),
          static_cast<wxWindow *>(window.btnSearchProduct),
          static_cast<wxWindow *>(window.lblProductName), static_cast<wxWindow *>(window.btnAdd),
          static_cast<wxWindow *>(window.btnClean),
          static_cast<wxWindow *>(window.btnSelectDebitNote)})
        entry->Hide();
    // Hides every item of the main inputs sizer as well as the windows listed.
    window.main_inputs_sizer->ShowItems(false);
}

purchase_product_pick pick_purchase_product(wxWindow *parent, const wxString &title,
                                            const std::string &supplier_id,
                                            const std::string &leave_out, bool consigned) {
    // The dialog's title is `title` followed by a colon.
    ProductsDlg picker(parent, wxID_ANY, wxString::Format("%s:%s", title, wxEmptyString),
                       wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
                       supplier_id.c_str(), leave_out.c_str(), 0, nullptr,
                       consigned ? invFRM_CONSIGNED_PRODUCTS : invFRM_NOT_CONSIGNED_PRODUCTS);
    picker.ShowAddButton(true);
    // A pick counts only when the dialog closed with OK and gave a positive code. Otherwise the
    // result carries no product and tells only whether add was pressed.
    if (picker.ShowModal() == wxID_OK && picker.GetSelectedCode() > 0)
        return {picker.GetSelectedCode(), false};
    return {0, picker.isAddButtonPressed()};
}

void open_new_purchase_product(wxFrame *window, IListFrameProcessor *told, const wxString &title,
                               const wxString &supplier_id, bool consigned) {
    window->Hide();
    // Built without a parent, so the product form stays on screen while `window` is hidden.
    auto *product = new ProductFrm(
        nullptr, wxID_ANY, title, wxPoint(50, 50), wxSize(450, 340), wxDEFAULT_FRAME_STYLE,
        wxEmptyString, consigned ? invPRODUCTFRM_CONSIGNING : invPRODUCTFRM_PURCHASE, supplier_id);
    product->SetListFrameProcessor(told);
    product->Show();
    frm_mngr_add(window);
}

std::optional<wxString> ask_discount_limit(wxWindow *parent, const wxString &title,
                                           const wxString &product, const wxString &limit) {
    wxTextEntryDialog dialog(parent, title, product, limit, wxOK | wxCANCEL);
    dialog.SetTextValidator(
        IncludedCharsValidator(wxString("0123456789") + wxString::Format("%.1f", 1.1)[1]));
    dialog.SetMaxLength(kDiscountLimitLength);
    // Any close other than OK gives none.
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return dialog.GetValue();
}
