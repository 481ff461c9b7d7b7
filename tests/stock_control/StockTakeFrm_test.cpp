/*
 * Drives the stock take windows against a StockWindowTest database. The header editor creates or
 * changes a stock take and its agents. In the counting window agents type shop-floor and back-room
 * counts, then save and finish. The review highlights differences and reopens; the menu gates by
 * role; the list shows stock takes over an interval. Each test opens frames through the fixture's
 * helpers and sets answers to dialogs and message boxes before the click that shows them. It then
 * checks both the widgets and the rows written, where a count of -1 means not counted.
 */
#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/MultipleSelectionDlg.h"
#include "dialogs/SingleChoiceDlg.h"
#include "dialogs/modal_driver.h"
#include "lists/list_test_support.h"
#include "stock_control/StockTakeActionFrm.h"
#include "stock_control/StockTakeEditFrm.h"
#include "stock_control/StockTakeMenuFrm.h"
#include "stock_control/StockTakeReviewFrm.h"
#include "stock_control/StockTakesFrm.h"
#include "stock_control/stock_control_labels.h"
#include "stock_control/stock_window_test.h"
#include "widgets/InvDBGrid.h"
#include "widgets/MTextArea.h"

namespace {

// Keeps the id the editor hands its list processor after a save; it stays empty when nothing was
// saved.
struct SavedId : IListFrameProcessor {
    void SetLastInsertedEntityID(const char *id) override { saved = id; }
    std::string saved;
};

class StockTakeWindows : public StockWindowTest {
  protected:
    // An empty id opens a new stock take, and a stored id opens that one for editing. The frame is
    // shown until painted so the widget states are final before the test reads them.
    StockTakeEditFrm *open_editor(const wxString &id, SavedId *processor) {
        opener();
        auto *frame = new StockTakeEditFrm(nullptr, wxID_ANY, "new Stock Take", wxDefaultPosition,
                                           wxDefaultSize, wxDEFAULT_FRAME_STYLE, id);
        // The processor may be null. Tests that check what the list receives pass a SavedId.
        frame->SetListFrameProcessor(processor);
        show_until_painted(frame);
        return frame;
    }

    // Fills a new stock take of ACME's shirts on 2024-03-05 with every stock agent.
    void fill_acme_shirts(StockTakeEditFrm *frame) {
        choose_item(frame->cmbType, "4");
        choose_item(frame->cmbSubcategory, "11");
        pick_date(frame->dpDate, wxDateTime(5, wxDateTime::Mar, 2024));
        frame->txtSupplier->ChangeValue("ACM");
        // The supplier field reacts to the key release. ChangeValue raises no text event, so the
        // lookup runs only after release.
        release(frame->txtSupplier, 'M');
        // The answer is set before the click because the agents button shows its selection dialog
        // modally. Any other dialog is cancelled.
        ModalAnswer agents([](wxDialog *dialog) {
            auto *selection = dynamic_cast<MultipleSelectionDlg *>(dialog);
            if (!selection) return static_cast<int>(wxID_CANCEL);
            click(selection->btnAddAll);
            return static_cast<int>(wxID_OK);
        });
        click(frame->btnAgents);
    }

    StockTakeActionFrm *open_count(const std::string &id) {
        opener();
        auto *frame = new StockTakeActionFrm(nullptr, wxID_ANY, "Take Stock", wxDefaultPosition,
                                             wxDefaultSize, wxDEFAULT_FRAME_STYLE, id,
                                             STOCK_TAKE_MENU_SAVE | STOCK_TAKE_MENU_FINISH);
        show_until_painted(frame);
        return frame;
    }

    StockTakeReviewFrm *open_review(const std::string &id) {
        opener();
        auto *frame = new StockTakeReviewFrm(nullptr, wxID_ANY, "Review", wxDefaultPosition,
                                             wxDefaultSize, wxDEFAULT_FRAME_STYLE, id,
                                             STOCK_TAKE_MENU_REOPEN | STOCK_TAKE_MENU_HIGHLIGHT);
        show_until_painted(frame);
        return frame;
    }

    // Types shop-floor and back-room counts in the first `rows` rows.
    static void count_rows(StockTakeActionFrm *frame, int rows, const char *frontshop,
                           const char *backroom) {
        // Sets the cells directly, without the cell editor, so none of the count checks that
        // type_count goes through are run.
        for (int row = 0; row < rows; ++row) {
            frame->m_grid->SetCellValue(row, 1, frontshop);
            frame->m_grid->SetCellValue(row, 2, backroom);
        }
    }

