#pragma once

// The table behind every grid of the program: it presents a record set to a
// wxGrid without copying it. Grid row r is row r + 1 of the record set and
// grid column c its column c + 1; the column labels are the query's column
// names. An edited cell is written back into the record set at once.
//
//   auto *table = new DbGridTable;
//   table->SetFlagHideColums(true);     // the query ends with "h" columns
//   table->SetData(rs);                 // not owned: the window frees rs
//   grid->SetTable(table, true, wxGrid::wxGridSelectCells);
//   ...
//   if (table->GetFlagHasDataChanged()) { save(rs); table->SetFlagDataChanged(false); }
//
// The table tells the grid nothing of its own: a window that shows another
// record set in the same grid calls SetData and then has the grid count the
// rows again (InvDBGrid::SyncWithTable); until then rows beyond the record set
// read as empty cells.

#include <vector>

#include <wx/grid.h>

#include "foundation/records/recordset.h"

class DbGridTable : public wxGridTableBase {
  public:
    DbGridTable() = default;
    ~DbGridTable() override = default;

    // The record set's rows; 0 without one.
    int GetNumberRows() override;
    // The shown columns when hiding is on (GetShowingColsNumber), else all the
    // record set's columns; 0 without a record set.
    int GetNumberCols() override;
    bool IsEmptyCell(int, int) override { return false; }
    // The cell's text (UTF-8 in the record set); empty for a missing row or an
    // SQL NULL. Makes the row the record set's current one; a cell is found by
    // its row and column without a walk.
    wxString GetValue(int row, int col) override;
    // The longest text, in characters, of each of the first `cols` columns;
    // empty texts without rows. One pass over the record set's rows for all
    // the columns, converting only the texts found.
    std::vector<wxString> LongestTexts(int cols) const;
    // Replaces the cell's text in the record set and marks the data changed; a
    // row beyond the record set changes nothing.
    void SetValue(int row, int col, const wxString &value) override;
    // The column's editor type (grid_column_type_name).
    wxString GetTypeName(int row, int col) override;
    // Rows are never deleted through the grid.
    bool DeleteRows(size_t, size_t) override { return true; }
    // The query's name of the column; empty without a record set or such a column.
    wxString GetColLabelValue(int col) override;

    // Shows `data` (null shows nothing). The table never frees it.
    void SetData(recordset_t data) { rs_data = data; }
    // With hiding on, only the columns before the first whose name begins
    // with a lower-case "h" are shown; the others stay in the record set.
    void SetFlagHideColums(bool is_hiding) { m_flag_hidden_columns = is_hiding; }
    int GetShowingColsNumber() const;
    void SetFlagDataChanged(bool changed) { m_has_data_changed = changed; }
    bool GetFlagHasDataChanged() const { return m_has_data_changed; }
    // One property per grid column from the first, `_map_size` of them; the
    // array is neither copied nor owned. Null: every cell is text.
    void SetEditionColumnProperties(map_t *_cols, int _map_size) {
        m_cols_m = _cols;
        m_map_size = _map_size;
    }
    map_t *GetEditionColumnProperties() const { return m_cols_m; }

  private:
    recordset_t rs_data = nullptr;
    map_t *m_cols_m = nullptr;
    int m_map_size = 0;
    bool m_flag_hidden_columns = false;
    bool m_has_data_changed = false;
};

using DbGridTable_t = DbGridTable *;
