// The forward payment window and its dialog: an advance to a supplier is
// recorded from the list of forward payments, with its receipt of type "8"
// holding the payments entered and the "15" payment of its amount.

#include "purchases/ForwardPaymentFrm.h"

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "entities/money/money_test_support.h"
#include "lists/IntervalListUIFrame.h"
#include "lists/list_test_support.h"
#include "purchases/ForwardPaymentDlg.h"
#include "purchases/PurchasesMenuFrm.h"
#include "purchases/supplier_payment_window_test.h"

namespace {

class ForwardPaymentWindow : public SupplierPaymentWindowTest {
  protected:
    // The small store supplies the suppliers and the bank account the tests choose from.
    ForwardPaymentWindow() { add_small_store(); }
    // The window, opened as a user does: the menu, the list of forward
    // payments, its add button.
    ForwardPaymentFrm *open_from_menu() {
        // Goes the way a user does: the purchases menu opens the list of forward payments, and its
        // add button opens the window. It returns null when the list did not open, so the caller's
        // assertion stops the test.
        auto *menu = new PurchasesMenuFrm(nullptr, wxID_ANY, "Manejo de Compras");
        show_until_painted(menu);
        click(menu->btnForwardPayments);
        list_ = open_frame<IntervalListUIFrame>();
        if (!list_) return nullptr;
        click(list_->btnAdd);
        gui_pump_events();
        return open_frame<ForwardPaymentFrm>();
    }
    // Kept so the tests can check that the list hides while the window is open and shows again,
    // reloaded, after a save.
    IntervalListUIFrame *list_ = nullptr;
};

TEST_F(ForwardPaymentWindow, AdvanceOf150IsRecordedWithItsReceiptAndListed) {
    log_in("jefa", {"supervisor"});
    ForwardPaymentFrm *window = open_from_menu();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(list_->IsShown());
    EXPECT_EQ(window->lblSupplierInfo->GetLabel(), "");
    EXPECT_EQ(window->lblAmountData->GetLabel(), "");

    // Saving checks the supplier first and the amount second, so each refusal is tested in turn.
    click(window->btnSave);
    EXPECT_EQ(status_text(window), "Proveedor no puede ser vacio");
    {
        // The supplier lookup is a modal frame; the driver picks supplier 201 in it, and
        // `driven()` confirms that exactly one such frame opened.
        ModalFrameDriver pick([](wxFrame *frame) { choose(frame, "201"); });
        click(window->btnSupplier);
        EXPECT_EQ(pick.driven(), 1);
    }
    EXPECT_EQ(window->lblSupplierInfo->GetLabel(), "Textiles Andinos");
    click(window->btnSave);
    EXPECT_EQ(status_text(window), "Monto no puede ser vacio!");

    std::string title;
    {
        // Answers the payment dialog: 100 in cash is added, which leaves the cash field at 0.00,
        // then a 50 cheque on page 1 is taken through OK, for 150 in all.
        ModalAnswer pay([&](wxDialog *dialog) {
            auto *payments = dynamic_cast<ForwardPaymentDlg *>(dialog);
            // A dialog of any other kind is cancelled, so an unexpected dialog does not hang the
            // test.
            if (!payments) return static_cast<int>(wxID_CANCEL);
            title = payments->GetTitle().utf8_string();
            type_amount(payments->txtGivenCash, "100");
            click(payments->btnAddPayment);
            EXPECT_EQ(payments->txtTotal->GetValue(), "100.00");
            EXPECT_EQ(payments->txtGivenCash->GetValue(), "0.00");
            payments->note->SetSelection(1); // the cheque page
            gui_pump_events();
            type_amount(payments->txtGivenCheck, "50");
            EXPECT_EQ(payments->bankNameCheck->GetSelection(), 0) << "the only account";
            type_text(payments->checkNumber, "000123");
            type_text(payments->payToCheck, "Textiles Andinos");
            click(payments->btnOk);
            return payments->GetReturnCode();
        });
        click(window->btnPaymentsAmount);
    }
    // With a supplier chosen, the dialog title carries the supplier's name.
    EXPECT_EQ(title, "Adelantar a Textiles Andinos");
    EXPECT_EQ(window->lblAmountData->GetLabel(), "150.00");
    save_screenshot(window, "forward-payment");
    type_text(window->txtNote, "adelanto de temporada");
    click(window->btnSave);

    // A successful save closes the window and shows the list again, holding the one new forward
    // payment with its id and amount.
    EXPECT_EQ(open_frame<ForwardPaymentFrm>(), nullptr);
    EXPECT_TRUE(list_->IsShown());
    const std::string advance = db_.scalar("select id from supplier_forward_payments");
    EXPECT_EQ(column_texts(list_->m_lstHeader, 4), (std::vector<std::string>{advance}));
    EXPECT_EQ(column_texts(list_->m_lstHeader, 2), (std::vector<std::string>{"150.00"}));
    // The advance is stored with status "C" and the note typed, and with no target receipt yet,
    // because no purchase has used it.
    EXPECT_EQ(db_.scalar("select supplier_id || ':' || printf('%.2f', amount) || ':' || status || "
                         "':' || notes || ':' || ifnull(target_receipt_id, 'free') from "
                         "supplier_forward_payments"),
              "201:150.00:C:adelanto de temporada:free");
    // The advance's source receipt has type "8", belongs to supplier 201 and points back to the
    // advance as its document.
    EXPECT_EQ(db_.scalar("select type || ':' || person_id || ':' || document_id from receipts "
                         "where id = (select source_receipt_id from supplier_forward_payments)"),
              "8:201:" + advance);
    // The receipt holds the cash -100.00 and the cheque -50.00 with its number, followed by a "15"
    // payment of +150.00 that carries the advance's id; the three add up to zero.
    EXPECT_EQ(db_.scalar("select group_concat(type || '=' || printf('%.2f', total) || '/' || "
                         "ifnull(document_number, '') || '/' || ifnull(document_id, ''), ' ') "
                         "from (select * from payments order by id)"),
              "1=-100.00// 11=-50.00/000123/ 15=150.00//" + advance);
}

TEST_F(ForwardPaymentWindow, CancelledDialogKeepsTheAmountAcceptedBefore) {
    log_in("jefa", {"supervisor"});
    auto *window = new ForwardPaymentFrm(nullptr, wxID_ANY, "Label:ForwardPayment");
    show_until_painted(window);
    std::vector<std::string> opened_with;
    // Opens the dialog from the window, records its title and the total it opens with, types
    // `cash`, and then either accepts through OK or answers Cancel without pressing it.
    const auto enter = [&](const char *cash, bool accept) {
        ModalAnswer pay([&](wxDialog *dialog) {
            auto *payments = dynamic_cast<ForwardPaymentDlg *>(dialog);
            opened_with.push_back(payments->GetTitle().utf8_string() + " " +
                                  payments->txtTotal->GetValue().utf8_string());
            type_amount(payments->txtGivenCash, cash);
            if (!accept) return static_cast<int>(wxID_CANCEL);
            click(payments->btnOk);
            return payments->GetReturnCode();
        });
        click(window->btnPaymentsAmount);
    };
    // Accepting 40 leaves the amount at 40.00; cancelling the 25 keeps it there; accepting 10 more
    // gives 50.00, because the dialog opens on the payments already entered.
    enter("40", true);
    enter("25", false);
    EXPECT_EQ(window->lblAmountData->GetLabel(), "40.00");
    enter("10", true);
    EXPECT_EQ(window->lblAmountData->GetLabel(), "50.00");
    // No supplier is chosen, so the title is "Adelantar Monto"; the first opening has no total at
    // all, and the later ones open on the 40.00 accepted before.
    EXPECT_EQ(opened_with, (std::vector<std::string>{"Adelantar Monto ", "Adelantar Monto 40.00",
                                                     "Adelantar Monto 40.00"}));
    window->Close(true);
}

TEST_F(ForwardPaymentWindow, FailedSaveKeepsThePaymentsEnteredAndAddsNoSecondIssue) {
    log_in("jefa", {"supervisor"});
    auto *window = new ForwardPaymentFrm(nullptr, wxID_ANY, "Label:ForwardPayment");
    show_until_painted(window);
    {
        ModalFrameDriver pick([](wxFrame *frame) { choose(frame, "202"); });
        click(window->btnSupplier);
    }
    {
        ModalAnswer pay([&](wxDialog *dialog) {
            auto *payments = dynamic_cast<ForwardPaymentDlg *>(dialog);
            type_amount(payments->txtGivenCash, "60");
            click(payments->btnOk);
            return payments->GetReturnCode();
        });
        click(window->btnPaymentsAmount);
    }
    // The forward payments table cannot take the row: the save fails whole.
    db_.exec("create trigger refuse before insert on supplier_forward_payments begin select "
             "raise(abort, 'refused'); end");
    {
        MessageBoxes errors;
        click(window->btnSave);
        // The second click retries after a failure, to show that a retry stores nothing either.
        click(window->btnSave);
        EXPECT_EQ(status_text(window), "No se pudo grabar");
    }
    // No receipt and no payment is left behind by either failed save.
    EXPECT_EQ(db_.scalar("select count(*) from receipts") + "/" +
                  db_.scalar("select count(*) from payments"),
              "0/0");
    db_.exec("drop trigger refuse");
    // Once the trigger is dropped one save succeeds and closes the window, and it stores one cash
    // payment and only one "15" payment, not one for each attempt.
    click(window->btnSave);
    EXPECT_EQ(open_frame<ForwardPaymentFrm>(), nullptr);
    EXPECT_EQ(db_.scalar("select group_concat(type || '=' || printf('%.2f', total), ' ') from "
                         "(select * from payments order by id)"),
              "1=-60.00 15=60.00");
}

TEST_F(ForwardPaymentWindow, OnlyAStockManagerRecordsAnAdvance) {
    log_in("caja", {"cashier"});
    auto *window = new ForwardPaymentFrm(nullptr, wxID_ANY, "Label:ForwardPayment");
    show_until_painted(window);
    click(window->btnSave);
    // A cashier is refused on save with a message naming the missing permission.
    EXPECT_EQ(status_text(window), "Usuario sin permiso para pagar a proveedores");
    window->Close(true);
}

class ForwardPaymentDialog : public SupplierPaymentWindowTest {
  protected:
    ForwardPaymentDialog() { add_small_store(); }
    // The dialog works on this receipt, which the test keeps and checks after the dialog acts on
    // it.
    ReceiptPtr receipt_{inv_receipt_alloc(db_.conn())};
    ForwardPaymentDlg *dialog_ = nullptr;
    // The dialog is destroyed and events are pumped before `receipt_`, which the dialog was given,
    // is destroyed with the other members.
    ~ForwardPaymentDialog() override {
        if (dialog_) dialog_->Destroy();
        gui_pump_events();
    }
    ForwardPaymentDlg *open() {
        dialog_ = new ForwardPaymentDlg(nullptr, wxID_ANY, "Adelantar Monto", receipt_.get());
        // The return code starts at 0, so a refused OK (still 0) can be told from an accepted one
        // (wxID_OK).
        dialog_->SetReturnCode(0);
        return dialog_;
    }
};

TEST_F(ForwardPaymentDialog, OpensOnThePaymentsAlreadyEnteredAndRemovesThemOneByOne) {
    // Two cash payments of -30.00 and -20.00 are on the receipt before the dialog opens, so it
    // opens on a total of 50.00.
    for (const char *total : {"-30.00", "-20.00"})
        inv_receipt_add_payment(receipt_.get(),
                                make_payment(db_.conn(), DB_LUT_PAYMENT_TYPE_CASH, total));
    ForwardPaymentDlg *dialog = open();
    EXPECT_EQ(dialog->txtTotal->GetValue(), "50.00");
    EXPECT_TRUE(dialog->btnRemovePayment->IsEnabled());
    EXPECT_EQ(dialog->GetDefaultItem(), dialog->btnOk);
    // The first removal takes off the -20.00 added last, leaving 30.00; the second leaves 0.00 and
    // an empty receipt.
    click(dialog->btnRemovePayment);
    EXPECT_EQ(dialog->txtTotal->GetValue(), "30.00");
    click(dialog->btnRemovePayment);
    EXPECT_EQ(dialog->txtTotal->GetValue(), "0.00");
    EXPECT_FALSE(dialog->btnRemovePayment->IsEnabled());
    // With nothing typed and nothing paid, OK stays disabled.
    EXPECT_FALSE(dialog->btnOk->IsEnabled()) << "nothing typed and nothing paid";
    EXPECT_EQ(inv_receipt_get_payments_count(receipt_.get()), 0);
}

TEST_F(ForwardPaymentDialog, IncompletePagesAddNothingAndOkNeedsSomethingPaid) {
    ForwardPaymentDlg *dialog = open();
    // An empty receipt shows an empty total, not 0.00.
    EXPECT_EQ(dialog->txtTotal->GetValue(), "");
    click(dialog->btnOk);
    EXPECT_EQ(dialog->GetReturnCode(), 0) << "nothing paid yet";
    // Page 2 is the bank transfer page; an amount without its operation number is not added.
    dialog->note->SetSelection(2); // bank transfer without its operation number
    gui_pump_events();
    type_amount(dialog->txtGivenBank, "80");
    click(dialog->btnAddPayment);
    EXPECT_EQ(inv_receipt_get_payments_count(receipt_.get()), 0);
    type_text(dialog->operationNumberBank, "op-77");
    // With the operation number typed, OK adds the transfer and accepts: type "12", -80.00, the
    // bank account 201 and the number "op-77".
    click(dialog->btnOk);
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    inv_payment_t payment = inv_receipt_get_last_payment(receipt_.get());
    EXPECT_EQ(std::string(INV_PAYMENT_TYPE(payment)) + " " + INV_PAYMENT_TOTAL(payment) + " " +
                  INV_PAYMENT_BIZ_BANK_ACCOUNT_ID(payment) + " " +
                  INV_PAYMENT_DOCUMENT_NUMBER(payment),
              "12 -80.00 201 op-77");
    // The dialog is shown and painted only for the screenshot; the checks above run on it while
    // hidden.
    show_until_painted(dialog, [dialog] { dialog->Show(); });
    save_screenshot(dialog, "forward-payment-dialog");
}

} // namespace
