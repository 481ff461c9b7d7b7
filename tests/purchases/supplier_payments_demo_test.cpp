// The demo store of `make run` lets a newcomer pay a supplier: it holds
// unpaid purchases of Textil Andina S.A.C. and an advance paid to it, which a
// supervisor finds in the purchases menu and uses to pay a purchase.

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "lists/CheckListUIFrame.h"
#include "lists/IntervalListUIFrame.h"
#include "lists/list_test_support.h"
#include "operations/cash/contr_cash.h"
#include "purchases/BuyingPaymentsDlg.h"
#include "purchases/OutstandingPaymentFrm.h"
#include "purchases/PurchasesMenuFrm.h"
#include "purchases/supplier_payment_window_test.h"

namespace {

class SupplierPaymentsOnTheDemoStore : public SupplierPaymentWindowTest {
  protected:
    // Tests in this fixture start from the demo store rather than from add_small_store.
    SupplierPaymentsOnTheDemoStore() { load_demo_store(); }
};

TEST_F(SupplierPaymentsOnTheDemoStore, SupervisorPaysAnUnpaidPurchaseWithTheAdvance) {
    // The cashier's first sale of the day opens the till at the counter.
    log_in("cajera", {"cashier"});
    Err error = 0;
    // A null cash id means the cashier has no till, and the supervisor's payment below needs one,
    // so the test stops there.
    ASSERT_NE(contr_cash_get_cash_id(credentials(), &error), nullptr);

    log_in("jefa", {"supervisor"});
    auto *menu = new PurchasesMenuFrm(nullptr, wxID_ANY, "Manejo de Compras");
    show_until_painted(menu);
    click(menu->btnForwardPayments);
    // The forward payments list holds the demo store's single advance: its supplier in column 0
    // and 150.00 in column 2.
    IntervalListUIFrame *advances = open_frame<IntervalListUIFrame>();
    ASSERT_NE(advances, nullptr);
    EXPECT_EQ(column_texts(advances->m_lstHeader, 0),
              (std::vector<std::string>{"Textil Andina S.A.C."}));
    EXPECT_EQ(column_texts(advances->m_lstHeader, 2), (std::vector<std::string>{"150.00"}));
    click(advances->btnCancel);

    click(menu->btnPurchasesOperations);
    IntervalListUIFrame *payments = open_frame<IntervalListUIFrame>();
    ASSERT_NE(payments, nullptr);
    click(payments->btnAdd);
    gui_pump_events();
    auto *window = open_frame<OutstandingPaymentFrm>();
    ASSERT_NE(window, nullptr);
    {
        // The lookup opens the supplier pick list modally. The driver lives only inside this
        // block; it chooses the row with id "1" and accepts it.
        ModalFrameDriver pick([](wxFrame *frame) { choose(frame, "1"); });
        click(window->btnLookup);
    }
    EXPECT_EQ(window->lblLookup->GetLabel(), "Textil Andina S.A.C.");
    // Its own two, beside those the purchase and returns windows of the demo
    // store start from.
    EXPECT_EQ(column_texts(window->lstResults, 0),
              (std::vector<std::string>{"100", "200", "201", "600"}));
    // Column 2 holds the amounts in the order of column 0, so row 1 is purchase 200 at 250.00, the
    // one paid below.
    EXPECT_EQ(column_texts(window->lstResults, 2),
              (std::vector<std::string>{"73.75", "250.00", "170.00", "247.80"}));
    click_row(window->lstResults, 1, true);
    {
        ModalFrameDriver pick([](wxFrame *frame) {
            // The open advances come as a check list. Its first row is ticked and accepted, which
            // fills the forward-payments amount checked next.
            auto *open_advances = dynamic_cast<CheckListUIFrame *>(frame);
            ASSERT_NE(open_advances, nullptr);
            click_row(open_advances->lstItems, 0, true);
            click(open_advances->btnOk);
        });
        click(window->btnForwardPayments);
    }
    EXPECT_EQ(window->txtForwardPaymentsAmount->GetValue(), "150.00");
    // The outstanding list is saved as a screenshot before the payment changes it.
    save_list_screenshot(window, window->lstResults, "outstanding-payment-demo");
    std::string remaining;
    {
        // The payment dialog is answered from inside its modal loop. Its remaining amount is read
        // before OK is clicked, and any other dialog is cancelled.
        ModalAnswer pay([&](wxDialog *dialog) {
            auto *buying = dynamic_cast<BuyingPaymentsDlg *>(dialog);
            if (!buying) return static_cast<int>(wxID_CANCEL);
            remaining = buying->txtRemaining->GetValue().utf8_string();
            click(buying->btnOk);
            return buying->GetReturnCode();
        });
        click(window->btnOk);
    }
    EXPECT_EQ(remaining, "100.00") << "250.00 less the advance of 150.00";
    // Once paid, purchase 200 leaves the outstanding list.
    EXPECT_EQ(column_texts(window->lstResults, 0), (std::vector<std::string>{"100", "201", "600"}));
    // One row checks three things: the advance's target receipt belongs to person 1 and has type
    // 2, and purchase 200 now has payed_at set. That gives "1:2:1".
    EXPECT_EQ(db_.scalar("select r.person_id || ':' || r.type || ':' || (select count(*) from "
                         "purchase_documents where id = 200 and payed_at is not null) from "
                         "receipts r, supplier_forward_payments s where s.id = 200 and r.id = "
                         "s.target_receipt_id"),
              "1:2:1");
    click(window->btnCancel);
    EXPECT_EQ(column_texts(payments->m_lstHeader, 2), (std::vector<std::string>{"250.00"}))
        << "the payment is listed";
}

} // namespace
