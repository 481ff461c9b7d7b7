/*
 * Drives the cash menu window and the windows its buttons open, with users logged in by role
 * through the shared cash window fixture. Each test installs answers for message boxes, dialogs or
 * modal frames before pressing a button. It then checks status texts, which frames open_frame
 * finds and the rows left in the database. One fixture seeds customers for the debt-payment pick
 * list. The last test seeds past till sessions and a top window that runs async callback events,
 * for the past-sessions list.
 */
#include "cash/CashMenuFrm.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/textdlg.h>

#include "app/MainMenuFrm.h"
#include "window_services/MyAsyncCallbackEvent.h"
#include "cash/CloseCashFrm.h"
#include "cash/PaymentFrm.h"
#include "cash/cash_window_test.h"
#include "foundation/registry/app_context.h"
#include "lists/IntervalListUIFrame.h"
#include "lists/ListUIFrame.h"
#include "lists/list_test_support.h"
#include "operations/cash/contr_cash.h"
#include "sales/CustomerPaymentFrm.h"

namespace {

class CashMenuWindow : public CashWindowTest {
  protected:
    CashMenuFrm *open() {
        auto *menu = new CashMenuFrm(nullptr, wxID_ANY, "Caja");
        show_until_painted(menu);
        return menu;
    }
};

TEST_F(CashMenuWindow, MainMenuCashButtonOpensIt) {
    log_in("caja", {"cashier"});
    auto *main = new MainMenuFrm(nullptr, wxID_ANY, "Menu", wxDefaultPosition, wxDefaultSize);
    show_until_painted(main);
    // A cashier gets this button enabled. Opening the menu hides the main menu, and Cancel on the
    // menu brings it back.
    ASSERT_TRUE(main->btnCashierCash->IsEnabled());
    click(main->btnCashierCash);
    CashMenuFrm *menu = open_frame<CashMenuFrm>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetTitle(), "Caja");
    EXPECT_FALSE(main->IsShown());
    save_screenshot(menu, "cash-menu");
    click(menu->btnCancel);
    EXPECT_EQ(open_frame<CashMenuFrm>(), nullptr);
    EXPECT_TRUE(main->IsShown());
}

TEST_F(CashMenuWindow, CashierOpensHisTillByHand) {
    log_in("caja", {"cashier"});
    CashMenuFrm *menu = open();
    ASSERT_TRUE(menu->btnOpenCashManually->IsShown());
    EXPECT_FALSE(menu->btnInitBizCash->IsShown());
    // The confirmation is answered yes. Afterwards exactly one till session is open and flagged as
    // opened by hand, read as count:flag, "1:1".
    ModalAnswer yes([](wxDialog *) { return wxID_YES; });
    click(menu->btnOpenCashManually);
    EXPECT_EQ(status_text(menu), "Se aperturo la caja.");
    EXPECT_FALSE(menu->btnOpenCashManually->IsEnabled());
    EXPECT_EQ(db_.scalar("select count(*) || ':' || manually_opened from pos_terminals where "
                         "updated_by is null"),
              "1:1");
}

TEST_F(CashMenuWindow, RetailOpeningByHandNeedsAnInitialBalanceThenOpensBothCashes) {
    app_context_current()->mode = ea_RETAILSELLER;
    log_in("jefa", {"cashier_executive"});
    {
        CashMenuFrm *menu = open();
        // Without a business cash, the question answered yes is followed by error 285 as the
        // second box. The button stays usable and no business cash row appears.
        MessageBoxes boxes(wxID_YES);
        click(menu->btnOpenCashManually);
        ASSERT_EQ(boxes.shown.size(), 2u);
        EXPECT_EQ(boxes.shown[1].caption, "Error");
        EXPECT_EQ(boxes.shown[1].text, "bussines cash was not created\n (error 285)");
        EXPECT_TRUE(menu->btnOpenCashManually->IsEnabled());
        EXPECT_EQ(db_.scalar("select count(*) from biz_cashes"), "0");
        menu->Destroy();
    }
    Err err = 0;
    // Still logged in as the executive, who sets the starting balance of 1500.00 that the
    // cashier's opening needs.
    ASSERT_EQ(contr_cash_init_biz_cash_balance(1500.00, credentials(), &err), 1);

    // A cashier opens the business cash, not by hand, and his till on it, by hand.
    log_in("caja", {"cashier"});
    CashMenuFrm *menu = open();
    ModalAnswer yes([](wxDialog *) { return wxID_YES; });
    click(menu->btnOpenCashManually);
    EXPECT_EQ(status_text(menu), "Se aperturo la caja.");
    // The open business cash was opened by the till (flag 0), and it is the one the till session
    // points to through biz_cash_id.
    EXPECT_EQ(db_.scalar("select id || ':' || manually_opened from biz_cashes where updated_by "
                         "is null"),
              db_.scalar("select biz_cash_id from pos_terminals") + ":0");
    EXPECT_EQ(db_.scalar("select manually_opened from pos_terminals where updated_by is null"),
              "1");
}

