// The payment dialog on a real receipt: what it shows, which buttons it
// offers, the payments it appends, and that it ends with OK only when the
// payments settle the amount due to the cent.

#include "sales/PaymentDlg.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "entities/money/money_test_support.h"
#include "entities/selling/selling_test_support.h"
#include "gui_support/window_test.h"

namespace {

// The dialog with its protected state open to the tests.
class PaymentDlgProbe : public PaymentDlg {
  public:
    using PaymentDlg::m_debt_payment_count;
    using PaymentDlg::m_douMaxDebtPayment;
    using PaymentDlg::PaymentDlg;
};

// One receipt payment read back as strings, so a whole list of payments can be checked against one
// expected vector with the defaulted field-by-field ==.
struct payment_seen {
    std::string type, total, tendered, notes, bank, card;
    bool operator==(const payment_seen &) const = default;
};

// Lets gtest print a mismatched payment as its six fields in braces instead of raw bytes.
std::ostream &operator<<(std::ostream &out, const payment_seen &p) {
    return out << "{" << p.type << " " << p.total << " " << p.tendered << " " << p.notes << " "
               << p.bank << " " << p.card << "}";
}

// Maps a null field to "", so an unset bank account or card type compares equal to "" in the
// expected payments.
std::string or_empty(const char *text) {
    return text ? text : "";
}

// Each test starts with a fresh sale and an empty receipt from the constructor, and at most one
// dialog open, which is held in dialog_.
class PaymentDlgTest : public WindowTest {
  protected:
    // Owns the sale under test. The dialog and payments() both reach the receipt through it.
    SalePtr sale_;

    PaymentDlgTest() { start_sale(); }
    ~PaymentDlgTest() override {
        // Destroy leaves the deletion of a top-level window to the event loop, so events are
        // pumped afterwards to let it finish while the sale and database still exist.
        if (dialog_) dialog_->Destroy();
        gui_pump_events();
    }

    // A new sale record with an empty receipt, in place of the one before.
    void start_sale() {
        // reset frees the previous sale, so the receipt and payments of an earlier case never leak
        // into the next one.
        sale_.reset(inv_sale_alloc(db_.conn()));
        inv_sale_set_new_instance(sale_.get());
        inv_sale_set_receipt(sale_.get(), inv_receipt_alloc(db_.conn()));
    }
    // A sale of one line for `total`, of customer `customer_id` when given.
    void sell(const char *total, const char *customer_id = nullptr) {
        // The derived total and the single line carry the same amount, so the amount due that the
        // dialog shows equals `total`.
        INV_SALE_SET_DERIVED_TOTAL(sale_.get(), total);
        // A null `customer_id` is how the tests sell without a customer. Without a customer there
        // is no debt page.
        INV_SALE_SET_CUSTOMER_ID(sale_.get(), customer_id);
        inv_sale_add_line(sale_.get(),
                          make_sale_line(db_.conn(), "1", "Polo", "1", total, "0.00", total));
    }
    std::string customer(const char *max_debt, const char *current_debt) {
        // The note written here is what a debt payment copies into its notes, as the credit test
        // expects. Limits are pasted as SQL text, so callers pass plain numbers.
        db_.exec(std::string("insert into customers (name, max_debt, current_debt, note) values "
                             "('Rosa Quispe', ") +
                 max_debt + ", " + current_debt + ", 'paga los viernes')");
        // The newest id is the row just inserted, returned as text so it can be handed straight to
        // sell().
        return db_.scalar("select max(id) from customers");
    }
    void credit_note_paid(const char *total) {
        // The payment is on the receipt before the dialog opens, so the dialog starts with it
        // already counted against the amount due.
        inv_receipt_add_payment(
            inv_sale_get_receipt(sale_.get()),
            make_payment(db_.conn(), DB_LUT_PAYMENT_TYPE_CREDIT_NOTE_REVERSE, total));
    }

    PaymentDlgProbe *open() {
        dialog_ = new PaymentDlgProbe(nullptr, wxID_ANY, "pagos", wxDefaultPosition, wxDefaultSize,
                                      wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, sale_.get());
        // A return code of 0 means nothing has ended the dialog yet. The tests tell this apart
        // from wxID_OK and wxID_CANCEL.
        dialog_->SetReturnCode(0);
        return dialog_;
    }

