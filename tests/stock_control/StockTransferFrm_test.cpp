/*
 * Drives the stock transfer and stock write-off windows end to end through their lists, checking
 * status texts, message boxes and the rows left in the database. The fixture opens a list, answers
 * the direction question with a canned message-box answer, and hands back the document window the
 * list opened. Helpers then fill product lines and read stock back as "frontshop/backroom". Tests
 * log in with chosen roles first, since both the windows and the save check them. Several tests
 * change the database between choosing a product and saving, to see that the save refuses stale
 * stock or roles and writes nothing.
 */
#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "lists/list_test_support.h"
#include "masterdata/ProductsDlg.h"
#include "operations/stock/contr_stock_move.h"
#include "stock_control/AssetDisposalFrm.h"
#include "stock_control/StockTransferFrm.h"
#include "stock_control/AssetDisposalsFrm.h"
#include "stock_control/StockTransfersFrm.h"
#include "stock_control/stock_control_labels.h"
#include "stock_control/stock_window_test.h"

namespace {

// Shared helpers for the stock-move tests; each test builds its windows through these so they open
// as the inventory menu and the lists would open them.
class StockMoveWindows : public StockWindowTest {
  protected:
    // The list that opens the document windows, as the inventory menu opens it.
    template <typename List> List *open_list(const char *title) {
        opener();
        auto *list = new List(nullptr, wxID_ANY, title, wxPoint(50, 50), wxSize(500, 700));
        show_until_painted(list);
        return list;
    }

    // Answers the list's direction question with `answer` and gives the window it opened.
    template <typename Window> Window *add_from(IntervalDocumentsFrm *list, int answer) {
        // While it lives, the scoped box answers every message box shown, so the direction
        // question asked by btnAdd gets `answer`. In the tests, wxID_YES leads to the shop floor
        // (isStockGoingToTend, isDisposingFromTend) and wxID_NO to the back room.
        MessageBoxes boxes(answer);
        click(list->btnAdd);
        // Null when the click opened no window of this type; callers check with ASSERT_NE before
        // using it.
        Window *window = open_frame<Window>();
        if (window) show_until_painted(window);
        return window;
    }

    // Chooses the product of store 1, types the quantity and, for a write-off,
    // chooses the reason; then Add.
    static void add_line(StockLinesFrm *window, const char *product, const char *quantity,
                         const char *reason = nullptr) {
        // Choosing the product sets chosen_product and a default quantity of 1, which the next
        // line overwrites.
        window->LineItemValidationHelper("1", product);
        window->txtQuantity->ChangeValue(quantity);
        // Only write-off windows show the reason box, so transfer callers pass no reason.
        if (reason) choose_item(window->cmbDisposalReason, reason);
        click(window->btnAdd);
    }

    // A product of supplier ACME in store 1 with its stock.
    void add_store_product(int id, const std::string &name, int frontshop, int backroom) {
        // The product row goes in first because the stock row refers to it by product id.
        db_.exec("insert into products (id, natural_key, supplier_id, name, category_id, "
                 "subcategory_id, size_id) values (" +
                 std::to_string(id) + ", 'P" + std::to_string(id) + "', 5, '" + name +
                 "', 1, 2, 1)");
        // The stock row's id is 100 plus the product id, so product 20 is read back with
        // stock_of(120); every product added here sells at 12.50.
        db_.exec("insert into store_product_details (id, store_id, product_id, "
                 "frontshop_quantity, backroom_quantity, product_price, product_cost, enable) "
                 "values (" +
                 std::to_string(100 + id) + ", 1, " + std::to_string(id) + ", " +
                 std::to_string(frontshop) + ", " + std::to_string(backroom) + ", 12.50, 8.00, 1)");
    }

