/*
 * Sets up and fills the grid of a note's lines and drives the entry of one new line. The free
 * functions create the twelve read-only columns, append rows of stored notes with the discount
 * percentage worked out, read the rows back for the totals and empty the grid. NoteLineEntry keeps
 * the chosen product's ids and name between choose and add_line, and asks the rest_of callback how
 * many units of its store product are left. It reports row removals through on_rows_removed. The
 * quantity box must be set before the quantity field can get the focus, because the focus handler
 * writes its caption.
 */
#include "returns/note_lines.h"

#include <wx/event.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "entities/money/money_cents.h"
#include "returns/return_labels.h"
#include "sales/sale_labels.h"
#include "widgets/grid_tab.h"
#include "widgets/window_texts.h"
#include "window_services/menu_helpers.h"

namespace {

const wxColour kLineAmountColour(144, 238, 144);

// A stored amount with two decimals; as stored when it is no amount.
wxString stored_money(const char *text) {
    // When money_normalize gives no value the stored text is shown unchanged, and a null pointer
    // becomes an empty cell.
    return wxString::FromUTF8(money_normalize(text).value_or(text ? text : ""));
}

long long cell_cents(wxGrid *grid, int row, int column) {
    return money_cents_or_zero(grid->GetCellValue(row, column).utf8_string().c_str());
}

// Every row, stored or entered, is added here so that each gets the same per-cell alignment and
// colours. The returned index is the row count before the append, so the first row is 0.
int append_row(wxGrid *grid) {
    const int row = grid->GetNumberRows();
    grid->AppendRows(1);
    for (int column : {Grid_Devolution_Price_Column, Grid_Devolution_Line_Amount_Column})
        grid->SetCellAlignment(row, column, wxALIGN_RIGHT, wxALIGN_CENTRE);
    grid->SetCellBackgroundColour(row, Grid_Devolution_Price_Column, *wxLIGHT_GREY);
    grid->SetCellBackgroundColour(row, Grid_Devolution_Line_Amount_Column, kLineAmountColour);
    return row;
}

} // namespace

void setup_note_lines_grid(wxGrid *grid) {
    // Cell selection, not row selection: on_key_down_grid deletes the rows whose product cell is
    // in the selection.
    grid->CreateGrid(0, Grid_Devolution_Columns_Number, wxGrid::wxGridSelectCells);
    grid->SetColLabelValue(Grid_Devolution_Product_Column, title_from_label(LABEL_SALE_PRODUCT));
    grid->SetColLabelValue(Grid_Devolution_Quantity_Column, utf8(LABEL_SALE_COLUMN_QUANTITY));
    grid->SetColLabelValue(Grid_Devolution_Unit_Discount_Percentage_Column,
                           utf8(LABEL_SALE_COLUMN_DISCOUNT_PERCENTAGE));
    grid->SetColLabelValue(Grid_Devolution_Unit_Discount_Amount_Column,
                           utf8(LABEL_SALE_COLUMN_DISCOUNT_AMOUNT));
    grid->SetColLabelValue(Grid_Devolution_Price_Column, utf8(LABEL_SALE_COLUMN_PRICE));
    grid->SetColLabelValue(Grid_Devolution_Line_Amount_Column, utf8(LABEL_SALE_COLUMN_AMOUNT));
    for (int column = Grid_Devolution_Product_Code_Hidden_Column;
         column < Grid_Devolution_Columns_Number; ++column)
        grid->SetColLabelValue(column, wxEmptyString);
    grid->SetColMinimalAcceptableWidth(0);
    for (int column = Grid_Devolution_Product_Code_Hidden_Column;
         column < Grid_Devolution_Columns_Number; ++column)
        grid->SetColSize(column, 0);
    grid->SetColSize(Grid_Devolution_Product_Column, 300);
    grid->SetColSize(Grid_Devolution_Quantity_Column, 45);
    // Narrower than the default, so that every shown column fits the grid.
    grid->SetColSize(Grid_Devolution_Unit_Discount_Percentage_Column, 55);
    grid->SetColSize(Grid_Devolution_Unit_Discount_Amount_Column, 50);
    grid->SetRowLabelSize(0);
    // Read-only first: the number formats then go into the same column attributes.
    auto *read_only = new wxGridCellAttr();
    read_only->SetReadOnly();
    // Each column takes its own clone, and DecRef then releases the reference this function holds
    // on the template.
    for (int column = 0; column < Grid_Devolution_Columns_Number; ++column)
        grid->SetColAttr(column, read_only->Clone());
    read_only->DecRef();
    grid->SetColFormatNumber(Grid_Devolution_Quantity_Column);
    for (int column : {Grid_Devolution_Unit_Discount_Amount_Column, Grid_Devolution_Price_Column,
                       Grid_Devolution_Line_Amount_Column})
        grid->SetColFormatFloat(column, 15, 2);
}