    // Types `typed` in the cell's editor, as a user replacing its value, and
    // leaves the cell.
    static void type_count(StockTakeActionFrm *frame, int row, int col, const wxString &typed) {
        frame->m_grid->SetGridCursor(row, col);
        // The editor's control exists only while editing is on, so events are pumped before it is
        // read. DecRef releases the reference GetCellEditor adds.
        frame->m_grid->EnableCellEditControl();
        gui_pump_events();
        wxGridCellEditor *editor = frame->m_grid->GetCellEditor(row, col);
        auto *text = dynamic_cast<wxTextCtrl *>(editor->GetControl());
        editor->DecRef();
        ASSERT_NE(text, nullptr);
        text->SelectAll();
        text->Remove(0, text->GetLastPosition());
        type_keys(text, typed);
        // Leaving the editor commits the typed text. That is the point where the count is accepted
        // or refused.
        frame->m_grid->DisableCellEditControl();
        gui_pump_events();
    }

    // condition is spliced in as raw SQL; the default 1 counts every line of the stock take.
    std::string lines(const std::string &id, const char *condition = "1") {
        return db_.scalar("select count(*) from stock_take_line_items where stock_take_id = " + id +
                          " and " + condition);
    }
};

// Both agents are added through Add all. The name joins the supplier's code, the subcategory and
// the date. Saving writes an enabled open header with type 4, supplier 5 and subcategory 11, both
// ascriptions, and a single status log.
TEST_F(StockTakeWindows, ANewStockTakeIsSavedWithItsComposedNameAndAgents) {
    const std::string agent1 = add_user("rosa", "x", "stock_agent");
    const std::string agent2 = add_user("pepe", "x", "stock_agent");
    log_in("jefe", {"stock_executive"});
    SavedId list;
    StockTakeEditFrm *frame = open_editor("", &list);
    fill_acme_shirts(frame);
    EXPECT_EQ(frame->lblSupplierDesc->GetLabel(), "Acme SAC");
    EXPECT_EQ(frame->txtName->GetValue(), "ACME-Camisas-20240305");
    // Agent ids are joined with | in the order the fixture created them.
    EXPECT_EQ(frame->chosen_agents(), agent1 + "|" + agent2);
    frame->chkEnabled->SetValue(true);
    save_screenshot(frame, "stock-take-header");
    click(frame->bntOk);

    // A successful save closes the editor and hands the new header's id to the processor.
    EXPECT_EQ(open_frame<StockTakeEditFrm>(), nullptr) << "a saved header closes the window";
    const std::string id = db_.scalar("select max(id) from stock_takes");
    EXPECT_EQ(list.saved, id);
    EXPECT_EQ(
        db_.scalar("select stock_take_type_id || ' ' || supplier_id || ' ' || "
                   "subcategory_id || ' ' || date(date) || ' ' || name || ' ' || status || ' ' || "
                   "enable from stock_takes where id = " +
                   id),
        "4 5 11 2024-03-05 ACME-Camisas-20240305 O 1");
    EXPECT_EQ(db_.scalar("select group_concat(user_id) from (select user_id from "
                         "stock_take_ascribes where stock_take_id = " +
                         id + " order by user_id)"),
              agent1 + "," + agent2);
    EXPECT_EQ(db_.scalar("select previous_status || new_status from stock_take_logs"), "CO");
}

TEST_F(StockTakeWindows, AFailedSaveKeepsTheWindowTheStoredAgentsAndWritesNothing) {
    add_user("rosa", "x", "stock_agent");
    log_in("jefe", {"stock_executive"});
    SavedId list;
    StockTakeEditFrm *frame = open_editor("", &list);
    fill_acme_shirts(frame);
    // With the ascriptions table renamed, the agents' insert fails after the header's. The header
    // must be rolled back, the window kept with its values and the processor left untouched.
    db_.exec("alter table stock_take_ascribes rename to gone");
    MessageBoxes boxes;
    click(frame->bntOk);
    EXPECT_EQ(open_frame<StockTakeEditFrm>(), frame);
    EXPECT_EQ(status_text(frame), MSG_STOCK_CONTROL_NOT_SAVED);
    EXPECT_EQ(frame->txtName->GetValue(), "ACME-Camisas-20240305") << "nothing typed is lost";
    EXPECT_EQ(db_.scalar("select count(*) from stock_takes"), "0")
        << "the agents' failure takes the header back";
    EXPECT_TRUE(list.saved.empty());

    // Once the table is back, the same window, with nothing typed again, saves and closes.
    db_.exec("alter table gone rename to stock_take_ascribes");
    click(frame->bntOk);
    EXPECT_EQ(open_frame<StockTakeEditFrm>(), nullptr) << "the same window saves once it can";
    EXPECT_EQ(db_.scalar("select count(*) from stock_take_ascribes"), "1");
}

// Stored stock takes lock the type and name, and show the supplier's id with its name. Confirming
// the same agents, adding a note and clearing the enabled flag must not prompt. The ascription ids
// must stay as they were, so the agents are not deleted and inserted again.
TEST_F(StockTakeWindows, AStoredStockTakeChangesOnlyItsNoteEnabledFlagAndAgents) {
    const std::string rosa = add_user("rosa", "x", "stock_agent");
    const std::string pepe = add_user("pepe", "x", "stock_agent");
    log_in("jefe", {"stock_executive"});
    const std::string id = add_stock_take("3", "5", "NULL", rosa);
    db_.exec("insert into stock_take_ascribes (stock_take_id, user_id) values (" + id + ", " +
             pepe + ")");
    const std::string ascriptions = "select group_concat(id) from stock_take_ascribes";
    const std::string before = db_.scalar(ascriptions);
    StockTakeEditFrm *frame = open_editor(wxString::FromUTF8(id), nullptr);
    EXPECT_FALSE(frame->cmbType->IsEnabled());
    EXPECT_FALSE(frame->txtName->IsEnabled());
    EXPECT_EQ(frame->txtSupplier->GetValue(), "5");
    EXPECT_EQ(frame->lblSupplierDesc->GetLabel(), "Acme SAC");
    {
        ModalAnswer unchanged([](wxDialog *dialog) {
            return static_cast<int>(dynamic_cast<MultipleSelectionDlg *>(dialog) ? wxID_OK
                                                                                 : wxID_CANCEL);
        });
        click(frame->btnAgents);
        ModalAnswer note([](wxDialog *dialog) {
            auto *area = dynamic_cast<MTextArea *>(dialog);
            if (!area) return static_cast<int>(wxID_CANCEL);
            area->dialogText->ChangeValue("Contar el almacen primero");
            return static_cast<int>(wxID_OK);
        });
        click(frame->btnNote);
    }
    frame->chkEnabled->SetValue(false);
    MessageBoxes boxes;
    click(frame->bntOk);
    EXPECT_TRUE(boxes.shown.empty()) << "the same agents in another order are no change";
    EXPECT_EQ(open_frame<StockTakeEditFrm>(), nullptr);
    EXPECT_EQ(db_.scalar("select name || '|' || note || '|' || enable || '|' || "
                         "stock_take_type_id from stock_takes where id = " +
                         id),
              "ACME-20240305|Contar el almacen primero|0|3");
    EXPECT_EQ(db_.scalar(ascriptions), before) << "the ascriptions are not rewritten";
}

// Cancelling a new header whose agents were chosen asks first. No keeps the window and its values;
// Yes closes it without writing a header.
TEST_F(StockTakeWindows, LeavingANewStockTakeWithAgentsChosenAsksFirst) {
    add_user("rosa", "x", "stock_agent");
    log_in("jefe", {"stock_executive"});
    StockTakeEditFrm *frame = open_editor("", nullptr);
    fill_acme_shirts(frame);
    {
        MessageBoxes no(wxID_NO);
        click(frame->btnCancel);
        EXPECT_EQ(no.texts(), std::vector<std::string>{MSG_STOCK_TAKE_AGENTS_CHANGED});
        EXPECT_EQ(open_frame<StockTakeEditFrm>(), frame);
        EXPECT_EQ(frame->txtName->GetValue(), "ACME-Camisas-20240305");
    }
    MessageBoxes yes(wxID_YES);
    click(frame->btnCancel);
    EXPECT_EQ(open_frame<StockTakeEditFrm>(), nullptr);
    EXPECT_EQ(db_.scalar("select count(*) from stock_takes"), "0");
}

// The empty type is reported first, then, with type 2, the empty subcategory. Typing A matches two
// suppliers and chooses neither. The %, the underscore and a quoted string are searched literally
// and match nothing. Choosing type 1 clears the supplier and its field, and restarts the name with
// All-.
TEST_F(StockTakeWindows, TheHeaderRefusesMissingFieldsAndTypeOneDropsTheSupplier) {
    log_in("jefe", {"stock_executive"});
    StockTakeEditFrm *frame = open_editor("", nullptr);
    click(frame->bntOk);
    EXPECT_EQ(status_text(frame), "The field 'Type' is empty");
    choose_item(frame->cmbType, "2");
    click(frame->bntOk);
    EXPECT_EQ(status_text(frame), "The field 'Subcategory' is empty");

    choose_item(frame->cmbType, "3");
    frame->txtSupplier->ChangeValue("A");
    release(frame->txtSupplier, 'A');
    EXPECT_EQ(status_text(frame), "2 ocurrences") << "Acme and Beta SA both hold an A";
    EXPECT_EQ(frame->lblSupplierDesc->GetLabel(), LABEL_NO_SUPPLIER);
    for (const char *literal : {"%", "_", "' or '1'='1"}) {
        frame->txtSupplier->ChangeValue(literal);
        release(frame->txtSupplier, WXK_BACK);
        EXPECT_EQ(status_text(frame), "0 ocurrences") << literal << " is searched as typed";
    }
    frame->txtSupplier->ChangeValue("BETA");
    release(frame->txtSupplier, 'A');
    EXPECT_EQ(frame->chosen_supplier(), "6");
    choose_item(frame->cmbType, "1");
    EXPECT_TRUE(frame->chosen_supplier().empty());
    EXPECT_TRUE(frame->txtSupplier->GetValue().empty());
    EXPECT_TRUE(frame->txtName->GetValue().StartsWith("All-"));
    frame->Close(true);
}

// The typed supplier is looked up as the purchase window looks it up, by
// corporate name and code: supplier 5's id holds a "5", but its name and code
// do not, so "5" names Tejidos 1995 alone.
TEST_F(StockTakeWindows, TypedSupplierIsFoundByItsNameOrCodeNotByItsId) {
    // Supplier 7 is added so that the typed 5 can match a name rather than supplier 5's id.
    db_.exec("insert into suppliers (id, natural_key, corporate_name, enable) values "
             "(7, 'TEJI', 'Tejidos 1995', 1)");
    log_in("jefe", {"stock_executive"});
    StockTakeEditFrm *frame = open_editor("", nullptr);
    choose_item(frame->cmbType, "3");
    pick_date(frame->dpDate, wxDateTime(5, wxDateTime::Mar, 2024));
    frame->txtSupplier->ChangeValue("5");
    release(frame->txtSupplier, '5');
    EXPECT_EQ(status_text(frame), "");
    EXPECT_EQ(frame->chosen_supplier(), "7");
    EXPECT_EQ(frame->lblSupplierDesc->GetLabel(), "Tejidos 1995");
    EXPECT_EQ(frame->txtName->GetValue(), "TEJI-20240305");
    frame->Close(true);
}

// The agent's stock take lists ACME's 10 store products, each starting at -1. Finishing with seven
// rows typed but unsaved is refused through the status, without a box. After saving, the 7 lines
// hold the counts. Finishing then confirms, closes the window, marks the 3 uncounted rows pending
// at -1 and sets the header to F.
TEST_F(StockTakeWindows, CountsAreSavedAndFinishingMakesTheUncountedPending) {
    const std::string agent = log_in("rosa", {"stock_agent"});
    const std::string id = add_stock_take("3", "5", "NULL", agent);
    StockTakeActionFrm *frame = open_count(id);
    ASSERT_EQ(frame->m_grid->GetNumberRows(), 10) << "ACME's products of store 1";
    EXPECT_EQ(frame->m_grid->GetCellValue(0, 1), "-1");
    save_screenshot(frame, "stock-take-count");

    count_rows(frame, 7, "3", "2");
    {
        MessageBoxes no(wxID_NO);
        choose_menu(frame, wxID_INV_FINISHING_STA);
        EXPECT_EQ(status_text(frame), MSG_STOCK_TAKE_SAVE_BEFORE_FINISHING);
        EXPECT_TRUE(no.shown.empty());
    }
    choose_menu(frame, wxID_SAVE);
    EXPECT_EQ(lines(id), "7");
    EXPECT_EQ(lines(id, "frontshop_quantity = 3 and backroom_quantity = 2 and "
                        "backroom_quantity_real = 2"),
              "7")
        << "the counts with the book quantities beside them";
    // After the save the grid is reloaded, so the cell shows the stored count rather than the
    // typed text.
    EXPECT_EQ(frame->m_grid->GetCellValue(0, 1), "3") << "reloaded from the database";

    MessageBoxes yes(wxID_YES);
    choose_menu(frame, wxID_INV_FINISHING_STA);
    ASSERT_EQ(yes.shown.size(), 1u);
    EXPECT_EQ(yes.shown[0].text,
              std::string(MSG_STOCK_TAKE_PENDANT_ITEMS) + MSG_STOCK_TAKE_SURE_CLOSING);
    EXPECT_EQ(open_frame<StockTakeActionFrm>(), nullptr) << "a finished stock take closes";
    EXPECT_EQ(lines(id, "status = 'P' and frontshop_quantity = -1"), "3");
    EXPECT_EQ(db_.scalar("select status from stock_takes where id = " + id), "F");
}

// Another user finishes the stock take from another till, straight in the
// database, while this window still shows it open.
void finish_elsewhere(TestDatabase &db, const std::string &id) {
    db.exec("update stock_takes set status = 'F' where id = " + id);
    // The log row is written too, so the later check can show that a refused finishing adds no log
    // of its own.
    db.exec("insert into stock_take_logs (stock_take_id, previous_status, new_status) values (" +
            id + ", 'O', 'F')");
}

// Saving counts on a stock take finished elsewhere shows error 314, keeps the typed counts and
// writes no line.
TEST_F(StockTakeWindows, AStockTakeFinishedElsewhereRefusesTheCountsAndASecondFinishing) {
    const std::string agent = log_in("rosa", {"stock_agent"});
    const std::string id = add_stock_take("3", "5", "NULL", agent);
    StockTakeActionFrm *frame = open_count(id);
    count_rows(frame, 2, "3", "2");
    finish_elsewhere(db_, id);
    {
        MessageBoxes boxes;
        choose_menu(frame, wxID_SAVE);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].caption, "Error");
        EXPECT_EQ(boxes.shown[0].text, "the stock take with id=" + id +
                                           " is finished, not open: the counts typed were not "
                                           "saved (error 314)");
    }
    EXPECT_EQ(status_text(frame), MSG_STOCK_CONTROL_NOT_SAVED);
    EXPECT_EQ(frame->m_grid->GetCellValue(1, 1), "3") << "the typed counts stay";
    EXPECT_EQ(lines(id), "0");
    {
        // Closing with unsaved counts asks whether to leave; Yes lets the window close.
        MessageBoxes leave(wxID_YES);
        frame->Close(true);
        gui_pump_events();
    }

    // A window with nothing typed, finishing what another user finished.
    const std::string other = add_stock_take("3", "5", "NULL", agent, "ACME-otro");
    // The second stock take already holds one stored line, so an added pending line would be
    // visible.
    db_.exec("insert into stock_take_line_items (stock_take_id, store_product_detail_id, "
             "frontshop_quantity, backroom_quantity) values (" +
             other + ", 101, 1, 2)");
    StockTakeActionFrm *second = open_count(other);
    finish_elsewhere(db_, other);
    // Confirm boxes get Yes and any other box gets OK. The finishing question passes and the error
    // box is dismissed.
    MessageBoxes yes(
        [](const shown_message &box) { return box.caption == "Confirm" ? wxID_YES : wxID_OK; });
    choose_menu(second, wxID_INV_FINISHING_STA);
    ASSERT_EQ(yes.shown.size(), 2u);
    EXPECT_EQ(yes.shown[1].text, "the stock take with id=" + other +
                                     " is finished, not open: it cannot be finished (error 314)");
    EXPECT_EQ(open_frame<StockTakeActionFrm>(), second) << "the window stays to say why";
    EXPECT_EQ(db_.scalar("select count(*) from stock_take_logs where stock_take_id = " + other),
              "1");
    EXPECT_EQ(lines(other), "1") << "no pending lines a second time";
    second->Close(true);
    gui_pump_events();
}

