// The list of devolutions and returns: both kinds of note of the business
// date, narrowed by kind and by a search, the lines of the selected note, a
// note opened read-only, and the new note each user's roles allow.

#include "returns/DevolutionOperationsFrm.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>

#include "returns/DevolutionFrm.h"
#include "returns/ReturnFrm.h"
#include "returns/returns_window_support.h"
#include "window_services/frm_mngr.h"

namespace {

// Adds supplier debit note 1 for one CAMISA OXFORD at 40.00, so the list holds one note of each
// kind on the business date.
class DevolutionListTest : public ReturnsWindowTest {
  protected:
    DevolutionListTest() {
        db_.exec("insert into debit_notes (id, supplier_id, purchase_source_document_id, date, "
                 "derived_total, status) values (1, 1, 1, '2024-03-01', 40.00, 'C')");
        db_.exec("insert into debit_note_line_items (debit_note_id, product_id, "
                 "store_product_detail_id, product_name, product_quantity, product_price, "
                 "derived_total) values (1, " +
                 product_of(camisa_) + ", " + camisa_ + ", 'CAMISA OXFORD', 1, 40.00, 40.00)");
    }
    // A plain frame is registered with frm_mngr as the menu before the list opens. The role test
    // destroys it after each case, so the next case registers a fresh one.
    DevolutionOperationsFrm *open_list() {
        menu_ = new wxFrame(nullptr, wxID_ANY, "Menu");
        frm_mngr_add(menu_);
        auto *list = new DevolutionOperationsFrm(nullptr, wxID_ANY, "Devolución", wxPoint(50, 50),
                                                 wxSize(500, 700));
        show_until_painted(list);
        return list;
    }
    // Each row reads columns 0, 1 and 3 joined by '|'. In the expectations these are the customer
    // or supplier, the note id, and C for a customer note or S for a supplier note.
    static std::vector<std::string> rows(DevolutionOperationsFrm *list) {
        std::vector<std::string> found;
        for (int row = 0; row < list->m_gridHeader->GetNumberRows(); ++row)
            found.push_back(cell(list->m_gridHeader, row, 0) + "|" +
                            cell(list->m_gridHeader, row, 1) + "|" +
                            cell(list->m_gridHeader, row, 3));
        return found;
    }
    // The text is typed and then a key-up is sent, because the list reloads on key-up in the
    // search box, not on the typed value alone.
    static void search(DevolutionOperationsFrm *list, const std::string &text) {
        type_text(list->txtSearch, wxString::FromUTF8(text));
        key_up(list->txtSearch, 'X');
    }
    wxFrame *menu_ = nullptr;
};

// Both date fields start at the business date. "oxford" matches only the supplier note's line
// product.
TEST_F(DevolutionListTest, ListsBothKindsOfTheDayNarrowedByKindAndSearch) {
    DevolutionOperationsFrm *list = open_list();
    save_screenshot(list, "devolutions_list");
    EXPECT_EQ(list->txtFrom->GetValue(), "20240301");
    EXPECT_EQ(list->txtTo->GetValue(), "20240301");
    EXPECT_EQ(rows(list), (std::vector<std::string>{"Rosa Quispe|1|C", "TEXAND|1|S"}));

    search(list, "oxford");
    EXPECT_EQ(rows(list), (std::vector<std::string>{"TEXAND|1|S"}));
    search(list, "o'brien%");
    EXPECT_TRUE(rows(list).empty()) << "a quote or a wildcard is searched for as typed";
    search(list, "");

    // The click event is processed directly so the check box handler runs. The list reloads only
    // at the next key-up in the search box.
    list->chkToSuppliers->SetValue(false);
    wxCommandEvent clicked(wxEVT_CHECKBOX, list->chkToSuppliers->GetId());
    clicked.SetEventObject(list->chkToSuppliers);
    list->chkToSuppliers->ProcessWindowEvent(clicked);
    EXPECT_EQ(rows(list).size(), 2u) << "a check box alone does not reload";
    key_up(list->txtSearch, WXK_SHIFT);
    EXPECT_EQ(rows(list), (std::vector<std::string>{"Rosa Quispe|1|C"}));
    list->Close(true);
    gui_pump_events();
}

// Selecting each row fills the detail grid with that note's line. btnSave then opens a read-only
// view of the matching kind, and the list must show again once the view closes.
TEST_F(DevolutionListTest, ViewOpensTheSelectedNoteOfItsKindReadOnly) {
    DevolutionOperationsFrm *list = open_list();
    for (int row : {0, 1}) {
        list->m_gridHeader->SetGridCursor(row, 0);
        list->m_gridHeader->SelectRow(row);
        gui_pump_events();
        ASSERT_EQ(list->m_gridDetails->GetNumberRows(), 1);
        EXPECT_EQ(cell(list->m_gridDetails, 0, 0), row == 0 ? "MEDIAS" : "CAMISA OXFORD");
        click(list->btnSave);
        if (row == 0) {
            DevolutionFrm *view = open_frame<DevolutionFrm>();
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->GetTitle(), "Client Dev ID:1");
            EXPECT_FALSE(view->btnSave->IsShown());
            view->Close(true);
        } else {
            ReturnFrm *view = open_frame<ReturnFrm>();
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->GetTitle(), "Devolucion al Proveeedor ID:1");
            EXPECT_EQ(text(view->txtTotal), "40.00");
            view->Close(true);
        }
        gui_pump_events();
        EXPECT_TRUE(list->IsShown()) << "the list comes back";
    }
    list->Close(true);
    gui_pump_events();
}

