/*
 * Tests InvDBGrid and its DbGridTable over record sets from the test database. show runs a query
 * into rs_, wraps the result in a table that may hide some columns, and hands the table to the
 * grid, which takes ownership. The fixture frees rs_ only after the frame is gone. The tests cover
 * the grid's look, hidden columns, edits written back into the record set, editors chosen per
 * column, whole-row selection, Tab leaving at the grid's edges, and column fitting over long and
 * reloaded record sets.
 */
#include "widgets/InvDBGrid.h"

#include <string>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "foundation/records/statement.h"
#include "gui_support/window_test.h"
#include "widgets/DbGridTable.h"

namespace {

// A frame with a button, a grid over the seeded roles and another button: the
// grid's table shows "name, description, id as hid".
class GridTest : public WindowTest {
  protected:
    GridTest() {
        frame_ = new wxFrame(nullptr, wxID_ANY, "grid");
        panel_ = new wxPanel(frame_);
        before_ = new wxButton(panel_, wxID_ANY, "before");
        grid_ = new InvDBGrid(panel_, wxID_ANY);
        after_ = new wxButton(panel_, wxID_ANY, "after");
        auto *sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(before_);
        sizer->Add(grid_, 1, wxEXPAND);
        sizer->Add(after_);
        panel_->SetSizer(sizer);
        // The frame is shown so that focus, painting and Tab navigation behave as they do in a
        // real window.
        frame_->Show();
    }
    ~GridTest() override {
        frame_->Destroy();
        gui_pump_events();
        // Freed last, once the grid and the table it owns are gone, so nothing reads from a freed
        // record set.
        recordset_free(rs_);
    }

    DbGridTable *show(const char *sql, bool hiding) {
        rs_ = recordset_alloc();
        EXPECT_EQ(recordset_select(rs_, sql, db_.conn()), 0);
        auto *table = new DbGridTable;
        table->SetFlagHideColums(hiding);
        table->SetData(rs_);
        // true hands the table to the grid, which deletes it; the pointer returned stays valid
        // only while the grid keeps that table.
        grid_->SetTable(table, true, wxGrid::wxGridSelectCells);
        return table;
    }
    DbGridTable *show_roles(bool hiding = true) {
        return show("select name, description, id as hid from roles order by id", hiding);
    }

    // Presses Tab (Shift-Tab with `shift`) in the grid; true when the key
    // left the grid instead of reaching the grid's own cell navigation.
    bool tab_leaves(bool shift) {
        bool tabbed_in_grid = false;
        const auto on_tabbing = [&tabbed_in_grid](wxGridEvent &event) {
            tabbed_in_grid = true;
            event.Skip();
        };
        // The grid sends this event only when it handles the Tab itself; a Tab passed on to the
        // next control sends none.
        grid_->Bind(wxEVT_GRID_TABBING, on_tabbing);
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = WXK_TAB;
        key.SetShiftDown(shift);
        key.SetEventObject(grid_);
        grid_->ProcessWindowEvent(key);
        gui_pump_events();
        // Unbound before returning because the handler refers to a local flag.
        grid_->Unbind(wxEVT_GRID_TABBING, on_tabbing);
        return !tabbed_in_grid;
    }

