/*
 * A wxGrid set up to show a DbGridTable. It lays out the read-only view, fits columns either by
 * measuring every cell or from each column's longest text, and brings the grid's row and column
 * counts into line after the table's record set changes. Its event handlers keep whole rows
 * selected, and Tab can move focus out of the grid.
 */
#include "widgets/InvDBGrid.h"

#include <algorithm>
#include <vector>

#include <wx/dcclient.h>

#include "widgets/DbGridTable.h"
#include "widgets/SingleLineCellRenderer.h"
#include "widgets/grid_rules.h"

// clang-format off
wxBEGIN_EVENT_TABLE(InvDBGrid, wxGrid)
    EVT_GRID_SELECT_CELL(InvDBGrid::OnSelectCell)
    EVT_GRID_RANGE_SELECTED(InvDBGrid::OnRangeSelected)
    EVT_GRID_LABEL_LEFT_CLICK(InvDBGrid::OnLabelLeftClick)
    EVT_GRID_ROW_SIZE(InvDBGrid::OnRowSize)
    EVT_GRID_COL_SIZE(InvDBGrid::OnColSize)
wxEND_EVENT_TABLE();
// clang-format on

InvDBGrid::InvDBGrid(wxWindow *parent, wxWindowID id, const wxPoint &pos, const wxSize &size,
                     long style)
    : wxGrid(parent, id, pos, size, style, "grid") {
    // No row labels, no cursor frame, no grid lines and no resizing by dragging.
    SetRowLabelSize(0);
    SetCellHighlightPenWidth(0);
    EnableGridLines(false);
    EnableDragGridSize(false);
    // Key-down is bound here so that Tab is seen before the grid's own handling.
    Bind(wxEVT_KEY_DOWN, &InvDBGrid::OnKeyDownGrid, this);
}

// The text renderer is registered before SetTable, so the table's string cells use it. The grid
// takes ownership of `table` (`true`).
void InvDBGrid::ShowReadOnly(wxGridTableBase *table) {
    // Text columns are drawn by the renderer made for reading; the editor
    // stays the standard one.
    RegisterDataType(wxGRID_VALUE_STRING, new SingleLineCellRenderer, new wxGridCellTextEditor);
    SetTable(table, true, wxGridSelectCells);
    EnableEditing(false);
    if (GetNumberRows() > 0) {
        SetGridCursor(0, 0);
        SelectRow(0);
    }
    // Up to k_measured_rows rows, AutoSize measures every cell. Beyond that, FitColumns measures
    // only one text per column.
    if (GetNumberRows() <= k_measured_rows)
        AutoSize();
    else
        FitColumns();
}

// The same threshold applies here. A table that is not a DbGridTable has no LongestTexts, so it
// also falls back to AutoSizeColumns, whose `false` keeps the widths from becoming minimums.
void InvDBGrid::FitColumns() {
    auto *table = dynamic_cast<DbGridTable *>(GetTable());
    if (GetNumberRows() <= k_measured_rows || table == nullptr) {
        AutoSizeColumns(false);
        return;
    }
    // The margins wxGrid leaves around a cell's text and a label's.
    constexpr int k_margin = 10;
    wxClientDC dc(GetGridWindow());
    // One pass over the rows gives every column's longest text, longest in characters, which is
    // then measured in the cell font and compared with the label measured in the label font.
    const std::vector<wxString> longest = table->LongestTexts(GetNumberCols());
    for (int col = 0; col < GetNumberCols(); ++col) {
        dc.SetFont(GetDefaultCellFont());
        int width = dc.GetTextExtent(longest[static_cast<size_t>(col)]).GetWidth();
        dc.SetFont(GetLabelFont());
        width = std::max(width, dc.GetTextExtent(GetColLabelValue(col)).GetWidth());
        SetColSize(col, std::max(width + k_margin, GetColMinimalAcceptableWidth()));
    }
}

// The grid keeps its own row and column counts, so it is told about the difference. For example,
// with 10 rows shown and 4 in the table, 6 rows are deleted starting at row 4, and with 4 shown
// and 10 in the table, 6 are appended.
void InvDBGrid::SyncWithTable() {
    wxGridTableBase *table = GetTable();
    if (table == nullptr) return;
    const auto resize = [this, table](int shown, int wanted, wxGridTableRequest deleted,
                                      wxGridTableRequest appended) {
        if (wanted < shown) {
            wxGridTableMessage message(table, deleted, wanted, shown - wanted);
            ProcessTableMessage(message);
        } else if (wanted > shown) {
            wxGridTableMessage message(table, appended, wanted - shown);
            ProcessTableMessage(message);
        }
    };
    resize(GetNumberRows(), table->GetNumberRows(), wxGRIDTABLE_NOTIFY_ROWS_DELETED,
           wxGRIDTABLE_NOTIFY_ROWS_APPENDED);
    resize(GetNumberCols(), table->GetNumberCols(), wxGRIDTABLE_NOTIFY_COLS_DELETED,
           wxGRIDTABLE_NOTIFY_COLS_APPENDED);
    ForceRefresh();
}

// The batch holds back redraws until EndBatch. The selection and any open editor are dropped
// before rows may vanish under them.
void InvDBGrid::ShowReloadedRows(bool first_column_fills) {
    BeginBatch();
    ClearSelection();
    DisableCellEditControl();
    SyncWithTable();
    if (GetNumberRows() > 0) {
        FitColumns();
        int used = 0;
        for (int col = 0; col < GetNumberCols(); ++col)
            used += GetColSize(col);
        // Any width left over goes to the first column: a 600-pixel client with columns totalling
        // 450 widens column 0 by 150.
        const int spare = GetClientSize().GetWidth() - used;
        if (first_column_fills && spare > 0) SetColSize(0, GetColSize(0) + spare);
    }
    EndBatch();
}

// The cursor row is -1 when there is no cursor, and then nothing is selected.
void InvDBGrid::select_cursor_row() {
    if (GetGridCursorRow() >= 0) SelectRow(GetGridCursorRow());
}

void InvDBGrid::OnSelectCell(wxGridEvent &event) {
    SelectRow(event.GetRow());
    event.Skip();
}

// Only a range of several rows is collapsed to the cursor's row and passed on. A single-row range,
// or a deselection, is not skipped.
void InvDBGrid::OnRangeSelected(wxGridRangeSelectEvent &event) {
    if (event.Selecting() && event.GetTopRow() != event.GetBottomRow()) {
        select_cursor_row();
        event.Skip();
    }
}

void InvDBGrid::OnLabelLeftClick(wxGridEvent &event) {
    select_cursor_row();
    event.Skip();
}

void InvDBGrid::OnRowSize(wxGridSizeEvent &event) {
    select_cursor_row();
    event.Skip();
}

void InvDBGrid::OnColSize(wxGridSizeEvent &event) {
    select_cursor_row();
    event.Skip();
}

// A nonzero result from grid_tab_direction moves focus to the next or previous control, by its
// sign. Otherwise the key goes on to the grid's own handling.
void InvDBGrid::OnKeyDownGrid(wxKeyEvent &event) {
    const int direction =
        event.GetKeyCode() == WXK_TAB
            ? grid_tab_direction(event.ShiftDown(), GetGridCursorCol(), GetNumberCols())
            : 0;
    if (direction == 0)
        event.Skip();
    else
        Navigate(direction > 0 ? wxNavigationKeyEvent::IsForward
                               : wxNavigationKeyEvent::IsBackward);
}
