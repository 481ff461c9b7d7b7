/*
 * Tests the document picker dialog against the demo store, cut down to five sales and one purchase
 * dated relative to today. Each test logs in, builds an OperationsDlg, turns on the sales or
 * purchases filter and then drives it as a user would: leaving a date field, typing into the
 * search, moving the grid cursor or pressing keys while it runs modally. Results are read back
 * from the header grid (id, user, type, status, date) and from the details grid, which shows the
 * lines of the selected document. Until a filter is switched on, the dialog lists nothing.
 */
#include "reports/OperationsDlg.h"

#include <functional>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/datetime.h>
#include <wx/textctrl.h>

#include "dialogs/modal_driver.h"
#include "gui_support/window_test.h"
#include "widgets/InvDBGrid.h"

namespace {

using texts = std::vector<std::string>;

// "YYYY-MM-DD" of today minus `days`.
std::string days_ago(int days) {
    // Dates are relative to today, so the fixture stays inside or outside the picker's range on
    // whatever day the tests run; days_ago(1) is yesterday in the ISO form the documents store and
    // column 4 shows.
    return (wxDateTime::Today() - wxDateSpan::Days(days)).FormatISODate().utf8_string();
}

// Sales of two cashiers over the last weeks, one annulled, one too old for the
// thirty days the picker starts with, and a purchase.
class DocumentPickerTest : public WindowTest {
  protected:
    DocumentPickerTest() {
        load_demo_store(); // users 1 rosa, 2 jorge, 3 lucia; products 1 to 8
        // Only the documents below: the demo's own are left out.
        for (const char *table : {"sale_document_line_items", "sale_documents",
                                  "purchase_document_line_items", "purchase_documents"})
            db_.exec(std::string("delete from ") + table);
        // Today's date in the YYYYMMDD form the picker's date fields use.
        bizcfg_set_transaction_date(settings(), wxDateTime::Today().Format("%Y%m%d").utf8_str());
        // Sales 11, 12 and 15 are confirmed and inside the thirty days; 13 is annulled ('A') and
        // 14 is forty days back, so neither is listed by default. Newest first gives 11 (one day
        // ago), 12 (three) and 15 (five). User 3 made 11, 13, 14 and 15, and user 2 made 12.
        db_.exec("insert into sale_documents (id, date, status, created_by) values "
                 "(11, '" +
                 days_ago(1) +
                 " 10:00:00', 'C', 3), "
                 "(12, '" +
                 days_ago(3) +
                 " 09:00:00', 'C', 2), "
                 "(13, '" +
                 days_ago(2) +
                 " 12:00:00', 'A', 3), "
                 "(14, '" +
                 days_ago(40) +
                 " 08:00:00', 'C', 3), "
                 "(15, '" +
                 days_ago(5) + " 18:00:00', 'C', 3)");
        // Sale 11 has two lines, which the details grid shows in insert order. 'Polo basico'
        // appears on sales 11 and 15, so searching "polo" finds exactly those two.
        db_.exec("insert into sale_document_line_items (sale_document_id, product_id, "
                 "product_name, product_quantity) values (11, 1, 'Polo basico', 2), "
                 "(11, 5, 'Jean clasico', 1), (12, 7, 'Casaca acolchada', 1), "
                 "(15, 2, 'Polo basico', 3)");
        // Purchase 21 is dated without a time of day and made by user 2.
        db_.exec("insert into purchase_documents (id, date, status, created_by) values "
                 "(21, '" +
                 days_ago(4) + "', 'C', 2)");
        db_.exec("insert into purchase_document_line_items (purchase_document_id, product_id, "
                 "product_name, purchase_quantity) values (21, 5, 'Jean clasico', 12)");
    }

    // Leaving a date field, as the user does with Tab.
    static void leave(wxTextCtrl *field) {
        // The kill-focus event goes straight to the field's handler so its date check runs without
        // real focus moving. Pumping afterwards lets whatever that handler queued finish before
        // the test reads the grid.
        wxFocusEvent lost(wxEVT_KILL_FOCUS, field->GetId());
        lost.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(lost);
        gui_pump_events();
    }

