// The customer debt payment window on a customer who owes 45.00: payments in
// part and in whole through the payment dialog, with the debt ledger and the
// printed receipt; the note edited and kept; payments refused with nothing
// stored.

#include "sales/CustomerPaymentFrm.h"

#include <unistd.h>

#include <cstdio>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include "cash/cash_window_test.h"
#include "entities/notes/inv_resource.h"
#include "receipt/printing/contr_print.h"
#include "sales/PaymentDlg.h"
#include "support/escpos_decode.h"

namespace {

class CustomerPaymentFrmTest : public CashWindowTest {
  protected:
    // Customer 7 owes 45.00 of a 100 limit. The birthday falls on 29 February so the later round
    // trip of the note can check it is kept intact.
    CustomerPaymentFrmTest() {
        log_in("caja", {"cashier"});
        db_.exec("insert into customers (id, name, birthday, max_debt, current_debt, "
                 "current_debt_date, note) values (7, 'Rosa Quispe', '1980-02-29', 100, 45, "
                 "'2024-02-10 10:30:00', 'paga los viernes')");
    }
    // The printer port is a plain file, removed whatever the test printed to it.
    ~CustomerPaymentFrmTest() override { std::remove(port_.c_str()); }

    // The window as the cash menu opens it, on customer `id` chosen in the
    // pick list; the menu waits on the form stack.
    CustomerPaymentFrm *open(const char *id = "7") {
        // The bean is handed to the object store together with list_ui_bean_free. The window reads
        // the selected code from it when it loads.
        list_ui_bean_t bean = list_ui_bean_alloc("C&lientes ");
        list_ui_bean_set_selected_code(bean, id);
        objects_set<&list_ui_bean_free>(db_.objects(), bean);
        frm_mngr_add(new wxFrame(nullptr, wxID_ANY, "Caja"));
        auto *frame = new CustomerPaymentFrm(nullptr, wxID_ANY, "Pago de Cliente");
        show_until_painted(frame);
        return frame;
    }

    // Presses Pay and settles the payment dialog with `pay`, which gives the
    // dialog's result; the confirmation of a whole payment is answered Yes.
    // The texts of the message boxes are kept in `messages_`.
    void pay(CustomerPaymentFrm *frame, const std::function<int(PaymentDlg &)> &pay) {
        // Every modal goes through this one answer. A payment dialog records its due total and is
        // settled by `pay`. A message box has its text kept. Any other modal, including the
        // confirmation of a whole payment, gets Yes.
        ModalAnswer answer([&](wxDialog *dialog) -> int {
            if (auto *payment = dynamic_cast<PaymentDlg *>(dialog)) {
                // The total is read before `pay` runs, so `due_` holds what the dialog offered,
                // not what is left.
                due_ = payment->txtTotal->GetValue().utf8_string();
                return pay(*payment);
            }
            if (auto *box = dynamic_cast<wxMessageDialogBase *>(dialog))
                messages_.push_back(box->GetMessage().utf8_string());
            return wxID_YES;
        });
        click(frame->btnPay);
    }
    // Cash of 20.00 added, then 10.00 confirmed with OK.
    static int twenty_then_ten(PaymentDlg &payment) {
        // The 20.00 is added as a payment of its own before 10.00 is given with OK. The stored
        // payments are therefore "1:20.00 1:10.00", and the debt falls from 45.00 to 15.00.
        type_amount(payment.txtGivenCash, "20");
        click(payment.btnAddPayment);
        type_amount(payment.txtGivenCash, "10");
        click(payment.btnOk);
        return payment.GetReturnCode();
    }
    // After typing, a key-up is sent by hand so that any key-release handler of the field runs on
    // the typed amount.
    static void type_amount(wxTextCtrl *field, const char *amount) {
        type_text(field, amount);
        wxKeyEvent released(wxEVT_KEY_UP);
        released.SetId(field->GetId());
        released.SetEventObject(field);
        field->ProcessWindowEvent(released);
        gui_pump_events();
    }

