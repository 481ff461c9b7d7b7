/*
 * Drives the operations browser through the GUI. Each test logs in with the given roles, opens the
 * inventory menu, clicks its operations button and works on the OperationsFrm that opens. The
 * fixture stores sales and purchases on the business day, one in force and one annulled of each
 * kind, by two users, plus a sale on the day before, a receipt and payment for the sale in force,
 * and lines for the sales and one purchase. listed, row_of, select and right_click read and drive
 * the header list as a user would, pumping events after each step. print_to_a_file sends ticket
 * printing to a file, so a reprint can be checked by decoding the bytes written there.
 */
#include "utilities/OperationsFrm.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include "app/InventoryManagementFrm.h"
#include "entities/notes/inv_resource.h"
#include "foundation/config/properties.h"
#include "gui_support/window_test.h"
#include "lists/list_test_support.h"
#include "receipt/printing/contr_print.h"
#include "purchases/PurchaseFrm.h"
#include "sales/SaleFrm.h"
#include "support/escpos_decode.h"

namespace {

using texts = std::vector<std::string>;

// On the business day 2024-03-01: sale 1 in force and purchase 8 in force by
// Lucia, sale 2 and purchase 9 annulled by Jorge; sale 3 the day before.
class OperationsBrowser : public WindowTest {
  protected:
    OperationsBrowser() {
        // The business day sets the From and To dates the browser starts with. Sale 3, dated the
        // day before, is therefore left out until the range is widened.
        bizcfg_set_transaction_date(settings(), "20240301");
        db_.exec("insert into users (id, first_name, last_name, username) values "
                 "(20, 'Lucia', 'Paredes', 'lucia'), (21, 'Jorge', 'Salazar', 'jorge')");
        db_.exec("insert into customers (id, name) values (1, 'Cliente Varios')");
        db_.exec("insert into products (id, natural_key, name) values (5, 'POL001', 'Polo'), "
                 "(6, 'JEA001', 'Jean')");
        db_.exec("insert into sale_documents (id, date, status, customer_id, created_by, "
                 "derived_total) values (1, '2024-03-01 10:00:00', 'C', 1, 20, 30), "
                 "(2, '2024-03-01 11:00:00', 'A', 1, 21, 40), (3, '2024-02-29 09:00:00', 'C', "
                 "1, 20, 30)");
        db_.exec("insert into sale_document_line_items (sale_document_id, product_id, "
                 "product_name, product_quantity, product_price) values (1, 5, 'Polo', 2, 15), "
                 "(2, 6, 'Jean', 1, 40), (3, 5, 'Polo', 1, 30)");
        // Only sale 1 has a receipt, and its number is 42. The reprint test expects that number in
        // the printed ticket.
        db_.exec("insert into receipts (id, type, document_id, customer_id, date, status, number, "
                 "complete_number) values (1, '1', 1, 1, '2024-03-01', 'C', 42, 'B00000042')");
        db_.exec("insert into payments (receipt_id, type, total, status) values (1, '1', 30, "
                 "'C')");
        db_.exec("insert into purchase_documents (id, date, status, created_by) values "
                 "(8, '2024-03-01', 'C', 20), (9, '2024-03-01', 'A', 21)");
        db_.exec("insert into purchase_document_line_items (purchase_document_id, product_id, "
                 "product_name, purchase_quantity) values (8, 6, 'Jean', 12)");
    }
    ~OperationsBrowser() override { std::remove(port_.c_str()); }

    OperationsFrm *open_as(const std::string &user, std::initializer_list<const char *> roles) {
        // Any fixture user holding this username is renamed first, so the user that log_in returns
        // is the only one with it. For the fixture's user 20, that user's sales and purchases are
        // then moved to the new id, making the logged-in user their creator.
        db_.exec("update users set username = username || '-x' where username = '" + user + "'");
        const std::string id = log_in(user, roles);
        if (user == "lucia")
            db_.exec("update sale_documents set created_by = " + id + " where created_by = 20");
        if (user == "lucia")
            db_.exec("update purchase_documents set created_by = " + id + " where created_by = 20");
        auto *menu =
            new InventoryManagementFrm(nullptr, wxID_ANY, "Manejo de Inventarios", wxPoint(50, 50),
                                       wxSize(450, 340), wxDEFAULT_FRAME_STYLE);
        // The window is painted and the button checked as enabled before the click, so a missing
        // permission fails here and not later as a null browser.
        show_until_painted(menu);
        EXPECT_TRUE(menu->btnOperationsList->IsEnabled());
        click(menu->btnOperationsList);
        return open_frame<OperationsFrm>();
    }

    // "type id status" of every listed document.
    static texts listed(OperationsFrm *browser) {
        texts rows;
        // Columns 4, 2 and 3 give type, id and status. For example, the sale in force reads "S 1
        // C".
        for (long row = 0; row < browser->lstHeader->GetItemCount(); ++row)
            rows.push_back((browser->lstHeader->GetItemText(row, 4) + " " +
                            browser->lstHeader->GetItemText(row, 2) + " " +
                            browser->lstHeader->GetItemText(row, 3))
                               .utf8_string());
        return rows;
    }