TEST_F(CashMenuWindow, RetailExecutiveGivesTheInitialBalance) {
    app_context_current()->mode = ea_RETAILSELLER;
    log_in("jefa", {"cashier_executive"});
    CashMenuFrm *menu = open();
    ASSERT_TRUE(menu->btnInitBizCash->IsShown());
    EXPECT_TRUE(menu->btnOpenCashManually->IsShown());
    // The amount dialog is filled with 1500.00. After it the button stays visible but disabled,
    // and the single business cash row is stored with updated_by already set.
    ModalAnswer amount([](wxDialog *dialog) {
        static_cast<wxTextEntryDialog *>(dialog)->SetValue("1500.00");
        return wxID_OK;
    });
    click(menu->btnInitBizCash);
    EXPECT_FALSE(menu->btnInitBizCash->IsEnabled());
    EXPECT_TRUE(menu->btnInitBizCash->IsShown());
    EXPECT_EQ(db_.scalar("select count(*) from biz_cashes where updated_by is not null"), "1");
    EXPECT_EQ(db_.scalar("select printf('%.2f', actual_balance) from biz_cashes"), "1500.00");
}

TEST_F(CashMenuWindow, ButtonsOpenTheirWindowsTitledAfterThem) {
    log_in("caja", {"cashier"});
    CashMenuFrm *menu = open();
    // Each button must open a PaymentFrm titled with the label given here. Cancel returns to the
    // menu before the next button is pressed.
    const std::pair<wxButton *, const char *> cases[] = {
        {menu->btnIncomes, "Ingresos"},
        {menu->btnOutcomes, "Gastos"},
        {menu->btnWithDraws, "Retiros"},
    };
    for (const auto &[button, title] : cases) {
        click(button);
        PaymentFrm *payment = open_frame<PaymentFrm>();
        ASSERT_NE(payment, nullptr) << title;
        EXPECT_EQ(payment->GetTitle(), title);
        click(payment->btnCancel);
        EXPECT_TRUE(menu->IsShown());
    }
    click(menu->btnCloseCash);
    CloseCashFrm *till = open_frame<CloseCashFrm>();
    ASSERT_NE(till, nullptr);
    EXPECT_TRUE(till->GetTitle().StartsWith("Ver Caja"));
    click(till->btnCancel);
    EXPECT_TRUE(menu->IsShown());
}

// The customers the pick list offers: those with a credit limit, enabled.
class CustomerPaymentMenu : public CashMenuWindow {
  protected:
    CustomerPaymentMenu() {
        // Customer 1 has a zero limit and customer 4 is disabled, so the list offers 2, 3 and 5,
        // in that order. Customer 2 owes 45, and customer 3 has no debt stored (null).
        db_.exec("insert into customers (id, name, max_debt, current_debt, enable) values "
                 "(1, 'Cliente Varios', 0, 0, 1), (2, 'Rosa Quispe', 100, 45, 1), "
                 "(3, 'Juan Poma', 50, null, 1), (4, 'Eva Baja', 80, 30, 0), "
                 "(5, 'Luz Mar', 200, 10, 1)");
    }

