/*
 * Exercises the dialog that shows a statement's rows in a read-only grid under an optional
 * question and returns one chosen row. GetSelectedID gives the row's id, and GetSelectedCode gives
 * any column's text by index, hidden columns included. OK, Enter and Space choose the row under
 * the grid cursor, while Cancel and the close box leave the id at 0 and the codes empty. The
 * fixture loads the demo store, and id_of reads expected ids from it; ModalDriver acts inside the
 * real modal loop.
 */
#include "dialogs/SingleChoiceDlg.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/stattext.h>

#include "dialogs/modal_driver.h"
#include "gui_support/window_test.h"

namespace {

// The categories of the demo store: Polos (01), Pantalones (02), Casacas (03).
constexpr const char *k_categories =
    "select id, name, line_code as hline_code from biz_lines where subline_code='00';";

class SingleChoiceTest : public WindowTest {
  protected:
    SingleChoiceTest() { load_demo_store(); }

    // The name is pasted into the statement as is; it is only given fixed demo names here.
    std::string id_of(const char *name) {
        return db_.scalar(std::string("select id from biz_lines where name = '") + name + "'");
    }

    // Presses a key in the grid, as the user does.
    static void press_key(SingleChoiceDlg &dialog, int key_code) {
        // The key code is set directly in m_keyCode, and the event goes through the grid's
        // handlers as a real key press would.
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = key_code;
        key.SetEventObject(dialog.grid);
        dialog.grid->ProcessWindowEvent(key);
    }
};

TEST_F(SingleChoiceTest, OkChoosesTheFirstRowAtOnceAndHiddenColumnsCanBeRead) {
    SingleChoiceDlg dialog(nullptr, -1, "Subcategoria ", wxDefaultPosition, wxDefaultSize,
                           wxDEFAULT_DIALOG_STYLE, "Escoja Categoria", k_categories);
    EXPECT_EQ(dialog.GetName(), "dialog");
    EXPECT_TRUE(dialog.lblQuestion->IsShown());
    EXPECT_EQ(dialog.lblQuestion->GetLabel(), "Escoja Categoria");
    ASSERT_EQ(dialog.grid->GetNumberRows(), 3);
    // The hline_code column is hidden, so two of the three columns remain.
    ASSERT_EQ(dialog.grid->GetNumberCols(), 2) << "id and name; the line code is hidden";
    EXPECT_EQ(dialog.grid->GetColLabelValue(1), "name");
    EXPECT_FALSE(dialog.grid->IsEditable());
    // Before any choice, the id is 0 and every code is empty.
    EXPECT_EQ(dialog.GetSelectedID(), 0) << "nothing chosen yet";
    EXPECT_EQ(dialog.GetSelectedCode(1), "");

    ModalDriver driver([&dialog](wxDialog *) {
        save_screenshot(&dialog, "single_choice_categories");
        // With the cursor never moved, OK takes the first row.
        click(dialog.btnSave);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(std::to_string(dialog.GetSelectedID()), id_of("Polos"));
    EXPECT_EQ(dialog.GetSelectedCode(1), "Polos");
    // Indexes count the query's columns, hidden ones included: 0 is id, 1 is name and 2 is
    // hline_code, while 3 is past the end and gives an empty string.
    EXPECT_EQ(dialog.GetSelectedCode(2), "01") << "the hidden line code";
    EXPECT_EQ(dialog.GetSelectedCode(3), "") << "no such column";
}

TEST_F(SingleChoiceTest, EnterAndSpaceChooseTheSelectedRowWithoutEditingIt) {
    for (int key : {WXK_SPACE, WXK_RETURN}) {
        SingleChoiceDlg dialog(nullptr, -1, "Categorias", wxDefaultPosition, wxDefaultSize,
                               wxDEFAULT_DIALOG_STYLE, "", k_categories);
        ModalDriver driver([&dialog, key](wxDialog *) {
            // Row 2 is Casacas.
            dialog.grid->SetGridCursor(2, 1); // the user moves to Casacas
            press_key(dialog, key);
            // The key chooses the row and ends the dialog instead of opening the cell editor.
            EXPECT_FALSE(dialog.grid->IsCellEditControlShown());
        });
        EXPECT_EQ(dialog.ShowModal(), wxID_OK) << key;
        EXPECT_EQ(std::to_string(dialog.GetSelectedID()), id_of("Casacas"));
        EXPECT_EQ(dialog.GetSelectedCode(2), "03");
    }
}

TEST_F(SingleChoiceTest, CancelAndTheCloseBoxChooseNothingAndLeaveTheOpenerAsItWas) {
    auto *opener = new wxFrame(nullptr, wxID_ANY, "opener");
    opener->Show();
    // The opener is registered so the test can check, after both dialogs, that it is still shown
    // and still the last form added.
    frm_mngr_add(opener);
    for (bool close_box : {false, true}) {
        SingleChoiceDlg dialog(opener, -1, "Categorias", wxDefaultPosition, wxDefaultSize,
                               wxDEFAULT_DIALOG_STYLE, "", k_categories);
        ModalDriver driver([&dialog, close_box](wxDialog *) {
            if (close_box)
                dialog.Close();
            else
                click(dialog.btnCancel);
        });
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
        EXPECT_EQ(dialog.GetSelectedID(), 0);
        EXPECT_EQ(dialog.GetSelectedCode(2), "");
    }
    // Pending events are handled first, so work queued while the dialogs closed has run before the
    // checks.
    gui_pump_events();
    EXPECT_TRUE(opener->IsShown());
    EXPECT_EQ(frm_mngr_last_added_form(), opener);
}

TEST_F(SingleChoiceTest, AnEmptyResultStillAnswersOkWithNothingChosen) {
    SingleChoiceDlg dialog(nullptr, -1, "Categorias", wxDefaultPosition, wxDefaultSize,
                           wxDEFAULT_DIALOG_STYLE, "", "select id, name from biz_lines where 0");
    EXPECT_EQ(dialog.grid->GetNumberRows(), 0);
    ModalDriver driver([&dialog](wxDialog *) { click(dialog.btnSave); });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.GetSelectedID(), 0);
    // Even column 0 gives an empty string when no row was chosen.
    EXPECT_EQ(dialog.GetSelectedCode(0), "");
}

TEST_F(SingleChoiceTest, AnEmptyCaptionHidesTheQuestionAndAShortResultGetsRoom) {
    SingleChoiceDlg dialog(nullptr, -1, "Pendant", wxDefaultPosition, wxDefaultSize,
                           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "",
                           "select name from biz_lines where short_name = 'JEA'");
    EXPECT_FALSE(dialog.lblQuestion->IsShown());
    ASSERT_EQ(dialog.grid->GetNumberRows(), 1);
    // Even with a single row, the grid gets at least 150 by 200.
    EXPECT_GE(dialog.grid->GetSize().GetWidth(), 150);
    EXPECT_GE(dialog.grid->GetSize().GetHeight(), 200);
    // With the question hidden, the grid starts above where the label's height would end.
    EXPECT_LT(dialog.grid->GetPosition().y, dialog.lblQuestion->GetSize().GetHeight())
        << "the grid moves up";

    // Row labels start hidden, and ShowRowLabels switches the label width between 60 and 0.
    EXPECT_EQ(dialog.grid->GetRowLabelSize(), 0);
    dialog.ShowRowLabels(true);
    EXPECT_EQ(dialog.grid->GetRowLabelSize(), 60);
    dialog.ShowRowLabels(false);
    EXPECT_EQ(dialog.grid->GetRowLabelSize(), 0);
}

} // namespace
