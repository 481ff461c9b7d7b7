// The purchase payment dialog on a purchase's receipt: what remains after the
// debit notes already on it, part payments, a cheque beyond what remains, and
// acceptance only when the payments settle the total to the cent.

#include "purchases/BuyingPaymentsDlg.h"

#include <memory>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/notebook.h>

#include "entities/money/inv_payment.h"
#include "purchases/purchase_window_support.h"

namespace {

class BuyingPaymentsDlgTest : public PurchaseStoreWindowTest {
  protected:
    BuyingPaymentsDlgTest() {
        // One bank with one business account, id 5: as the only account the dialog selects it when
        // it opens, and the cheque test expects that id on the payment it records.
        db_.exec("insert into banks (id, desc1) values (1, 'Banco Andino')");
        db_.exec("insert into biz_banks (id, bank_id) values (1, 1)");
        db_.exec("insert into biz_bank_accounts (id, biz_bank_id, number) values (5, 1, '191-77')");
        // The purchase gets a receipt of its own before any test runs, because `add_payment` and
        // `payments()` reach the receipt through the purchase and would have nothing to work on
        // without it.
        purchase_.reset(inv_purchase_alloc(db_.conn()));
        inv_purchase_set_receipt(purchase_.get(), inv_receipt_alloc(db_.conn()));
    }
    // The dialog is destroyed and events are pumped here, in the destructor body, so its
    // destruction can run while `purchase_`, which it was given, is still alive; members are
    // destroyed only after this body returns.
    ~BuyingPaymentsDlgTest() override {
        if (dialog_) dialog_->Destroy();
        gui_pump_events();
    }

    BuyingPaymentsDlg *open(const char *total) {
        // The dialog reads the total from the purchase when it is built, so the total is set
        // first; it is given as text, and "100" is shown back as "100.00".
        inv_purchase_set_data(purchase_.get(), purch_derived_total, total);
        dialog_ = new BuyingPaymentsDlg(nullptr, wxID_ANY, "pagos", wxDefaultPosition,
                                        wxDefaultSize, wxDEFAULT_DIALOG_STYLE, purchase_.get());
        return dialog_;
    }
    // Puts a payment straight onto the purchase's receipt, as one recorded before the dialog
    // opens; the tests pass negative totals, such as the debit notes of -30.00 and -20.50.
    void add_payment(const char *type, const char *total) {
        inv_payment_t payment = inv_payment_alloc(db_.conn());
        inv_payment_set_data(payment, pmt_type, type);
        inv_payment_set_data(payment, pmt_total, total);
        inv_receipt_add_payment(receipt(), payment);
    }
    inv_receipt_t receipt() { return inv_purchase_get_receipt(purchase_.get()); }
    // Lists the receipt's payments as "type:total" strings in position order, from position 1 up
    // to and including the count, so a whole receipt can be compared in one expectation.
    std::vector<std::string> payments() {
        std::vector<std::string> all;
        for (int pos = 1; pos <= inv_receipt_get_payments_count(receipt()); ++pos) {
            inv_payment_t payment = inv_receipt_get_payment_by_position(receipt(), pos);
            all.push_back(std::string(inv_payment_get_data(payment, pmt_type)) + ":" +
                          inv_payment_get_data(payment, pmt_total));
        }
        return all;
    }