// Only the shown columns are filled; the hidden codes, cost, VAT, tag price and moving quantity
// stay empty for a stored line, and the grid is not batched here.
void append_stored_note_line(wxGrid *grid, const char *name, const char *quantity,
                             const char *discount, const char *price, const char *amount) {
    const int row = append_row(grid);
    grid->SetCellValue(row, Grid_Devolution_Product_Column, utf8(name));
    grid->SetCellValue(row, Grid_Devolution_Quantity_Column, utf8(quantity));
    grid->SetCellValue(row, Grid_Devolution_Unit_Discount_Amount_Column, stored_money(discount));
    grid->SetCellValue(row, Grid_Devolution_Price_Column, stored_money(price));
    grid->SetCellValue(row, Grid_Devolution_Line_Amount_Column, stored_money(amount));
    // The percentage is worked out from the price and discount cells as just written, not from the
    // raw arguments.
    const long long share = return_discount_hundredths(
        cell_cents(grid, row, Grid_Devolution_Price_Column),
        cell_cents(grid, row, Grid_Devolution_Unit_Discount_Amount_Column));
    grid->SetCellValue(row, Grid_Devolution_Unit_Discount_Percentage_Column, money_text(share));
}

std::vector<sale_totals_line> note_lines_for_totals(wxGrid *grid) {
    std::vector<sale_totals_line> lines;
    for (int row = 0; row < grid->GetNumberRows(); ++row)
        lines.push_back(
            {sale_stock_quantity(note_cell(grid, row, Grid_Devolution_Quantity_Column).c_str()),
             cell_cents(grid, row, Grid_Devolution_Unit_Discount_Amount_Column),
             cell_cents(grid, row, Grid_Devolution_Line_Amount_Column)});
    return lines;
}

void clear_note_lines(wxGrid *grid) {
    grid->BeginBatch();
    if (grid->GetNumberRows() > 0) grid->DeleteRows(0, grid->GetNumberRows());
    grid->EndBatch();
}

std::string note_cell(wxGrid *grid, int row, int column) {
    return grid->GetCellValue(row, column).utf8_string();
}

// rest_of answers how many units of a store product are left to return. on_rows_removed runs after
// rows leave the grid through Delete or drop_lines_beyond_rest.
NoteLineEntry::NoteLineEntry(const Widgets &widgets, rest_of_t rest_of,
                             std::function<void()> on_rows_removed)
    : m_widgets(widgets), m_rest_of(std::move(rest_of)),
      m_on_rows_removed(std::move(on_rows_removed)) {}

// The handlers are bound to this object, so it must outlive the grid and the quantity field. Bind
// should run once, or each event reaches the handlers twice.
void NoteLineEntry::Bind() {
    m_widgets.quantity->Bind(wxEVT_SET_FOCUS, &NoteLineEntry::on_focus_quantity, this);
    m_widgets.quantity->Bind(wxEVT_KEY_UP, &NoteLineEntry::on_key_up_quantity, this);
    m_widgets.grid->Bind(wxEVT_KEY_DOWN, &NoteLineEntry::on_key_down_grid, this);
}