    // Presses "Pago de Cliente" and accepts the list's row `row`, keeping
    // the names the list offered.
    void pick(CashMenuFrm *menu, long row) {
        // Captures the offered names from column 0 and the list's title before activating `row`,
        // which accepts it. A driven() count of 1 checks that the list opened once.
        ModalFrameDriver driver([&](wxFrame *frame) {
            auto *list = static_cast<ListUIFrame *>(frame);
            offered_ = column_texts(list->lstItems, 0);
            title_ = list->GetTitle().utf8_string();
            save_list_screenshot(list, list->lstItems, "customer_payment_pick");
            activate_row(list->lstItems, row);
        });
        click(menu->btnCustomerPayment);
        EXPECT_EQ(driver.driven(), 1);
    }

    std::vector<std::string> offered_;
    std::string title_;
};

TEST_F(CustomerPaymentMenu, CustomerWhoOwesOpensThePaymentWindowUntilItCloses) {
    log_in("caja", {"cashier"});
    CashMenuFrm *menu = open();
    ASSERT_TRUE(menu->btnCustomerPayment->IsEnabled());
    // Row 0 is the customer owing 45, so the payment window opens with that name and hides the
    // menu.
    pick(menu, 0);
    // The list's title keeps its mnemonic marker and a trailing space.
    EXPECT_EQ(title_, "C&lientes ");
    EXPECT_EQ(offered_, (std::vector<std::string>{"Rosa Quispe", "Juan Poma", "Luz Mar"}));
    CustomerPaymentFrm *payment = open_frame<CustomerPaymentFrm>();
    ASSERT_NE(payment, nullptr);
    EXPECT_EQ(payment->GetTitle(), "Pago de Cliente");
    EXPECT_EQ(payment->txtName->GetValue(), "Rosa Quispe");
    EXPECT_FALSE(menu->IsShown());
    click(payment->btnCancel);
    EXPECT_EQ(open_frame<CustomerPaymentFrm>(), nullptr);
    EXPECT_TRUE(menu->IsShown());
    EXPECT_EQ(objects_get<&list_ui_bean_free>(db_.objects()), nullptr)
        << "the next payment starts from a new list";
}

TEST_F(CustomerPaymentMenu, CustomerWithoutDebtOpensNothing) {
    log_in("caja", {"cashier"});
    CashMenuFrm *menu = open();
    // Row 1 has a null current debt, so only a status message appears and the menu stays shown.
    pick(menu, 1); // no debt stored at all
    EXPECT_EQ(status_text(menu), "Cliente seleccionado no tiene deuda");
    EXPECT_EQ(open_frame<CustomerPaymentFrm>(), nullptr);
    EXPECT_TRUE(menu->IsShown());
}

TEST_F(CustomerPaymentMenu, OnlyACashierTakesDebtPayments) {
    log_in("jefa", {"cashier_executive"});
    CashMenuFrm *menu = open();
    EXPECT_TRUE(menu->btnCustomerPayment->IsShown());
    EXPECT_FALSE(menu->btnCustomerPayment->IsEnabled());
    // Any frame that opens is closed at once and counted. The handler is called directly,
    // bypassing the disabled button, and it must still open nothing.
    ModalFrameDriver driver([](wxFrame *frame) { frame->Close(); });
    wxCommandEvent press(wxEVT_BUTTON, menu->btnCustomerPayment->GetId());
    menu->GoCustomerPayments(press);
    EXPECT_EQ(driver.driven(), 0) << "refused in the handler as well";
}