// Only unsigned whole numbers are taken. -5, 2.5, words and a plus sign leave the cell at -1 and
// set a refusal status that must show in full. A later accepted count clears that status, and so
// does typing -1 into a cell already at -1.
TEST_F(StockTakeWindows, ACountIsAWholeNumberOrEmptyForNotCountedAndAnythingElseIsRefused) {
    const std::string agent = log_in("rosa", {"stock_agent"});
    const std::string id = add_stock_take("3", "5", "NULL", agent);
    StockTakeActionFrm *frame = open_count(id);
    ASSERT_EQ(frame->m_grid->GetNumberRows(), 10);
    type_count(frame, 0, 1, "7");
    EXPECT_EQ(frame->m_grid->GetCellValue(0, 1), "7");
    for (const char *refused : {"-5", "2.5", "tres", "+3"}) {
        type_count(frame, 1, 1, refused);
        EXPECT_EQ(frame->m_grid->GetCellValue(1, 1), "-1")
            << refused << ": the cell keeps its value";
        EXPECT_EQ(status_text(frame), MSG_STOCK_TAKE_COUNT_REFUSED) << refused;
        EXPECT_TRUE(status_text_fits(frame)) << "the whole reason shows";
    }
    save_screenshot(frame, "stock-take-count-refused");
    type_count(frame, 1, 2, "3");
    EXPECT_EQ(status_text(frame), "") << "a count taken clears the refusal";
    type_count(frame, 1, 1, "x");
    type_count(frame, 1, 1, "-1");
    EXPECT_EQ(status_text(frame), "") << "so does a count the cell holds already";
    choose_menu(frame, wxID_SAVE);
    EXPECT_EQ(db_.scalar("select group_concat(store_product_detail_id || ':' || "
                         "frontshop_quantity || '/' || backroom_quantity, ' ') from "
                         "stock_take_line_items"),
              "101:7/-1 110:-1/3")
        << "only the whole counts are stored";

    // Emptying a cell puts it back to -1, and a padded 04 is read as 4.
    type_count(frame, 0, 1, "");
    EXPECT_EQ(frame->m_grid->GetCellValue(0, 1), "-1") << "an emptied cell is not counted";
    type_count(frame, 0, 2, " 04");
    EXPECT_EQ(frame->m_grid->GetCellValue(0, 2), "4");
    choose_menu(frame, wxID_SAVE);
    EXPECT_EQ(db_.scalar("select frontshop_quantity || '/' || backroom_quantity from "
                         "stock_take_line_items"),
              "-1/4");
    MessageBoxes yes(wxID_YES);
    choose_menu(frame, wxID_INV_FINISHING_STA);
    // All ten rows end with a shop-floor count of -1: eight never counted, row 1, whose shop-floor
    // count stayed -1, and the emptied row 0.
    EXPECT_EQ(lines(id, "frontshop_quantity = -1"), "10") << "the emptied count is pending too";
}