// A note saved from a window opened by Add shows in the list only after that window closes.
TEST_F(DevolutionListTest, ANoteSavedFromTheListShowsInItWhenItsWindowCloses) {
    DevolutionOperationsFrm *list = open_list();
    click(list->btnAdd);
    DevolutionFrm *note = open_frame<DevolutionFrm>();
    ASSERT_NE(note, nullptr);
    {
        ModalAnswer picked([](wxDialog *dialog) { return pick_document(dialog, "1"); });
        click(note->btnSearchReceiptNumber);
    }
    {
        ModalAnswer picked([](wxDialog *dialog) { return pick_product(dialog, "camiseta"); });
        click(note->btnSearchProduct);
    }
    click(note->btnAdd);
    click(note->btnSave);
    EXPECT_EQ(rows(list).size(), 2u) << "nothing reloads while the note window is open";
    note->Close(true);
    gui_pump_events();
    EXPECT_TRUE(list->IsShown());
    EXPECT_EQ(rows(list),
              (std::vector<std::string>{"Rosa Quispe|1|C", "Rosa Quispe|2|C", "TEXAND|1|S"}));
    list->Close(true);
    gui_pump_events();
}

TEST_F(DevolutionListTest, AddStartsTheNoteTheUsersRolesAllow) {
    // answer is the reply to the "Cliente?" question, and wxID_NONE means no question is expected.
    // A null title means no note window may open.
    struct role_case {
        std::initializer_list<const char *> roles;
        int answer; // to "Cliente?"
        const char *title;
    };
    int users = 0;
    for (const role_case &c :
         {role_case{{"cashier"}, wxID_NONE, "Devolucion-Cliente"},
          role_case{{"cashier_executive"}, wxID_NONE, "Devolucion-Proveedor"},
          role_case{{"cashier", "supervisor"}, wxID_YES, "Devolucion-Cliente"},
          role_case{{"cashier", "supervisor"}, wxID_NO, "Devolucion-Proveedor"},
          role_case{{"stock_agent"}, wxID_NONE, nullptr}}) {
        // Each case logs in a new user name, so every role set starts from a fresh user.
        log_in("user" + std::to_string(++users), c.roles);
        DevolutionOperationsFrm *list = open_list();
        MessageBoxes boxes(c.answer);
        click(list->btnAdd);
        EXPECT_EQ(boxes.shown.size(), c.answer == wxID_NONE ? 0u : 1u);
        wxFrame *note = open_frame<DevolutionFrm>();
        if (!note) note = open_frame<ReturnFrm>();
        if (c.title) {
            ASSERT_NE(note, nullptr) << c.title;
            EXPECT_EQ(note->GetTitle(), c.title);
            note->Close(true);
        } else {
            EXPECT_EQ(note, nullptr);
            EXPECT_TRUE(list->IsShown()) << "the list stays usable";
            EXPECT_EQ(status_text(list),
                      "Solo un cajero, un supervisor o un ejecutivo de caja registra devoluciones");
        }
        gui_pump_events();
        list->Close(true);
        gui_pump_events();
        menu_->Destroy();
        gui_pump_events();
    }
}

} // namespace
