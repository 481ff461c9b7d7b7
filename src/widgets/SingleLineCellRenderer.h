#pragma once

// The cell renderer of read-only grids over a record set (InvDBGrid::ShowReadOnly).
// It puts a cell's text where the toolkit's string renderer puts a single line
// (the same font and colours, selected or not, the same alignment and margins,
// clipped to the cell) with one text draw and no measuring for a left- and
// top-aligned cell. The standard renderer measures every visible cell's text
// several times before drawing it (for its overflow check and for its
// alignment), which costs more than the drawing itself on a screen of many
// cells. A line's height is measured once per font, and a single-line cell
// asks that height when its row is fitted (wxGrid::AutoSizeRows) instead of
// having its text measured.
//
// A text of several lines is drawn by the standard renderer. Nothing overflows
// into the next cell: the columns of a read-only grid are fitted to their
// longest text, and its table never reports an empty cell.

#include <wx/font.h>
#include <wx/grid.h>

class SingleLineCellRenderer : public wxGridCellStringRenderer {
  public:
    SingleLineCellRenderer() = default;

    void Draw(wxGrid &grid, wxGridCellAttr &attr, wxDC &dc, const wxRect &rect, int row, int col,
              bool isSelected) override;
    // The height the standard renderer asks for the cell's text.
    int GetBestHeight(wxGrid &grid, wxGridCellAttr &attr, wxDC &dc, int row, int col,
                      int width) override;
    wxGridCellRenderer *Clone() const override { return new SingleLineCellRenderer; }

  private:
    // The height of a line of text in the DC's current font.
    int line_height(wxDC &dc);

    wxFont m_measured_font;
    int m_line_height = 0;
};