    static void right_click(OperationsFrm *browser, long row) {
        // The event is built and processed by hand, as a real right click would deliver it, with
        // the row index in m_itemIndex.
        wxListEvent event(wxEVT_LIST_ITEM_RIGHT_CLICK, browser->lstHeader->GetId());
        event.m_itemIndex = row;
        event.SetEventObject(browser->lstHeader);
        browser->lstHeader->ProcessWindowEvent(event);
        gui_pump_events();
    }

    static void select(OperationsFrm *browser, long row) {
        // The row is marked selected in the control and then the selection event is delivered to
        // the list's handlers.
        browser->lstHeader->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        wxListEvent event(wxEVT_LIST_ITEM_SELECTED, browser->lstHeader->GetId());
        event.m_itemIndex = row;
        event.SetEventObject(browser->lstHeader);
        browser->lstHeader->ProcessWindowEvent(event);
        gui_pump_events();
    }

    static long row_of(OperationsFrm *browser, const std::string &document) {
        const texts rows = listed(browser);
        for (size_t row = 0; row < rows.size(); ++row)
            if (rows[row].rfind(document + " ", 0) == 0) return static_cast<long>(row);
        return -1;
    }

    void print_to_a_file() {
        properties_set_t props = db_.properties();
        // These properties turn printing on and name the printer type. The port is port_, a plain
        // file the test reads back.
        properties_list_set(props, "machine_is_printing", "true");
        properties_list_set(props, "machine_printer_type", "epson");
        properties_list_set(props, "machine_printer_port", port_.c_str());
        inv_resource_t ticket = inv_resource_alloc(db_.conn());
        inv_resource_set_new_instance(ticket);
        INV_RESOURCE_SET_NAME(ticket, PRINTER_TICKET_TEMPLATE);
        INV_RESOURCE_SET_TYPE(ticket, RESOURCE_TYPE_TEMPLATE);
        // The ticket template prints only the receipt's print id, so the decoded output holds just
        // that value between the printer commands.
        INV_RESOURCE_SET_VALUE(ticket, "{\"ticket\":[\n{\"line\":{\"text\":[{\"content\":\"${"
                                       "ticket.info.print_id()}\"}]}}\n]}\n");
        ASSERT_EQ(inv_resource_save(ticket, "1"), 1);
        inv_resource_free(ticket);
    }

    // The process id keeps parallel test processes from sharing one port file.
    std::string port_ = "/tmp/tendalux-operations-ticket-" + std::to_string(getpid());
};

TEST_F(OperationsBrowser, ListsEveryKindOfTheBusinessDayAndTheLinesOfTheSelectedOne) {
    OperationsFrm *browser = open_as("rosa", {"supervisor"});
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->GetTitle(), "Listado de Operaciones");
    EXPECT_EQ(browser->txtFrom->GetValue(), "20240301");
    EXPECT_EQ(browser->txtTo->GetValue(), "20240301");
    texts shown = listed(browser);
    std::sort(shown.begin(), shown.end());
    // The list is sorted because only its membership is checked here. Sale 3 is absent because it
    // lies outside the date range.
    EXPECT_EQ(shown, (texts{"P 8 C", "P 9 A", "S 1 C", "S 2 A"}));
    // Column 0 shows the creator's first and last name, separated by a comma.
    EXPECT_EQ(browser->lstHeader->GetItemText(row_of(browser, "S 1"), 0), "Lucia, Paredes");
    save_screenshot(browser, "operations-browser");

    select(browser, row_of(browser, "P 8"));
    // The details list shows the selected purchase's single line: the product name in column 0 and
    // the quantity in column 1.
    ASSERT_EQ(browser->lstDetails->GetItemCount(), 1);
    EXPECT_EQ(browser->lstDetails->GetItemText(0, 0), "Jean");
    EXPECT_EQ(browser->lstDetails->GetItemText(0, 1), "12");

    // The check boxes take effect at the next change of the dates or the search.
    browser->chkPurchases->SetValue(false);
    browser->chkPurchasesNulled->SetValue(false);
    // Unticking the boxes does not reload, so all four documents are still listed.
    EXPECT_EQ(listed(browser).size(), 4u);
    // Typing a search reloads with the boxes as they now are. Purchases drop out, and only the
    // sale whose line names a product matching "pol" stays.
    type_search(browser->txtSearch, "pol");
    EXPECT_EQ(listed(browser), texts{"S 1 C"});
    type_search(browser->txtSearch, "");
    // With the search cleared, both sales of the day are listed in the order shown, sale 2 before
    // sale 1.
    EXPECT_EQ(listed(browser), (texts{"S 2 A", "S 1 C"}));
}