    // Types an amount as the user does: the text, then the key's release.
    static void type_amount(wxTextCtrl *field, const char *text) {
        type_text(field, text);
        // The key-up is sent to the field itself so handlers bound on that control run, as they
        // would after a real keystroke. The pump lets the updates they cause settle.
        wxKeyEvent key_up(wxEVT_KEY_UP);
        key_up.SetId(field->GetId());
        key_up.SetEventObject(field);
        field->ProcessWindowEvent(key_up);
        gui_pump_events();
    }
    // Pages are found by panel rather than by index, because the index of a page shifts with which
    // optional pages (card, debt) are present. An absent page fails the test.
    void go_to_page(wxPanel *page) {
        for (size_t i = 0; i < dialog_->note->GetPageCount(); ++i)
            if (dialog_->note->GetPage(i) == page) {
                dialog_->note->SetSelection(i);
                gui_pump_events();
                return;
            }
        FAIL() << "no such page";
    }
    // The card and debt pages are added only under some settings and customers, so tests ask
    // before going to them.
    bool has_page(wxPanel *page) const {
        for (size_t i = 0; i < dialog_->note->GetPageCount(); ++i)
            if (dialog_->note->GetPage(i) == page) return true;
        return false;
    }

    // The field's text shows whole on one line, with a few pixels to spare.
    static bool shows_whole(wxTextCtrl *field) {
        // The 2 * 4 allows a 4-pixel margin on each side of the text inside the client area.
        return field->GetTextExtent(field->GetValue()).x + 2 * 4 <= field->GetClientSize().x;
    }

    std::vector<payment_seen> payments() const {
        std::vector<payment_seen> seen;
        inv_receipt_t receipt = inv_sale_get_receipt(sale_.get());
        // Receipt payment positions run from 1 to the count, inclusive.
        for (int pos = 1; pos <= inv_receipt_get_payments_count(receipt); ++pos) {
            inv_payment_t p = inv_receipt_get_payment_by_position(receipt, pos);
            seen.push_back({or_empty(INV_PAYMENT_TYPE(p)), or_empty(INV_PAYMENT_TOTAL(p)),
                            or_empty(INV_PAYMENT_TENDERED(p)), or_empty(INV_PAYMENT_NOTES(p)),
                            or_empty(INV_PAYMENT_BIZ_BANK_ACCOUNT_ID(p)),
                            or_empty(INV_PAYMENT_CARD_TYPE_ID(p))});
        }
        return seen;
    }
    bool closed_with_ok() const { return dialog_->GetReturnCode() == wxID_OK; }
    // Converted to UTF-8 so it compares with std::string literals.
    std::string remaining() const { return dialog_->txtRemaining->GetValue().utf8_string(); }

