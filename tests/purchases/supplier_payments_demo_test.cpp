// The demo store of `make run` lets a newcomer try the supplier payments: it
// holds unpaid purchases of Textil Andina S.A.C. and an advance paid to it,
// which a supervisor finds in the purchases menu.

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "lists/IntervalListUIFrame.h"
#include "lists/list_test_support.h"
#include "purchases/PurchasesMenuFrm.h"
#include "purchases/supplier_payment_window_test.h"

namespace {

class SupplierPaymentsOnTheDemoStore : public SupplierPaymentWindowTest {
  protected:
    SupplierPaymentsOnTheDemoStore() { load_demo_store(); }
};

TEST_F(SupplierPaymentsOnTheDemoStore, SupervisorFindsTheAdvanceAndTheInvoicePayments) {
    log_in("jefa", {"supervisor"});
    auto *menu = new PurchasesMenuFrm(nullptr, wxID_ANY, "Manejo de Compras");
    show_until_painted(menu);
    click(menu->btnForwardPayments);
    IntervalListUIFrame *advances = open_frame<IntervalListUIFrame>();
    ASSERT_NE(advances, nullptr);
    EXPECT_EQ(column_texts(advances->m_lstHeader, 0),
              (std::vector<std::string>{"Textil Andina S.A.C."}));
    EXPECT_EQ(column_texts(advances->m_lstHeader, 2), (std::vector<std::string>{"150.00"}));
    click(advances->btnCancel);

    click(menu->btnPurchasesOperations);
    IntervalListUIFrame *payments = open_frame<IntervalListUIFrame>();
    ASSERT_NE(payments, nullptr);
    EXPECT_EQ(payments->m_lstHeader->GetItemCount(), 0) << "no invoice paid yet";
    EXPECT_EQ(db_.scalar("select group_concat(id) from purchase_documents where supplier_id = 1 "
                         "and payed_at is null and status = 'C'"),
              "200,201,600")
        << "the unpaid purchases of Textil Andina S.A.C.";
    click(payments->btnCancel);
}

} // namespace