TEST_F(StockTakeWindows, TheRowsOfOneArticleShowTheirSizesAndColours) {
    // Product 1 gets colour Azul, and a size L product without a colour is added to the same
    // supplier and name. The row text joins name, size and colour with slashes, and drops the
    // colour where there is none.
    db_.exec("insert into sizes (id, desc1) values (2, 'L');"
             "insert into colors (id, desc1) values (1, 'Azul');"
             "update products set color_id = 1 where id = 1;"
             "insert into products (id, natural_key, supplier_id, name, category_id, "
             "subcategory_id, size_id) values (20, 'P1-L', 5, 'Camisa 1', 1, 2, 2);"
             "insert into store_product_details (id, store_id, product_id, frontshop_quantity, "
             "backroom_quantity, enable) values (120, 1, 20, 1, 0, 1)");
    const std::string agent = log_in("rosa", {"stock_agent"});
    StockTakeActionFrm *frame = open_count(add_stock_take("3", "5", "NULL", agent));
    std::vector<std::string> shirts_one;
    for (int row = 0; row < frame->m_grid->GetNumberRows(); ++row)
        if (frame->m_grid->GetCellValue(row, 0).StartsWith("Camisa 1 "))
            shirts_one.push_back(frame->m_grid->GetCellValue(row, 0).utf8_string());
    EXPECT_EQ(shirts_one, (std::vector<std::string>{"Camisa 1 / M / Azul", "Camisa 1 / L"}));
}