    // Set by open(). Destroyed either by the destructor or by a test that opens several dialogs,
    // which must then reset it to null.
    PaymentDlgProbe *dialog_ = nullptr;
};

TEST_F(PaymentDlgTest, EnterConfirmsOnlyThroughAnEnabledOkAndEscapeLeaves) {
    // Traced: 35.70 due, 20 added leaves 15.70. Typing 10 is below that, so OK is disabled and
    // Enter must neither close nor add. Typing exactly 15.70 enables OK, and Enter both records it
    // and closes.
    sell("35.70");
    PaymentDlgProbe *dialog = open();
    type_amount(dialog->txtGivenCash, "20");
    click(dialog->btnAddPayment);
    ASSERT_EQ(payments().size(), 1u);
    type_amount(dialog->txtGivenCash, "10"); // a part payment: OK disabled
    ASSERT_FALSE(dialog->btnOk->IsEnabled());
    press_key_in(dialog->txtGivenCash, WXK_RETURN);
    EXPECT_EQ(dialog->GetReturnCode(), 0) << "Enter left the dialog";
    EXPECT_EQ(payments().size(), 1u);

    type_amount(dialog->txtGivenCash, "15.70");
    ASSERT_TRUE(dialog->btnOk->IsEnabled());
    // Enter through an enabled OK also records the amount in the field, which is why a second
    // payment appears.
    press_key_in(dialog->txtGivenCash, WXK_RETURN);
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    EXPECT_EQ(payments().size(), 2u);
}

// With card payments on (and a customer's credit) the notebook shows every
// tab whole, none behind its scroll arrows; Alt+1 to Alt+n show the pages in
// the order of their tabs, and Alt+A adds the payment of the page.
TEST_F(PaymentDlgTest, EveryPageIsInViewAndReachedByItsKeyAndAltAAdds) {
    // The card page appears only with this property. Rosa has 500.00 of credit and no debt, so her
    // sale also gets a debt page: 4 pages without a customer, 5 with one.
    properties_list_set(db_.properties(), "credit_card_payment", "true");
    const std::string rosa = customer("500.00", "0.00");
    const struct {
        const char *customer;
        size_t pages;
    } cases[] = {{nullptr, 4}, {rosa.c_str(), 5}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pages);
        sell("30.00", c.customer);
        PaymentDlgProbe *dlg = open();
        // Tab rectangles are measured only once the dialog has actually been shown and painted.
        show_until_painted(dlg, [dlg] { dlg->Show(); });
        save_screenshot(dlg, "payment_pages_" + std::to_string(c.pages));
        ASSERT_EQ(dlg->note->GetPageCount(), c.pages);
        // A rectangle at (0,0) with the notebook's size, against which each tab's rectangle must
        // lie wholly inside.
        const wxRect notebook(dlg->note->GetSize());
        const std::vector<wxRect> tabs = notebook_tab_rects(dlg->note);
        for (size_t page = 0; page < c.pages; ++page) {
            EXPECT_FALSE(tabs[page].IsEmpty()) << dlg->note->GetPageText(page) << " hidden";
            EXPECT_TRUE(notebook.Contains(tabs[page])) << dlg->note->GetPageText(page);
        }
        // Counting down from the last page means each Alt+digit moves the selection away from the
        // page currently shown. The `page-- > 0` form stops at 0 without the unsigned index
        // wrapping.
        for (size_t page = c.pages; page-- > 0;) {
            // '1' + page gives Alt+1 for page 0, Alt+2 for page 1, and so on.
            press_key_in(dlg->txtGivenCash, static_cast<int>('1' + page), wxMOD_ALT);
            EXPECT_EQ(dlg->note->GetSelection(), static_cast<int>(page));
        }
        // 10 of 30.00 is a part payment, so Add is enabled. Cash is payment type "1" and leaves
        // 20.00 due.
        type_amount(dlg->txtGivenCash, "10");
        ASSERT_TRUE(dlg->btnAddPayment->IsEnabled());
        press_key_in(dlg->txtGivenCash, 'A', wxMOD_ALT);
        EXPECT_EQ(payments(), (std::vector<payment_seen>{{"1", "10.00", "10.00", "", "", ""}}));
        EXPECT_EQ(remaining(), "20.00");
        EXPECT_FALSE(closed_with_ok()) << "Alt+A only adds";

        // The dialog is cleared and a new sale started so the next case begins with no payments.
        // Nulling dialog_ keeps the destructor from destroying it twice.
        dialog_->Destroy();
        dialog_ = nullptr;
        gui_pump_events();
        start_sale();
    }
}

TEST_F(PaymentDlgTest, EscapeLeavesAsCancelDoes) {
    // A payment is added before Escape so that leaving with payments on the receipt is what gets
    // checked.
    sell("35.70");
    PaymentDlgProbe *dialog = open();
    type_amount(dialog->txtGivenCash, "20");
    click(dialog->btnAddPayment);
    press_key_in(dialog->txtGivenCash, WXK_ESCAPE);
    EXPECT_EQ(dialog->GetReturnCode(), wxID_CANCEL);
}

TEST_F(PaymentDlgTest, OpensWithTheWholeAmountDueInCashAndOkPaysItExactly) {
    // Given with one decimal, the total is shown with two. The cash field starts with the whole
    // 35.70, so OK already settles it. Add stays disabled while the field holds what remains, and
    // Remove stays disabled with no payments. Without a customer or card setting only three pages
    // exist.
    sell("35.7");
    PaymentDlgProbe *dlg = open();
    EXPECT_EQ(dlg->txtTotal->GetValue(), "35.70") << "every amount has two decimals";
    EXPECT_EQ(remaining(), "35.70");
    EXPECT_EQ(dlg->txtGivenCash->GetValue(), "35.70");
    EXPECT_TRUE(dlg->btnOk->IsEnabled());
    EXPECT_FALSE(dlg->btnAddPayment->IsEnabled());
    EXPECT_FALSE(dlg->btnRemovePayment->IsEnabled());
    EXPECT_EQ(dlg->note->GetPageCount(), 3u) << "cash, cheque and bank only";
    dlg->InitDialog(); // as showing it does: the amount fields' validators write their values
    EXPECT_EQ(dlg->txtGivenCash->GetValue(), "35.70");

    click(dlg->btnOk);
    EXPECT_TRUE(closed_with_ok());
    // Paying exactly, the recorded total and tendered amount are both 35.70.
    EXPECT_EQ(payments(), (std::vector<payment_seen>{{"1", "35.70", "35.70", "", "", ""}}));
}