    // The text is set first and a key-up follows, so the dialog reacts to the search with the
    // whole string already in place; the key code is any letter.
    static void type_search(OperationsDlg &picker, const wxString &text) {
        type_text(picker.txtSearch, text);
        wxKeyEvent key(wxEVT_KEY_UP);
        key.m_keyCode = 'X';
        key.SetEventObject(picker.txtSearch);
        picker.txtSearch->GetEventHandler()->ProcessEvent(key);
        gui_pump_events();
    }

    // One column of every row as UTF-8 strings; an empty grid gives an empty vector.
    static texts column(InvDBGrid *grid, int col) {
        texts values;
        for (int row = 0; row < grid->GetNumberRows(); ++row)
            values.push_back(grid->GetCellValue(row, col).utf8_string());
        return values;
    }
};

TEST_F(DocumentPickerTest, OpensListingTheConfirmedSalesOfTheLastDaysNewestFirst) {
    log_in("rosa_s", {"supervisor"});
    OperationsDlg picker(nullptr, wxID_ANY, "Listado de Recibo(s)");
    // Building the dialog alone runs no query.
    EXPECT_EQ(picker.m_gridHeader->GetNumberRows(), 0) << "nothing runs before a filter is on";
    picker.SetSalesFilter(true);
    EXPECT_EQ(column(picker.m_gridHeader, 0), (texts{"11", "12", "15"}))
        << "the documents of the range as soon as the filter is on, before any key";
    EXPECT_EQ(picker.m_gridHeader->GetSelectedRows().size(), 1u);
    // The start field is thirty days back and the end field is today, both as YYYYMMDD.
    EXPECT_EQ(picker.txtFrom->GetValue(),
              wxDateTime::Today().Subtract(wxDateSpan::Days(30)).Format("%Y%m%d"));
    EXPECT_EQ(picker.txtTo->GetValue(), wxDateTime::Today().Format("%Y%m%d"));
    EXPECT_FALSE(picker.chkSales->IsShown());
    show_until_painted(&picker, [&picker] { picker.Show(); });

    // Leaving the start field with its dates unchanged lists the same three documents again.
    leave(picker.txtFrom);
    save_screenshot(&picker, "document-picker");
    ASSERT_EQ(column(picker.m_gridHeader, 0), (texts{"11", "12", "15"}));
    // The user column shows the name as "first, last"; row 0 is sale 11, made by user 3.
    EXPECT_EQ(column(picker.m_gridHeader, 1)[0], "Lucia, Paredes");
    EXPECT_EQ(column(picker.m_gridHeader, 2), (texts{"S", "S", "S"}));
    EXPECT_EQ(column(picker.m_gridHeader, 4)[0], days_ago(1));
    EXPECT_EQ(picker.m_gridHeader->GetColLabelValue(3), "Stat");
    picker.Hide();
}

// More documents than the grid measures cell by cell: listing them sizes the
// columns once and leaves the grid where the layout put it, its rows of the
// default height, rather than growing it to its whole content.
TEST_F(DocumentPickerTest, ManyDocumentsKeepTheGridInItsPlace) {
    log_in("ana", {"supervisor"});
    // The recursive CTE yields ids 100 to 349, which adds 250 confirmed sales two days back, more
    // than the grid measures row by row.
    db_.exec("with recursive n(i) as (select 100 union all select i + 1 from n where i < 349) "
             "insert into sale_documents (id, date, status, created_by) select i, '" +
             days_ago(2) + " 10:00:00', 'C', 3 from n");
    OperationsDlg picker(nullptr, wxID_ANY, "Listado de Recibo(s)");
    // The size the layout gave the grid, compared once after listing and again after painting.
    const wxSize placed = picker.m_gridHeader->GetSize();
    picker.SetSalesFilter(true);
    ASSERT_GT(picker.m_gridHeader->GetNumberRows(), InvDBGrid::k_measured_rows);
    EXPECT_EQ(picker.m_gridHeader->GetSize(), placed);
    for (int row = 0; row < picker.m_gridHeader->GetNumberRows(); ++row)
        ASSERT_EQ(picker.m_gridHeader->GetRowSize(row), picker.m_gridHeader->GetDefaultRowSize())
            << "row " << row;
    show_until_painted(&picker, [&picker] { picker.Show(); });
    EXPECT_EQ(picker.m_gridHeader->GetSize(), placed);
    picker.Hide();
}

TEST_F(DocumentPickerTest, ACashierSeesOnlyTheSalesTheyMade) {
    // Lucia's own login, as the demo store has her: cashier.
    objects_set_credentials(db_.objects(), credentials_alloc(db_.conn(), "cashier", "3", nullptr));
    credentials_loading_user(credentials());
    OperationsDlg picker(nullptr, wxID_ANY, "Listado de Recibo(s)");
    picker.SetSalesFilter(true);
    leave(picker.txtFrom);
    EXPECT_EQ(column(picker.m_gridHeader, 0), (texts{"11", "15"}));
}

TEST_F(DocumentPickerTest, TheSearchNarrowsToDocumentsWithAMatchingProductOnce) {
    log_in("ana", {"supervisor"});
    OperationsDlg picker(nullptr, wxID_ANY, "Listado de Recibo(s)");
    picker.SetSalesFilter(true);
    leave(picker.txtFrom);
    // Matching ignores case: "polo" finds 'Polo basico' on sales 11 and 15.
    type_search(picker, "polo");
    EXPECT_EQ(column(picker.m_gridHeader, 0), (texts{"11", "15"}));
    // A product code in the search finds sale 12.
    type_search(picker, "CAS001");
    EXPECT_EQ(column(picker.m_gridHeader, 0), (texts{"12"}));
    // A typed % is not a wildcard, so nothing in the store matches.
    type_search(picker, "100%");
    EXPECT_EQ(column(picker.m_gridHeader, 0), texts{});
}

TEST_F(DocumentPickerTest, SelectingADocumentShowsItsLines) {
    log_in("ana", {"supervisor"});
    OperationsDlg picker(nullptr, wxID_ANY, "Listado de Recibo(s)");
    picker.SetSalesFilter(true);
    leave(picker.txtFrom);
    // Row 0 is sale 11, so the details grid shows its two lines (name in column 0, quantity in
    // column 1). Row 1 is sale 12.
    picker.m_gridHeader->SetGridCursor(0, 0);
    gui_pump_events();
    EXPECT_EQ(column(picker.m_gridDetails, 0), (texts{"Polo basico", "Jean clasico"}));
    EXPECT_EQ(column(picker.m_gridDetails, 1), (texts{"2", "1"}));
    picker.m_gridHeader->SetGridCursor(1, 0);
    gui_pump_events();
    EXPECT_EQ(column(picker.m_gridDetails, 0), (texts{"Casaca acolchada"}));
}

TEST_F(DocumentPickerTest, ThePurchasesFilterListsPurchases) {
    log_in("ana", {"supervisor"});
    OperationsDlg picker(nullptr, wxID_ANY, "Listado de Recibo(s)");
    picker.SetPurchasesFilter(true);
    leave(picker.txtFrom);
    EXPECT_EQ(column(picker.m_gridHeader, 0), (texts{"21"}));
    // The type column reads P for purchases and S for sales.
    EXPECT_EQ(column(picker.m_gridHeader, 2), (texts{"P"}));
    picker.m_gridHeader->SetGridCursor(0, 0);
    gui_pump_events();
    EXPECT_EQ(column(picker.m_gridDetails, 1), (texts{"12"}));
}

TEST_F(DocumentPickerTest, ChoosingGivesTheSelectedDocumentAndNoneGivesAnEmptyCode) {
    log_in("ana", {"supervisor"});
    // Once with row 1 (sale 12) selected and once with no selection; the save button gives wxID_OK
    // both times, and with nothing selected the code is empty.
    for (bool with_row : {true, false}) {
        OperationsDlg picker(nullptr, wxID_ANY, "Listado de Recibo(s)");
        picker.SetSalesFilter(true);
        // The driver's callback runs once the dialog is modal, so the clicks happen inside
        // ShowModal.
        ModalDriver driver([&](wxDialog *) {
            leave(picker.txtFrom);
            if (with_row)
                picker.m_gridHeader->SelectRow(1);
            else
                picker.m_gridHeader->ClearSelection();
            click(picker.btnSave);
        });
        EXPECT_EQ(picker.ShowModal(), wxID_OK);
        EXPECT_EQ(picker.GetSelectedCode(), with_row ? "12" : "");
    }
}

// By keyboard, as in every pick list: Down then Enter takes the row Down moved
// to (from the newest, selected at the start), in the search field and in the
// grid alike; Enter takes the only row a search leaves, and in the grid the
// row under the cursor instead of moving down. Enter among several rows with
// none selected chooses nothing and leaves the picker open.
TEST_F(DocumentPickerTest, DownThenEnterAndEnterOnTheOnlyRowChooseTheDocument) {
    log_in("ana", {"supervisor"});
    // The grid takes keys in its inner grid window, not in the grid control itself.
    const auto rows = [](OperationsDlg &picker) { return picker.m_gridHeader->GetGridWindow(); };
    const struct {
        const char *keys;
        std::function<void(OperationsDlg &)> press;
        const char *chosen; // null: the picker stays open
    } cases[] = {
        {"Down, Enter in the search",
         [](OperationsDlg &picker) {
             press_key_in(picker.txtSearch, WXK_DOWN);
             press_key_in(picker.txtSearch, WXK_RETURN);
         },
         "12"},
        {"Down, Down, Down, Up, Enter in the search",
         [](OperationsDlg &picker) {
             // Starting from 11, three Downs reach 15 and stay on the last row, so Up brings the
             // choice back to 12.
             for (int key : {WXK_DOWN, WXK_DOWN, WXK_DOWN, WXK_UP, WXK_RETURN})
                 press_key_in(picker.txtSearch, key);
         },
         "12"},
        {"Enter on the only row left",
         [](OperationsDlg &picker) {
             type_search(picker, "CAS001");
             press_key_in(picker.txtSearch, WXK_RETURN);
         },
         "12"},
        {"Down, Enter in the grid",
         [&rows](OperationsDlg &picker) {
             press_key_in(rows(picker), WXK_DOWN);
             press_key_in(rows(picker), WXK_RETURN);
         },
         "12"},
        {"Enter in the grid",
         [&rows](OperationsDlg &picker) { press_key_in(rows(picker), WXK_RETURN); }, "11"},
        {"Enter with none selected",
         [](OperationsDlg &picker) {
             picker.m_gridHeader->ClearSelection();
             press_key_in(picker.txtSearch, WXK_RETURN);
         },
         nullptr},
    };
    for (const auto &c : cases) {
        OperationsDlg picker(nullptr, wxID_ANY, "Listado de Recibo(s)");
        picker.SetSalesFilter(true);
        bool left_open = false;
        ModalDriver driver([&](wxDialog *) {
            leave(picker.txtFrom);
            c.press(picker);
            // Whether the dialog is still modal after the keys shows whether Enter ended it. If it
            // is still open, Cancel closes it so ShowModal can return.
            left_open = picker.IsModal();
            if (left_open) click(picker.btnCancel);
        });
        EXPECT_EQ(picker.ShowModal(), c.chosen ? wxID_OK : wxID_CANCEL) << c.keys;
        EXPECT_EQ(left_open, c.chosen == nullptr) << c.keys;
        EXPECT_EQ(picker.GetSelectedCode(), c.chosen ? c.chosen : "") << c.keys;
    }
}

TEST_F(DocumentPickerTest, AStartDateAfterTodayTurnsTheFieldRedAndKeepsTheList) {
    log_in("ana", {"supervisor"});
    OperationsDlg picker(nullptr, wxID_ANY, "Listado de Recibo(s)");
    picker.SetSalesFilter(true);
    leave(picker.txtFrom);
    // ChangeValue puts in a start date two days after today without firing a text event; leaving
    // the field is what makes the dialog check it.
    picker.txtFrom->ChangeValue((wxDateTime::Today() + wxDateSpan::Days(2)).Format("%Y%m%d"));
    leave(picker.txtFrom);
    // The refused date turns the field red and logs an error, and the list keeps the documents it
    // already had.
    EXPECT_EQ(picker.txtFrom->GetBackgroundColour(), *wxRED);
    EXPECT_EQ(column(picker.m_gridHeader, 0), (texts{"11", "12", "15"}));
    EXPECT_TRUE(gui_logged_error("Fecha debe ser menor"));
}

} // namespace