// Remove all then OK empties the agents. A later cancelled dialog keeps them empty rather than
// reading the stored ones again. Cancelling the window asks because the agents changed, and No
// keeps it. Saving then deletes every ascription of the stock take.
TEST_F(StockTakeWindows, RemovingEveryAgentOfAStoredStockTakeStoresItWithoutAgents) {
    const std::string rosa = add_user("rosa", "x", "stock_agent");
    const std::string pepe = add_user("pepe", "x", "stock_agent");
    log_in("jefe", {"stock_executive"});
    const std::string id = add_stock_take("3", "5", "NULL", rosa);
    db_.exec("insert into stock_take_ascribes (stock_take_id, user_id) values (" + id + ", " +
             pepe + ")");
    StockTakeEditFrm *frame = open_editor(wxString::FromUTF8(id), nullptr);
    {
        ModalAnswer none([](wxDialog *dialog) {
            auto *selection = dynamic_cast<MultipleSelectionDlg *>(dialog);
            if (!selection) return static_cast<int>(wxID_CANCEL);
            click(selection->btnRemoveAll);
            return static_cast<int>(wxID_OK);
        });
        click(frame->btnAgents);
    }
    EXPECT_TRUE(frame->chosen_agents().empty());
    {
        ModalAnswer cancel([](wxDialog *) { return static_cast<int>(wxID_CANCEL); });
        click(frame->btnAgents);
    }
    EXPECT_TRUE(frame->chosen_agents().empty()) << "the stored agents are not read again";
    {
        MessageBoxes no(wxID_NO);
        click(frame->btnCancel);
        EXPECT_EQ(no.texts(), std::vector<std::string>{MSG_STOCK_TAKE_AGENTS_CHANGED});
        ASSERT_EQ(open_frame<StockTakeEditFrm>(), frame) << "the window stays";
    }
    MessageBoxes boxes;
    click(frame->bntOk);
    EXPECT_EQ(open_frame<StockTakeEditFrm>(), nullptr);
    EXPECT_EQ(db_.scalar("select count(*) from stock_take_ascribes where stock_take_id = " + id),
              "0");
}