TEST_F(PaymentDlgTest, CashAboveTheAmountShowsTheChangeAndPaysTheAmount) {
    sell("35.70");
    PaymentDlgProbe *dlg = open();
    show_until_painted(dlg, [dlg] { dlg->Show(); }); // showing writes the amount due
    // Traced: 50.00 tendered minus 35.70 due gives 14.30 change. The payment records the amount
    // due as its total and the 50.00 handed over as tendered.
    type_amount(dlg->txtGivenCash, "50");
    save_screenshot(dlg, "payment_cash_change");
    EXPECT_EQ(dlg->txtChange->GetValue(), "14.30");
    EXPECT_FALSE(dlg->btnAddPayment->IsEnabled());
    EXPECT_TRUE(dlg->btnOk->IsEnabled());
    click(dlg->btnOk);
    EXPECT_TRUE(closed_with_ok());
    EXPECT_EQ(payments(), (std::vector<payment_seen>{{"1", "35.70", "50.00", "", "", ""}}));
}

TEST_F(PaymentDlgTest, PartPaymentsAddUpInWholeCents) {
    sell("35.70");
    PaymentDlgProbe *dlg = open();
    // After adding 20.00, the cash field is refilled with the 15.70 left. Add goes disabled again
    // because the field equals the remainder, and OK then records that as the second payment.
    type_amount(dlg->txtGivenCash, "20");
    EXPECT_TRUE(dlg->btnAddPayment->IsEnabled());
    EXPECT_FALSE(dlg->btnOk->IsEnabled()) << "a part payment is no settlement";
    click(dlg->btnAddPayment);
    EXPECT_EQ(remaining(), "15.70");
    EXPECT_EQ(dlg->txtGivenCash->GetValue(), "15.70");
    EXPECT_TRUE(dlg->btnRemovePayment->IsEnabled());
    EXPECT_FALSE(dlg->btnAddPayment->IsEnabled());
    click(dlg->btnOk);
    EXPECT_TRUE(closed_with_ok());
    EXPECT_EQ(payments().size(), 2u);
}

TEST_F(PaymentDlgTest, SplitOfTenAndOneTwelvePaysElevenTwelve) {
    // As doubles 10.00 + 1.12 is not 11.12: the dialog compares cents.
    sell("11.12");
    PaymentDlgProbe *dlg = open();
    type_amount(dlg->txtGivenCash, "10.00");
    click(dlg->btnAddPayment);
    // The cheque field is also prefilled with the remainder, 1.12. OK records it as a cheque (type
    // "11") with no tendered amount.
    go_to_page(dlg->panel_check);
    EXPECT_EQ(dlg->txtGivenCheck->GetValue(), "1.12");
    click(dlg->btnOk);
    EXPECT_TRUE(closed_with_ok());
    EXPECT_EQ(payments(), (std::vector<payment_seen>{{"1", "10.00", "10.00", "", "", ""},
                                                     {"11", "1.12", "", "", "", ""}}));
}

TEST_F(PaymentDlgTest, CreditNotesCoveringTheAmountCloseWithoutAnotherPayment) {
    // Two credit notes of 10.00 and 15.50 cover 25.50 exactly, so 0.00 remains and OK closes
    // without adding a third payment.
    sell("25.50");
    credit_note_paid("10.00");
    credit_note_paid("15.50");
    PaymentDlgProbe *dlg = open();
    EXPECT_EQ(remaining(), "0.00");
    EXPECT_EQ(dlg->txtGivenCash->GetValue(), "0.00");
    EXPECT_TRUE(dlg->btnRemovePayment->IsEnabled());
    click(dlg->btnOk);
    EXPECT_TRUE(closed_with_ok());
    EXPECT_EQ(payments().size(), 2u);
}

