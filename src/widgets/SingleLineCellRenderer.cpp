#include "widgets/SingleLineCellRenderer.h"

#include <wx/dc.h>
#include <wx/graphics.h>

namespace {

// The space the toolkit's grid leaves between a cell's edge and its text.
constexpr int k_text_margin = 1;

bool has_line_break(const wxString &text) {
    return text.find_first_of("\r\n") != wxString::npos;
}

} // namespace

int SingleLineCellRenderer::line_height(wxDC &dc) {
    const wxFont &font = dc.GetFont();
    if (m_line_height == 0 || font != m_measured_font) {
        // The height of a line does not depend on its letters in one font:
        // any text measures it.
        m_line_height = dc.GetTextExtent("Ag").GetHeight();
        m_measured_font = font;
    }
    return m_line_height;
}

int SingleLineCellRenderer::GetBestHeight(wxGrid &grid, wxGridCellAttr &attr, wxDC &dc, int row,
                                          int col, int width) {
    if (has_line_break(grid.GetCellValue(row, col)))
        return wxGridCellStringRenderer::GetBestHeight(grid, attr, dc, row, col, width);
    // An empty text is as high as a line too, as the standard renderer counts it.
    dc.SetFont(attr.GetFont());
    return line_height(dc);
}

void SingleLineCellRenderer::Draw(wxGrid &grid, wxGridCellAttr &attr, wxDC &dc,
                                  const wxRect &rectCell, int row, int col, bool isSelected) {
    const wxString text = grid.GetCellValue(row, col);
    if (has_line_break(text)) {
        wxGridCellStringRenderer::Draw(grid, attr, dc, rectCell, row, col, isSelected);
        return;
    }
    wxGridCellRenderer::Draw(grid, attr, dc, rectCell, row, col, isSelected);
    if (text.empty()) return;
    SetTextColoursAndFont(grid, attr, dc, isSelected);

    wxRect rect = rectCell;
    rect.Inflate(-1);
    int h_align = wxALIGN_LEFT, v_align = wxALIGN_TOP;
    attr.GetAlignment(&h_align, &v_align);
    int x = rect.x + k_text_margin;
    if (h_align == wxALIGN_RIGHT || h_align == wxALIGN_CENTRE) {
        const int width = dc.GetTextExtent(text).GetWidth();
        x = h_align == wxALIGN_RIGHT ? rect.x + rect.width - width - k_text_margin
                                     : rect.x + (rect.width - width) / 2;
    }
    int y = rect.y + k_text_margin;
    if (v_align == wxALIGN_BOTTOM)
        y = rect.y + rect.height - line_height(dc) - k_text_margin;
    else if (v_align == wxALIGN_CENTRE)
        y = rect.y + (rect.height - line_height(dc)) / 2;

    // The DC's own text drawing measures the text again after drawing it, to
    // keep the bounding box of what it drew, which nobody reads here: its
    // graphics context draws the same text alone.
    if (wxGraphicsContext *gc = dc.GetGraphicsContext()) {
        gc->PushState();
        gc->Clip(rect.x, rect.y, rect.width, rect.height);
        gc->DrawText(text, x, y);
        gc->PopState();
    } else {
        wxDCClipper clip(dc, rect);
        dc.DrawText(text, x, y);
    }
}