    // Printing is switched on with the port set to the temporary file. The customer-paid template
    // is stored as a resource, and its save must return 1.
    void print_on_this_till() {
        properties_set_t props = db_.properties();
        properties_list_set(props, "machine_is_printing", "true");
        properties_list_set(props, "machine_printer_type", "epson");
        properties_list_set(props, "machine_printer_port", port_.c_str());
        inv_resource_t ticket = inv_resource_alloc(db_.conn());
        inv_resource_set_new_instance(ticket);
        INV_RESOURCE_SET_NAME(ticket, CUSTOMER_PAID_TICKET_TEMPLATE);
        INV_RESOURCE_SET_TYPE(ticket, RESOURCE_TYPE_TEMPLATE);
        INV_RESOURCE_SET_VALUE(ticket, read_file_bytes(std::string(TENDALUX_SOURCE_DIR) +
                                                       "/tests/receipt/printing/data/"
                                                       "customer_paid_ticket.tpl")
                                           .c_str());
        ASSERT_EQ(inv_resource_save(ticket, "1"), 1);
        inv_resource_free(ticket);
    }

    std::string debt() {
        return db_.scalar("select printf('%.2f', current_debt) from customers where id = 7");
    }
    // Counts of receipts, payments and debt ledger rows, joined as "r/p/l". "0/0/0" means nothing
    // was stored.
    std::string stored_rows() {
        return db_.scalar("select (select count(*) from receipts) || '/' || (select count(*) "
                          "from payments) || '/' || (select count(*) from "
                          "customer_debt_balances)");
    }
    static std::string text(wxTextCtrl *field) { return field->GetValue().utf8_string(); }

    std::string due_;
    std::vector<std::string> messages_;
    // The process id keeps parallel test runs from writing to the same port file.
    std::string port_ = "/tmp/tendalux-debt-window-" + std::to_string(getpid());
};

TEST_F(CustomerPaymentFrmTest, DebtPaidInPartIsLoweredLedgeredAndPrinted) {
    print_on_this_till();
    CustomerPaymentFrm *frame = open();
    EXPECT_EQ(text(frame->txtId), "7");
    EXPECT_EQ(text(frame->txtName), "Rosa Quispe");
    EXPECT_EQ(text(frame->txtCreditLimit), "100.00");
    EXPECT_EQ(text(frame->txtCurrentDebt), "45.00");
    EXPECT_EQ(text(frame->txtLastPaymentDebt), "2024-02-10 10:30:00");
    EXPECT_EQ(text(frame->txtNote), "paga los viernes");
    EXPECT_FALSE(frame->txtCurrentDebt->IsEnabled());
    EXPECT_TRUE(frame->txtNote->IsEnabled());

    // The dialog offers the whole 45.00, and 30.00 is paid, leaving 15.00. Pay stays enabled for
    // the rest.
    pay(frame, twenty_then_ten);
    EXPECT_EQ(due_, "45.00");
    EXPECT_EQ(text(frame->txtCurrentDebt), "15.00");
    EXPECT_NE(text(frame->txtLastPaymentDebt), "2024-02-10 10:30:00");
    EXPECT_TRUE(frame->btnPay->IsEnabled()) << "the rest may be paid later";
    EXPECT_EQ(status_text(frame), "");
    save_screenshot(frame, "customer_payment");
    EXPECT_EQ(debt(), "15.00");
    // The receipt is type '7', closed ('C') and tied to the till's terminal. Its id links the
    // payments and the ledger row checked next.
    const std::string receipt =
        db_.scalar("select id from receipts where type = '7' and customer_id = 7 and status = "
                   "'C' and cash_id = (select id from pos_terminals)");
    ASSERT_NE(receipt, "");
    EXPECT_EQ(db_.scalar("select group_concat(type || ':' || printf('%.2f', total), ' ') from "
                         "payments where receipt_id = " +
                         receipt),
              "1:20.00 1:10.00");
    // The ledger row is type 3 and records the debt before and after the payment, 45.00>15.00,
    // against the receipt.
    EXPECT_EQ(db_.scalar("select type || ':' || printf('%.2f', debt_amount) || '>' || "
                         "printf('%.2f', debt_balance) || '@' || receipt_id from "
                         "customer_debt_balances where customer_id = 7"),
              "3:45.00>15.00@" + receipt);

    // The port file holds raw ESC/POS bytes. They are decoded before the receipt's texts are
    // searched.
    const std::string printed = escpos_decode(read_file_bytes(port_));
    for (const char *line :
         {"ABONO A CUENTA", "Cliente: Rosa Quispe", "Saldo:", "15.00", "TOTAL", "30.00"})
        EXPECT_NE(printed.find(line), std::string::npos) << line << " in\n" << printed;
}

TEST_F(CustomerPaymentFrmTest, WholeDebtPaidLeavesOnlyClose) {
    db_.exec("update customers set current_debt = 12.5 where id = 7");
    CustomerPaymentFrm *frame = open();
    EXPECT_EQ(text(frame->txtCurrentDebt), "12.50");
    // OK is pressed with no amount typed. The debt still falls from 12.50 to 0.00, and with
    // nothing owed both Pay and Save are disabled.
    pay(frame, [](PaymentDlg &payment) {
        click(payment.btnOk);
        return payment.GetReturnCode();
    });
    EXPECT_EQ(due_, "12.50");
    EXPECT_EQ(text(frame->txtCurrentDebt), "0.00");
    EXPECT_FALSE(frame->btnPay->IsEnabled());
    EXPECT_FALSE(frame->btnSave->IsEnabled());
    EXPECT_EQ(status_text(frame), "");
    EXPECT_EQ(debt(), "0.00");
}

TEST_F(CustomerPaymentFrmTest, APaymentWhoseReceiptHasNoTemplateIsStoredAndSaysWhy) {
    print_on_this_till();
    // With every resource deleted the receipt template is missing. The payment is still stored,
    // one message box names the template, and nothing is written to the port.
    db_.exec("delete from resources");
    CustomerPaymentFrm *frame = open();
    pay(frame, twenty_then_ten);
    EXPECT_EQ(debt(), "15.00") << "the payment is stored";
    EXPECT_EQ(text(frame->txtCurrentDebt), "15.00");
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].find("customer_paid_ticket template is not present"), std::string::npos)
        << messages_[0];
    EXPECT_EQ(read_file_bytes(port_), "") << "nothing reached the printer";
}

