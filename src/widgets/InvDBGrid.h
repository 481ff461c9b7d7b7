#pragma once

// The grid of every grid window: no row labels, no grid lines, and a
// selection that always covers one whole row, whatever the user clicks or
// drags. Tab in the last column and Shift-Tab in the first leave the grid for
// the next or previous control; elsewhere they move between cells. Windows
// that want row labels or lines set them after creating it.

#include <wx/grid.h>

class InvDBGrid : public wxGrid {
  public:
    InvDBGrid(wxWindow *parent, wxWindowID id, const wxPoint &pos = wxDefaultPosition,
              const wxSize &size = wxDefaultSize, long style = wxWANTS_CHARS);
    ~InvDBGrid() override = default;

    // Shows `table`, which the grid takes over, for reading only: in cell
    // selection mode, no cell editable (also after SyncWithTable), its text
    // cells drawn by SingleLineCellRenderer, row 0 selected, and the grid
    // fitted to its cells (a grid of more than k_measured_rows rows: its
    // columns, by FitColumns, its rows keeping the default height).
    void ShowReadOnly(wxGridTableBase *table);
    // Has the grid count the rows and columns of its table again, after the
    // table was given another record set.
    void SyncWithTable();
    // After its table was given another record set: no selection and no cell
    // being edited, the rows counted again and, when there are some, the
    // columns sized by FitColumns, the first one widened to take the width
    // left when `first_column_fills` is set.
    void ShowReloadedRows(bool first_column_fills);

    // Sizes every column to its label and its widest text. A grid of up to
    // k_measured_rows rows has every cell measured (wxGrid::AutoSizeColumns);
    // a longer one, over a record set, has each column sized to its longest
    // text in characters, found in one pass over the texts, so a grid of tens
    // of thousands of rows is sized as fast as a short one.
    void FitColumns();
    static constexpr int k_measured_rows = 200;

    // Selects the newly selected cell's whole row.
    void OnSelectCell(wxGridEvent &event);
    // A range over several rows shrinks to the cursor's row; any other range
    // selection is dropped.
    void OnRangeSelected(wxGridRangeSelectEvent &event);
    // Clicking a label and resizing a row or column keep the cursor's row selected.
    void OnLabelLeftClick(wxGridEvent &event);
    void OnRowSize(wxGridSizeEvent &event);
    void OnColSize(wxGridSizeEvent &event);
    // Tab and Shift-Tab at the grid's edges move the focus out of it.
    void OnKeyDownGrid(wxKeyEvent &event);

  private:
    void select_cursor_row();

    wxDECLARE_EVENT_TABLE();
};

using InvDBGrid_t = wxGrid *;