    // The stock windows with a product field: the move to the shop floor and
    // the write-off from it, opened as their lists open them.
    std::vector<StockLinesFrm *> open_product_windows() {
        opener();
        // Order matters: index 0 is the transfer and index 1 the write-off, and tests pair their
        // expected texts with windows by this index.
        std::vector<StockLinesFrm *> windows = {
            new StockTransferFrm(nullptr, wxID_ANY, "Nuevo Movimiento de Mercaderia",
                                 wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE, true),
            new AssetDisposalFrm(nullptr, wxID_ANY, "Nuevo Retiro de Mercaderia", wxDefaultPosition,
                                 wxDefaultSize, wxDEFAULT_FRAME_STYLE, true)};
        for (StockLinesFrm *window : windows)
            show_until_painted(window);
        return windows;
    }

    // Joins the shop-floor and back-room counts with a slash, so 4 in front and 2 behind read
    // "4/2".
    std::string stock_of(int spd) {
        return db_.scalar("select frontshop_quantity || '/' || backroom_quantity from "
                          "store_product_details where id = " +
                          std::to_string(spd));
    }
};

TEST_F(StockMoveWindows, ATransferIsCheckedAgainstItsSourceAndBookedInTheLedger) {
    log_in("jefe", {"supervisor"});
    auto *list = open_list<StockTransfersFrm>(" Movimiento de Mercaderia");
    StockTransferFrm *window = add_from<StockTransferFrm>(list, wxID_YES);
    ASSERT_NE(window, nullptr);
    // The list was answered with wxID_YES, so goods go from the back room to the shop floor, and
    // the list hides while its window is open.
    EXPECT_TRUE(window->isStockGoingToTend());
    EXPECT_FALSE(list->IsShown());

    // The text holds quotes and a percent sign; finding no product shows it is matched as plain
    // text.
    window->txtProductName->ChangeValue("%' or '1'='1");
    release(window->txtProductName, WXK_BACK);
    EXPECT_EQ(status_text(window), "0 ocurrences") << "the typed text is searched as typed";
    window->txtProductName->ChangeValue("Camisa 10");
    release(window->txtProductName, '0');
    EXPECT_EQ(window->chosen_product(), "10") << "one product matches";
    window->txtQuantity->ChangeValue("3");
    click(window->btnAdd);
    // Asking for 3 units of a product with 2 in the back room is refused before any line is added.
    EXPECT_EQ(status_text(window), "La cantidad debe ser menor o igual al Stock")
        << "the back room holds 2";
    window->txtQuantity->ChangeValue("2");
    click(window->btnAdd);
    // Product 3 starts at 3 on the shop floor and 2 behind (the later "3/2" shows it). One unit
    // here gives two lines of 2 and 1, three units in all.
    add_line(window, "3", "1");
    EXPECT_EQ(status_text(window), "2 filas/3 unidades");
    // Names are cut to 20 characters, so the line for "Camisa 10" loses its last digit.
    EXPECT_EQ(window->grid->GetCellValue(0, 0), "ACME/CAM//M/Camisa 1") << "20 characters";
    save_screenshot(window, "stock-transfer");

    click(window->btnSave);
    EXPECT_EQ(status_text(window), "Guardado el Movi de Mercaderia");
    EXPECT_EQ(window->grid->GetNumberRows(), 0);
    // Product 10's two back-room units move forward, giving 12/0; product 3 goes from 3/2 to 4/1.
    EXPECT_EQ(stock_of(110), "12/0");
    EXPECT_EQ(stock_of(103), "4/1");
    // Type F with status C: a saved transfer is stored as confirmed, with one ledger row of type F
    // for each of its two lines.
    EXPECT_EQ(db_.scalar("select type || status from stock_transfers"), "FC");
    EXPECT_EQ(db_.scalar("select count(*) from kardex where transaction_type = 'F' and "
                         "source_document_id = (select id from stock_transfers)"),
              "2");
    EXPECT_EQ(list->m_lstHeader->GetItemCount(), 1) << "the list reloaded at the save";

    // Closing the window brings its list back; selecting the saved move then shows the line
    // quantities 2 and 1 in the detail list.
    click(window->btnCancel);
    gui_pump_events();
    EXPECT_TRUE(list->IsShown());
    list->m_lstHeader->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    gui_pump_events();
    EXPECT_EQ(column_texts(list->m_lstDetail, 1), (std::vector<std::string>{"2", "1"}));
    EXPECT_FALSE(list->btnOk->IsEnabled()) << "a confirmed transfer";
    save_list_screenshot(list, list->m_lstHeader, "stock-transfers");
}

TEST_F(StockMoveWindows, EveryProductFieldChoosesTheProductTypedLetterByLetter) {
    log_in("jefe", {"supervisor", "disposer"});
    add_store_product(20, "Chalina de alpaca", 3, 3);
    for (StockLinesFrm *window : open_product_windows()) {
        const std::string title = window->GetTitle().utf8_string();
        // Each letter is sent as a key event. Once the text matches, completion fills in the whole
        // name, leaves the cursor at the end and sets the quantity to 1.
        type_keys(window->txtProductName, "chalina"); // "ch" alone finds it
        EXPECT_EQ(window->txtProductName->GetValue(), "Chalina de alpaca") << title;
        EXPECT_EQ(window->txtProductName->GetInsertionPoint(),
                  window->txtProductName->GetLastPosition())
            << title;
        EXPECT_EQ(window->chosen_product(), "20") << title;
        EXPECT_EQ(window->txtQuantity->GetValue(), "1") << title;

        // Cancels the product dialog as soon as it shows and counts how many times it appeared.
        ModalAnswer picker([](wxDialog *dialog) -> int {
            EXPECT_NE(dynamic_cast<ProductsDlg *>(dialog), nullptr);
            return wxID_CANCEL;
        });
        release(window->txtProductName, WXK_F3);
        EXPECT_EQ(picker.shown(), 1) << title << ": F3 opens the product list";
    }
}

TEST_F(StockMoveWindows, AProductWithoutStockIsRefusedAndTheTypedTextStays) {
    log_in("jefe", {"supervisor", "disposer"});
    // The product has no stock anywhere, so both windows refuse it whichever place they take from.
    add_store_product(21, "Poncho", 0, 0);
    const std::vector<std::string> refusals = {"producto sin stock para mover a Tienda",
                                               "Producto sin Stock para retirar de Tienda"};
    const std::vector<StockLinesFrm *> windows = open_product_windows();
    for (size_t i = 0; i < windows.size(); ++i) {
        StockLinesFrm *window = windows[i];
        type_keys(window->txtProductName, "poncho"); // "po" alone finds it
        // The refused match keeps the typed lower-case text instead of the stored name, and no
        // product is chosen.
        EXPECT_EQ(window->txtProductName->GetValue(), "poncho") << refusals[i];
        EXPECT_EQ(status_text(window), refusals[i]) << "every letter finds the same refusal";
        EXPECT_TRUE(window->chosen_product().empty()) << refusals[i];
        EXPECT_TRUE(window->lblProductName->GetLabel().IsEmpty()) << refusals[i];
    }
}

TEST_F(StockMoveWindows, APendingMoveIsConfirmedWithoutMovingStock) {
    const std::string user = log_in("jefe", {"supervisor"});
    // A pending move (status P) is inserted directly, so the list has one row to confirm.
    db_.exec("insert into stock_transfers (type, status, created_by, created_at) values "
             "('F', 'P', " +
             user + ", datetime('now', 'localtime'))");
    auto *list = open_list<StockTransfersFrm>(" Movimiento de Mercaderia");
    ASSERT_EQ(list->m_lstHeader->GetItemCount(), 1);
    list->m_lstHeader->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    gui_pump_events();
    ASSERT_TRUE(list->btnOk->IsEnabled());
    MessageBoxes yes(wxID_YES);
    click(list->btnOk);
    EXPECT_EQ(db_.scalar("select status from stock_transfers"), "C");
    EXPECT_FALSE(list->btnOk->IsEnabled());
    // The status changes to C, yet the ledger stays empty.
    EXPECT_EQ(db_.scalar("select count(*) from kardex"), "0");
}

TEST_F(StockMoveWindows, AConfirmationRefusedOrFailedSaysWhyAndStoresNothing) {
    const std::string user = log_in("caja", {"cashier"});
    db_.exec("insert into stock_transfers (type, status, created_by, created_at) values "
             "('F', 'P', " +
             user + ", datetime('now', 'localtime'))");
    auto *list = open_list<StockTransfersFrm>(" Movimiento de Mercaderia");
    ASSERT_EQ(list->m_lstHeader->GetItemCount(), 1);
    list->m_lstHeader->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    gui_pump_events();
    {
        MessageBoxes yes(wxID_YES);
        click(list->btnOk);
        // A cashier is refused before the confirmation question is asked, and the move stays
        // pending.
        EXPECT_TRUE(yes.shown.empty()) << "a cashier is not asked";
    }
    EXPECT_EQ(status_text(list), MSG_STOCK_CONTROL_ROLE_REFUSED);
    EXPECT_EQ(db_.scalar("select status from stock_transfers"), "P");

    log_in("jefe", {"supervisor"});
    // The list still shows the row, but the move no longer exists, so the confirmation fails.
    db_.exec("delete from stock_transfers");
    {
        MessageBoxes yes(wxID_YES);
        // Captures whatever the failed confirmation writes to stderr and discards it.
        testing::internal::CaptureStderr();
        click(list->btnOk);
        testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(status_text(list), MSG_STOCK_CONTROL_NOT_SAVED) << "the move is gone meanwhile";
    EXPECT_EQ(db_.scalar("select count(*) from stock_transfers"), "0");
}

// The list was loaded while the move was pending; another till confirms it
// before this one answers the question. The confirmation is refused, the
// error box says why, and the other till's confirmation stands.
TEST_F(StockMoveWindows, AMoveAnotherTillConfirmedMeanwhileIsRefusedWithItsReason) {
    const std::string other = log_in("otro", {"supervisor"});
    log_in("jefe", {"supervisor"});
    db_.exec("insert into stock_transfers (type, status, created_by, created_at) values "
             "('F', 'P', " +
             other + ", datetime('now', 'localtime'))");
    const std::string id = db_.scalar("select id from stock_transfers");
    auto *list = open_list<StockTransfersFrm>(" Movimiento de Mercaderia");
    list->m_lstHeader->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    gui_pump_events();
    ASSERT_TRUE(list->btnOk->IsEnabled());

    // Confirms the move as the other user behind the list's back; the ASSERT requires the call to
    // return 1.
    ASSERT_EQ(contr_sale_confirm_automatic_stock_movement(db_.conn(), std::stoi(id), other.c_str()),
              1);
    MessageBoxes yes(wxID_YES);
    testing::internal::CaptureStderr();
    click(list->btnOk);
    testing::internal::GetCapturedStderr();
    // The first box is the confirmation question answered yes; the second carries the refusal text
    // and its error code.
    ASSERT_EQ(yes.shown.size(), 2u) << "the question, then the error box";
    EXPECT_EQ(yes.shown[1].caption, "Error");
    EXPECT_NE(yes.shown[1].text.find("the stock move with id=" + id + " was confirmed already"),
              std::string::npos)
        << yes.shown[1].text;
    EXPECT_NE(yes.shown[1].text.find("(error 327)"), std::string::npos) << yes.shown[1].text;
    EXPECT_EQ(status_text(list), MSG_STOCK_CONTROL_NOT_SAVED);
    EXPECT_EQ(db_.scalar("select status || ' ' || updated_by from stock_transfers"), "C " + other)
        << "the other till's confirmation stands";
}

// The window checks the roles of the login; the save checks the roles stored
// now, which an administrator took away meanwhile.
TEST_F(StockMoveWindows, ATransferOfAUserWhoseRoleWasTakenAwayIsRefusedWithItsReason) {
    const std::string user = log_in("jefe", {"supervisor"});
    auto *list = open_list<StockTransfersFrm>(" Movimiento de Mercaderia");
    StockTransferFrm *window = add_from<StockTransferFrm>(list, wxID_YES);
    ASSERT_NE(window, nullptr);
    add_line(window, "3", "1");
    ASSERT_EQ(window->grid->GetNumberRows(), 1);

    // Removes the user's stored roles while the window, which checked them at login, stays open.
    db_.exec("delete from ascribes where user_id = " + user);
    MessageBoxes ok(wxID_OK);
    testing::internal::CaptureStderr();
    click(window->btnSave);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(status_text(window), "Problema guardando Movi de Mercaderia");
    ASSERT_EQ(ok.shown.size(), 1u);
    EXPECT_NE(ok.shown[0].text.find("only a supervisor or a cashier executive"), std::string::npos)
        << ok.shown[0].text;
    EXPECT_NE(ok.shown[0].text.find("(error 328)"), std::string::npos) << ok.shown[0].text;
    EXPECT_EQ(window->grid->GetNumberRows(), 1) << "the typed line stays";
    // Product 3 still holds 3/2 and no transfer row exists, so nothing was written.
    EXPECT_EQ(stock_of(103), "3/2");
    EXPECT_EQ(db_.scalar("select count(*) from stock_transfers"), "0");
}

// Both windows read the stock of Camisa 4 (4 on the shop floor, 2 in the back
// room) when it was chosen; another till sells and moves some before the
// save. Each save is refused with the product and the units left, the error
// box says so, the typed line stays and nothing is written.
TEST_F(StockMoveWindows, UnitsAnotherTillTookMeanwhileRefuseTheMoveAndTheWriteOffWithWhy) {
    log_in("jefe", {"supervisor", "disposer"});
    const std::vector<StockLinesFrm *> windows = open_product_windows();
    add_line(windows[0], "4", "2");
    add_line(windows[1], "4", "2", "1");
    // Both windows took 2 units each, then product 4 is cut to 1 and 1. The transfer now lacks
    // back-room units and the write-off lacks shop-floor units.
    db_.exec("update store_product_details set frontshop_quantity = 1, backroom_quantity = 1 "
             "where id = 104");
    const struct {
        const char *not_saved;
        std::string refusal;
    } expected[] = {
        {"Problema guardando Movi de Mercaderia",
         "No se grabo el Movi de Mercaderia: de ACME/CAM//M/Camisa 4 quedan 1 en Almacen, no "
         "alcanzan para mover 2 (error 329)"},
        {"Problema guardando Retiro de Mercaderia",
         "No se grabo el Retiro de Mercaderia: de Camisa 4 quedan 1 en Tienda, no alcanzan para "
         "retirar 2 (error 329)"},
    };
    for (size_t i = 0; i < windows.size(); ++i) {
        SCOPED_TRACE(expected[i].not_saved);
        ASSERT_EQ(windows[i]->grid->GetNumberRows(), 1);
        MessageBoxes ok(wxID_OK);
        // Both output streams are captured and dropped around the save.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        click(windows[i]->btnSave);
        testing::internal::GetCapturedStderr();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(status_text(windows[i]), expected[i].not_saved);
        ASSERT_EQ(ok.shown.size(), 1u);
        EXPECT_EQ(ok.shown[0].caption, "Error");
        EXPECT_EQ(ok.shown[0].text, expected[i].refusal);
        EXPECT_EQ(windows[i]->grid->GetNumberRows(), 1) << "the typed line stays";
    }
    // Stock stays at the value set above, and neither save wrote a document or a ledger row.
    EXPECT_EQ(stock_of(104), "1/1");
    EXPECT_EQ(db_.scalar("select (select count(*) from stock_transfers) || '/' || (select "
                         "count(*) from asset_disposal_documents) || '/' || (select count(*) "
                         "from kardex)"),
              "0/0/0");
}

TEST_F(StockMoveWindows, WriteOffsAreStoredWithTheirReasonsAmountsAndLedgerRows) {
    log_in("ana", {"disposer"});
    auto *list = open_list<AssetDisposalsFrm>(" Retiro de Mercaderia");
    AssetDisposalFrm *window = add_from<AssetDisposalFrm>(list, wxID_YES);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isDisposingFromTend());
    EXPECT_TRUE(window->cmbDisposalReason->IsShown());

    // No reason is chosen yet, so adding the line is refused with a message naming the empty
    // field.
    window->LineItemValidationHelper("1", "4");
    window->txtQuantity->ChangeValue("3");
    click(window->btnAdd);
    EXPECT_EQ(status_text(window), "The field 'Reason' is empty");
    choose_item(window->cmbDisposalReason, "1");
    click(window->btnAdd);
    // This makes two lines of 3 units each. The stored amounts below, 37.50 a line and 75.00 in
    // all, mean 12.50 a unit.
    add_line(window, "5", "3", "2");
    EXPECT_EQ(status_text(window), "2 filas/6 unidades");
    save_screenshot(window, "asset-disposal");

    click(window->btnSave);
    EXPECT_EQ(status_text(window), "Guardado el Retiro de Mercaderia");
    EXPECT_EQ(db_.scalar("select frontshop_type || ' ' || printf('%.2f', derived_total) from "
                         "asset_disposal_documents"),
              "1 75.00");
    EXPECT_EQ(db_.scalar("select group_concat(printf('%.2f:%d:%.2f', line_amount, "
                         "asset_disposal_reason_id, derived_vat_payable), ' ') from "
                         "asset_disposal_line_items"),
              "37.50:1:0.00 37.50:2:0.00");
    // Product 4 started at 4 on the shop floor and 2 behind. Writing off 3 from the shop floor
    // leaves 1/2, with one ledger row of type H per line.
    EXPECT_EQ(stock_of(104), "1/2");
    EXPECT_EQ(db_.scalar("select count(*) from kardex where transaction_type = 'H'"), "2");
    EXPECT_EQ(list->m_lstHeader->GetItemCount(), 1);
}

TEST_F(StockMoveWindows, AWriteOffFromAnEmptyPlaceOrWithoutTheRoleIsRefused) {
    log_in("ana", {"supervisor"});
    // Product 1's back room is emptied before the list opens.
    db_.exec("update store_product_details set backroom_quantity = 0 where id = 101");
    auto *list = open_list<AssetDisposalsFrm>(" Retiro de Mercaderia");
    // wxID_NO picks the back room, which the window's label then states.
    AssetDisposalFrm *window = add_from<AssetDisposalFrm>(list, wxID_NO);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->lblMoving->GetLabel(), "Retirando del almacen");
    window->LineItemValidationHelper("1", "1");
    // Only the opening of the refusal text is compared.
    EXPECT_EQ(status_text(window).substr(0, 37), "Producto sin Stock para retirar de Al");
    EXPECT_TRUE(window->chosen_product().empty());
    // Saving with no lines is refused with a message that the document has no items.
    click(window->btnSave);
    EXPECT_EQ(status_text(window), "La Retiro de Mercaderia no tiene articulos");
    // Product 2 still has back-room stock, so the line is accepted. The save below stores nothing,
    // because this user is a supervisor without the disposer role.
    add_line(window, "2", "1", "1");
    ASSERT_EQ(window->grid->GetNumberRows(), 1);
    click(window->btnSave);
    EXPECT_EQ(db_.scalar("select count(*) from asset_disposal_documents"), "0")
        << "only a disposer writes goods off";
}

} // namespace