// With an unsaved count typed, a search key asks before reloading. No restores the empty search
// and keeps the count. Closing asks before leaving: No keeps the window open, and Yes closes it
// with no line written.
TEST_F(StockTakeWindows, UnsavedCountsAskBeforeASearchOrLeavingLosesThem) {
    const std::string agent = log_in("rosa", {"stock_agent"});
    StockTakeActionFrm *frame = open_count(add_stock_take("3", "5", "NULL", agent));
    count_rows(frame, 1, "9", "9");
    {
        MessageBoxes no(wxID_NO);
        frame->txtSearch->ChangeValue("Camisa 1");
        release(frame->txtSearch, WXK_BACK);
        ASSERT_EQ(no.texts(), std::vector<std::string>{MSG_STOCK_TAKE_DATA_CHANGED_RELOAD});
        EXPECT_EQ(frame->txtSearch->GetValue(), "");
        EXPECT_EQ(frame->m_grid->GetCellValue(0, 1), "9") << "the typed count is kept";
        frame->Close(true);
        EXPECT_EQ(no.texts().back(), MSG_STOCK_TAKE_DATA_CHANGED_LEAVE);
        gui_pump_events();
        EXPECT_EQ(open_frame<StockTakeActionFrm>(), frame);
    }
    MessageBoxes yes(wxID_YES);
    frame->Close(true);
    gui_pump_events();
    EXPECT_EQ(open_frame<StockTakeActionFrm>(), nullptr);
    EXPECT_EQ(db_.scalar("select count(*) from stock_take_line_items"), "0");
}