    wxFrame *frame_;
    wxPanel *panel_;
    wxButton *before_;
    InvDBGrid *grid_;
    wxButton *after_;
    recordset_t rs_ = nullptr;
};

TEST_F(GridTest, IsBuiltWithoutLabelsOrLines) {
    EXPECT_EQ(grid_->GetName(), "grid");
    EXPECT_EQ(grid_->GetRowLabelSize(), 0);
    EXPECT_FALSE(grid_->GridLinesEnabled());
    EXPECT_FALSE(grid_->CanDragGridSize());
    EXPECT_EQ(grid_->GetCellHighlightPenWidth(), 0);
}

TEST(GridTable, WithoutRecordSetHasNothingToShow) {
    DbGridTable table;
    table.SetFlagHideColums(true);
    EXPECT_EQ(table.GetNumberRows(), 0);
    EXPECT_EQ(table.GetNumberCols(), 0);
    // Cells out of range read as empty, and writes to them are dropped without marking a change.
    EXPECT_EQ(table.GetValue(0, 0), "");
    EXPECT_EQ(table.GetColLabelValue(0), "");
    table.SetValue(0, 0, "x");
    EXPECT_FALSE(table.GetFlagHasDataChanged());
}

TEST_F(GridTest, HidesTheHColumnsButKeepsThemInTheRecordSet) {
    show_roles();
    ASSERT_EQ(grid_->GetNumberRows(), 8);
    ASSERT_EQ(grid_->GetNumberCols(), 2);
    EXPECT_EQ(grid_->GetColLabelValue(0), "name");
    EXPECT_EQ(grid_->GetColLabelValue(1), "description");
    EXPECT_EQ(grid_->GetCellValue(1, 0), "cashier");
    EXPECT_EQ(grid_->GetCellValue(1, 1), "Cajero");
    // Record set rows and columns count from 1. Grid row 1 is record 2, and hid, in column 3,
    // still holds the id although the grid hides it.
    EXPECT_STREQ(record_column_value(recordset_select_row_by_index(rs_, 2), 3), "2");
    save_screenshot(frame_, "grid_roles");
}

TEST_F(GridTest, WithoutHidingShowsEveryColumn) {
    show_roles(false);
    ASSERT_EQ(grid_->GetNumberCols(), 3);
    EXPECT_EQ(grid_->GetColLabelValue(2), "hid");
    EXPECT_EQ(grid_->GetCellValue(7, 2), "8");
}

TEST_F(GridTest, EditedCellsGoIntoTheRecordSetAndMarkTheDataChanged) {
    DbGridTable *table = show_roles();
    EXPECT_FALSE(table->GetFlagHasDataChanged());
    grid_->SetCellValue(2, 1, wxString::FromUTF8("Cajero ejecutivo Ñandú"));
    EXPECT_TRUE(table->GetFlagHasDataChanged());
    // Grid cell (2, 1) maps to record 3, column 2, and the text is stored as UTF-8.
    EXPECT_STREQ(record_column_value(recordset_select_row_by_index(rs_, 3), 2),
                 "Cajero ejecutivo Ñandú");
    EXPECT_EQ(grid_->GetCellValue(2, 1).utf8_string(), "Cajero ejecutivo Ñandú");

    table->SetFlagDataChanged(false);
    // Row 8 is one past the last of the eight roles.
    table->SetValue(8, 0, "beyond the end");
    EXPECT_FALSE(table->GetFlagHasDataChanged()) << "a missing row changes nothing";
    EXPECT_EQ(table->GetValue(8, 0), "");
}

TEST_F(GridTest, CellsGetTheEditorsOfTheirColumnTypes) {
    DbGridTable *table =
        show("select 'a' as name, 5 as qty, 2.5 as price, 1 as ok, 'b' as note", false);
    column_prop name{0, ec_STRING}, qty{1, ec_NUMBER}, price{1, ec_FLOAT}, ok{1, ec_BOOL},
        note{1, ec_STRING};
    // One property per result column, in column order. The table keeps the array's address, which
    // is why Forget below must clear it.
    map_t props[] = {&name, &qty, &price, &ok, &note};
    table->SetEditionColumnProperties(props, 5);
    struct Forget { // the grid may paint after the test, when props is gone
        DbGridTable *table;
        ~Forget() { table->SetEditionColumnProperties(nullptr, 0); }
    } forget{table};
    EXPECT_EQ(table->GetEditionColumnProperties(), props);

    // sample is a typed null pointer whose type alone says which editor class to look for.
    const auto editor_is = [this](int col, auto *sample) {
        // GetCellEditor hands back the editor with a reference taken, so DecRef releases it after
        // the type check.
        wxGridCellEditor *editor = grid_->GetCellEditor(0, col);
        const bool same = dynamic_cast<decltype(sample)>(editor) != nullptr;
        editor->DecRef();
        return same;
    };
    EXPECT_TRUE(editor_is(0, static_cast<wxGridCellTextEditor *>(nullptr)));
    EXPECT_TRUE(editor_is(1, static_cast<wxGridCellNumberEditor *>(nullptr)));
    EXPECT_TRUE(editor_is(2, static_cast<wxGridCellFloatEditor *>(nullptr)));
    EXPECT_TRUE(editor_is(3, static_cast<wxGridCellBoolEditor *>(nullptr)));
    EXPECT_EQ(table->GetTypeName(0, 4), "string:80");
}

TEST_F(GridTest, SelectionAlwaysCoversTheCursorRowOnly) {
    show_roles();
    grid_->SetGridCursor(3, 1);
    gui_pump_events();
    // Moving the cursor selects its whole row, and only that row: row 3.
    EXPECT_EQ(grid_->GetSelectedRows(), wxArrayInt(1, 3));

    grid_->SelectBlock(1, 0, 5, 1); // as dragging over rows 1 to 5 does
    gui_pump_events();
    EXPECT_EQ(grid_->GetGridCursorRow(), 3);
    // Selecting a block over rows 1 to 5 neither moves the cursor nor widens the selection.
    EXPECT_EQ(grid_->GetSelectedRows(), wxArrayInt(1, 3));
}

TEST_F(GridTest, TabLeavesAtTheLastColumnAndShiftTabAtTheFirst) {
    show_roles();
    grid_->SetGridCursor(0, 0);
    // With two visible columns, Shift-Tab leaves from column 0 and Tab moves to column 1. Tab in
    // column 1 then leaves without moving, and Shift-Tab there returns to column 0.
    EXPECT_TRUE(tab_leaves(true)) << "Shift-Tab in the first column";
    EXPECT_FALSE(tab_leaves(false)) << "Tab in the first column";
    EXPECT_EQ(grid_->GetGridCursorCol(), 1);
    EXPECT_TRUE(tab_leaves(false)) << "Tab in the last column";
    EXPECT_EQ(grid_->GetGridCursorCol(), 1);
    EXPECT_FALSE(tab_leaves(true)) << "Shift-Tab in the last column";
    EXPECT_EQ(grid_->GetGridCursorCol(), 0);
}

} // namespace