TEST_F(OperationsBrowser, ACashierSeesOnlyTheDocumentsTheCashierCreated) {
    // With the cashier role, only documents whose created_by is the logged-in user are listed. The
    // annulled sale and purchase belong to user 21, so they drop out.
    OperationsFrm *browser = open_as("lucia", {"cashier", "supervisor"});
    ASSERT_NE(browser, nullptr);
    texts shown = listed(browser);
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (texts{"P 8 C", "S 1 C"}));
}

TEST_F(OperationsBrowser, ARightClickOnASaleInForceReprintsItsReceipt) {
    OperationsFrm *browser = open_as("rosa", {"supervisor"});
    ASSERT_NE(browser, nullptr);
    print_to_a_file();
    {
        // A MessageBoxes with no answer records every box shown. No box may appear for the
        // annulled sale or for a purchase.
        MessageBoxes none;
        right_click(browser, row_of(browser, "S 2"));
        right_click(browser, row_of(browser, "P 8"));
        EXPECT_TRUE(none.shown.empty()) << "annulled sales and purchases are not reprinted";
    }
    {
        // Answering No to the reprint question must leave the port file empty.
        MessageBoxes no(wxID_NO);
        right_click(browser, row_of(browser, "S 1"));
        EXPECT_EQ(no.texts(), texts{"¿Desea reimprimir el recibo?"});
        EXPECT_EQ(read_file_bytes(port_), "");
    }
    MessageBoxes yes(wxID_YES);
    // Stderr is captured and dropped around the printing click, so that output stays out of the
    // test log.
    testing::internal::CaptureStderr();
    right_click(browser, row_of(browser, "S 1"));
    testing::internal::GetCapturedStderr();
    // The decoded bytes show printer init, font and size commands, the receipt number 42 from the
    // template, line feeds and a cut.
    EXPECT_EQ(escpos_decode(read_file_bytes(port_)),
              "[init][font A][size 0]\"42\"\n\n\n\n\n[cut]\n");
    // The one box shown is the reprint question. If another box appeared, its text is printed with
    // the failure.
    ASSERT_EQ(yes.shown.size(), 1u) << yes.texts().back();
    // Reprinting must not add a receipt row.
    EXPECT_EQ(db_.scalar("select count(*) from receipts"), "1") << "nothing written";
}

TEST_F(OperationsBrowser, VerOpensTheSaleInThePointOfSaleWindow) {
    OperationsFrm *browser = open_as("rosa", {"supervisor"});
    ASSERT_NE(browser, nullptr);
    select(browser, row_of(browser, "S 1"));
    click(browser->btnSave);
    SaleFrm *sale = open_frame<SaleFrm>();
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(sale->GetTitle(), "Sale ID:1");
    // Viewing hides the browser while the sale window is open. Closing that window shows the
    // browser again.
    EXPECT_FALSE(browser->IsShown());
    sale->Close(true);
    gui_pump_events();
    EXPECT_TRUE(browser->IsShown());
}

} // namespace

namespace {

TEST_F(OperationsBrowser, AnInvalidDateIsMarkedAndAValidOneReloads) {
    OperationsFrm *browser = open_as("rosa", {"supervisor"});
    ASSERT_NE(browser, nullptr);
    // leave sets the From date with ChangeValue, which sends no change event, and then delivers a
    // focus loss, which is what validates the date.
    const auto leave = [browser](const char *date) {
        browser->txtFrom->ChangeValue(date);
        wxFocusEvent lost(wxEVT_KILL_FOCUS, browser->txtFrom->GetId());
        lost.SetEventObject(browser->txtFrom);
        browser->txtFrom->ProcessWindowEvent(lost);
        gui_pump_events();
    };
    // A day that does not exist in its month sets the status text, turns the field red and leaves
    // the list as it was.
    leave("20240230");
    EXPECT_EQ(status_text(browser), "Fecha Invalida");
    EXPECT_EQ(browser->txtFrom->GetBackgroundColour(), wxColour(255, 0, 0));
    EXPECT_EQ(listed(browser).size(), 4u) << "the list keeps its content";
    // A valid earlier From date reloads the list, which now also takes in sale 3 from the day
    // before.
    leave("20240229");
    EXPECT_EQ(status_text(browser), "");
    EXPECT_EQ(listed(browser).size(), 5u) << "the sale of the day before is listed too";
}

} // namespace

namespace {

TEST_F(OperationsBrowser, VerOpensThePurchaseInThePurchaseWindow) {
    OperationsFrm *browser = open_as("rosa", {"supervisor"});
    ASSERT_NE(browser, nullptr);
    select(browser, row_of(browser, "P 8"));
    // Any message box shown while the purchase opens is answered by this guard and does not wait
    // for a user.
    MessageBoxes boxes;
    click(browser->btnSave);
    PurchaseFrm *purchase = open_frame<PurchaseFrm>();
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(purchase->GetTitle(), "Purchase ID:8");
    EXPECT_FALSE(browser->IsShown());
    purchase->Close(true);
    gui_pump_events();
    EXPECT_TRUE(browser->IsShown());
}

} // namespace