    std::unique_ptr<inv_purchase_s, decltype(&inv_purchase_free)> purchase_{nullptr,
                                                                            &inv_purchase_free};
    // Created in `open` and destroyed in the destructor, not deleted, because it is a top-level
    // window.
    BuyingPaymentsDlg *dialog_ = nullptr;
};

TEST_F(BuyingPaymentsDlgTest, DebitNotesOnTheReceiptLeaveTheRestAndOkPaysIt) {
    // Two debit notes of -30.00 and -20.50 take 50.50 off a total of 100, so the dialog should
    // show 49.50 remaining and offer that amount in cash.
    add_payment(DB_LUT_PAYMENT_TYPE_DEBIT_NOTE_REVERSE, "-30.00");
    add_payment(DB_LUT_PAYMENT_TYPE_DEBIT_NOTE_REVERSE, "-20.50");
    BuyingPaymentsDlg *dialog = open("100");
    dialog->Show();
    save_screenshot(dialog, "buying_payments");
    EXPECT_EQ(text_of(dialog->txtTotal), "100.00");
    EXPECT_EQ(text_of(dialog->txtRemaining), "49.50");
    EXPECT_EQ(text_of(dialog->txtGivenCash), "49.50");
    // The receipt already holds the two debit notes, so removing a payment is possible before
    // anything is typed.
    EXPECT_TRUE(dialog->btnRemovePayment->IsEnabled());
    EXPECT_EQ(dialog->bankNameCheck->GetSelection(), 0) << "the only account is chosen";
    click(dialog->btnOk);
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    // OK adds the prefilled cash as a cash payment of -49.50 after the two debit notes, which are
    // kept with their own type.
    EXPECT_EQ(payments(), (std::vector<std::string>{"3:-30.00", "3:-20.50", "1:-49.50"}));
}

TEST_F(BuyingPaymentsDlgTest, PartPaymentsSettleToTheCent) {
    BuyingPaymentsDlg *dialog = open("0.30");
    // 0.10 is less than the 0.30 that remains, so it can be added as a part payment; the 0.20 left
    // is then offered in cash.
    type_keyed(dialog->txtGivenCash, "0.10");
    EXPECT_TRUE(dialog->btnAddPayment->IsEnabled()) << "a part of what remains";
    click(dialog->btnAddPayment);
    EXPECT_EQ(text_of(dialog->txtRemaining), "0.20");
    EXPECT_EQ(text_of(dialog->txtGivenCash), "0.20");
    // 0.50 is more than the 0.20 still owed, and the dialog gives no change, so OK must neither
    // close nor record it.
    type_keyed(dialog->txtGivenCash, "0.50");
    click(dialog->btnOk);
    EXPECT_NE(dialog->GetReturnCode(), wxID_OK) << "no change is given: 0.50 pays nothing";
    // With exactly the 0.20 left, 0.10 + 0.20 has to equal 0.30 to the cent for OK to accept the
    // receipt.
    type_keyed(dialog->txtGivenCash, "0.20");
    click(dialog->btnOk);
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK) << "0.10 + 0.20 pays 0.30";
    EXPECT_EQ(payments(), (std::vector<std::string>{"1:-0.10", "1:-0.20"}));
}

TEST_F(BuyingPaymentsDlgTest, ChequeBeyondWhatRemainsIsAddedButDoesNotSettle) {
    BuyingPaymentsDlg *dialog = open("100.00");
    // Page 1 is the cheque page; the pump lets the page change handler move the remaining 100.00
    // from the cash field to the cheque field.
    dialog->note->SetSelection(1);
    gui_pump_events();
    EXPECT_EQ(text_of(dialog->txtGivenCash), "") << "the page left is emptied";
    EXPECT_EQ(text_of(dialog->txtGivenCheck), "100.00");
    // A cheque of 150 is 50 more than the 100.00 owed, which is why Add is disabled while OK,
    // below, still records it.
    type_keyed(dialog->txtGivenCheck, "150");
    EXPECT_FALSE(dialog->btnAddPayment->IsEnabled());
    // The trailing space is meant to stay, as the stored document number below shows.
    type_text(dialog->checkNumber, "000123 ");
    type_text(dialog->payToCheck, "Textil Andina");
    // OK records the cheque for -150.00 with the account, number and payee, leaves -50.00
    // remaining and keeps the dialog open, because the total is not settled to the cent.
    click(dialog->btnOk);
    EXPECT_EQ(text_of(dialog->txtRemaining), "-50.00");
    EXPECT_NE(dialog->GetReturnCode(), wxID_OK);
    inv_payment_t cheque = inv_receipt_get_payment_by_position(receipt(), 1);
    EXPECT_STREQ(inv_payment_get_data(cheque, pmt_total), "-150.00");
    EXPECT_STREQ(inv_payment_get_data(cheque, pmt_biz_bank_account_id), "5");
    EXPECT_STREQ(inv_payment_get_data(cheque, pmt_document_number), "000123 ");
    EXPECT_STREQ(inv_payment_get_data(cheque, pmt_document_receiver), "Textil Andina");
    EXPECT_EQ(dialog->bankNameCheck->GetSelection(), wxNOT_FOUND)
        << "the only account, chosen at the start, is no longer once it paid";
    EXPECT_EQ(text_of(dialog->checkNumber) + text_of(dialog->payToCheck), "")
        << "the cheque's details are emptied for the next one";

    // Removing the only payment brings back the full 100.00 and leaves nothing to remove.
    click(dialog->btnRemovePayment);
    EXPECT_EQ(text_of(dialog->txtRemaining), "100.00");
    EXPECT_FALSE(dialog->btnRemovePayment->IsEnabled());
    EXPECT_TRUE(payments().empty());
}

