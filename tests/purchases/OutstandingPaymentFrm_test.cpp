// The window that pays a supplier's unpaid purchases: reached from the list
// of invoice payments, it pays ticked purchases in one receipt with the
// supplier's forward payments and the rest through the purchase payment
// dialog, and keeps the supplier for the next payment.

#include "purchases/OutstandingPaymentFrm.h"

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include "lists/CheckListUIFrame.h"
#include "lists/IntervalListUIFrame.h"
#include "lists/list_test_support.h"
#include "purchases/BuyingPaymentsDlg.h"
#include "purchases/PurchasesMenuFrm.h"
#include "purchases/supplier_payment_window_test.h"

namespace {

class OutstandingPaymentWindow : public SupplierPaymentWindowTest {
  protected:
    // The small store supplies supplier 201 with three unpaid purchases and supplier 202 with one.
    OutstandingPaymentWindow() { add_small_store(); }
    // The window, opened as a user does: the menu, the list of invoice
    // payments, its add button.
    OutstandingPaymentFrm *open_from_menu() {
        auto *menu = new PurchasesMenuFrm(nullptr, wxID_ANY, "Manejo de Compras");
        show_until_painted(menu);
        click(menu->btnPurchasesOperations);
        list_ = open_frame<IntervalListUIFrame>();
        if (!list_) return nullptr;
        click(list_->btnAdd);
        gui_pump_events();
        return open_frame<OutstandingPaymentFrm>();
    }
    // Opens the supplier lookup and picks the row with id `id` in the modal frame it shows.
    void choose_supplier(OutstandingPaymentFrm *window, const char *id) {
        ModalFrameDriver pick([id](wxFrame *frame) { choose(frame, id); });
        click(window->btnLookup);
    }
    // Pays through the purchase payment dialog, which `check` looks at
    // first; accepts what the dialog prefilled.
    void pay(OutstandingPaymentFrm *window, const std::function<void(BuyingPaymentsDlg *)> &check) {
        ModalAnswer answer([&](wxDialog *dialog) {
            auto *payments = dynamic_cast<BuyingPaymentsDlg *>(dialog);
            if (!payments) return static_cast<int>(wxID_CANCEL);
            check(payments);
            click(payments->btnOk);
            return payments->GetReturnCode();
        });
        click(window->btnOk);
    }
    // Ticks the supplier's forward payments of the rows `rows` in their pick list.
    void pick_advances(OutstandingPaymentFrm *window, std::vector<long> rows) {
        ModalFrameDriver pick([rows](wxFrame *frame) {
            auto *advances = dynamic_cast<CheckListUIFrame *>(frame);
            ASSERT_NE(advances, nullptr);
            for (long row : rows)
                click_row(advances->lstItems, row, true);
            click(advances->btnOk);
        });
        click(window->btnForwardPayments);
    }
    // Pays through the purchase payment dialog, where `meanwhile` first does
    // what another till does; answers `reload` to the refusal's question, kept
    // in `question`.
    void pay_while(OutstandingPaymentFrm *window, const std::string &meanwhile, bool reload,
                   std::string &question) {
        ModalAnswer answer([&](wxDialog *dialog) {
            if (auto *payments = dynamic_cast<BuyingPaymentsDlg *>(dialog)) {
                db_.exec(meanwhile);
                click(payments->btnOk);
                return payments->GetReturnCode();
            }
            // Only a message box's text is kept in `question`; every dialog that is not the
            // payment dialog gets the same Yes or No answer.
            if (auto *box = dynamic_cast<wxMessageDialogBase *>(dialog))
                question = box->GetMessage().utf8_string();
            return static_cast<int>(reload ? wxID_YES : wxID_NO);
        });
        click(window->btnOk);
    }
    std::vector<long> ticked_rows(OutstandingPaymentFrm *window) {
        std::vector<long> rows;
        for (long row = 0; row < window->lstResults->GetItemCount(); ++row)
            if (window->is_ticked(row)) rows.push_back(row);
        return rows;
    }
    // Counts purchase-payment receipts of type "2", paid purchases, and advances tied to receipts,
    // as "a:b:c"; "0:0:0" means nothing was stored.
    std::string nothing_paid() {
        return db_.scalar("select count(*) from receipts where type = '2'") + ":" +
               db_.scalar("select count(*) from purchase_documents where payed_at is not null") +
               ":" + db_.scalar("select count(*) from receipts_supplier_forward_payment");
    }
    IntervalListUIFrame *list_ = nullptr;
};

TEST_F(OutstandingPaymentWindow, TwoInvoicesPaidWithTheAdvanceAndTheRestInCash) {
    log_in("jefa", {"supervisor"});
    const std::string advance = save_forward_payment("150.00");
    OutstandingPaymentFrm *window = open_from_menu();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(list_->IsShown());

    // Before a supplier is chosen, OK is refused with a message asking for the supplier.
    click(window->btnOk);
    EXPECT_EQ(status_text(window), "Proveedor no puede ser vacio");
    choose_supplier(window, "201");
    EXPECT_EQ(window->lblLookup->GetLabel(), "Textiles Andinos");
    EXPECT_EQ(column_texts(window->lstResults, 0), (std::vector<std::string>{"201", "202", "203"}));
    EXPECT_EQ(column_texts(window->lstResults, 2),
              (std::vector<std::string>{"100.00", "50.50", "30.00"}));
    // With a supplier chosen but no purchase ticked, OK is refused with a message asking for
    // bills.
    click(window->btnOk);
    EXPECT_EQ(status_text(window), "Select some bills");

    // Ticking 201 and 202 makes 100.00 + 50.50 = 150.50 to pay.
    click_row(window->lstResults, 0, true);
    click_row(window->lstResults, 1, true);
    {
        // The pick list offers the supplier's one advance of 150.00, which is ticked and accepted.
        ModalFrameDriver pick([](wxFrame *frame) {
            auto *advances = dynamic_cast<CheckListUIFrame *>(frame);
            ASSERT_NE(advances, nullptr);
            EXPECT_EQ(column_texts(advances->lstItems, 1), (std::vector<std::string>{"150.00"}));
            click_row(advances->lstItems, 0, true);
            click(advances->btnOk);
        });
        click(window->btnForwardPayments);
    }
    EXPECT_EQ(window->txtForwardPaymentsAmount->GetValue(), "150.00");
    save_list_screenshot(window, window->lstResults, "outstanding-payment");

    std::string title, total;
    // The dialog opens on the 150.50 owed, with the 150.00 advance already counted, so 0.50
    // remains.
    pay(window, [&](BuyingPaymentsDlg *payments) {
        title = payments->GetTitle().utf8_string();
        total = payments->txtTotal->GetValue().utf8_string();
        EXPECT_EQ(payments->txtRemaining->GetValue(), "0.50");
    });
    EXPECT_EQ(title, "pagar compras");
    EXPECT_EQ(total, "150.50");

    const std::string receipt = db_.scalar("select max(id) from receipts");
    // One receipt of type "2" for supplier 201, marked as having documents, pays both purchases.
    EXPECT_EQ(db_.scalar("select type || ':' || person_id || ':' || has_documents from receipts "
                         "where id = " +
                         receipt),
              "2:201:1");
    // The advance enters the receipt as a "16" payment of -150.00, and the cash takes the
    // remaining -0.50.
    EXPECT_EQ(db_.scalar("select group_concat(type || '=' || printf('%.2f', total), ' ') from "
                         "(select * from payments where receipt_id = " +
                         receipt + " order by id)"),
              "16=-150.00 1=-0.50");
    EXPECT_EQ(db_.scalar("select group_concat(id) from purchase_documents where payed_at is not "
                         "null"),
              "201,202");
    // The advance now points to the receipt that used it, so it can no longer be offered.
    EXPECT_EQ(db_.scalar("select target_receipt_id from supplier_forward_payments"), receipt);

    // The supplier stays chosen with its remaining purchase, which is paid
    // next with its own receipt.
    EXPECT_EQ(window->lblLookup->GetLabel(), "Textiles Andinos");
    EXPECT_EQ(column_texts(window->lstResults, 0), (std::vector<std::string>{"203"}));
    // The advance amount is cleared after a payment, since the advance picked is spent.
    EXPECT_EQ(window->txtForwardPaymentsAmount->GetValue(), "");
    click_row(window->lstResults, 0, true);
    pay(window,
        [](BuyingPaymentsDlg *payments) { EXPECT_EQ(payments->txtTotal->GetValue(), "30.00"); });
    // Paying 203 on its own leaves the supplier with nothing unpaid, and a second type "2" receipt
    // for 201.
    EXPECT_EQ(column_texts(window->lstResults, 0), std::vector<std::string>{});
    EXPECT_EQ(db_.scalar("select group_concat(person_id) from receipts where type = '2'"),
              "201,201");

    // Cancel closes the window and shows the list again, reloaded with both receipts.
    click(window->btnCancel);
    EXPECT_TRUE(list_->IsShown());
    EXPECT_EQ(column_texts(list_->m_lstHeader, 2), (std::vector<std::string>{"150.50", "30.00"}))
        << "the invoice payments list reloaded";
}

TEST_F(OutstandingPaymentWindow, AnotherSupplierDropsTheAdvancesPickedAndSearchClearsTicks) {
    log_in("jefa", {"supervisor"});
    save_forward_payment("40.00");
    auto *window = new OutstandingPaymentFrm(nullptr, wxID_ANY, "Label:OutstandingPayment");
    show_until_painted(window);
    choose_supplier(window, "201");
    {
        ModalFrameDriver pick([](wxFrame *frame) {
            auto *advances = dynamic_cast<CheckListUIFrame *>(frame);
            // The only advance, of 40.00, is ticked.
            click_row(advances->lstItems, 0, true);
            click(advances->btnOk);
        });
        click(window->btnForwardPayments);
    }
    EXPECT_EQ(window->txtForwardPaymentsAmount->GetValue(), "40.00");
    // Row 1 is purchase 202, ticked before the search.
    click_row(window->lstResults, 1, true);
    // "50" matches only 202, of 50.50; the reload clears the tick set on it.
    type_search(window->txtSearch, "50");
    EXPECT_EQ(column_texts(window->lstResults, 0), (std::vector<std::string>{"202"}));
    EXPECT_FALSE(window->is_ticked(0)) << "a reload clears the ticks";
    // "%0" finds nothing, so the search text is matched as typed and not as a pattern.
    type_search(window->txtSearch, "%0");
    EXPECT_EQ(window->lstResults->GetItemCount(), 0) << "typed text is no SQL";

    // Choosing another supplier drops the advance picked for 201 and empties the search.
    choose_supplier(window, "202");
    EXPECT_EQ(window->txtForwardPaymentsAmount->GetValue(), "");
    EXPECT_EQ(window->txtSearch->GetValue(), "");
    EXPECT_EQ(column_texts(window->lstResults, 0), (std::vector<std::string>{"204"}));
    {
        ModalFrameDriver pick([](wxFrame *frame) {
            auto *advances = dynamic_cast<CheckListUIFrame *>(frame);
            // Supplier 202 has no advances, so the pick list is empty and is cancelled.
            EXPECT_EQ(advances->lstItems->GetItemCount(), 0) << "the other supplier has none";
            click(advances->btnCancel);
        });
        click(window->btnForwardPayments);
    }
    window->Close(true);
}

// Another till pays with the advance picked here while the payment dialog is
// open: nothing is stored, the reason is shown, and the user lists the
// purchases and the advances again, the ticks kept, the used advance no
// longer offered.
TEST_F(OutstandingPaymentWindow, AnAdvanceUsedAtAnotherTillMeanwhileIsRefusedAndOfferedAgain) {
    log_in("jefa", {"supervisor"});
    // Two advances, of 100.00 and 40.00, are both picked for 140.00, and purchases 201 and 202 are
    // ticked.
    const std::string used = save_forward_payment("100.00");
    const std::string other = save_forward_payment("40.00");
    auto *window = new OutstandingPaymentFrm(nullptr, wxID_ANY, "Label:OutstandingPayment");
    show_until_painted(window);
    choose_supplier(window, "201");
    click_row(window->lstResults, 0, true);
    click_row(window->lstResults, 1, true);
    pick_advances(window, {0, 1});
    EXPECT_EQ(window->txtForwardPaymentsAmount->GetValue(), "140.00");

    std::vector<std::string> offered_again;
    std::vector<bool> still_picked;
    std::string question;
    {
        // This driver covers the pay below, because answering Yes to reload opens the advances
        // pick list again; it records the advances offered and whether each is still ticked.
        ModalFrameDriver repick([&](wxFrame *frame) {
            auto *advances = dynamic_cast<CheckListUIFrame *>(frame);
            ASSERT_NE(advances, nullptr);
            offered_again = column_texts(advances->lstItems, 2);
            for (long row = 0; row < advances->lstItems->GetItemCount(); ++row)
                still_picked.push_back(advances->IsListItemChecked(row));
            click(advances->btnOk);
        });
        // While the dialog is open, another till ties the 100.00 advance to another receipt, 999,
        // so it is no longer free when OK is pressed.
        pay_while(window,
                  "update supplier_forward_payments set target_receipt_id = 999 where id = " + used,
                  true, question);
    }
    // The refusal names the advance that was used elsewhere.
    EXPECT_NE(question.find("The doc with id=" + used + " has been reversed before (error 273)"),
              std::string::npos)
        << question;
    // Nothing is stored: no receipt, no paid purchase and no advance tied to a receipt.
    EXPECT_EQ(nothing_paid(), "0:0:0");
    EXPECT_EQ(column_texts(window->lstResults, 0), (std::vector<std::string>{"201", "202", "203"}));
    EXPECT_EQ(ticked_rows(window), (std::vector<long>{0, 1})) << "the ticks are kept";
    // Only the 40.00 advance is offered again, and it is still ticked, so the amount picked falls
    // to 40.00.
    EXPECT_EQ(offered_again, std::vector<std::string>{other});
    EXPECT_EQ(still_picked, std::vector<bool>{true});
    EXPECT_EQ(window->txtForwardPaymentsAmount->GetValue(), "40.00");

    // The dialog opens on 150.50 less the 40.00 advance, so 110.50 remains.
    pay(window, [](BuyingPaymentsDlg *payments) {
        EXPECT_EQ(payments->txtTotal->GetValue(), "150.50");
        EXPECT_EQ(payments->txtRemaining->GetValue(), "110.50");
    });
    EXPECT_EQ(db_.scalar("select group_concat(id) from purchase_documents where payed_at is not "
                         "null"),
              "201,202");
    // The 40.00 advance now points to the new receipt that paid 201 and 202.
    EXPECT_EQ(
        db_.scalar("select target_receipt_id from supplier_forward_payments where id = " + other),
        db_.scalar("select max(id) from receipts where type = '2'"));
    window->Close(true);
}

// Another till pays one of the ticked invoices while the payment dialog is
// open: nothing is stored, and the list shown again no longer holds it, the
// other tick kept.
TEST_F(OutstandingPaymentWindow, AnInvoicePaidAtAnotherTillMeanwhileIsRefusedAndTheListReloads) {
    log_in("jefa", {"supervisor"});
    auto *window = new OutstandingPaymentFrm(nullptr, wxID_ANY, "Label:OutstandingPayment");
    show_until_painted(window);
    choose_supplier(window, "201");
    click_row(window->lstResults, 0, true);
    click_row(window->lstResults, 1, true);
    std::string question;
    // While the dialog is open, another till marks 202 as paid; the refusal is answered No, so the
    // list is not reloaded.
    pay_while(window, "update purchase_documents set payed_at = '2024-03-01' where id = 202", false,
              question);
    EXPECT_NE(question.find("the purchase with id=202 has been paid before, on 2024-03-01 (error "
                            "303)"),
              std::string::npos)
        << question;
    // The one paid purchase is 202, paid by the other till; this window stored no receipt and paid
    // nothing.
    EXPECT_EQ(nothing_paid(), "0:1:0");
    EXPECT_EQ(column_texts(window->lstResults, 0), (std::vector<std::string>{"201", "202", "203"}))
        << "without a reload the list stays as it was";
    EXPECT_EQ(ticked_rows(window), (std::vector<long>{0, 1}));

    // "select 1" changes nothing; the same refusal comes back, and answering Yes reloads the list
    // without 202, keeping the tick on 201, now row 0.
    pay_while(window, "select 1", true, question);
    EXPECT_NE(question.find("id=202 has been paid before"), std::string::npos) << question;
    EXPECT_EQ(column_texts(window->lstResults, 0), (std::vector<std::string>{"201", "203"}));
    EXPECT_EQ(ticked_rows(window), (std::vector<long>{0}));

    // Only 201 is left ticked, so the dialog opens on its 100.00 and the receipt links to 201
    // alone.
    pay(window,
        [](BuyingPaymentsDlg *payments) { EXPECT_EQ(payments->txtTotal->GetValue(), "100.00"); });
    EXPECT_EQ(db_.scalar("select group_concat(purchase_document_id) from "
                         "receipts_purchase_documents"),
              "201");
    window->Close(true);
}

} // namespace
