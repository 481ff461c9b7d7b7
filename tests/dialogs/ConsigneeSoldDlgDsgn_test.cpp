/*
 * Exercises the sold-items dialog, which is built from a heading, a date interval, a count and a
 * listing statement run against the demo store that the fixture loads. Each test constructs the
 * dialog directly and checks its labels, which of them are visible, and its read-only grid. Where
 * the modal loop matters, a ModalDriver acts inside ShowModal to click OK or to do nothing.
 * Together the cases fix which inputs hide the labels and what an empty or failing statement does
 * to the loop's result.
 */
#include "dialogs/ConsigneeSoldDlgDsgn.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/stattext.h>

#include "dialogs/modal_driver.h"
#include "gui_support/window_test.h"

namespace {

// The third column is aliased hid, yet this dialog keeps all three columns visible.
constexpr const char *k_lines = "select line_code, name, id as hid from biz_lines order by id";

class SoldDialogTest : public WindowTest {
  protected:
    // The demo store fills biz_lines, so the listing statement returns seven rows.
    SoldDialogTest() { load_demo_store(); }
};

TEST_F(SoldDialogTest, ShowsTheHeadingIntervalCountAndRowsReadOnly) {
    // The style asked for is wxCAPTION alone, yet the checks below find resize and maximize flags,
    // so the dialog adds them whatever style it is given.
    ConsigneeSoldDlgDsgn dialog(nullptr, wxID_ANY, "Vendidos", wxDefaultPosition, wxDefaultSize,
                                wxCAPTION, "Confecciones Andinas", "2024-01-01", "2024-01-31",
                                k_lines, 12);
    EXPECT_TRUE(dialog.HasFlag(wxRESIZE_BORDER)) << "whatever style was asked";
    EXPECT_TRUE(dialog.HasFlag(wxMAXIMIZE_BOX));
    EXPECT_EQ(dialog.lblSupplier->GetLabel(), "Confecciones Andinas");
    EXPECT_EQ(dialog.lblFrom->GetLabel(), "From:");
    EXPECT_EQ(dialog.lblFromValue->GetLabel(), "2024-01-01");
    EXPECT_EQ(dialog.lblToValue->GetLabel(), "2024-01-31");
    // The count is written before a fixed suffix: 12 gives "12 Items vendidos".
    EXPECT_EQ(dialog.lblTotal->GetLabel(), "12 Items vendidos");
    for (wxWindow *shown :
         std::initializer_list<wxWindow *>{dialog.lblSupplier, dialog.lblFrom, dialog.lblFromValue,
                                           dialog.lblTo, dialog.lblToValue, dialog.lblTotal})
        EXPECT_TRUE(shown->IsShown());

    ASSERT_EQ(dialog.grid->GetNumberRows(), 7);
    EXPECT_EQ(dialog.grid->GetNumberCols(), 3) << "this dialog hides no column";
    // Row 3 is the fourth line in id order, and column 1 holds its name.
    EXPECT_EQ(dialog.grid->GetCellValue(3, 1), "Pantalones");
    EXPECT_FALSE(dialog.grid->IsEditable());
    // wxArrayInt(1, 0) holds a single element with value 0, meaning only the first row starts
    // selected.
    EXPECT_EQ(dialog.grid->GetSelectedRows(), wxArrayInt(1, 0));

    // The action runs once the modal loop turns, and clicking OK ends that loop with wxID_OK.
    ModalDriver driver([&dialog](wxDialog *) {
        save_screenshot(&dialog, "query_result_sold_items");
        click(dialog.btnOk);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
}

TEST_F(SoldDialogTest, EmptyTextsAndACountOfMinusOneLeaveOnlyTheGridAndTheButton) {
    // Empty texts and a count of -1 hide every label.
    ConsigneeSoldDlgDsgn dialog(nullptr, wxID_ANY, "Notas", wxDefaultPosition, wxDefaultSize, 0, "",
                                "", "", k_lines, -1);
    for (wxWindow *hidden :
         std::initializer_list<wxWindow *>{dialog.lblSupplier, dialog.lblFrom, dialog.lblFromValue,
                                           dialog.lblTo, dialog.lblToValue, dialog.lblTotal})
        EXPECT_FALSE(hidden->IsShown());
    EXPECT_TRUE(dialog.grid->IsShown());
    EXPECT_TRUE(dialog.btnOk->IsShown());

    // A count of 0 is still shown as a count, because only -1 hides it.
    ConsigneeSoldDlgDsgn none_sold(nullptr, wxID_ANY, "Notas", wxDefaultPosition, wxDefaultSize, 0,
                                   "", "", "", k_lines, 0);
    EXPECT_TRUE(none_sold.lblTotal->IsShown()) << "only -1 hides the count";
    EXPECT_EQ(none_sold.lblTotal->GetLabel(), "0 Items vendidos");
}

// The statement returns no rows, so the dialog ends itself once shown; the driver does nothing,
// and the result is wxID_CANCEL.
TEST_F(SoldDialogTest, AnEmptyResultEndsTheDialogAsSoonAsItIsShown) {
    ConsigneeSoldDlgDsgn dialog(nullptr, wxID_ANY, "Notas", wxDefaultPosition, wxDefaultSize, 0, "",
                                "", "", "select id from credit_notes", -1);
    ModalDriver driver([](wxDialog *) {}); // the user does nothing
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
}

// A failing statement differs from an empty result: the grid has zero rows, the dialog stays open,
// and only the OK click ends it.
TEST_F(SoldDialogTest, AFailedStatementLeavesTheDialogOpenWithAnEmptyGrid) {
    ConsigneeSoldDlgDsgn dialog(nullptr, wxID_ANY, "Notas", wxDefaultPosition, wxDefaultSize, 0, "",
                                "", "", "select nothing from nowhere", -1);
    EXPECT_EQ(dialog.grid->GetNumberRows(), 0);
    ModalDriver driver([&dialog](wxDialog *) { click(dialog.btnOk); });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
}

} // namespace
