/*
 * Covers the window that lists the lookup tables and opens the editor for one of them. It offers
 * only enabled master_list entries, with each table's name in a zero-width third column. Choosing
 * one hides the list and opens a LookupFrm titled by the entry's description, and cancelling that
 * editor shows the list again. The subcategories entry first asks for a category through a
 * SingleChoiceDlg. Each test runs on the demo store as an administrator.
 */
#include "masterdata/LookupsFrm.h"

#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/stattext.h>

#include "dialogs/SingleChoiceDlg.h"
#include "lists/list_test_support.h"
#include "masterdata/LookupFrm.h"
#include "masterdata/master_data_test_support.h"

namespace {

using texts = std::vector<std::string>;

class LookupsFrmTest : public WindowTest {
  protected:
    LookupsFrmTest() {
        load_demo_store();
        log_in("ana", {"admin"});
    }

    LookupsFrm *open_list() {
        auto *list = new LookupsFrm(nullptr, wxID_ANY, "LISTADO de Tablas de Busqueda",
                                    wxPoint(50, 50), wxSize(450, 340));
        show_until_painted(list);
        return list;
    }

    // Returns the row count when no description matches, the same way as the editor tests.
    static long row_of(LookupsFrm *list, const std::string &description) {
        const auto rows = column_texts(list->lstItems, 0);
        return std::find(rows.begin(), rows.end(), description) - rows.begin();
    }

    // Every row is cleared first because selections accumulate, and the window opens nothing while
    // more than one row is selected.
    static void select_only(wxListCtrl *list, std::initializer_list<long> rows) {
        for (long row = 0; row < list->GetItemCount(); ++row)
            list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
        for (long row : rows)
            list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
};

// With banks disabled, nine tables remain. The table name sits in column 2 at width 0, and both
// search controls are hidden.
TEST_F(LookupsFrmTest, OnlyEnabledTablesAreOfferedAndTheSearchIsHidden) {
    db_.exec("update master_list set enable = 0 where name = 'banks'");
    LookupsFrm *list = open_list();
    save_list_screenshot(list, list->lstItems, "lookup_tables");
    const auto descriptions = column_texts(list->lstItems, 0);
    EXPECT_EQ(descriptions.size(), 9u);
    EXPECT_EQ(std::find(descriptions.begin(), descriptions.end(), "Bancos"), descriptions.end());
    EXPECT_EQ(column_texts(list->lstItems, 2)[0], "sizes");
    EXPECT_EQ(list->lstItems->GetColumnWidth(2), 0);
    EXPECT_FALSE(list->txtSearch->IsShown());
    EXPECT_FALSE(list->lblSearch->IsShown());
}

// The editor takes its title from the description and lists the table's rows. Cancelling it brings
// the list back.
TEST_F(LookupsFrmTest, ChoosingATableOpensItsEditorTitledByItsDescription) {
    LookupsFrm *list = open_list();
    select_only(list->lstItems, {row_of(list, "Colores")});
    click(list->btnOk);
    LookupFrm *editor = open_frame<LookupFrm>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetTitle(), "Colores");
    EXPECT_EQ(column_texts(editor->lstItems, 0), (texts{"Negro", "Blanco", "Azul", "Rojo"}));
    EXPECT_FALSE(list->IsShown());
    click(editor->btnCancel);
    EXPECT_TRUE(list->IsShown());
}

TEST_F(LookupsFrmTest, TheSubcategoriesEntryAsksForTheCategoryFirst) {
    // The table name for entry 5 is put in capitals, and the subcategories entry must still lead
    // to the category question and a biz_lines editor.
    db_.exec("update master_list set name = 'BIZ_LINES' where id = 5");
    LookupsFrm *list = open_list();
    select_only(list->lstItems, {row_of(list, "Subcategorias")});
    {
        // Any dialog other than the category chooser is cancelled. The chooser gets row 1 selected
        // and saved, and the editor then opens titled with that category and with three columns.
        ModalAnswer category([](wxDialog *dialog) {
            auto *choice = dynamic_cast<SingleChoiceDlg *>(dialog);
            if (choice == nullptr) return static_cast<int>(wxID_CANCEL);
            EXPECT_EQ(dialog->GetTitle(), "Subcategoria ");
            choice->grid->SelectRow(1);
            click(choice->btnSave);
            return static_cast<int>(wxID_OK);
        });
        activate_row(list->lstItems, row_of(list, "Subcategorias"));
        EXPECT_EQ(category.shown(), 1);
    }
    LookupFrm *editor = open_frame<LookupFrm>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetTitle(), "Subcategoria Pantalones");
    EXPECT_EQ(column_texts(editor->lstItems, 0), (texts{"Jeans"}));
    EXPECT_EQ(editor->lstItems->GetColumnCount(), 3);
}

// Neither a cancelled category question nor an OK with no row picked opens an editor. OK and
// activation also open nothing while two rows are selected.
TEST_F(LookupsFrmTest, NoCategoryChosenOrSeveralRowsSelectedOpenNothing) {
    LookupsFrm *list = open_list();
    select_only(list->lstItems, {row_of(list, "Subcategorias")});
    {
        ModalAnswer cancel([](wxDialog *) { return static_cast<int>(wxID_CANCEL); });
        click(list->btnOk);
    }
    {
        ModalAnswer no_row([](wxDialog *) { return static_cast<int>(wxID_OK); });
        click(list->btnOk);
    }
    select_only(list->lstItems, {0, 1});
    click(list->btnOk);
    activate_row(list->lstItems, 0);
    EXPECT_EQ(open_frame<LookupFrm>(), nullptr);
    EXPECT_TRUE(list->IsShown());
}

} // namespace