// With no product chosen this gives 0 without calling rest_of.
int NoteLineEntry::rest() const {
    return m_store_product_code.empty() ? 0 : m_rest_of(m_store_product_code);
}

int NoteLineEntry::quantity() const {
    return sale_check_quantity(m_widgets.quantity->GetValue().utf8_string().c_str(), rest(), 0)
        .quantity;
}

// The refusal is cleared first and the focus moved last, so that on_focus_quantity, running for
// the new focus, replaces the emptied status with the in-stock count for this product. ChangeValue
// sets the texts without sending text events, and the label keeps the first 20 characters of the
// description.
void NoteLineEntry::choose(const std::string &product_id, const std::string &store_product_id,
                           const wxString &name, const wxString &description) {
    m_refusal.clear();
    m_product_code = product_id;
    m_store_product_code = store_product_id;
    m_product_name = description;
    m_widgets.product->ChangeValue(name);
    m_widgets.product_label->SetLabel(description.Left(20));
    m_widgets.status->SetStatusText(wxEmptyString, 0);
    m_widgets.quantity->ChangeValue("1");
    m_widgets.quantity->SetFocus();
}

void NoteLineEntry::on_focus_quantity(wxFocusEvent &event) {
    // The box was made with a blank caption; it takes the tooltip text here and keeps it
    // afterwards.
    m_widgets.quantity_box->GetStaticBox()->SetLabel(m_widgets.quantity->GetToolTipText());
    // A refusal that sent the focus here keeps its message until a key is
    // typed, however many focus events the display delivers.
    const bool refused = !m_refusal.IsEmpty() && m_widgets.status->GetStatusText(0) == m_refusal;
    if (chosen() && !refused)
        m_widgets.status->SetStatusText(wxString::Format(utf8(LABEL_SALE_IN_STOCK), rest()), 0);
    event.Skip();
}

void NoteLineEntry::on_key_up_quantity(wxKeyEvent &event) {
    m_refusal.clear();
    if (chosen()) {
        const sale_quantity typed =
            sale_check_quantity(m_widgets.quantity->GetValue().utf8_string().c_str(), rest(), 0);
        // An empty field is not painted. Only the not_positive and above_stock results turn it
        // red, and any other result restores the default colour.
        const bool refused = typed.check == sale_quantity_check::not_positive ||
                             typed.check == sale_quantity_check::above_stock;
        m_widgets.quantity->SetBackgroundColour(refused ? *wxRED : wxNullColour);
        m_widgets.quantity->Refresh();
    }
    event.Skip();
}

bool NoteLineEntry::check_line() {
    // Each refusal is stored in m_refusal before the focus moves, so on_focus_quantity finds the
    // status still equal to it and does not overwrite it with the stock count.
    const auto refuse = [this](const char *message, wxWindow *focus) {
        m_refusal = utf8(message);
        m_widgets.status->SetStatusText(m_refusal, 0);
        focus->SetFocus();
        return false;
    };
    if (!chosen()) return refuse(LABEL_SALE_NO_PRODUCT, m_widgets.product);
    switch (sale_check_quantity(m_widgets.quantity->GetValue().utf8_string().c_str(), rest(), 0)
                .check) {
    case sale_quantity_check::empty:
        return refuse(LABEL_SALE_NO_QUANTITY, m_widgets.quantity);
    case sale_quantity_check::not_positive:
        return refuse(LABEL_SALE_QUANTITY_NOT_POSITIVE, m_widgets.quantity);
    case sale_quantity_check::above_stock:
        return refuse(LABEL_SALE_QUANTITY_ABOVE_STOCK, m_widgets.quantity);
    case sale_quantity_check::accepted:
        break;
    }
    m_widgets.status->SetStatusText(wxEmptyString, 0);
    return true;
}

