/*
 * Tests the payment operations: business cash movements (cash in, cash out and withdrawals),
 * customer debt payments, the annulment of those payments, and the printing of a debt-payment
 * receipt. The PaymentTest fixture logs a cashier in during SetUp. Its helpers build unsaved
 * receipts holding cash payments for a customer and run the save through pay(), which captures the
 * controller's log. Each result is read back through SQL on the store's own connection, so every
 * assertion sees the rows the controller committed or rolled back. PrintedDebtPaymentTest also
 * points the printer at a temporary file, stores a receipt template, and decodes the ESC/POS bytes
 * written there.
 */
#include "operations/payments/contr_payment.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "entities/money/money_cents.h"
#include "entities/notes/inv_resource.h"
#include "entities/parties/inv_customer_debt_balance.h"
#include "operations/operations_test_support.h"
#include "receipt/printing/contr_print.h"
#include "support/escpos_decode.h"

namespace {

using LedgerRowPtr = Owned<inv_customer_debt_balance_s, inv_customer_debt_balance_free>;

// Turns a null C string from the entity getters into "<null>", so that building a std::string
// never starts from a null pointer and a failing comparison shows something readable.
std::string text(const char *value) {
    return value ? value : "<null>";
}

class PaymentTest : public testing::Test {
  protected:
    OperationsStore store_{ea_KIOSK};
    credentials_t cred_ = nullptr;

    // Every test starts logged in as a cashier, and cred_ is the credential passed to each
    // controller call unless a test makes its own user.
    void SetUp() override { cred_ = store_.log_in("ana", {"cashier"}); }

    std::string scalar(const std::string &sql) { return store_.db.scalar(sql); }
    conn_t conn() { return store_.db.conn(); }