// Each case changes the database after the window has loaded 45.00. The window must keep showing
// 45.00, keep Pay enabled and leave all three tables empty.
TEST_F(CustomerPaymentFrmTest, RefusedPaymentStoresNothingAndKeepsTheDebtShown) {
    const struct {
        const char *name;
        std::function<void(TestDatabase &)> meanwhile;
        std::function<int(PaymentDlg &)> pay;
        const char *status;
    } cases[] = {
        {"payment dialog cancelled", [](TestDatabase &) {},
         [](PaymentDlg &) { return static_cast<int>(wxID_CANCEL); }, ""},
        {"debt update failing",
         [](TestDatabase &db) {
             // The trigger aborts any update of current_debt, so the payment fails at the debt
             // update.
             db.exec("create trigger no_debt before update of current_debt on customers begin "
                     "select raise(abort, 'refused'); end");
         },
         twenty_then_ten, "No se pudo grabar el pago del cliente"},
        {"customer removed while the window was open",
         [](TestDatabase &db) { db.exec("delete from customers where id = 7"); }, twenty_then_ten,
         "No se pudo grabar el pago del cliente"},
    };
    // Each case opens its own window. Stderr is captured only to keep logged failures out of the
    // test output.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CustomerPaymentFrm *frame = open();
        c.meanwhile(db_);
        testing::internal::CaptureStderr();
        pay(frame, c.pay);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(status_text(frame), c.status);
        EXPECT_EQ(text(frame->txtCurrentDebt), "45.00");
        EXPECT_TRUE(frame->btnPay->IsEnabled());
        EXPECT_EQ(stored_rows(), "0/0/0") << "receipts/payments/ledger rows";
        frame->Close();
        gui_pump_events();
    }
}

TEST_F(CustomerPaymentFrmTest, NoteIsEditedAndKeptWithItsAccents) {
    CustomerPaymentFrm *frame = open();
    // The accented text must round-trip as UTF-8. The check below confirms the birthday, limit and
    // debt are left unchanged.
    type_text(frame->txtNote, wxString::FromUTF8("paga los viernes; señora Núñez"));
    click(frame->btnSave);
    EXPECT_EQ(status_text(frame), "Nota del Cliente se actualizo");
    EXPECT_EQ(db_.scalar("select note from customers where id = 7"),
              "paga los viernes; señora Núñez");
    EXPECT_EQ(db_.scalar("select name || '|' || date(birthday) || '|' || max_debt || '|' || "
                         "current_debt from customers where id = 7"),
              "Rosa Quispe|1980-02-29|100|45")
        << "the rest of the customer as it was";
    frame->Close();
    gui_pump_events();

    // A reopened window shows the saved note. Deleting the customer before saving again must give
    // the failure status.
    CustomerPaymentFrm *again = open();
    EXPECT_EQ(text(again->txtNote), "paga los viernes; señora Núñez");
    db_.exec("delete from customers where id = 7");
    click(again->btnSave);
    EXPECT_EQ(status_text(again), "No se pudo grabar la nota del cliente");
}

} // namespace