TEST_F(PaymentDlgTest, RemovingACreditNotePaymentAsksAndNoKeepsIt) {
    sell("35.70");
    credit_note_paid("10.00");
    PaymentDlgProbe *dlg = open();
    EXPECT_EQ(remaining(), "25.70");
    {
        // Confirmation boxes are answered this way only while the ModalAnswer is in scope, so each
        // block answers exactly one click.
        ModalAnswer no([](wxDialog *) { return wxID_NO; });
        click(dlg->btnRemovePayment);
        EXPECT_EQ(no.shown(), 1);
    }
    EXPECT_EQ(payments().size(), 1u);
    EXPECT_EQ(remaining(), "25.70");
    {
        ModalAnswer yes([](wxDialog *) { return wxID_YES; });
        click(dlg->btnRemovePayment);
    }
    EXPECT_TRUE(payments().empty());
    EXPECT_EQ(remaining(), "35.70");
    EXPECT_FALSE(dlg->btnRemovePayment->IsEnabled());
}

TEST_F(PaymentDlgTest, OverpaidChequeKeepsTheDialogOpenUntilItIsRemoved) {
    // A 50.00 cheque on 35.70: OK records it but cannot close an overpaid receipt, leaving -14.30
    // (35.70 - 50.00). Once it is removed, the full 35.70 is due again and OK closes.
    sell("35.70");
    PaymentDlgProbe *dlg = open();
    go_to_page(dlg->panel_check);
    type_amount(dlg->txtGivenCheck, "50");
    click(dlg->btnOk);
    EXPECT_FALSE(closed_with_ok());
    EXPECT_EQ(remaining(), "-14.30");
    click(dlg->btnRemovePayment);
    EXPECT_EQ(remaining(), "35.70");
    EXPECT_TRUE(payments().empty());
    click(dlg->btnOk);
    EXPECT_TRUE(closed_with_ok());
}

TEST_F(PaymentDlgTest, NothingPaidNeverSettlesAZeroTotal) {
    // With a zero total and nothing paid, OK neither records a payment nor closes. Cancel still
    // ends the dialog.
    sell("0");
    PaymentDlgProbe *dlg = open();
    click(dlg->btnOk);
    EXPECT_FALSE(closed_with_ok());
    EXPECT_TRUE(payments().empty());
    click(dlg->btnCancel);
    EXPECT_EQ(dlg->GetReturnCode(), wxID_CANCEL);
}

TEST_F(PaymentDlgTest, CreditIsBoundToWhatTheCustomerHasLeft) {
    // Limit 100 minus debt 80 leaves 20.00 of credit against a 50.00 sale. The bound is held in
    // cents (2000), and the tooltip gives it as money.
    sell("50.00", customer("100", "80").c_str());
    PaymentDlgProbe *dlg = open();
    ASSERT_TRUE(has_page(dlg->panel_debt));
    EXPECT_EQ(dlg->m_douMaxDebtPayment, 2000);
    EXPECT_EQ(dlg->txtCreditLimit->GetValue(), "100.00");
    EXPECT_EQ(dlg->txtCurrentDebt->GetValue(), "80.00");
    EXPECT_EQ(dlg->txtCreditLimit->GetToolTipText(), "20.00");

    go_to_page(dlg->panel_debt);
    show_until_painted(dlg, [dlg] { dlg->Show(); });
    save_screenshot(dlg, "payment_debt_page");
    // The debt field is capped at the 20.00 left rather than the 50.00 due, so this is a part
    // payment: Add is offered, OK is not.
    EXPECT_EQ(dlg->txtGivenDebt->GetValue(), "20.00");
    EXPECT_TRUE(dlg->btnAddPayment->IsEnabled());
    EXPECT_FALSE(dlg->btnOk->IsEnabled());
    const std::string why = "A credito hasta 20.00: limite 100.00 - deuda actual 80.00";
    EXPECT_EQ(dlg->txtDebtNoCustomer->GetValue().utf8_string(), why)
        << "the page says why the amount is bound and OK is not offered";
    EXPECT_TRUE(shows_whole(dlg->txtDebtNoCustomer));

    // 25 is above the 20.00 of credit left, so Add records nothing and the explanation stays.
    type_amount(dlg->txtGivenDebt, "25");
    click(dlg->btnAddPayment);
    EXPECT_TRUE(payments().empty()) << "above the credit left";
    EXPECT_EQ(dlg->txtDebtNoCustomer->GetValue().utf8_string(), why);

    // The debt payment is type "13" and carries the customer's note. 50.00 - 20.00 leaves 30.00
    // due.
    type_amount(dlg->txtGivenDebt, "20");
    click(dlg->btnAddPayment);
    EXPECT_EQ(payments(),
              (std::vector<payment_seen>{{"13", "20.00", "", "paga los viernes", "", ""}}));
    EXPECT_EQ(remaining(), "30.00");
    EXPECT_EQ(dlg->txtDebtNoCustomer->GetValue(), "") << "the credit left is taken";

    // A second debt payment on the same receipt is refused with this message on stderr.
    testing::internal::CaptureStderr();
    type_amount(dlg->txtGivenDebt, "5");
    click(dlg->btnAddPayment);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Err\ntrying to add more than one debt payment\n");
    EXPECT_EQ(payments().size(), 1u);

    click(dlg->btnOk);
    EXPECT_FALSE(closed_with_ok()) << "OK on the debt page does nothing after a debt payment";

    // Back on the cash page the remaining 30.00 is prefilled, and OK settles it in cash. The sale
    // is then marked as having a debt payment.
    go_to_page(dlg->panel_cash);
    EXPECT_EQ(dlg->txtGivenCash->GetValue(), "30.00");
    click(dlg->btnOk);
    EXPECT_TRUE(closed_with_ok());
    EXPECT_EQ(inv_sale_get_transient_receipt_has_debt_payment(sale_.get()), 1);
    EXPECT_EQ(payments().back(), (payment_seen{"1", "30.00", "30.00", "", "", ""}));
}