    // The debt is spliced into the SQL as raw text, so "10.10" is stored as a number. The new id
    // is taken as max(id), which assumes this is the newest customer.
    std::string insert_customer(const char *debt) {
        store_.db.exec(std::string("insert into customers (name, current_debt) values "
                                   "('Marta Gomez', ") +
                       debt + ")");
        return scalar("select max(id) from customers");
    }
    // printf gives two decimals, so a stored 45 reads as "45.00" and an overpaid debt reads as
    // "-14.95".
    std::string debt_of(const std::string &customer) {
        return scalar("select printf('%.2f', current_debt) from customers where id = " + customer);
    }
    // Builds the receipt without saving it, adding one cash payment per total. For example,
    // {"20.00", "10.00"} pays 30.00 in all.
    ReceiptPtr debt_payment(const std::string &customer,
                            std::initializer_list<const char *> totals) {
        ReceiptPtr receipt(inv_receipt_alloc(conn()));
        INV_RECEIPT_SET_CUSTOMER_ID(receipt.get(), customer.c_str());
        for (const char *total : totals)
            inv_receipt_add_payment(receipt.get(),
                                    make_payment(conn(), DB_LUT_PAYMENT_TYPE_CASH, total));
        return receipt;
    }
    // stderr is captured into stderr_ so that assertion messages can show the controller's log.
    // The controller's 1 or 0 is returned unchanged.
    int pay(inv_receipt_t receipt, Err *err) {
        testing::internal::CaptureStderr();
        const int result = contr_payment_save_customer_debt_payment(receipt, cred_, err);
        stderr_ = testing::internal::GetCapturedStderr();
        return result;
    }
    // Loads the newest ledger row of the given type and expects the load to return 1.
    LedgerRowPtr ledger_row(const std::string &type) {
        LedgerRowPtr row(inv_customer_debt_balance_alloc(conn()));
        const std::string id =
            scalar("select max(id) from customer_debt_balances where type = '" + type + "'");
        EXPECT_EQ(inv_customer_debt_balance_load(row.get(), id.c_str()), 1);
        return row;
    }
    // Renders the whole ledger as "type:debt_amount>debt_balance@receipt_id", with rows joined by
    // spaces. For example, "3:45.00>15.00@7" is a type 3 row taking 45.00 down to 15.00 for
    // receipt 7.
    std::string ledger() {
        return scalar("select group_concat(type || ':' || printf('%.2f', debt_amount) || '>' || "
                      "printf('%.2f', debt_balance) || '@' || receipt_id, ' ') from "
                      "customer_debt_balances");
    }
    std::string stderr_;
};

// ---- business payments --------------------------------------------------------------

TEST_F(PaymentTest, IncomeStaysPositiveExpensesAndWithdrawalsArePaidOut) {
    // The stored column is the total expected in the database. Cash in keeps its sign, while cash
    // out and withdrawals are saved negative, and "12.5" comes back normalised as "-12.50".
    const struct {
        const char *type;
        const char *total;
        const char *stored;
    } cases[] = {{DB_LUT_PAYMENT_TYPE_CASHIN, "50.00", "50.00"},
                 {DB_LUT_PAYMENT_TYPE_CASHOUT, "50.00", "-50.00"},
                 {DB_LUT_PAYMENT_TYPE_CASH_WITHDRAWAL, "12.5", "-12.50"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        PaymentPtr payment(make_payment(conn(), c.type, c.total, nullptr, "caja chica"));
        Err err = errNone;
        ASSERT_EQ(contr_payment_save_byz_payment(payment.get(), cred_, &err), 1);
        const std::string id = text(INV_PAYMENT_ID(payment.get()));
        // Besides the payment's own fields, the receipt must have type 6, document 0 and status C.
        // It must not be on the business cash, and its cash_id must be the one till row.
        EXPECT_EQ(scalar("select printf('%.2f', p.total) || '|' || p.type || '|' || p.notes || "
                         "'|' || r.type || '|' || r.document_id || '|' || r.status || '|' || "
                         "r.is_biz_cash || '|' || r.cash_id || '|' || r.date from payments p join "
                         "receipts r on r.id = p.receipt_id where p.id = " +
                         id),
                  std::string(c.stored) + "|" + c.type + "|caja chica|6|0|C|0|" +
                      scalar("select id from pos_terminals") + "|2024-03-01 00:00:00");
        // The caller's payment object is rewritten with the signed total too. It is compared in
        // cents so that "-12.5" and "-12.50" count as equal.
        EXPECT_EQ(money_parse_cents(INV_PAYMENT_TOTAL(payment.get())), money_parse_cents(c.stored));
    }
    // Three saves leave one pos_terminals row: the first save opens the till session and the other
    // two reuse it.
    EXPECT_EQ(store_.count("pos_terminals"), 1) << "one till session for all three";
}

TEST_F(PaymentTest, ExecutivesPaymentIsBookedOnTheBusinessCash) {
    // A closed business cash row exists, and a user with the executive role books onto it. The
    // receipt's cash_id is the biz_cashes row whose updated_by is null, and is_biz_cash is 1.
    store_.insert_closed_biz_cash("10");
    CredentialsPtr eva = store_.new_user("eva", {"cashier_executive"});
    PaymentPtr payment(make_payment(conn(), DB_LUT_PAYMENT_TYPE_CASHIN, "5.00"));
    Err err = errNone;
    ASSERT_EQ(contr_payment_save_byz_payment(payment.get(), eva.get(), &err), 1);
    EXPECT_EQ(scalar("select cash_id || '|' || is_biz_cash from receipts"),
              scalar("select id from biz_cashes where updated_by is null") + "|1");
}

TEST_F(PaymentTest, PaymentWithoutACashSessionStoresNothing) {
    // An admin has no cashier role, so no till can be opened. The save returns 0 with the role
    // error, writes no receipt, and leaves the payment's total unsigned.
    CredentialsPtr admin = store_.new_user("root", {"admin"});
    PaymentPtr payment(make_payment(conn(), DB_LUT_PAYMENT_TYPE_CASHOUT, "50.00"));
    Err err = errNone;
    testing::internal::CaptureStderr();
    EXPECT_EQ(contr_payment_save_byz_payment(payment.get(), admin.get(), &err), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, contrCashErrUserDoesNotHaveTheNeededRole);
    EXPECT_EQ(store_.count("receipts"), 0);
    EXPECT_EQ(text(INV_PAYMENT_TOTAL(payment.get())), "50.00") << "the caller's payment unchanged";
}

// ---- debt payments and their annulment ---------------------------------------------------

TEST_F(PaymentTest, DebtPaymentLowersTheDebtAndItsAnnulmentRestoresIt) {
    // A debt of 45 paid with 20 + 10 leaves 15.00, and a single type 3 ledger row records
    // 45.00>15.00. The receipt has type 7 and status C, carries no number because printing is off,
    // and is created by the logged-in cashier.
    const std::string customer = insert_customer("45");
    ReceiptPtr receipt = debt_payment(customer, {"20.00", "10.00"});
    Err err = errNone;
    ASSERT_EQ(pay(receipt.get(), &err), 1) << stderr_;
    const std::string id = text(INV_RECEIPT_ID(receipt.get()));
    EXPECT_EQ(debt_of(customer), "15.00");
    EXPECT_EQ(ledger(), "3:45.00>15.00@" + id);
    EXPECT_EQ(scalar("select type || '|' || status || '|' || document_id || '|' || "
                     "coalesce(number, 'none') || '|' || created_by from receipts"),
              "7|C|0|none|" + std::string(credentials_get_user_id(cred_)));

    LedgerRowPtr paid = ledger_row(DB_LUT_CUSTOMER_DEBT_BALANCE_TYPE_DEBT_PAYMENT);
    // The check returns 0 while the payment stands and 1 once it is annulled.
    EXPECT_EQ(contr_payment_check_reverted_customer_payment_receipt(paid.get()), 0);
    testing::internal::CaptureStderr();
    // Annulment adds a type 4 row, 15.00>45.00, for the same receipt and restores the debt to
    // 45.00. It marks the receipt and both of its payments A, hence "AAA".
    EXPECT_EQ(contr_payment_customer_debt_payment_to_nil(paid.get(), cred_, &err), 1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(debt_of(customer), "45.00");
    EXPECT_EQ(ledger(), "3:45.00>15.00@" + id + " 4:15.00>45.00@" + id);
    EXPECT_EQ(scalar("select r.status || group_concat(p.status, '') from receipts r join payments "
                     "p on p.receipt_id = r.id"),
              "AAA");
    EXPECT_EQ(contr_payment_check_reverted_customer_payment_receipt(paid.get()), 1);
}

TEST_F(PaymentTest, AnAnnulledDebtPaymentIsNotAnnulledAgain) {
    const std::string customer = insert_customer("45");
    ReceiptPtr receipt = debt_payment(customer, {"20.00"});
    Err err = errNone;
    ASSERT_EQ(pay(receipt.get(), &err), 1);
    LedgerRowPtr paid = ledger_row(DB_LUT_CUSTOMER_DEBT_BALANCE_TYPE_DEBT_PAYMENT);
    testing::internal::CaptureStderr();
    // The second annulment of the same ledger row returns 0 with contrErrorClass and a message
    // naming the receipt. The debt stays at 45 and the ledger keeps its two rows.
    ASSERT_EQ(contr_payment_customer_debt_payment_to_nil(paid.get(), cred_, &err), 1);
    EXPECT_EQ(contr_payment_customer_debt_payment_to_nil(paid.get(), cred_, &err), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, contrErrorClass);
    EXPECT_EQ(store_.error_text(),
              "the debt payment with id=" + std::string(INV_RECEIPT_ID(receipt.get())) +
                  " has been annulled before");
    EXPECT_EQ(debt_of(customer), "45.00");
    EXPECT_EQ(store_.count("customer_debt_balances"), 2);

    // A stored receipt saved again without being annulled lowers nothing twice.
    ASSERT_EQ(pay(debt_payment(customer, {"5.00"}).get(), &err), 1);
    // After a 5.00 payment the debt is 40. Reloading that stored receipt and paying it again
    // returns 0, and the debt stays at 40.
    ReceiptPtr stored(inv_receipt_alloc(conn()));
    ASSERT_EQ(inv_receipt_load(stored.get(), scalar("select max(id) from receipts").c_str()), 1);
    EXPECT_EQ(pay(stored.get(), &err), 0);
    EXPECT_EQ(debt_of(customer), "40.00");
}

TEST_F(PaymentTest, DebtPaymentAboveTheDebtLeavesItNegative) {
    // 10.10 − 25.05 = −14.95, because the debt is not clamped at zero.
    const std::string customer = insert_customer("10.10");
    Err err = errNone;
    ASSERT_EQ(pay(debt_payment(customer, {"25.05"}).get(), &err), 1);
    EXPECT_EQ(debt_of(customer), "-14.95");
}

TEST_F(PaymentTest, FailedDebtUpdateRollsTheWholePaymentBack) {
    const std::string customer = insert_customer("45");
    // The trigger aborts any change to current_debt, which fails the save after the receipt and
    // payments have been written inside its transaction. All three tables must end up empty.
    store_.db.exec("create trigger no_debt before update of current_debt on customers begin "
                   "select raise(abort, 'refused'); end");
    ReceiptPtr receipt = debt_payment(customer, {"20.00"});
    Err err = errNone;
    EXPECT_EQ(pay(receipt.get(), &err), 0);
    EXPECT_EQ(store_.count("receipts"), 0);
    EXPECT_EQ(store_.count("payments"), 0);
    EXPECT_EQ(store_.count("customer_debt_balances"), 0);
    EXPECT_EQ(debt_of(customer), "45.00");

    // The till session opened for it went with the rollback, and so did the receipt's id.
    EXPECT_EQ(store_.count("pos_terminals"), 0);
    // The rollback also resets the logged user's transient cash flag and clears the receipt's id.
    // Without that, the retry below would point at a till row and an id that no longer exist.
    EXPECT_EQ(inv_user_transient_is_cash_loaded(credentials_get_logged_user(cred_)), 0);
    EXPECT_EQ(INV_RECEIPT_ID(receipt.get()), nullptr);

    store_.db.exec("drop trigger no_debt");
    // With the trigger gone, the same receipt object saves: 45 − 20 = 25, and its cash_id is the
    // till opened by this attempt.
    ASSERT_EQ(pay(receipt.get(), &err), 1) << "a retry books it afresh";
    EXPECT_EQ(debt_of(customer), "25.00");
    EXPECT_EQ(scalar("select r.cash_id = t.id from receipts r, pos_terminals t"), "1");
}

TEST_F(PaymentTest, DebtPaymentOfAnUnknownCustomerIsRefused) {
    Err err = errNone;
    // Customer 999 does not exist, so the payment is refused and no receipt is stored.
    EXPECT_EQ(pay(debt_payment("999", {"20.00"}).get(), &err), 0);
    EXPECT_EQ(store_.count("receipts"), 0);
}

// ---- the printed receipt ------------------------------------------------------------------

class PrintedDebtPaymentTest : public PaymentTest {
  protected:
    // The process id keeps the printer file unique per test run, and TearDown deletes it after
    // each test.
    std::string port_ = "/tmp/tendalux-debt-payment-" + std::to_string(getpid());

    void TearDown() override { std::remove(port_.c_str()); }

    // Switches printing on with the epson printer type, writing to port_, through the store's
    // property list.
    void switch_printing_on() {
        properties_set_t props = store_.db.properties();
        properties_list_set(props, "machine_is_printing", "true");
        properties_list_set(props, "machine_printer_type", "epson");
        properties_list_set(props, "machine_printer_port", port_.c_str());
    }
    // Stores the customer-paid template with three lines: receipt id and hostname, the customer's
    // current debt, and the total.
    void store_template() {
        Owned<inv_resource_s, inv_resource_free> rsc(inv_resource_alloc(conn()));
        inv_resource_set_new_instance(rsc.get());
        INV_RESOURCE_SET_NAME(rsc.get(), CUSTOMER_PAID_TICKET_TEMPLATE);
        INV_RESOURCE_SET_TYPE(rsc.get(), RESOURCE_TYPE_TEMPLATE);
        INV_RESOURCE_SET_VALUE(
            rsc.get(),
            "{\"ticket\":[\n"
            "{\"line\":{\"text\":[{\"content\":\"Recibo ${customer_paid.info.print_id()}/"
            "${customer_paid.info.print_hostname()}\"}]}},\n"
            "{\"line\":{\"text\":[{\"content\":\"Saldo ${customer_paid.customer.print_current_"
            "debt()}\"}]}},\n"
            "{\"line\":{\"text\":[{\"content\":\"Total ${customer_paid.info.print_total()}\"}]}}\n"
            "]}\n");
        ASSERT_EQ(inv_resource_save(rsc.get(), "1"), 1);
    }
};

TEST_F(PrintedDebtPaymentTest, NumberedPrintedReceiptShowsTheDebtLeftOnce) {
    switch_printing_on();
    store_template();
    // ticket_numbers is seeded at 41, yet the debt receipt below is numbered 1.
    store_.db.exec("insert into ticket_numbers (id) values (41)"); // sale numbers run apart
    const std::string customer = insert_customer("45");
    Err err = errNone;
    ReceiptPtr first = debt_payment(customer, {"20.00", "10.00"});
    ASSERT_EQ(pay(first.get(), &err), 1) << stderr_;
    EXPECT_EQ(err, errNone) << stderr_;
    // The first printed payment gets number 1. The ticket shows the debt after this payment (45 −
    // 30 = 15.00) and the 30.00 total, each once, followed by feed lines and a cut.
    EXPECT_EQ(text(INV_RECEIPT_NUMBER(first.get())), "1");
    EXPECT_EQ(escpos_decode(read_file_bytes(port_)), "[init][font A][size 0]\"Recibo 1/caja-1\"\n"
                                                     "[size 0]\"Saldo 15.00\"\n"
                                                     "[size 0]\"Total 30.00\"\n\n\n\n\n[cut]\n");

    // A second payment takes number 2 and brings the debt down to 10.
    ASSERT_EQ(pay(debt_payment(customer, {"5.00"}).get(), &err), 1);
    EXPECT_EQ(scalar("select group_concat(number) from receipts"), "1,2");
    EXPECT_EQ(debt_of(customer), "10.00");
}

TEST_F(PrintedDebtPaymentTest, FailedPrintLeavesThePaymentStored) {
    // Without a template the print fails. The save still returns 1, but err is set and matches the
    // store's error number. The payment, the lowered debt and number 1 all stay stored.
    switch_printing_on(); // no template stored
    const std::string customer = insert_customer("45");
    Err err = errNone;
    EXPECT_EQ(pay(debt_payment(customer, {"20.00"}).get(), &err), 1);
    EXPECT_NE(err, errNone);
    EXPECT_EQ(store_.error_number(), err);
    EXPECT_EQ(debt_of(customer), "25.00");
    EXPECT_EQ(store_.count("receipts", "number = 1"), 1);
}

TEST_F(PaymentTest, WithPrintingOffADebtPaymentTakesNoNumber) {
    // Only the port is set, so printing stays off: the receipt gets no number and
    // payment_ticket_numbers stays empty.
    properties_list_set(store_.db.properties(), "machine_printer_port", "/tmp/never-written");
    const std::string customer = insert_customer("45");
    Err err = errNone;
    ASSERT_EQ(pay(debt_payment(customer, {"20.00"}).get(), &err), 1);
    EXPECT_EQ(scalar("select coalesce(number, 'none') from receipts"), "none");
    EXPECT_EQ(store_.count("payment_ticket_numbers"), 0);
}

} // namespace