TEST_F(StockTakeWindows, TheReviewHighlightsDifferencesAndReopens) {
    // Three counted lines are inserted, with 102 counting 8 on the shop floor against 2 in the
    // books. A fourth line is pending, and the header is set to finished before the review opens.
    const std::string id = add_stock_take("3", "5", "NULL", "");
    for (int spd = 101; spd <= 103; ++spd)
        db_.exec("insert into stock_take_line_items (stock_take_id, store_product_detail_id, "
                 "frontshop_quantity, backroom_quantity, frontshop_quantity_real, "
                 "backroom_quantity_real) values (" +
                 id + ", " + std::to_string(spd) + ", " + (spd == 102 ? "8" : "2") + ", 2, 2, 2)");
    db_.exec("insert into stock_take_line_items (stock_take_id, store_product_detail_id, "
             "frontshop_quantity, backroom_quantity, frontshop_quantity_real, "
             "backroom_quantity_real, status) values (" +
             id + ", 104, -1, -1, 4, 2, 'P')");
    db_.exec("update stock_takes set status = 'F' where id = " + id);
    log_in("jefe", {"stock_executive"});
    StockTakeReviewFrm *frame = open_review(id);
    ASSERT_EQ(frame->m_grid->GetNumberRows(), 3) << "the lines the agents saved";
    EXPECT_EQ(frame->m_grid->GetNumberCols(), 7);
    EXPECT_EQ(frame->m_grid->GetCellValue(1, 5), "-6");
    EXPECT_EQ(
        frame->lines_with_differences(),
        db_.scalar("select id from stock_take_line_items where store_product_detail_id = 102"));

    // The differences dialog must list that one line; cancelling it leaves the highlight on the
    // grid.
    ModalAnswer differences([](wxDialog *dialog) {
        EXPECT_EQ(dialog->GetTitle(), LABEL_STOCK_TAKE_DIFFERENCES_TITLE);
        EXPECT_EQ(static_cast<SingleChoiceDlg *>(dialog)->grid->GetNumberRows(), 1);
        return static_cast<int>(wxID_CANCEL);
    });
    choose_menu(frame, wxID_INV_HIGHLIHGT_DIFF_STR);
    EXPECT_EQ(differences.shown(), 1);
    EXPECT_NE(frame->m_grid->GetCellBackgroundColour(1, 0), *wxWHITE) << "the differing row";
    EXPECT_EQ(frame->m_grid->GetCellBackgroundColour(0, 0), *wxWHITE);
    save_screenshot(frame, "stock-take-review");

    MessageBoxes yes(wxID_YES);
    // Reopening asks first, then closes the review, sets the header back to open and removes the
    // pending line.
    choose_menu(frame, wxID_INV_REOPEN_ST);
    EXPECT_EQ(yes.texts(), std::vector<std::string>{MSG_STOCK_TAKE_SURE_REOPENING});
    EXPECT_EQ(open_frame<StockTakeReviewFrm>(), nullptr);
    EXPECT_EQ(db_.scalar("select status from stock_takes where id = " + id), "O");
    EXPECT_EQ(lines(id), "3") << "the pending line goes, the counted ones stay";
}

// An agent's menu enables only proceeding. Create is clicked anyway to show that its handler also
// refuses. With a single open stock take for the agent, proceeding opens it directly, titled with
// its id and listing BETA's 2 products. Closing the count leaves the menu shown.
TEST_F(StockTakeWindows, TheMenuGatesByRoleAndOpensTheAgentsOnlyOpenStockTake) {
    const std::string agent = log_in("rosa", {"stock_agent"});
    const std::string id = add_stock_take("3", "6", "NULL", agent);
    opener();
    auto *menu = new StockTakeMenuFrm(nullptr, wxID_ANY, "Chequeo de Stock");
    show_until_painted(menu);
    EXPECT_TRUE(menu->btnProceedWithStockTake->IsEnabled());
    EXPECT_FALSE(menu->btnCreateStockTake->IsEnabled());
    EXPECT_FALSE(menu->btnReconcileStock->IsEnabled());
    save_screenshot(menu, "stock-take-menu");
    click(menu->btnCreateStockTake); // pressed anyway: the handler checks the role
    EXPECT_EQ(open_frame<StockTakesFrm>(), nullptr);

    click(menu->btnProceedWithStockTake);
    StockTakeActionFrm *count = open_frame<StockTakeActionFrm>();
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetTitle(), "Take Stock Control for id=" + id);
    EXPECT_EQ(count->m_grid->GetNumberRows(), 2) << "BETA's products";
    count->Close(true);
    gui_pump_events();
    EXPECT_TRUE(menu->IsShown());
    menu->Close();
    gui_pump_events();
}