TEST_F(PaymentDlgTest, CreditCoveringTheWholeAmountPaysItOnCredit) {
    // A 300 limit with no debt covers all 50.00. The cents bound stays 0, and the debt field holds
    // the whole amount, so OK pays it on credit at once.
    sell("50.00", customer("300", "0").c_str());
    PaymentDlgProbe *dlg = open();
    EXPECT_EQ(dlg->m_douMaxDebtPayment, 0);
    go_to_page(dlg->panel_debt);
    EXPECT_EQ(dlg->txtGivenDebt->GetValue(), "50.00");
    EXPECT_FALSE(dlg->btnAddPayment->IsEnabled());
    EXPECT_TRUE(dlg->btnOk->IsEnabled());
    EXPECT_EQ(dlg->txtDebtNoCustomer->GetValue(), "") << "nothing to explain";
    click(dlg->btnOk);
    EXPECT_TRUE(closed_with_ok());
    EXPECT_EQ(payments().size(), 1u);
    EXPECT_EQ(payments()[0].type, "13");
    EXPECT_EQ(inv_sale_get_transient_receipt_has_debt_payment(sale_.get()), 1);
}

TEST_F(PaymentDlgTest, NoDebtPageWithoutCreditLeftOrWithoutCustomer) {
    // No credit at all (0/0), all of it used (100/100), and debt over the limit (100/120) all
    // leave no credit, so no debt page appears.
    for (const std::pair<const char *, const char *> &limits :
         {std::pair{"0", "0"}, std::pair{"100", "100"}, std::pair{"100", "120"}}) {
        // Swapping in a new sale frees the previous case's sale when `other` goes out of scope at
        // the end of the iteration.
        SalePtr other(inv_sale_alloc(db_.conn()));
        sale_.swap(other);
        inv_sale_set_receipt(sale_.get(), inv_receipt_alloc(db_.conn()));
        sell("50.00", customer(limits.first, limits.second).c_str());
        open();
        EXPECT_FALSE(has_page(dialog_->panel_debt)) << limits.first << "/" << limits.second;
        dialog_->Destroy();
        dialog_ = nullptr;
        gui_pump_events();
    }
    // A sale with no customer gets no debt page either.
    sell("50.00");
    open();
    EXPECT_FALSE(has_page(dialog_->panel_debt));
}

