/*
 * Tests till sessions (pos_terminals), business cash sessions (biz_cashes) and the totals beans
 * that sum the receipts and payments booked on each. The fixture replaces the host name source
 * with test_host, so g_host decides which machine a session opens on, and TearDown restores the
 * earlier source. open_till and new_biz_cash fill records the way the cash operations do, and book
 * saves a receipt with payments against a session id, where is_biz_cash tells which kind of
 * session that id refers to. The tests then read the saved rows back through db_.scalar and the
 * load functions.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <string>

#include "entities/money/inv_biz_cash.h"
#include "entities/money/inv_cash_totals.h"
#include "entities/money/inv_pos_terminal.h"
#include "entities/money/money_test_support.h"
#include "support/test_database.h"

namespace {

using TillPtr = Owned<inv_pos_terminal_s, inv_pos_terminal_free>;
using BizCashPtr = Owned<inv_biz_cash_s, inv_biz_cash_free>;
using TillTotalsPtr = Owned<inv_pop_terminal_bean_s, inv_pop_terminal_bean_free>;
using MainTotalsPtr = Owned<inv_main_cash_bean_s, inv_main_cash_bean_free>;

// test_host reads this on every host name lookup, so assigning it mid-test moves later sessions to
// another machine; SetUp resets it.
std::string g_host = "caja-1";
std::string test_host() {
    return g_host;
}

// The text a helper appended to a fresh buffer, or "<null>".
template <typename Helper> std::string helper_text(Helper helper) {
    // Each helper writes into its own buffer, and the result is copied before the buffer is freed;
    // a null return maps to "<null>" so tests can compare plain strings.
    buffer_t buffer = buffer_alloc(DEFAULT_ARRAY_SIZE);
    const char *text = helper(buffer);
    std::string result = text ? text : "<null>";
    buffer_free(buffer);
    return result;
}

class CashSessionTest : public DatabaseTest {
  protected:
    void SetUp() override {
        g_host = "caja-1";
        // Keeps the source it replaces so that TearDown can put it back.
        previous_ = inv_pos_terminal_set_host_name_source(test_host);
    }
    void TearDown() override { inv_pos_terminal_set_host_name_source(previous_); }

    std::string host_name() {
        return helper_text([](buffer_t b) { return inv_pos_terminal_helper_get_host_name(b); });
    }
    std::string host_sequence(const std::string &host) {
        return helper_text([&](buffer_t b) {
            return inv_pos_terminal_helper_get_host_sequence(db_.conn(), host.c_str(), b);
        });
    }
    std::string previous_balance() {
        return helper_text(
            [&](buffer_t b) { return inv_biz_cash_helper_get_previous_balance(db_.conn(), b); });
    }

    // Opens a till session on this machine, as the cash operations do.
    TillPtr open_till(const char *user, const char *biz_cash_id = nullptr) {
        // The host sequence is one more than the number of earlier sessions on the same host, and
        // a null biz_cash_id leaves that column null.
        TillPtr till(inv_pos_terminal_alloc(db_.conn()));
        inv_pos_terminal_set_new_instance(till.get());
        const std::string host = host_name();
        INV_POS_TERMINAL_SET_BIZ_CASH_ID(till.get(), biz_cash_id);
        INV_POS_TERMINAL_SET_DATE(till.get(), "2024-03-01");
        INV_POS_TERMINAL_SET_HOST(till.get(), host.c_str());
        INV_POS_TERMINAL_SET_HOST_SEQUENCE(till.get(), host_sequence(host).c_str());
        INV_POS_TERMINAL_SET_MANUALLY_OPENED(till.get(), "1");
        // The first save inserts the row; the user shows as updated_by in memory, while the row's
        // updated_by stays null until a later save.
        EXPECT_EQ(inv_pos_terminal_save(till.get(), user), 1);
        return till;
    }

    // Fills a business cash but does not save it; a null previous_balance makes the insert fail,
    // as BusinessCashWhoseInsertFailsTakesNoId shows.
    BizCashPtr new_biz_cash(const char *previous_balance) {
        BizCashPtr cash(inv_biz_cash_alloc(db_.conn()));
        inv_biz_cash_set_new_instance(cash.get());
        INV_BIZ_CASH_SET_DATE(cash.get(), "2024-03-01");
        INV_BIZ_CASH_SET_HOST_SEQUENCE(cash.get(), "1");
        INV_BIZ_CASH_SET_PREVIOUS_BALANCE(cash.get(), previous_balance);
        INV_BIZ_CASH_SET_OPENING_HOST(cash.get(), host_name().c_str());
        INV_BIZ_CASH_SET_MANUALLY_OPENED(cash.get(), "1");
        return cash;
    }

    // A receipt on cash session `cash_id` with payments given as (type, total).
    void book(const char *cash_id, const char *is_biz_cash, const char *status,
              std::initializer_list<std::pair<const char *, const char *>> payments,
              const char *type = DB_LUT_RECEIPT_TYPE_SALE, const char *document_id = "0") {
        ReceiptPtr receipt = make_receipt(db_.conn(), type, cash_id);
        INV_RECEIPT_SET_IS_BIZ_CASH(receipt.get(), is_biz_cash);
        INV_RECEIPT_SET_STATUS(receipt.get(), status);
        INV_RECEIPT_SET_DOCUMENT_ID(receipt.get(), document_id);
        for (const auto &[pay_type, total] : payments)
            inv_receipt_add_payment(receipt.get(), make_payment(db_.conn(), pay_type, total));
        // An ASSERT in a void helper returns only from the helper, so a failed save fails the test
        // but the caller keeps running.
        ASSERT_EQ(inv_receipt_save(receipt.get(), "1"), 1);
    }

    // The host name source that was active before SetUp; TearDown restores it.
    inv_host_name_source_t previous_ = nullptr;
};

TEST_F(CashSessionTest, TillSessionIsFoundOpenByItsHostUntilClosedWithItsSalesNumber) {
    EXPECT_EQ(host_name(), "caja-1");
    TillPtr till = open_till("4");
    const std::string id = INV_POS_TERMINAL_GET_ID(till.get());
    EXPECT_EQ(db_.scalar("select host || '/' || host_sequence from pos_terminals where id = " + id),
              "caja-1/1");
    EXPECT_EQ(db_.scalar("select biz_cash_id is null and updated_by is null from pos_terminals"),
              "1");
    EXPECT_STREQ(INV_POS_TERMINAL_GET_UPDATED_BY(till.get()), "4"); // in memory only
    // One open session for user 4 makes the check give 1, and user 5, with none, gives 0.
    EXPECT_EQ(inv_pos_terminal_helper_check_for_an_opened_record_on_app(db_.conn(), "4"), 1);
    EXPECT_EQ(inv_pos_terminal_helper_check_for_an_opened_record_on_app(db_.conn(), "5"), 0);

    // Closing without the number of sales is refused and leaves the session open.
    EXPECT_EQ(inv_pos_terminal_save(till.get(), "4"), 0);
    EXPECT_EQ(inv_pos_terminal_helper_check_for_an_opened_record_on_app(db_.conn(), "4"), 1);

    // Once the sales number is set, the next save closes the session and writes updated_by and
    // updated_at.
    INV_POS_TERMINAL_SET_SALES_NUMBER(till.get(), "3");
    ASSERT_EQ(inv_pos_terminal_save(till.get(), "4"), 1);
    EXPECT_EQ(inv_pos_terminal_helper_check_for_an_opened_record_on_app(db_.conn(), "4"), 0);
    TillPtr loaded(inv_pos_terminal_alloc(db_.conn()));
    ASSERT_EQ(inv_pos_terminal_load(loaded.get(), id.c_str()), 1);
    EXPECT_STREQ(INV_POS_TERMINAL_GET_SALES_NUMBER(loaded.get()), "3");
    EXPECT_STREQ(INV_POS_TERMINAL_GET_UPDATED_BY(loaded.get()), "4");
    // STRNE checks only that a timestamp was written, not its value.
    EXPECT_STRNE(INV_POS_TERMINAL_GET_UPDATED_AT(loaded.get()), "");
    EXPECT_STREQ(INV_POS_TERMINAL_GET_HOST(loaded.get()), "caja-1");
}

// Each host counts its own sessions, and the next sequence is one more than that count: caja-1 has
// 1 and gives 2, caja-2 has 2 and gives 3, and the quoted host has 1 and gives 2.
TEST_F(CashSessionTest, HostSequenceCountsTheSessionsOfOneHostOnly) {
    EXPECT_EQ(host_sequence("caja-1"), "1");
    open_till("4");
    g_host = "caja-2";
    open_till("5");
    open_till("5");
    g_host = "o'neil's till";
    open_till("6");
    EXPECT_EQ(host_sequence("caja-1"), "2");
    EXPECT_EQ(host_sequence("caja-2"), "3");
    EXPECT_EQ(host_sequence("o'neil's till"), "2");
    // Quotes in the host are matched as plain text, so this condition-shaped text matches no row
    // and gives 1.
    EXPECT_EQ(host_sequence("caja-1' or '1'='1"), "1");
    // Two open sessions of one user are not "the" open session.
    EXPECT_EQ(inv_pos_terminal_helper_check_for_an_opened_record_on_app(db_.conn(), "5"), 0);
    // User 5 has two open sessions, so the check gives 0, and the id text is also matched
    // literally rather than as a condition.
    EXPECT_EQ(inv_pos_terminal_helper_check_for_an_opened_record_on_app(db_.conn(), "5 or 1=1"), 0);
}

// An empty name from the source falls back to INV_UNKNOWN_HOST_NAME, a null buffer gives null, and
// a null source makes the helper use the system name.
TEST_F(CashSessionTest, HostNameFallsBackWhenTheSystemGivesNone) {
    g_host = "";
    EXPECT_EQ(host_name(), INV_UNKNOWN_HOST_NAME);
    EXPECT_EQ(inv_pos_terminal_helper_get_host_name(nullptr), nullptr);
    inv_pos_terminal_set_host_name_source(nullptr);
    // The buffer is one byte longer than HOST_NAME_MAX and zero-filled, so the name stays
    // terminated even if gethostname truncates it.
    char system_name[HOST_NAME_MAX + 1] = {};
    ASSERT_EQ(gethostname(system_name, HOST_NAME_MAX), 0);
    EXPECT_EQ(host_name(), *system_name ? system_name : INV_UNKNOWN_HOST_NAME);
}

// A session opened for business cash 9 stores that id, and delete removes the row.
TEST_F(CashSessionTest, TillSessionOfARetailSellerKeepsItsBusinessCash) {
    TillPtr till = open_till("4", "9");
    EXPECT_EQ(db_.scalar("select biz_cash_id from pos_terminals"), "9");
    EXPECT_EQ(inv_pos_terminal_delete(till.get(), "4"), 1);
    EXPECT_EQ(db_.scalar("select count(*) from pos_terminals"), "0");
}

TEST_F(CashSessionTest, TillTotalsCountStandingPaymentsAndSales) {
    TillPtr till = open_till("4");
    TillPtr other = open_till("5");
    const std::string id = INV_POS_TERMINAL_GET_ID(till.get());
    // The sale documents supply VAT and total: document 1 is closed (C) and counts, and document 2
    // (A) must not.
    db_.exec("insert into sale_documents (id, derived_vat, derived_total, status) values "
             "(1, 18, 118, 'C'), (2, 1.07, 7, 'A')");
    book(id.c_str(), "0", "C", {{"1", "10.00"}, {"14", "20.00"}, {"1", "5.00"}}, "1", "1");
    book(id.c_str(), "0", "A", {{"1", "7.00"}}, "1", "2");
    book(id.c_str(), "0", "C", {{"5", "3.00"}, {"13", "4.00"}, {"17", "-2.00"}}, "6");
    book(id.c_str(), "1", "C", {{"1", "100.00"}}, "6"); // the business cash with the same id
    book(INV_POS_TERMINAL_ID(other.get()), "0", "C", {{"1", "50.00"}}, "6");

    TillTotalsPtr totals(inv_pop_terminal_bean_alloc(db_.conn()));
    ASSERT_EQ(inv_pop_terminal_bean_load(totals.get(), till.get()), 1);
    EXPECT_STREQ(inv_pop_terminal_bean_get_number_of_payments(totals.get()), "2");
    EXPECT_STREQ(inv_pop_terminal_bean_get_payments_money(totals.get()), "15.00");
    EXPECT_STREQ(inv_pop_terminal_bean_get_number_of_sales(totals.get()), "1");
    EXPECT_STREQ(inv_pop_terminal_bean_get_sales_net(totals.get()), "100.00");
    EXPECT_STREQ(inv_pop_terminal_bean_get_taxes(totals.get()), "18.00");
    EXPECT_STREQ(inv_pop_terminal_bean_get_sales_base(totals.get()), "100.00");
    // Only document 1 counts as a sale, so net and base are 118 - 18 = 100, and the total comes
    // back as a double.
    EXPECT_DOUBLE_EQ(inv_pop_terminal_bean_get_sales_total(totals.get()), 118.0);
}

// Load returns 0 as soon as a query finds nothing to sum and leaves the later fields unset; with
// no receipts, not even the payment count is filled.
TEST_F(CashSessionTest, TillTotalsStopAtTheFirstQueryWithNothingToSum) {
    TillPtr till = open_till("4");
    TillTotalsPtr totals(inv_pop_terminal_bean_alloc(db_.conn()));
    EXPECT_EQ(inv_pop_terminal_bean_load(totals.get(), till.get()), 0);
    EXPECT_EQ(inv_pop_terminal_bean_get_number_of_payments(totals.get()), nullptr);

    book(INV_POS_TERMINAL_ID(till.get()), "0", "C", {{"8", "30.10"}, {"1", "0.20"}}, "6");
    // The payments now sum to 30.10 + 0.20 = 30.30, but with no sale the load still returns 0,
    // leaving taxes and base null and the total 0.
    EXPECT_EQ(inv_pop_terminal_bean_load(totals.get(), till.get()), 0);
    EXPECT_STREQ(inv_pop_terminal_bean_get_payments_money(totals.get()), "30.30");
    EXPECT_STREQ(inv_pop_terminal_bean_get_number_of_sales(totals.get()), "0");
    EXPECT_EQ(inv_pop_terminal_bean_get_taxes(totals.get()), nullptr);
    EXPECT_EQ(inv_pop_terminal_bean_get_sales_base(totals.get()), nullptr);
    EXPECT_EQ(inv_pop_terminal_bean_get_sales_total(totals.get()), 0);
    // A null bean gives 0 and null.
    EXPECT_EQ(inv_pop_terminal_bean_load(nullptr, till.get()), 0);
    EXPECT_EQ(inv_pop_terminal_bean_get_taxes(nullptr), nullptr);
}

TEST_F(CashSessionTest, BusinessCashOpensWithTheLastClosedBalanceAndClosesWithItsCount) {
    // With no closed business cash there is no previous balance, and no cash is open.
    EXPECT_EQ(previous_balance(), "<null>");
    EXPECT_EQ(inv_biz_cash_helper_check_for_an_opened_record_on_app(db_.conn()), 0);

    // The initial balance: inserted, then closed at once.
    BizCashPtr initial = new_biz_cash("0");
    INV_BIZ_CASH_SET_ACTUAL_BALANCE(initial.get(), "150.00");
    INV_BIZ_CASH_SET_CLOSING_HOST(initial.get(), "caja-1");
    // The first save inserts the record and the second, on the now-saved record, closes it; only
    // then does 150.00 become the previous balance.
    ASSERT_EQ(inv_biz_cash_save(initial.get(), "2"), 1);
    ASSERT_EQ(inv_biz_cash_save(initial.get(), "2"), 1);
    EXPECT_EQ(previous_balance(), "150.00");

    // The next session opens with the last closed balance as its previous balance.
    BizCashPtr cash = new_biz_cash(previous_balance().c_str());
    ASSERT_EQ(inv_biz_cash_save(cash.get(), "2"), 1);
    EXPECT_EQ(db_.scalar("select closing_host is null and actual_balance is null and updated_by "
                         "is null from biz_cashes where id = " +
                         std::string(INV_BIZ_CASH_ID(cash.get()))),
              "1");
    // Both the record helper and the app-wide check see the new session as open.
    EXPECT_EQ(inv_biz_cash_is_opened_helper(cash.get()), 1);
    EXPECT_EQ(inv_biz_cash_helper_check_for_an_opened_record_on_app(db_.conn()), 1);

    // Switching g_host makes the closing host differ from the opening host, so the two columns can
    // be told apart.
    g_host = "caja-2";
    INV_BIZ_CASH_SET_ACTUAL_BALANCE(cash.get(), "-12.50");
    INV_BIZ_CASH_SET_CLOSING_HOST(cash.get(), host_name().c_str());
    // A negative count is accepted on closing and becomes the next previous balance.
    ASSERT_EQ(inv_biz_cash_save(cash.get(), "3"), 1);
    EXPECT_EQ(inv_biz_cash_is_opened_helper(cash.get()), 0);
    EXPECT_EQ(previous_balance(), "-12.50");
    BizCashPtr loaded(inv_biz_cash_alloc(db_.conn()));
    ASSERT_EQ(inv_biz_cash_load(loaded.get(), INV_BIZ_CASH_ID(cash.get())), 1);
    EXPECT_STREQ(INV_BIZ_CASH_GET_OPENING_HOST(loaded.get()), "caja-1");
    EXPECT_STREQ(INV_BIZ_CASH_GET_CLOSING_HOST(loaded.get()), "caja-2");
    EXPECT_STREQ(INV_BIZ_CASH_GET_UPDATED_BY(loaded.get()), "3");
    // Read back from the database, the previous balance shows as 150, not the 150.00 the helper
    // gave.
    EXPECT_STREQ(INV_BIZ_CASH_GET_PREVIOUS_BALANCE(loaded.get()), "150");
}

// Rows 3 and 5 are closed (updated_by set) and row 6 is open; the balance of row 5 is given,
// formatted 99.90, so the open row's null balance does not count.
TEST_F(CashSessionTest, PreviousBalanceIsThatOfTheBusinessCashClosedLast) {
    db_.exec("insert into biz_cashes (id, actual_balance, updated_by) values (3, 80, 1), "
             "(5, 99.9, 1), (6, NULL, NULL)");
    EXPECT_EQ(previous_balance(), "99.90");
    BizCashPtr open(inv_biz_cash_alloc(db_.conn()));
    ASSERT_EQ(inv_biz_cash_load(open.get(), "6"), 1);
    // Closed with neither balance nor host: only who and when are written.
    ASSERT_EQ(inv_biz_cash_save(open.get(), "1"), 1);
    // The loaded record saves as an update: the null columns stay null, and updated_at is written.
    EXPECT_EQ(db_.scalar("select actual_balance is null and closing_host is null and updated_at "
                         "is not null from biz_cashes where id = 6"),
              "1");
}

// With a null previous balance the save returns 0 and leaves the record new, without an id or
// updated_by, even though the connection still holds an id from the receipt insert; a later save
// with a balance inserts the only row.
TEST_F(CashSessionTest, BusinessCashWhoseInsertFailsTakesNoId) {
    book("0", "0", "C", {{"1", "1.00"}}); // leaves a last inserted id behind
    BizCashPtr cash = new_biz_cash(nullptr);
    EXPECT_EQ(inv_biz_cash_save(cash.get(), "2"), 0);
    EXPECT_EQ(INV_BIZ_CASH_ID(cash.get()), nullptr);
    EXPECT_EQ(inv_biz_cash_is_new_instance(cash.get()), 1);
    EXPECT_EQ(INV_BIZ_CASH_UPDATED_BY(cash.get()), nullptr);
    INV_BIZ_CASH_SET_PREVIOUS_BALANCE(cash.get(), "0.00");
    EXPECT_EQ(inv_biz_cash_save(cash.get(), "2"), 1);
    EXPECT_EQ(db_.scalar("select count(*) from biz_cashes"), "1");
}

// Only receipts booked with is_biz_cash 1 on this id count, annulled ones included, giving 3
// payments and -40.00 + 20.10 + 7.00 = -12.90; the till receipt of 1000.00 is left out.
TEST_F(CashSessionTest, BusinessCashTotalsCountEveryPaymentBookedOnIt) {
    BizCashPtr cash = new_biz_cash("0");
    ASSERT_EQ(inv_biz_cash_save(cash.get(), "2"), 1);
    const char *id = INV_BIZ_CASH_ID(cash.get());
    MainTotalsPtr totals(inv_main_cash_bean_alloc(db_.conn()));
    // Load returns 0 while nothing is booked on the cash.
    EXPECT_EQ(inv_main_cash_bean_load(totals.get(), cash.get()), 0);

    book(id, "1", "C", {{"19", "-40.00"}, {"14", "20.10"}}, "9");
    book(id, "1", "A", {{"1", "7.00"}}, "6");
    book(id, "0", "C", {{"1", "1000.00"}}, "6"); // a till session with the same id
    ASSERT_EQ(inv_main_cash_bean_load(totals.get(), cash.get()), 1);
    EXPECT_STREQ(inv_main_cash_bean_get_payment_operations_number(totals.get()), "3");
    EXPECT_STREQ(inv_main_cash_bean_get_operations_total_as_string(totals.get()), "-12.90");
    EXPECT_DOUBLE_EQ(inv_main_cash_bean_get_operations_total(totals.get()), -12.9);
    // A null bean gives 0.
    EXPECT_EQ(inv_main_cash_bean_get_operations_total(nullptr), 0);
}

} // namespace
