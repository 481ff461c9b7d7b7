/*
 * Checks the supplier list window. Rows are sorted by name with the id in a second column, and a
 * live search over name, code and id takes quotes, percent signs and underscores literally. A
 * property can force the search text to capitals, and Add or row activation opens the supplier
 * editor. The fixture adds two suppliers with awkward names to the demo store and logs in an
 * administrator; open_list shows the window and waits for it to paint. The list hides while the
 * editor is open and shows again when it closes, reloaded after a save.
 */
#include "masterdata/SuppliersFrm.h"

#include <clocale>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/stattext.h>

#include "lists/list_test_support.h"
#include "masterdata/SupplierFrm.h"
#include "masterdata/master_data_test_support.h"

namespace {

using texts = std::vector<std::string>;

class SuppliersFrmTest : public WindowTest {
  protected:
    SuppliersFrmTest() {
        load_demo_store();
        // The quote, percent sign and underscore in these names are what the search tests probe.
        db_.exec("insert into suppliers (id, natural_key, corporate_name) values "
                 "(4, 'ABAB', 'O''Brien 100% SAC'), (5, 'XY12', 'Lanas_Sur')");
        log_in("ana", {"admin"});
    }

    SuppliersFrm *open_list() {
        auto *list = new SuppliersFrm(nullptr, wxID_ANY, "Listado de Proveedores", wxPoint(50, 50),
                                      wxSize(450, 340));
        show_until_painted(list);
        return list;
    }
};

TEST_F(SuppliersFrmTest, EverySupplierIsListedByNameWithItsIdOutOfTheWay) {
    SuppliersFrm *list = open_list();
    save_list_screenshot(list, list->lstItems, "supplier_list");
    EXPECT_EQ(column_texts(list->lstItems, 0),
              (texts{"Abrigos Lima S.R.L.", "Alpaca Andina S.A.C.", "Denim del Sur E.I.R.L.",
                     "Lanas_Sur", "O'Brien 100% SAC", "Textil Andina S.A.C."}));
    EXPECT_EQ(column_texts(list->lstItems, 1), (texts{"3", "300", "2", "5", "4", "1"}));
    EXPECT_EQ(list->lblSearch->GetLabel(), "&Buscar");
    EXPECT_EQ(list->btnOk->GetLabel(), "&Agregar");
    EXPECT_EQ(wxWindow::FindFocus(), list->txtSearch);
}

TEST_F(SuppliersFrmTest, TypingSearchesNameCodeAndIdAsTyped) {
    SuppliersFrm *list = open_list();
    // "ab" finds O'Brien only through its code ABAB, showing that codes are searched too.
    type_search(list->txtSearch, "ab");
    EXPECT_EQ(column_texts(list->lstItems, 0), (texts{"Abrigos Lima S.R.L.", "O'Brien 100% SAC"}));
    type_search(list->txtSearch, "O'Brien");
    EXPECT_EQ(column_texts(list->lstItems, 0), (texts{"O'Brien 100% SAC"}));
    type_search(list->txtSearch, "100%");
    EXPECT_EQ(column_texts(list->lstItems, 0), (texts{"O'Brien 100% SAC"}));
    type_search(list->txtSearch, "s_s");
    EXPECT_EQ(column_texts(list->lstItems, 0), (texts{"Lanas_Sur"}));
    // "o_b" would match "O'Brien" if the underscore were a wildcard; the empty list shows it is
    // matched literally.
    type_search(list->txtSearch, "o_b");
    EXPECT_EQ(column_texts(list->lstItems, 0), texts{});
    // Space, arrows and shift reload nothing; Backspace always does.
    release_key(list->txtSearch, "", ' ');
    EXPECT_EQ(column_texts(list->lstItems, 0), texts{});
    release_key(list->txtSearch, "", WXK_LEFT);
    EXPECT_EQ(column_texts(list->lstItems, 0), texts{});
    release_key(list->txtSearch, "", WXK_BACK);
    EXPECT_EQ(list->lstItems->GetItemCount(), 6);
}

TEST_F(SuppliersFrmTest, ASearchInCapitalsWhenThePropertyAsksForIt) {
    // As on a till whose locale knows the capitals of accented letters.
    const std::string ctype = std::setlocale(LC_CTYPE, nullptr);
    // Upper-casing ñ needs a UTF-8 character locale; the previous one is saved above and restored
    // at the end.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    properties_list_set(db_.properties(), "force_search_string_to_upper_for_queries", "true");
    db_.exec("insert into suppliers (natural_key, corporate_name) values ('ÑAND', 'ÑANDU')");
    SuppliersFrm *list = open_list();
    type_search(list->txtSearch, wxString::FromUTF8("ñan"));
    EXPECT_EQ(column_texts(list->lstItems, 0), (texts{"ÑANDU"}));
    std::setlocale(LC_CTYPE, ctype.c_str());
}

TEST_F(SuppliersFrmTest, RowsAndTheAddButtonOpenTheSupplierWindow) {
    SuppliersFrm *list = open_list();
    // Row 2 in name order is Denim del Sur, id 2, hence the title.
    activate_row(list->lstItems, 2);
    SupplierFrm *editor = open_frame<SupplierFrm>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetTitle(), "Supplier ID:2");
    EXPECT_FALSE(list->IsShown());
    click(editor->btnCancel);
    EXPECT_EQ(open_frame<SupplierFrm>(), nullptr);
    EXPECT_TRUE(list->IsShown());

    click(list->btnOk);
    editor = open_frame<SupplierFrm>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetTitle(), "this is a new supplier");
    EXPECT_TRUE(editor->txtCode->IsEmpty());
}

TEST_F(SuppliersFrmTest, AfterASaveTheListShowsAgainReloadedForTheSearchInForce) {
    SuppliersFrm *list = open_list();
    // "an" is still in force after the save and TEJIDOS ANDES contains it, so the reloaded list is
    // the earlier rows plus the new one in name order.
    type_search(list->txtSearch, "an");
    const auto before = column_texts(list->lstItems, 0);
    click(list->btnOk);
    SupplierFrm *editor = open_frame<SupplierFrm>();
    type_text(editor->txtCode, "TANA");
    type_text(editor->txtName, "TEJIDOS ANDES");
    click(editor->btnSave);
    EXPECT_TRUE(list->IsShown());
    auto after = before;
    after.push_back("TEJIDOS ANDES");
    std::sort(after.begin(), after.end());
    EXPECT_EQ(column_texts(list->lstItems, 0), after);
}

TEST_F(SuppliersFrmTest, CancelClosesTheListAndGoesBack) {
    // A hidden frame registered with the frame manager stands for the window the list came from;
    // Cancel must show it again.
    auto *menu = new wxFrame(nullptr, wxID_ANY, "Mantenimientos");
    menu->Hide();
    frm_mngr_add(menu);
    SuppliersFrm *list = open_list();
    click(list->btnCancel);
    EXPECT_EQ(open_frame<SuppliersFrm>(), nullptr);
    EXPECT_TRUE(menu->IsShown());
}

} // namespace