// The quantity cell is read again from the field through quantity(), not taken from line. The
// stored tag price and moving quantity columns stay empty, and the whole row is written inside one
// batch.
void NoteLineEntry::add_line(const return_line_amounts &line) {
    wxGrid *grid = m_widgets.grid;
    grid->BeginBatch();
    const int row = append_row(grid);
    grid->SetCellValue(row, Grid_Devolution_Product_Column, m_product_name);
    grid->SetCellValue(row, Grid_Devolution_Quantity_Column, wxString::Format("%d", quantity()));
    grid->SetCellValue(row, Grid_Devolution_Product_Cost_Hidden_Column, money_text(line.cost));
    grid->SetCellValue(row, Grid_Devolution_Unit_Discount_Amount_Column,
                       money_text(line.unit_discount));
    grid->SetCellValue(row, Grid_Devolution_Price_Column, money_text(line.price));
    grid->SetCellValue(row, Grid_Devolution_Unit_Discount_Percentage_Column,
                       money_text(line.discount_hundredths));
    grid->SetCellValue(row, Grid_Devolution_Line_Amount_Column, money_text(line.amount));
    grid->SetCellValue(row, Grid_Devolution_Line_VAT_Hidden_Column, money_text(line.vat));
    grid->SetCellValue(row, Grid_Devolution_Product_Code_Hidden_Column,
                       utf8(m_product_code.c_str()));
    grid->SetCellValue(row, Grid_Devolution_Store_Product_Code_Hidden_Column,
                       utf8(m_store_product_code.c_str()));
    grid->EndBatch();
    clean();
    m_widgets.product->SetFocus();
}

void NoteLineEntry::clean() {
    m_widgets.product->ChangeValue(wxEmptyString);
    m_widgets.product_label->SetLabel(wxEmptyString);
    m_widgets.quantity->ChangeValue("0");
    m_widgets.quantity->SetBackgroundColour(wxNullColour);
    m_product_code.clear();
    m_store_product_code.clear();
    m_product_name.clear();
}

// Example: rows asking for 3 and 5 units, with 4 and 2 left of their store products, keep the
// first row, drop the second and return 1. on_rows_removed runs even when nothing was dropped.
int NoteLineEntry::drop_lines_beyond_rest() {
    clean();
    wxGrid *grid = m_widgets.grid;
    int dropped = 0;
    grid->BeginBatch();
    // The row index moves on only when the row stays, because DeleteRows shifts the next row into
    // the same index.
    for (int row = 0; row < grid->GetNumberRows();) {
        const int quantity =
            sale_stock_quantity(note_cell(grid, row, Grid_Devolution_Quantity_Column).c_str());
        if (quantity >
            m_rest_of(note_cell(grid, row, Grid_Devolution_Store_Product_Code_Hidden_Column))) {
            grid->DeleteRows(row, 1);
            ++dropped;
        } else {
            ++row;
        }
    }
    grid->EndBatch();
    m_on_rows_removed();
    return dropped;
}

void NoteLineEntry::on_key_down_grid(wxKeyEvent &event) {
    wxGrid *grid = m_widgets.grid;
    const int key = event.GetKeyCode();
    const int column = grid->GetGridCursorCol();
    // Out of the grid the focus goes to the next (previous) enabled control.
    const int tab = key == WXK_TAB ? grid_tab_direction(grid, event.ShiftDown()) : 0;
    if (tab != 0) {
        grid->Navigate(tab > 0 ? wxNavigationKeyEvent::IsForward
                               : wxNavigationKeyEvent::IsBackward);
        // Returning without Skip keeps the grid from also moving its cursor for this Tab.
        return;
    }
    // A cursor column of 0 or more means the grid has a cursor. Only rows whose product cell is
    // selected are deleted, so a selection that lies only within other columns removes nothing.
    if (key == WXK_DELETE && column >= 0 && grid->IsSelection()) {
        grid->BeginBatch();
        for (int row = 0; row < grid->GetNumberRows();) {
            if (grid->IsInSelection(row, Grid_Devolution_Product_Column))
                grid->DeleteRows(row, 1);
            else
                ++row;
        }
        grid->EndBatch();
        m_on_rows_removed();
    }
    event.Skip();
}
