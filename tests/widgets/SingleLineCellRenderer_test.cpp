#include "widgets/SingleLineCellRenderer.h"

#include <algorithm>

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/sizer.h>

#include "foundation/records/recordset.h"
#include "gui_support/window_test.h"
#include "widgets/DbGridTable.h"
#include "widgets/InvDBGrid.h"

namespace {

// The grid lets a test read a cell's attributes as its own drawing does.
class ProbedGrid : public InvDBGrid {
  public:
    using InvDBGrid::InvDBGrid;
    using wxGrid::GetCellAttrPtr;
};

// Two rows of a report shown read-only; the first row is selected.
class ReadOnlyGridDrawing : public WindowTest {
  protected:
    ReadOnlyGridDrawing() {
        frame_ = new wxFrame(nullptr, wxID_ANY, "drawing");
        grid_ = new ProbedGrid(frame_, wxID_ANY);
        auto *sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(grid_, 1, wxEXPAND);
        frame_->SetSizer(sizer);
        rs_ = recordset_alloc();
        EXPECT_EQ(recordset_select(
                      rs_,
                      "select 'Camisa polo' as name, 'Pantalón Ñandú' as accented, '1250.00' as "
                      "price, '' as empty, 'línea uno' || char(10) || 'línea dos' as note "
                      "union all select 'Casaca de cuero', 'Árbol Güiro', '7.00', '', 'x'",
                      db_.conn()),
                  0);
        auto *table = new DbGridTable;
        table->SetData(rs_);
        grid_->ShowReadOnly(table);
        // Room for the vertical alignments to differ.
        grid_->SetRowSize(1, 3 * grid_->GetRowSize(1));
        frame_->Show();
        gui_pump_events();
    }
    ~ReadOnlyGridDrawing() override {
        frame_->Destroy();
        gui_pump_events();
        recordset_free(rs_);
    }

    // The cell as `draw` paints it on a white bitmap of the cell's size.
    template <typename Draw> wxImage picture(int row, int col, Draw draw) {
        const wxRect cell = grid_->CellToRect(row, col);
        wxBitmap bitmap(cell.width, cell.height);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            dc.SetDeviceOrigin(-cell.x, -cell.y);
            draw(dc, cell);
        }
        return bitmap.ConvertToImage();
    }
    // The cell as the grid draws it itself, with the renderer it chose.
    wxImage as_the_grid_draws(int row, int col) {
        return picture(row, col, [&](wxDC &dc, const wxRect &) {
            grid_->DrawCell(dc, {row, col});
        });
    }
    // The cell as the toolkit's standard string renderer draws it.
    wxImage as_the_standard_renderer_draws(int row, int col) {
        return picture(row, col, [&](wxDC &dc, const wxRect &cell) {
            wxGridCellStringRenderer standard;
            standard.Draw(*grid_, *grid_->GetCellAttrPtr(row, col), dc, cell, row, col,
                          grid_->IsInSelection(row, col));
        });
    }
    static bool same_pixels(const wxImage &a, const wxImage &b) {
        return a.GetSize() == b.GetSize() &&
               std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
    }
    // One colour all over: the background alone, no text on it.
    static bool uniform(const wxImage &image) {
        const unsigned char *data = image.GetData();
        const unsigned char *end = data + 3 * image.GetWidth() * image.GetHeight();
        for (const unsigned char *pixel = data; pixel != end; pixel += 3)
            if (!std::equal(pixel, pixel + 3, data)) return false;
        return true;
    }

    wxFrame *frame_;
    ProbedGrid *grid_;
    recordset_t rs_ = nullptr;
};

TEST_F(ReadOnlyGridDrawing, ReadOnlyGridsDrawTheirTextsWithTheSingleLineRenderer) {
    wxGridCellRenderer *renderer = grid_->GetCellRenderer(1, 0);
    EXPECT_NE(dynamic_cast<SingleLineCellRenderer *>(renderer), nullptr);
    renderer->DecRef();
    EXPECT_FALSE(uniform(as_the_grid_draws(1, 0))) << "the text is drawn";
    EXPECT_EQ(grid_->GetCellValue(1, 1).utf8_string(), "Árbol Güiro");
}

// Whatever the text, the selection and the alignment, a read-only grid's cell
// shows the very pixels the standard renderer puts there.
TEST_F(ReadOnlyGridDrawing, CellsShowTheSamePixelsAsTheStandardRenderer) {
    const struct {
        const char *what;
        int row, col;
        int h_align, v_align;
    } cases[] = {
        {"plain text", 1, 0, wxALIGN_LEFT, wxALIGN_TOP},
        {"accented text", 1, 1, wxALIGN_LEFT, wxALIGN_TOP},
        {"a selected row", 0, 0, wxALIGN_LEFT, wxALIGN_TOP},
        {"accented text selected", 0, 1, wxALIGN_LEFT, wxALIGN_TOP},
        {"an amount to the right", 1, 2, wxALIGN_RIGHT, wxALIGN_CENTRE},
        {"a selected amount to the right", 0, 2, wxALIGN_RIGHT, wxALIGN_CENTRE},
        {"centred", 1, 0, wxALIGN_CENTRE, wxALIGN_CENTRE},
        {"at the bottom right", 1, 1, wxALIGN_RIGHT, wxALIGN_BOTTOM},
        {"at the bottom left", 1, 0, wxALIGN_LEFT, wxALIGN_BOTTOM},
        {"an empty cell", 1, 3, wxALIGN_LEFT, wxALIGN_TOP},
        {"a text of two lines", 0, 4, wxALIGN_LEFT, wxALIGN_TOP},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        grid_->SetCellAlignment(c.row, c.col, c.h_align, c.v_align);
        EXPECT_TRUE(same_pixels(as_the_grid_draws(c.row, c.col),
                                as_the_standard_renderer_draws(c.row, c.col)));
    }
}

// Fitting a row asks every cell its height: the standard renderer's, for
// one line, an empty cell and two lines alike, without measuring one line.
TEST_F(ReadOnlyGridDrawing, CellsAskTheHeightTheStandardRendererAsks) {
    wxClientDC dc(grid_->GetGridWindow());
    wxGridCellStringRenderer standard;
    for (int row = 0; row < grid_->GetNumberRows(); ++row)
        for (int col = 0; col < grid_->GetNumberCols(); ++col) {
            wxGridCellRenderer *renderer = grid_->GetCellRenderer(row, col);
            wxGridCellAttr &attr = *grid_->GetCellAttrPtr(row, col);
            EXPECT_EQ(renderer->GetBestHeight(*grid_, attr, dc, row, col, 100),
                      standard.GetBestHeight(*grid_, attr, dc, row, col, 100))
                << row << ", " << col;
            renderer->DecRef();
        }
}

TEST_F(ReadOnlyGridDrawing, ATextWiderThanItsColumnIsCutAtTheCellsEdge) {
    grid_->SetColSize(1, grid_->GetColSize(1) / 3);
    for (int h_align : {wxALIGN_LEFT, wxALIGN_RIGHT}) {
        grid_->SetCellAlignment(1, 1, h_align, wxALIGN_TOP);
        EXPECT_TRUE(same_pixels(as_the_grid_draws(1, 1), as_the_standard_renderer_draws(1, 1)))
            << "alignment " << h_align;
    }
}

} // namespace