TEST_F(StockTakeWindows, AnAgentOfSeveralOpenStockTakesPicksOneOfHisStore) {
    const std::string agent = log_in("rosa", {"stock_agent"});
    add_stock_take("3", "6", "NULL", agent, "BETA-20240305");
    add_stock_take("1", "NULL", "NULL", agent, "All-20240305");
    // One of the three open stock takes is moved to store 2, so the pick list must offer only the
    // other two.
    db_.exec("update stock_takes set store_id = 2 where name = 'All-20240305'");
    add_stock_take("3", "5", "NULL", agent, "ACME-20240305");
    opener();
    auto *menu = new StockTakeMenuFrm(nullptr, wxID_ANY, "Chequeo de Stock");
    show_until_painted(menu);
    int listed = 0;
    // The driver selects row 1 and presses the dialog's own save button instead of returning a
    // code, so the choice goes through the dialog's own handling.
    ModalDriver pick([&listed](wxDialog *dialog) {
        auto *choice = static_cast<SingleChoiceDlg *>(dialog);
        EXPECT_EQ(choice->GetTitle(), "Pick Stock Take ");
        listed = choice->grid->GetNumberRows();
        choice->grid->SetGridCursor(1, 0);
        choice->grid->SelectRow(1);
        click(choice->btnSave);
    });
    click(menu->btnProceedWithStockTake);
    EXPECT_EQ(listed, 2) << "the stock take of store 2 is not offered";
    StockTakeActionFrm *count = open_frame<StockTakeActionFrm>();
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetTitle(), "ACME-20240305");
    EXPECT_EQ(count->m_grid->GetNumberRows(), 10);
    count->Close(true);
    menu->Close();
    gui_pump_events();
}

// The list starts on an interval that shows only today's stock take. A seven-digit from-date turns
// the field red, sets the invalid-date status and keeps the rows on refresh. A valid date reloads
// the list with both rows. Adding a type 1 stock take from the list reloads it to three rows.
TEST_F(StockTakeWindows, TheListShowsTheIntervalKeepsItsRowsOnABadDateAndReloadsAfterASave) {
    log_in("jefe", {"stock_executive"});
    // Today is read at run time, so the first row falls inside the default interval on whatever
    // day the test runs.
    const std::string today = wxDateTime::Today().FormatISODate().utf8_string();
    db_.exec("insert into stock_takes (stock_take_type_id, store_id, date, name, status) values "
             "(1, 1, '" +
             today + "', 'All-hoy', 'O'), (1, 1, '2001-01-01', 'All-viejo', 'F')");
    opener();
    auto *list = new StockTakesFrm(nullptr, wxID_ANY, LABEL_STOCK_TAKES_TITLE, wxDefaultPosition,
                                   wxDefaultSize, wxDEFAULT_FRAME_STYLE, false);
    show_until_painted(list);
    EXPECT_EQ(column_texts(list->m_lstHeader, 0), std::vector<std::string>{"All-hoy"});
    save_list_screenshot(list, list->m_lstHeader, "stock-takes");

    list->m_txtFrom->ChangeValue("2001011");
    list->ValidateText(list->m_txtFrom);
    EXPECT_EQ(status_text(list), MSG_INVALID_DATE);
    EXPECT_EQ(list->m_txtFrom->GetBackgroundColour(), *wxRED);
    list->RefreshList();
    EXPECT_EQ(list->m_lstHeader->GetItemCount(), 1) << "a bad date keeps the rows";
    list->m_txtFrom->ChangeValue("20010101");
    list->ValidateText(list->m_txtFrom);
    EXPECT_EQ(list->m_lstHeader->GetItemCount(), 2);

    click(list->btnAdd);
    StockTakeEditFrm *editor = open_frame<StockTakeEditFrm>();
    ASSERT_NE(editor, nullptr);
    choose_item(editor->cmbType, "1");
    // The new header is saved with only type 1 chosen; its date is taken to be today, since the
    // reloaded list shows it beside the other two.
    click(editor->bntOk);
    gui_pump_events();
    EXPECT_TRUE(list->IsShown());
    EXPECT_EQ(list->m_lstHeader->GetItemCount(), 3) << "the new stock take of today is listed";
    list->Close(true);
    gui_pump_events();
}

} // namespace