// A grid of more rows than are measured one by one still fits each column to
// its longest text, wherever that row lies, and keeps the default row height;
// reloaded rows are fitted again.
TEST_F(GridTest, ALongGridFitsEachColumnToItsLongestText) {
    // Builds 1000 rows where only the last holds the long name, so the fitting must reach every
    // row, not just the first ones.
    const auto rows_with_last = [](const char *last) {
        return std::string("with recursive n(i) as (select 1 union all select i + 1 from n where "
                           "i < 1000) select case when i = 1000 then '") +
               last + "' else 'x' end as name, i as number from n order by i";
    };
    // Measures a text's width in the grid's cell font, as the grid would draw it.
    const auto text_width = [this](const char *text) {
        wxClientDC dc(grid_->GetGridWindow());
        dc.SetFont(grid_->GetDefaultCellFont());
        return dc.GetTextExtent(wxString::FromUTF8(text)).GetWidth();
    };
    rs_ = recordset_alloc();
    ASSERT_EQ(
        recordset_select(rs_, rows_with_last("the longest name of them all").c_str(), db_.conn()),
        0);
    auto *table = new DbGridTable;
    table->SetData(rs_);
    grid_->ShowReadOnly(table);
    ASSERT_EQ(grid_->GetNumberRows(), 1000);
    EXPECT_GT(grid_->GetColSize(0), text_width("the longest name of them all"));
    EXPECT_LT(grid_->GetColSize(1), text_width("the longest name of them all"))
        << "each column is fitted to its own texts";
    // Fitting the widths leaves row heights unchanged.
    EXPECT_EQ(grid_->GetRowSize(999), grid_->GetDefaultRowSize());

    recordset_t reloaded = recordset_alloc();
    ASSERT_EQ(recordset_select(
                  reloaded,
                  rows_with_last("a name that is longer still than the longest name").c_str(),
                  db_.conn()),
              0);
    // The table points at the new set before the old one is freed, and rs_ then holds it for the
    // destructor.
    table->SetData(reloaded);
    recordset_free(rs_);
    rs_ = reloaded;
    // Reloading fits the columns again, to the new and longer name.
    grid_->ShowReloadedRows(false);
    EXPECT_GT(grid_->GetColSize(0),
              text_width("a name that is longer still than the longest name"));
    EXPECT_GT(grid_->GetColSize(1), text_width("1000"));
}