// Two sessions of the last months and one older than the look-back of the
// business settings (3 months); the recent one holds a cash sale of 118.00,
// a card sale of 59.00 and an annulled cash sale of 40.00.
TEST_F(CashMenuWindow, PastSessionsListOpensTheChosenSessionReadOnly) {
    auto *top = new wxFrame(nullptr, wxID_ANY, "Sistema de Inventario");
    // Async callback events that reach this frame are run with the test's objects, and the frame
    // is made the app's top window.
    top->Bind(MyAsyncCallbackEventType,
              [this](MyAsyncCallbackEvent &event) { run_async_procedure(event, db_.objects()); });
    wxTheApp->SetTopWindow(top);
    const auto days_ago = [](int days) {
        return (wxDateTime::Now() - wxDateSpan::Days(days)).Format("%Y-%m-%d").ToStdString();
    };
    const std::string cashier = add_user("caja", "x", "cashier");
    // Each session is already closed (updated_by set) with one sale, on the same host and
    // sequence. The new id is returned through max(id).
    const auto add_session = [&](int days) {
        db_.exec("insert into pos_terminals (date, host, host_sequence, created_by, updated_by, "
                 "sales_number) values ('" +
                 days_ago(days) + "', 'caja-1', 1, " + cashier + ", " + cashier + ", 1)");
        return db_.scalar("select max(id) from pos_terminals");
    };
    const std::string older = add_session(40);
    const std::string recent = add_session(5);
    // A session 200 days back lies beyond the three-month look-back, so only the 40-day and 5-day
    // sessions are listed.
    add_session(200);
    // Every receipt is of type '1' on the recent session. The tuple varies the payment type,
    // status and total, and each receipt shares its payment's status.
    for (const auto &[type, status, total] :
         {std::tuple{"1", "C", "118"}, {"14", "C", "59"}, {"1", "A", "40"}}) {
        db_.exec("insert into receipts (cash_id, type, date, document_id, is_biz_cash, status) "
                 "values (" +
                 recent + ", '1', '" + days_ago(5) + "', 0, 0, '" + status + "')");
        db_.exec(std::string("insert into payments (receipt_id, type, total, status) values "
                             "((select max(id) from receipts), '") +
                 type + "', " + total + ", '" + status + "')");
    }

    log_in("jefa", {"cashier_executive"});
    CashMenuFrm *menu = open();
    ASSERT_TRUE(menu->btnCajaAntigua->IsShown());
    ASSERT_TRUE(menu->btnCajaAntigua->IsEnabled());
    click(menu->btnCajaAntigua);
    auto *list = open_frame<IntervalListUIFrame>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetTitle(), "Ir a Caja Antigua") << "titled with its button's label";
    EXPECT_FALSE(menu->IsShown());
    save_list_screenshot(list, list->m_lstHeader, "cash-past-sessions");
    // Column 3 holds the session ids, oldest first. Column 2 counts only in-force cash: 118.00 for
    // the recent session, leaving out the 59.00 card payment and the annulled 40.00, and 0.00 for
    // the session with no receipts.
    EXPECT_EQ(column_texts(list->m_lstHeader, 3), (std::vector<std::string>{older, recent}));
    EXPECT_EQ(column_texts(list->m_lstHeader, 2), (std::vector<std::string>{"0.00", "118.00"}));

    // The chosen session opens as a modal till window titled with its id and date, without a close
    // button. Its money reads 118.00 while its total reads 0.00.
    ModalFrameDriver driver([&](wxFrame *frame) {
        auto *till = dynamic_cast<CloseCashFrm *>(frame);
        ASSERT_NE(till, nullptr);
        EXPECT_EQ(till->GetTitle(), "POS TERMINAL " + recent + " " + days_ago(5));
        EXPECT_EQ(till->txtMoney->GetValue(), "118.00");
        EXPECT_EQ(till->txtTotal->GetValue(), "0.00");
        EXPECT_FALSE(till->btnClose->IsShown());
        save_screenshot(till, "cash-past-session");
        click(till->btnCancel);
    });
    // Row 1 is the recent session. Pumping events after OK lets the till window appear and be
    // driven.
    click_row(list->m_lstHeader, 1);
    click(list->btnOk);
    gui_pump_events();
    EXPECT_EQ(driver.driven(), 1);
    // Once the till window closes, its terminal object is gone from the registry, while the list
    // stays open.
    EXPECT_EQ(objects_get<&inv_pos_terminal_free>(db_.objects()), nullptr);
    EXPECT_EQ(open_frame<IntervalListUIFrame>(), list) << "the list stays for the next session";

    click(list->btnCancel);
    EXPECT_TRUE(menu->IsShown());
    click(menu->btnCancel);
    EXPECT_EQ(objects_get<&interval_list_ui_bean_free>(db_.objects()), nullptr);
}

} // namespace