TEST_F(PaymentDlgTest, BankAndCardPaymentsRecordTheChosenAccountAndType) {
    // Account 7 of a business bank of BCP. The choice lists it as "number - bank name" and starts
    // on it.
    db_.exec("insert into banks (id, desc1) values (4, 'BCP')");
    db_.exec("insert into biz_banks (id, bank_id) values (2, 4)");
    db_.exec("insert into biz_bank_accounts (id, biz_bank_id, number) values (7, 2, '193-555')");
    properties_list_set(db_.properties(), "credit_card_payment", "true");
    // The detailed gateway shows the card-type button instead of the message on the card page.
    properties_list_set(db_.properties(), "payment_gateway", "external-detailed");
    sell("30.00");
    PaymentDlgProbe *dlg = open();
    ASSERT_TRUE(has_page(dlg->panel_card));
    EXPECT_EQ(dlg->bankNameBank->GetStringSelection(), "193-555 - BCP");
    EXPECT_TRUE(dlg->btnCardType->IsShown());
    EXPECT_FALSE(dlg->lblMessage->IsShown());

    go_to_page(dlg->panel_bank);
    type_amount(dlg->txtGivenBank, "10");
    click(dlg->btnAddPayment);
    // After a bank payment the account choice is cleared, so another bank payment needs an account
    // chosen again.
    EXPECT_EQ(dlg->bankNameBank->GetSelection(), wxNOT_FOUND) << "the next needs a new choice";

    go_to_page(dlg->panel_card);
    // The card payment records the card type with the lowest id, read here rather than assumed.
    const std::string card_type = db_.scalar("select min(id) from lut_income_card_types");
    click(dlg->btnOk);
    EXPECT_TRUE(closed_with_ok());
    // Bank (type "12") records account 7. The card payment (type "14") takes the remaining 20.00
    // with the card type.
    EXPECT_EQ(payments(), (std::vector<payment_seen>{{"12", "10.00", "", "", "7", ""},
                                                     {"14", "20.00", "", "", "", card_type}}));
}

TEST_F(PaymentDlgTest, CardPageWithoutDetailedGatewayTakesNoPayment) {
    // With card payments on but no detailed gateway, the page shows a message, and OK neither
    // records nor closes.
    properties_list_set(db_.properties(), "credit_card_payment", "true");
    sell("30.00");
    PaymentDlgProbe *dlg = open();
    ASSERT_TRUE(has_page(dlg->panel_card));
    EXPECT_TRUE(dlg->lblMessage->IsShown());
    EXPECT_FALSE(dlg->btnCardType->IsShown());
    go_to_page(dlg->panel_card);
    click(dlg->btnOk);
    EXPECT_FALSE(closed_with_ok());
    EXPECT_TRUE(payments().empty());
}

TEST_F(PaymentDlgTest, DebtPaymentAsksBeforePayingTheWholeDebt) {
    // Traced: 80.00 due. With no lines, OK is enabled for a part payment of 30. After adding it,
    // the second OK asks first: "no" keeps the dialog open, "yes" closes with two payments.
    INV_SALE_SET_DERIVED_TOTAL(sale_.get(), "80.00"); // no lines: a customer's debt
    PaymentDlgProbe *dlg = open();
    type_amount(dlg->txtGivenCash, "30");
    EXPECT_TRUE(dlg->btnOk->IsEnabled()) << "part payments of a debt may be confirmed";
    click(dlg->btnAddPayment);
    {
        ModalAnswer no([](wxDialog *) { return wxID_NO; });
        click(dlg->btnOk);
        EXPECT_EQ(no.shown(), 1);
    }
    EXPECT_FALSE(closed_with_ok());
    EXPECT_EQ(remaining(), "0.00");
    {
        ModalAnswer yes([](wxDialog *) { return wxID_YES; });
        click(dlg->btnOk);
    }
    EXPECT_TRUE(closed_with_ok());
    EXPECT_EQ(payments().size(), 2u);
}

TEST_F(PaymentDlgTest, DebtPaidInPartClosesButNotAboveTheDebt) {
    // A 50.00 cheque against a 45.00 debt keeps the dialog open until removed. Then 20.00 + 10.00
    // closes in part, leaving 15.00.
    INV_SALE_SET_DERIVED_TOTAL(sale_.get(), "45.00");
    PaymentDlgProbe *dlg = open();
    go_to_page(dlg->panel_check);
    type_amount(dlg->txtGivenCheck, "50");
    click(dlg->btnOk);
    EXPECT_FALSE(closed_with_ok()) << "a cheque above the debt";
    click(dlg->btnRemovePayment);
    type_amount(dlg->txtGivenCheck, "20");
    click(dlg->btnAddPayment);
    type_amount(dlg->txtGivenCheck, "10");
    click(dlg->btnOk);
    EXPECT_TRUE(closed_with_ok());
    EXPECT_EQ(remaining(), "15.00");
    EXPECT_EQ(payments(), (std::vector<payment_seen>{{"11", "20.00", "", "", "", ""},
                                                     {"11", "10.00", "", "", "", ""}}));
}

} // namespace