// Enter confirms as OK does while OK is enabled, and does nothing while it
// is not; it never presses Cancel.
TEST_F(BuyingPaymentsDlgTest, EnterPaysThroughAnEnabledOkOnly) {
    BuyingPaymentsDlg *dialog = open("100");
    // OK is the default item, so Enter reaches it only while it is enabled.
    EXPECT_EQ(dialog->GetDefaultItem(), dialog->btnOk);
    // Emptying the cash field disables OK, so the Enter that follows must leave the return code at
    // 0, its value when nothing has ended the dialog.
    type_keyed(dialog->txtGivenCash, "");
    ASSERT_FALSE(dialog->btnOk->IsEnabled());
    press_key_in(dialog->txtGivenCash, WXK_RETURN);
    EXPECT_EQ(dialog->GetReturnCode(), 0) << "Enter left the dialog";
    // With 100 typed, OK is enabled again and Enter records one cash payment of -100.00.
    type_keyed(dialog->txtGivenCash, "100");
    press_key_in(dialog->txtGivenCash, WXK_RETURN);
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    EXPECT_EQ(payments(), (std::vector<std::string>{"1:-100.00"}));
}

TEST_F(BuyingPaymentsDlgTest, EscapeCancelsAsCancelDoes) {
    BuyingPaymentsDlg *dialog = open("100");
    // A part payment of 40 is already added when Escape is pressed; Escape still ends the dialog
    // with wxID_CANCEL.
    type_keyed(dialog->txtGivenCash, "40");
    click(dialog->btnAddPayment);
    press_key_in(dialog->txtGivenCash, WXK_ESCAPE);
    EXPECT_EQ(dialog->GetReturnCode(), wxID_CANCEL);
}

// Every tab shows whole; Alt+1 to Alt+4 show the pages, Alt+A adds.
TEST_F(BuyingPaymentsDlgTest, EveryPageIsInViewAndReachedByItsKeyAndAltAAdds) {
    BuyingPaymentsDlg *dialog = open("100");
    // The dialog is shown and painted first, because the tab rectangles measured next are only
    // laid out once it is on screen.
    show_until_painted(dialog, [dialog] { dialog->Show(); });
    const wxRect notebook(dialog->note->GetSize());
    const std::vector<wxRect> tabs = notebook_tab_rects(dialog->note);
    ASSERT_EQ(tabs.size(), 4u);
    for (const wxRect &tab : tabs)
        EXPECT_TRUE(!tab.IsEmpty() && notebook.Contains(tab));
    // The pages are visited from 3 down to 0, so every key press moves the selection away from the
    // page before; the loop ends on page 0, where the cash field typed into next lives. '1' + page
    // maps page 0 to Alt+1.
    for (int page = 3; page >= 0; --page) {
        press_key_in(dialog->txtGivenCash, '1' + page, wxMOD_ALT);
        EXPECT_EQ(dialog->note->GetSelection(), page);
    }
    type_keyed(dialog->txtGivenCash, "30");
    // Alt+A adds the 30 typed as a cash payment, leaving 70.00 of the 100, and the dialog stays
    // open because nothing is settled.
    press_key_in(dialog->txtGivenCash, 'A', wxMOD_ALT);
    EXPECT_EQ(payments(), (std::vector<std::string>{"1:-30.00"}));
    EXPECT_EQ(text_of(dialog->txtRemaining), "70.00");
    EXPECT_NE(dialog->GetReturnCode(), wxID_OK);
}

} // namespace
