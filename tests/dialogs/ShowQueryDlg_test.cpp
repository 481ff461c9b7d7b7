/*
 * Exercises the dialog that runs a statement and shows its rows in a read-only grid, optionally
 * hiding the hid column. open() builds the dialog with a frame style, the statement and the hiding
 * flag. Tests check column labels, cell values, first-row selection, and reloading with an
 * appended clause. They also check that an empty or failing statement leaves the grid without a
 * table while the close box still ends the modal loop with wxID_CANCEL.
 */
#include "dialogs/ShowQueryDlg.h"

#include <memory>

#include <gtest/gtest.h>

#include "dialogs/modal_driver.h"
#include "gui_support/window_test.h"

namespace {

// With hiding on, hid is dropped, leaving name and description.
constexpr const char *k_roles = "select name, description, id as hid from roles order by id";

class QueryDialogTest : public WindowTest {
  protected:
    std::unique_ptr<ShowQueryDlg> open(const char *sql, bool hide_columns) {
        return std::make_unique<ShowQueryDlg>(nullptr, wxID_ANY, "Details", wxDefaultPosition,
                                              wxDefaultSize, wxDEFAULT_FRAME_STYLE, sql,
                                              hide_columns);
    }
};

TEST_F(QueryDialogTest, ShowsTheRowsReadOnlyWithoutTheHColumns) {
    auto dialog = open(k_roles, true);
    InvDBGrid *grid = dialog->m_grid;
    EXPECT_EQ(dialog->GetName(), "dialog");
    ASSERT_EQ(grid->GetNumberRows(), 8);
    ASSERT_EQ(grid->GetNumberCols(), 2);
    EXPECT_EQ(grid->GetColLabelValue(0), "name");
    EXPECT_EQ(grid->GetColLabelValue(1), "description");
    EXPECT_EQ(grid->GetCellValue(0, 0), "admin");
    EXPECT_EQ(grid->GetCellValue(7, 1), "Supervisor");
    // Only row 0 starts selected.
    EXPECT_EQ(grid->GetSelectedRows(), wxArrayInt(1, 0));
    EXPECT_FALSE(grid->IsEditable()) << "no cell can be edited";
    // The row labels have a fixed width of 50.
    EXPECT_EQ(grid->GetRowLabelSize(), 50);
    EXPECT_TRUE(grid->GridLinesEnabled());

    show_until_painted(dialog.get(), [&dialog] { dialog->Show(); });
    save_screenshot(dialog.get(), "query_result_details");
}

TEST_F(QueryDialogTest, WithoutHidingShowsEveryColumnAndAReloadShowsTheNewRows) {
    auto dialog = open(k_roles, false);
    EXPECT_EQ(dialog->m_grid->GetNumberCols(), 3);

    // The text is appended to the first statement, after its order by, so " limit 2" keeps admin
    // and cashier; the leading space keeps the words apart.
    dialog->ReloadResultSet(" limit 2");
    EXPECT_EQ(dialog->m_grid->GetNumberRows(), 2);
    EXPECT_EQ(dialog->m_grid->GetCellValue(1, 0), "cashier");
    EXPECT_FALSE(dialog->m_grid->IsEditable());
}

TEST_F(QueryDialogTest, AnEmptyOrFailedResultShowsAnEmptyGridUntilClosed) {
    for (const char *sql : {"select name from roles where 0", "select nothing from nowhere"}) {
        auto dialog = open(sql, true);
        // Both cases leave no table at all, not an empty one.
        EXPECT_EQ(dialog->m_grid->GetTable(), nullptr) << sql;
        EXPECT_EQ(dialog->m_grid->GetNumberRows(), 0);
        // Close() acts like the close box, which yields wxID_CANCEL.
        ModalDriver driver([](wxDialog *shown) { shown->Close(); });
        EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL) << "the close box";
    }
}

} // namespace
