/*
 * Tests the customer entity against a test database, covering plain saves, loads and deletes and
 * the debt ledger that inv_customer_save_debt writes. CustomerTest builds on DatabaseTest, whose
 * db_ supplies the connection and runs raw SQL, so each test prepares rows through the entity
 * calls or direct SQL and then reads the stored columns back. filled_customer makes an unsaved new
 * instance, insert_customer saves it and returns its id, and change_debt replays the steps a sale
 * or debt payment takes. ledger flattens a customer's ledger rows into one string, so a whole
 * history is compared at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "entities/entity_test_support.h"
#include "entities/parties/inv_customer.h"
#include "entities/parties/inv_customer_debt_balance.h"
#include "support/test_database.h"

namespace {

using CustomerPtr = Owned<inv_customer_s, inv_customer_free>;
using LedgerRowPtr = Owned<inv_customer_debt_balance_s, inv_customer_debt_balance_free>;

// Money as the database gives it back ("150", "150.5", "150.00") in whole cents.
long long cents(const std::string &money) {
    // Rounding rather than truncating keeps binary fractions from losing a cent: 0.29 * 100 is
    // 28.999999999999996, which llround turns into 29. Text that is not a number makes std::stod
    // throw, which fails the test.
    return std::llround(std::stod(money) * 100);
}

// Stands for the receipt or payment record the operations pass: only its id is read.
struct RecordWithId : entity_record_s {
    // The id goes into slot 1, so data is grown to two entries before the set; slot 0 is left
    // empty.
    explicit RecordWithId(const char *id) {
        data.resize(2);
        entity_set_data(this, 1, id);
    }
};

// Every helper uses the one connection from db_, so entities and the raw SQL checks see the same
// rows.
class CustomerTest : public DatabaseTest {
  protected:
    CustomerPtr new_customer() { return CustomerPtr(inv_customer_alloc(db_.conn())); }

    CustomerPtr filled_customer(const char *name) {
        CustomerPtr c = new_customer();
        // A new instance makes the next save insert; the round-trip test shows the flag cleared
        // once the save succeeds.
        inv_customer_set_new_instance(c.get());
        INV_CUSTOMER_SET_NAME(c.get(), name);
        INV_CUSTOMER_SET_ENABLE(c.get(), "1");
        return c;
    }

    std::string insert_customer(const char *name) {
        CustomerPtr c = filled_customer(name);
        // EXPECT rather than ASSERT, because a helper that returns a value cannot use ASSERT; a
        // failed save is still reported.
        EXPECT_EQ(inv_customer_save(c.get(), "1"), 1);
        return INV_CUSTOMER_GET_ID(c.get());
    }

    CustomerPtr load(const std::string &id) {
        CustomerPtr c = new_customer();
        EXPECT_EQ(inv_customer_load(c.get(), id.c_str()), 1);
        return c;
    }

    // The name is pasted in as an SQL expression, so callers may pass things like substr(birthday,
    // 1, 10). The tests compare a SQL NULL with the text "<null>".
    std::string column(const std::string &id, const char *name) {
        return db_.scalar(std::string("select ") + name + " from customers where id = " + id);
    }

    // Changes the debt the way the sale and debt-payment operations do.
    int change_debt(const std::string &id, double amount, const char *type,
                    const char *note = nullptr, const char *payment_id = "9") {
        CustomerPtr c = load(id);
        const char *stored = INV_CUSTOMER_CURRENT_DEBT(c.get());
        // A customer with no stored debt counts as owing 0.
        const double previous = stored ? std::stod(stored) : 0;
        char debt[32];
        // Two decimals, as the application writes money: a stored 100.00 plus 50 gives "150.00".
        std::snprintf(debt, sizeof debt, "%.2f", previous + amount);
        // The ledger row takes its debt_amount from this transient previous debt, not from the
        // change itself, so the credit-sale test expects 100.00 and not 50.00.
        inv_customer_set_transient_previous_current_debt(c.get(), previous);
        INV_CUSTOMER_SET_CURRENT_DEBT(c.get(), debt);
        if (note) INV_CUSTOMER_SET_NOTE(c.get(), note);
        RecordWithId receipt("7");
        RecordWithId payment(payment_id);
        // The note flag is 1 only when a note was given, which is when the save is asked to write
        // the note column. Receipt 7 and the payment id land in the ledger row, and "3" is the
        // acting user.
        return inv_customer_save_debt(c.get(), "3", note ? 1 : 0, &receipt, &payment, type);
    }

    // The ledger rows of a customer, oldest first, one "amount>balance:type:payment" per row.
    std::string ledger(const std::string &id) {
        // ifnull turns "no rows" into an empty string, and a missing payment shows as "-". For
        // example, a sale from 0 to 100 with payment 9 renders as "0.00>100.00:1:9".
        return db_.scalar("select ifnull(group_concat(row, ' '), '') from (select "
                          "printf('%.2f>%.2f:%s:%s', debt_amount, debt_balance, type, "
                          "ifnull(payment_id, '-')) as row from customer_debt_balances "
                          "where customer_id = " +
                          id + " order by id)");
    }
};

TEST_F(CustomerTest, EveryContactColumnRoundTrips) {
    CustomerPtr c = filled_customer("Ana");
    const int text_columns[] = {
        cust_contact,      cust_address,       cust_location,     cust_tin,
        cust_fax,          cust_home_phone,    cust_office_phone, cust_workshop_phone,
        cust_mobile_phone, cust_mobile_phone2, cust_email,        cust_email2,
        cust_facebook,     cust_web,           cust_note};
    // Each column gets its own text ("v" plus its index), so two columns swapped on save or load
    // would fail the comparison.
    for (int col : text_columns)
        inv_customer_set_data(c.get(), col, ("v" + std::to_string(col)).c_str());
    // The compact form is typed; the load at the end expects it back in dashed form.
    INV_CUSTOMER_SET_BIRTHDAY(c.get(), "19900131");
    ASSERT_EQ(inv_customer_save(c.get(), "5"), 1);
    EXPECT_EQ(inv_customer_is_new_instance(c.get()), 0);
    const std::string id = INV_CUSTOMER_GET_ID(c.get());

    CustomerPtr loaded = load(id);
    EXPECT_STREQ(INV_CUSTOMER_NAME(loaded.get()), "Ana");
    for (int col : text_columns)
        EXPECT_EQ(inv_customer_get_data(loaded.get(), col), "v" + std::to_string(col)) << col;
    // Only the first ten characters are compared, because the stored value may carry a time after
    // the day.
    EXPECT_EQ(std::string(INV_CUSTOMER_GET_BIRTHDAY(loaded.get())).substr(0, 10), "1990-01-31");
    EXPECT_STREQ(INV_CUSTOMER_ENABLE(loaded.get()), "1");
    // created_by is the user passed to the save ("5"). A fresh insert leaves updated_at null and
    // the current debt at 0.
    EXPECT_STREQ(INV_CUSTOMER_CREATED_BY(loaded.get()), "5");
    EXPECT_NE(INV_CUSTOMER_CREATED_AT(loaded.get()), nullptr);
    EXPECT_EQ(cents(INV_CUSTOMER_GET_CURRENT_DEBT(loaded.get())), 0);
    EXPECT_EQ(INV_CUSTOMER_UPDATED_AT(loaded.get()), nullptr);
}

TEST_F(CustomerTest, BirthdayTakesBothDateFormsAndRefusesOthers) {
    struct Case {
        const char *typed;
        const char *stored; // null: the save is refused; only the day reaches SQL
    };
    // Compact and dashed days are accepted and a trailing time is dropped. A seven-digit day, the
    // impossible 30 February and the empty string are refused. For the quoted text only its
    // leading day is kept, so nothing after it reaches SQL.
    const Case cases[] = {
        {"20120829", "2012-08-29"},
        {"2012-08-29", "2012-08-29"},
        {"2012-08-29 00:00:00", "2012-08-29"},
        {"2012082", nullptr},
        {"20120230", nullptr},
        {"2012-08-29') or ('1", "2012-08-29"},
        {"", nullptr},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.typed);
        CustomerPtr c = filled_customer("Ana");
        INV_CUSTOMER_SET_BIRTHDAY(c.get(), k.typed);
        // Refused saves write messages to stderr; capturing keeps them out of the test output.
        testing::internal::CaptureStderr();
        const int saved = inv_customer_save(c.get(), "1");
        testing::internal::GetCapturedStderr();
        if (!k.stored) {
            EXPECT_EQ(saved, 0);
            // A refused save leaves the entity a new instance, so a corrected retry still inserts.
            EXPECT_EQ(inv_customer_is_new_instance(c.get()), 1);
            continue;
        }
        ASSERT_EQ(saved, 1);
        EXPECT_EQ(column(INV_CUSTOMER_GET_ID(c.get()), "substr(birthday, 1, 10)"), k.stored);
    }
    // Four of the seven cases are saved, so four rows exist.
    EXPECT_EQ(db_.scalar("select count(*) from customers"), "4");
}

TEST_F(CustomerTest, DebtLimitIsStoredByTheUpdateNotByTheInsert) {
    CustomerPtr c = filled_customer("Ana");
    INV_CUSTOMER_SET_MAX_DEBT(c.get(), "500.00");
    INV_CUSTOMER_SET_CURRENT_DEBT(c.get(), "80.00");
    ASSERT_EQ(inv_customer_save(c.get(), "1"), 1);
    const std::string id = INV_CUSTOMER_GET_ID(c.get());
    // The insert leaves max_debt at 0 even though it was set. The second save, now an update,
    // writes 500.00, which is 50000 cents.
    EXPECT_EQ(cents(column(id, "max_debt")), 0);

    ASSERT_EQ(inv_customer_save(c.get(), "2"), 1);
    EXPECT_EQ(cents(column(id, "max_debt")), 50000);
    // The save never writes the current debt: only a debt change does.
    EXPECT_EQ(cents(column(id, "current_debt")), 0);
    EXPECT_EQ(column(id, "current_debt_date"), "<null>");
    EXPECT_EQ(column(id, "updated_by"), "2");
}

TEST_F(CustomerTest, UpdateKeepsTheStoredValueOfAnUnsetColumn) {
    CustomerPtr c = filled_customer("Ana");
    INV_CUSTOMER_SET_BIRTHDAY(c.get(), "20120829");
    INV_CUSTOMER_SET_EMAIL(c.get(), "ana@example.com");
    ASSERT_EQ(inv_customer_save(c.get(), "1"), 1);
    const std::string id = INV_CUSTOMER_GET_ID(c.get());

    CustomerPtr edited = load(id);
    // Setting a value to null means "not given": the update leaves the stored email and birthday
    // alone while still writing the new name.
    INV_CUSTOMER_SET_BIRTHDAY(edited.get(), nullptr);
    INV_CUSTOMER_SET_EMAIL(edited.get(), nullptr);
    INV_CUSTOMER_SET_NAME(edited.get(), "Ana María");
    ASSERT_EQ(inv_customer_save(edited.get(), "1"), 1);
    EXPECT_EQ(column(id, "name || '|' || email || '|' || substr(birthday, 1, 10)"),
              "Ana María|ana@example.com|2012-08-29");
}

TEST_F(CustomerTest, HostileTextsAreStoredLiterally) {
    // Quotes, comment marks and backslashes must come back byte for byte through name, note and
    // tin.
    const char *texts[] = {"D'Alessandro", "' or 1=1 --", "x'); delete from customers; --", "PID",
                           "\"comillas\" y \\ barra"};
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        CustomerPtr c = filled_customer(text);
        INV_CUSTOMER_SET_NOTE(c.get(), text);
        INV_CUSTOMER_SET_TIN(c.get(), text);
        ASSERT_EQ(inv_customer_save(c.get(), "1"), 1);
        CustomerPtr loaded = load(INV_CUSTOMER_GET_ID(c.get()));
        EXPECT_STREQ(INV_CUSTOMER_NAME(loaded.get()), text);
        EXPECT_STREQ(INV_CUSTOMER_NOTE(loaded.get()), text);
        EXPECT_STREQ(INV_CUSTOMER_TIN(loaded.get()), text);
    }
    // One row per text, and no text removed or added rows.
    EXPECT_EQ(db_.scalar("select count(*) from customers"), "5");
}

TEST_F(CustomerTest, MalformedNumbersAreRefusedBeforeAnythingRuns) {
    const std::string id = insert_customer("Ana");
    CustomerPtr c = load(id);
    // A debt limit that is not a number and a user id that is not a number are each refused before
    // any SQL runs, so the stored name and max_debt stay "Ana|0".
    INV_CUSTOMER_SET_MAX_DEBT(c.get(), "0, name='x'");
    testing::internal::CaptureStderr();
    EXPECT_EQ(inv_customer_save(c.get(), "1"), 0);
    INV_CUSTOMER_SET_MAX_DEBT(c.get(), "10");
    EXPECT_EQ(inv_customer_save(c.get(), "1 or 1=1"), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(column(id, "name || '|' || max_debt"), "Ana|0");
}

TEST_F(CustomerTest, DeleteRemovesOnlyThatCustomer) {
    const std::string kept = insert_customer("Ana");
    const std::string gone = insert_customer("Luis");
    CustomerPtr c = load(gone);
    // After the delete only the other customer's id is left. A load of the gone id returns 0 and
    // clears the entity's values.
    ASSERT_EQ(inv_customer_delete(c.get(), "1"), 1);
    EXPECT_EQ(db_.scalar("select group_concat(id) from customers"), kept);
    EXPECT_EQ(inv_customer_load(c.get(), gone.c_str()), 0);
    EXPECT_EQ(INV_CUSTOMER_NAME(c.get()), nullptr);
}

// ---- the debt ledger --------------------------------------------------------

TEST_F(CustomerTest, CreditSaleRaisesTheDebtAndAddsItsLedgerRow) {
    const std::string id = insert_customer("Ana");
    // The debt is set directly so the change starts from a known previous debt of 100.
    db_.exec("update customers set current_debt = 100.00 where id = " + id);
    ASSERT_EQ(change_debt(id, 50.00, DB_LUT_CUSTOMER_DEBT_BALANCE_TYPE_SALE, "fiado"), 1);

    EXPECT_EQ(cents(column(id, "current_debt")), 15000);
    EXPECT_NE(column(id, "current_debt_date"), "<null>");
    // The debt change records the user in updated_by but leaves updated_at null, unlike a plain
    // update.
    EXPECT_EQ(column(id, "updated_by"), "3");
    EXPECT_EQ(column(id, "updated_at"), "<null>");
    EXPECT_EQ(column(id, "note"), "fiado");
    EXPECT_EQ(ledger(id), "100.00>150.00:1:9");

    LedgerRowPtr row(inv_customer_debt_balance_alloc(db_.conn()));
    // The newest ledger row is the one with the highest id.
    ASSERT_EQ(inv_customer_debt_balance_load(row.get(), db_.scalar("select max(id) from "
                                                                   "customer_debt_balances")
                                                            .c_str()),
              1);
    EXPECT_STREQ(INV_CUSTOMER_DEBT_BALANCE_CUSTOMER_ID(row.get()), id.c_str());
    EXPECT_STREQ(INV_CUSTOMER_DEBT_BALANCE_RECEIPT_ID(row.get()), "7");
    EXPECT_STREQ(INV_CUSTOMER_DEBT_BALANCE_PAYMENT_ID(row.get()), "9");
    // 10000 cents is the debt before the sale; the balance, 15000, is the debt after it.
    EXPECT_EQ(cents(INV_CUSTOMER_DEBT_BALANCE_GET_DEBT_AMOUNT(row.get())), 10000);
    EXPECT_EQ(cents(INV_CUSTOMER_DEBT_BALANCE_GET_DEBT_BALANCE(row.get())), 15000);
    EXPECT_STREQ(INV_CUSTOMER_DEBT_BALANCE_TYPE(row.get()), "1");
    EXPECT_STREQ(INV_CUSTOMER_DEBT_BALANCE_CREATED_BY(row.get()), "3");
    EXPECT_NE(INV_CUSTOMER_DEBT_BALANCE_CREATED_AT(row.get()), nullptr);
}

TEST_F(CustomerTest, EveryDebtChangeAddsOneRowAndOnlySalesKeepThePayment) {
    const std::string id = insert_customer("Ana");
    const std::string other = insert_customer("Luis");
    // Debt goes 0 to 100 (sale, type 1), down 30.50 (debt payment, type 3), back to 100 (payment
    // nulling, type 4), then to 0 (sale nulling, type 2). A second customer's sale must not appear
    // in the first ledger.
    ASSERT_EQ(change_debt(id, 100.00, DB_LUT_CUSTOMER_DEBT_BALANCE_TYPE_SALE), 1);
    ASSERT_EQ(change_debt(id, -30.50, DB_LUT_CUSTOMER_DEBT_BALANCE_TYPE_DEBT_PAYMENT), 1);
    ASSERT_EQ(change_debt(id, 30.50, DB_LUT_CUSTOMER_DEBT_BALANCE_TYPE_DEBT_PAYMENT_NULLING), 1);
    ASSERT_EQ(change_debt(id, -100.00, DB_LUT_CUSTOMER_DEBT_BALANCE_TYPE_SALE_NULLING), 1);
    ASSERT_EQ(change_debt(other, 20.00, DB_LUT_CUSTOMER_DEBT_BALANCE_TYPE_SALE), 1);

    // Only the sale and sale-nulling rows (types 1 and 2) keep payment 9; the debt-payment types
    // store no payment, shown as "-".
    EXPECT_EQ(ledger(id), "0.00>100.00:1:9 100.00>69.50:3:- 69.50>100.00:4:- 100.00>0.00:2:9");
    EXPECT_EQ(ledger(other), "0.00>20.00:1:9");
    EXPECT_EQ(cents(column(id, "current_debt")), 0);
    EXPECT_EQ(cents(column(other, "current_debt")), 2000);
}

TEST_F(CustomerTest, DebtChangeWithoutTheNoteFlagKeepsTheStoredNote) {
    const std::string id = insert_customer("Ana");
    db_.exec("update customers set note = 'buena pagadora' where id = " + id);
    CustomerPtr c = load(id);
    INV_CUSTOMER_SET_NOTE(c.get(), "cambiada");
    INV_CUSTOMER_SET_CURRENT_DEBT(c.get(), "10.00");
    RecordWithId receipt("7");
    // The note flag is 0, so the in-memory note "cambiada" is not written. A null payment record
    // is accepted here.
    ASSERT_EQ(inv_customer_save_debt(c.get(), "1", 0, &receipt, nullptr,
                                     DB_LUT_CUSTOMER_DEBT_BALANCE_TYPE_DEBT_PAYMENT),
              1);
    EXPECT_EQ(column(id, "note"), "buena pagadora");
    // The debt_amount is 0.00 because the loaded customer owed nothing.
    EXPECT_EQ(ledger(id), "0.00>10.00:3:-");
}

TEST_F(CustomerTest, HostileNoteOfADebtChangeIsStoredLiterally) {
    const std::string id = insert_customer("Ana");
    ASSERT_EQ(change_debt(id, 5.00, DB_LUT_CUSTOMER_DEBT_BALANCE_TYPE_SALE,
                          "', current_debt = 0 where 1=1 --"),
              1);
    // The whole note is stored as text; the debt of 500 cents shows the quoted SQL did not reset
    // current_debt.
    EXPECT_EQ(column(id, "note"), "', current_debt = 0 where 1=1 --");
    EXPECT_EQ(cents(column(id, "current_debt")), 500);
}

TEST_F(CustomerTest, FailedDebtUpdateWritesNoLedgerRow) {
    const std::string id = insert_customer("Ana");
    CustomerPtr c = load(id);
    RecordWithId receipt("7");
    testing::internal::CaptureStderr();
    // A debt that is not a number.
    INV_CUSTOMER_SET_CURRENT_DEBT(c.get(), "0 where 1=1; --");
    // A debt that is not a number is refused, and no ledger row is written.
    EXPECT_EQ(inv_customer_save_debt(c.get(), "1", 0, &receipt, nullptr, "3"), 0);
    // A customer whose row is gone: the update finds nothing to change.
    INV_CUSTOMER_SET_CURRENT_DEBT(c.get(), "10.00");
    db_.exec("delete from customers where id = " + id);
    // With the row deleted the update changes nothing, the call returns 0, and again no ledger row
    // is added.
    EXPECT_EQ(inv_customer_save_debt(c.get(), "1", 0, &receipt, nullptr, "3"), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(db_.scalar("select count(*) from customer_debt_balances"), "0");
}

TEST_F(CustomerTest, LedgerRowWithoutItsReceiptFailsTheDebtChange) {
    const std::string id = insert_customer("Ana");
    CustomerPtr c = load(id);
    INV_CUSTOMER_SET_CURRENT_DEBT(c.get(), "10.00");
    testing::internal::CaptureStderr();
    // Without a receipt record the change fails. A type carrying a quote is refused as well, and
    // neither call leaves a ledger row.
    EXPECT_EQ(inv_customer_save_debt(c.get(), "1", 0, nullptr, nullptr, "3"), 0);
    EXPECT_EQ(inv_customer_save_debt(c.get(), "1", 0, nullptr, nullptr, "3') --"), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(db_.scalar("select count(*) from customer_debt_balances"), "0");
}

TEST_F(CustomerTest, StoredLedgerRowIsNeverUpdatedAndCanBeDeleted) {
    const std::string id = insert_customer("Ana");
    ASSERT_EQ(change_debt(id, 50.00, DB_LUT_CUSTOMER_DEBT_BALANCE_TYPE_SALE), 1);
    const std::string row_id = db_.scalar("select id from customer_debt_balances");

    LedgerRowPtr row(inv_customer_debt_balance_alloc(db_.conn()));
    ASSERT_EQ(inv_customer_debt_balance_load(row.get(), row_id.c_str()), 1);
    INV_CUSTOMER_DEBT_BALANCE_SET_DEBT_BALANCE(row.get(), "0.00");
    testing::internal::CaptureStdout();
    // Saving a loaded ledger row only prints a notice and still returns 1. The ledger line after
    // it shows the stored balance untouched.
    EXPECT_EQ(inv_customer_debt_balance_save(row.get(), "1"), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "customer_debt_balance has no update option\n");
    EXPECT_EQ(ledger(id), "0.00>50.00:1:9");

    ASSERT_EQ(inv_customer_debt_balance_delete(row.get(), "1"), 1);
    EXPECT_EQ(db_.scalar("select count(*) from customer_debt_balances"), "0");
    // get_conn of a null row returns null; otherwise it returns the connection the row was
    // allocated with.
    EXPECT_EQ(inv_customer_debt_balance_get_conn(nullptr), nullptr);
    EXPECT_EQ(inv_customer_debt_balance_get_conn(row.get()), db_.conn());
}

} // namespace
