/*
 * Drives the cash controller against a fresh OperationsStore per test, in a chosen application
 * mode. It resolves which till session or business cash a logged-in user books on, according to
 * roles and mode, and checks each refusal's number and text. It also covers the initial balance,
 * the opening and closing of business cashes, closing a till together with the transfer of its
 * money, the atomicity of transfers, and the checks run after login. Results are read back with
 * SQL from pos_terminals, biz_cashes, receipts and payments. Helpers drop the controller's stderr
 * output and insert open till rows directly.
 */
#include "operations/cash/contr_cash.h"

#include <gtest/gtest.h>

#include <string>

#include "entities/money/inv_biz_cash.h"
#include "entities/money/inv_cash_totals.h"
#include "entities/money/money_cents.h"
#include "operations/cash/contr_cash_transfer.h"
#include "operations/operations_test_support.h"
#include "operations/payments/contr_payment.h"
#include "operations/transaction.h"

namespace {

using TillPtr = Owned<inv_pos_terminal_s, inv_pos_terminal_free>;
using BizCashPtr = Owned<inv_biz_cash_s, inv_biz_cash_free>;
using ListPtr = Owned<lomi_list_s, lomi_list_free>;

// Turns a null C string into '<null>', so expectations can compare plain strings.
std::string text(const char *value) {
    return value ? value : "<null>";
}

// Resolves the cash id quietly; "<null>" when there is none.
std::string resolve(credentials_t cred, Err *err) {
    // The controller's stderr diagnostics are captured and thrown away, so only the returned id is
    // kept.
    testing::internal::CaptureStderr();
    const char *id = contr_cash_get_cash_id(cred, err);
    testing::internal::GetCapturedStderr();
    return text(id);
}

// Writes an open till session (no updated_by) with host_sequence 1, marked manually opened, for
// `user_id` on `host`. Both are spliced into the SQL text, so `user_id` must be a plain numeric
// id.
void insert_open_till(OperationsStore &store, const std::string &user_id, const char *host) {
    store.db.exec("insert into pos_terminals (date, host_sequence, host, manually_opened, "
                  "created_by) values ('2024-03-01', 1, '" +
                  std::string(host) + "', 1, " + user_id + ")");
}

// ---- resolution by role and mode -----------------------------------------------

struct RefusalCase {
    // Also serves as the gtest parameter name, so it must be a valid identifier and unique within
    // the suite.
    const char *name;
    std::vector<const char *> roles;
    app_mode_enum mode;
    const char *till_host; // an open till session of the user, on this host
    // Expected both in the Err out-parameter and in the store's error bean.
    Err error;
    // Compared exactly, trailing newline included.
    std::string description;
};

class CashRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(CashRefusalTest, RefusesWithItsNumberAndTextAndOpensNothing) {
    const RefusalCase &c = GetParam();
    OperationsStore store(c.mode);
    credentials_t cred = store.log_in("ana", c.roles);
    // A till row is written only for the case that tests a session open on another host.
    if (c.till_host) insert_open_till(store, credentials_get_user_id(cred), c.till_host);
    // Counted before resolving, so the test can show that a refusal writes no till row.
    const int tills = store.count("pos_terminals");

    Err err = errNone;
    EXPECT_EQ(resolve(cred, &err), "<null>");
    EXPECT_EQ(err, c.error);
    EXPECT_EQ(store.error_number(), c.error);
    EXPECT_EQ(store.error_text(), c.description);
    // The recorded source must begin with the controller's file name, so the refusal is raised
    // inside that file.
    EXPECT_EQ(store.error_source().rfind("contr_cash.cpp:", 0), 0u) << store.error_source();
    EXPECT_EQ(store.count("pos_terminals"), tills);
    // A refusal opens no business cash either.
    EXPECT_EQ(store.count("biz_cashes"), 0);
}

// A supervisor refusal uses the same number, 284, in two modes: in retail mode the supervisor
// needs an open business cash, and elsewhere an open till (see the supervisor tests below).
INSTANTIATE_TEST_SUITE_P(
    Cash, CashRefusalTest,
    testing::Values(RefusalCase{"NoCashRole",
                                {"admin"},
                                ea_KIOSK,
                                nullptr,
                                282,
                                "the user=Ana, Quispe Does Not have the needed role"},
                    RefusalCase{"CashierAndSupervisor",
                                {"cashier", "supervisor"},
                                ea_KIOSK,
                                nullptr,
                                283,
                                "the user=Ana, Quispe just could have 1 role 4 opening the cash"},
                    RefusalCase{"ExecutiveAndCashier",
                                {"cashier_executive", "cashier"},
                                ea_RETAILSELLER,
                                nullptr,
                                283,
                                "the user=Ana, Quispe just could have 1 role 4 opening the cash"},
                    RefusalCase{"SupervisorWithoutOpenTill",
                                {"supervisor"},
                                ea_STORE,
                                nullptr,
                                284,
                                "the user=Ana, Quispe needs an opened cash for using."},
                    RefusalCase{"RetailSupervisorWithoutBizCash",
                                {"supervisor"},
                                ea_RETAILSELLER,
                                nullptr,
                                284,
                                "the user=Ana, Quispe needs an opened cash for using."},
                    RefusalCase{"TillOpenOnAnotherHost",
                                {"cashier"},
                                ea_KIOSK,
                                "caja-2",
                                281,
                                "there is one record opened on host=caja-2"},
                    RefusalCase{"ExecutiveWithoutClosedBizCash",
                                {"cashier_executive"},
                                ea_RETAILSELLER,
                                nullptr,
                                285,
                                "bussines cash was not created\n"}),
    [](const testing::TestParamInfo<RefusalCase> &info) { return std::string(info.param.name); });

TEST(CashResolution, CashierOpensATillOnThisHostOnceAndKeepsItForTheLogin) {
    OperationsStore store(ea_KIOSK);
    credentials_t cred = store.log_in("ana", {"cashier"});
    // This host is caja-1, so the new session must take the next sequence number there.
    insert_open_till(store, "99", "caja-1"); // somebody else's session: host_sequence 1 is taken

    Err err = errNone;
    const std::string id = resolve(cred, &err);
    ASSERT_NE(id, "<null>");
    EXPECT_EQ(err, errNone);
    // The new session gets host_sequence 2 on caja-1, is not manually opened, is created by the
    // logged user and is linked to no business cash.
    EXPECT_EQ(store.db.scalar("select host || '|' || host_sequence || '|' || manually_opened || "
                              "'|' || substr(date, 1, 10) || '|' || created_by || '|' || "
                              "coalesce(biz_cash_id, 'none') from pos_terminals where id = " +
                              id),
              "caja-1|2|0|2024-03-01|" + std::string(credentials_get_user_id(cred)) + "|none");
    // Resolving also records this host in the 'hostname' property.
    EXPECT_EQ(text(properties_list_get(store.db.properties(), "hostname")), "caja-1");
    // The flag '0' marks the id kept on the user as a till id, not a business cash id.
    EXPECT_EQ(
        text(inv_user_get_transient_is_biz_cash_id_as_string(credentials_get_logged_user(cred))),
        "0");

    // The second call answers with the id kept on the user, although the row behind it is gone.
    store.db.exec("delete from pos_terminals where id = " + id);
    EXPECT_EQ(resolve(cred, &err), id) << "a cashier's session is not looked up again";
}

TEST(CashResolution, CashierFindsOwnOpenTillOnThisHost) {
    OperationsStore store(ea_STORE);
    credentials_t cred = store.log_in("ana", {"cashier"});
    insert_open_till(store, credentials_get_user_id(cred), "caja-1");
    Err err = errNone;
    // The user's own open till on this host is reused: its id is returned and no second row is
    // written.
    EXPECT_EQ(resolve(cred, &err), store.db.scalar("select max(id) from pos_terminals"));
    EXPECT_EQ(store.count("pos_terminals"), 1);
}

TEST(CashResolution, RetailCashierOpensTheBusinessCashAndATillLinkedToIt) {
    OperationsStore store(ea_RETAILSELLER);
    // A closed business cash with balance 1500 lets a retail resolution open the next one,
    // carrying 1500 over as previous_balance.
    store.insert_closed_biz_cash("1500");
    credentials_t cred = store.log_in("ana", {"cashier"});

    Err err = errNone;
    const std::string till = resolve(cred, &err);
    ASSERT_NE(till, "<null>");
    const std::string biz = store.db.scalar("select max(id) from biz_cashes");
    // The new business cash is opened automatically (manually_opened 0) on this host and is still
    // open: updated_by is null, which reads back as 'open'.
    EXPECT_EQ(store.db.scalar("select previous_balance || '|' || manually_opened || '|' || "
                              "opening_host || '|' || coalesce(updated_by, 'open') from "
                              "biz_cashes where id = " +
                              biz),
              "1500|0|caja-1|open");
    // The till opened for the cashier points at that business cash.
    EXPECT_EQ(store.db.scalar("select biz_cash_id from pos_terminals where id = " + till), biz);
}

TEST(CashResolution, RetailCashierWithoutAnyClosedBizCashGets285AndAnUnlinkedTill) {
    OperationsStore store(ea_RETAILSELLER);
    credentials_t cred = store.log_in("ana", {"cashier"});
    Err err = errNone;
    // With no closed business cash to carry a balance from, none opens and the call fails. The
    // till row written before that stays behind, unlinked.
    EXPECT_EQ(resolve(cred, &err), "<null>");
    EXPECT_EQ(err, contrMaintenanceErrCouldNotOpenBizCash);
    EXPECT_EQ(store.count("biz_cashes"), 0);
    EXPECT_EQ(store.db.scalar("select coalesce(biz_cash_id, 'none') from pos_terminals"), "none");
}

TEST(CashResolution, ExecutiveOpensTheBusinessCashAsManuallyOpened) {
    OperationsStore store(ea_STORE);
    // '200.50' is stored as a number and reads back as 200.5.
    store.insert_closed_biz_cash("200.50");
    credentials_t cred = store.log_in("eva", {"cashier_executive"});
    Err err = errNone;
    const std::string id = resolve(cred, &err);
    // An executive resolves to the open business cash itself.
    EXPECT_EQ(id, store.db.scalar("select id from biz_cashes where updated_by is null"));
    EXPECT_EQ(store.db.scalar("select manually_opened || '|' || previous_balance from biz_cashes "
                              "where id = " +
                              id),
              "1|200.5");
    // The flag '1' marks the id kept on the user as a business cash id.
    EXPECT_EQ(
        text(inv_user_get_transient_is_biz_cash_id_as_string(credentials_get_logged_user(cred))),
        "1");
    // An executive opens no till.
    EXPECT_EQ(store.count("pos_terminals"), 0);
}

TEST(CashResolution, SupervisorBooksOnTheNewestOpenTillOfAnybodyAndIsResolvedEveryTime) {
    OperationsStore store(ea_KIOSK);
    credentials_t cred = store.log_in("sol", {"supervisor"});
    // Two open tills of other users, given ids 1 and 2 in insert order.
    insert_open_till(store, "7", "caja-2");
    insert_open_till(store, "8", "caja-3");
    Err err = errNone;
    // The newest open till, the one with the higher id, wins whoever owns it.
    EXPECT_EQ(resolve(cred, &err), "2");

    // Each resolution queries again: closing till 2 falls back to till 1, and closing both leaves
    // the supervisor refused.
    store.db.exec("update pos_terminals set updated_by = 8 where id = 2");
    EXPECT_EQ(resolve(cred, &err), "1");
    store.db.exec("update pos_terminals set updated_by = 7 where id = 1");
    EXPECT_EQ(resolve(cred, &err), "<null>");
    EXPECT_EQ(err, contrCashErrSupervisorDoesNotHaveAnOpenedCash);
    EXPECT_EQ(store.count("pos_terminals", "updated_by is null"), 0) << "nothing opened";
}

TEST(CashResolution, RetailSupervisorBooksOnTheOpenBusinessCash) {
    OperationsStore store(ea_RETAILSELLER);
    // An open business cash (no updated_by) written directly; a retail supervisor resolves to its
    // id, 1.
    store.db.exec("insert into biz_cashes (previous_balance, opening_host, manually_opened) "
                  "values (0, 'caja-9', 1)");
    credentials_t cred = store.log_in("sol", {"supervisor"});
    Err err = errNone;
    EXPECT_EQ(resolve(cred, &err), "1");
}

TEST(CashResolution, SessionOpenedInARolledBackTransactionIsForgotten) {
    OperationsStore store(ea_RETAILSELLER);
    store.insert_closed_biz_cash("100");
    credentials_t cred = store.log_in("ana", {"cashier"});
    inv_user_t user = credentials_get_logged_user(cred);
    Err err = errNone;
    {
        // The transaction is never committed, so leaving the block rolls back the till written
        // inside it.
        OperationTransaction tx(store.db.conn());
        ASSERT_NE(resolve(cred, &err), "<null>");
        EXPECT_EQ(store.count("pos_terminals"), 1);
    } // rolled back
    EXPECT_EQ(store.count("pos_terminals"), 0);
    EXPECT_EQ(store.count("biz_cashes"), 1);
    // The ids kept on the user are dropped with the rollback, so they cannot point at a row that
    // no longer exists.
    EXPECT_EQ(inv_user_get_transient_cash_id(user), nullptr);
    EXPECT_EQ(inv_user_get_transient_biz_cash_id(user), nullptr);
    EXPECT_EQ(inv_user_transient_is_cash_loaded(user), 0);

    const std::string id = resolve(cred, &err);
    EXPECT_EQ(store.count("pos_terminals", "updated_by is null and id = " + id), 1)
        << "the next resolution opens a session that exists";
}

TEST(CashResolution, TillRowNotWrittenIsNoSuccess) {
    OperationsStore store(ea_KIOSK);
    credentials_t cred = store.log_in("ana", {"cashier"});
    // A trigger aborts every till insert, so the controller's write fails.
    store.db.exec("create trigger no_tills before insert on pos_terminals begin "
                  "select raise(abort, 'refused'); end");
    Err err = errNone;
    testing::internal::CaptureStderr();
    // Opening a till returns 0 when its row cannot be written, and keeps no id on the user.
    EXPECT_EQ(contr_cash_open_pos_terminal(cred, nullptr, 1, &err), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(inv_user_get_transient_cash_id(credentials_get_logged_user(cred)), nullptr);
    EXPECT_EQ(resolve(cred, &err), "<null>");
}

// ---- initial balance, closing -----------------------------------------------------

TEST(CashBalance, InitialBalanceIsBornClosedAndOpensTheNextBusinessCash) {
    OperationsStore store(ea_RETAILSELLER);
    credentials_t cred = store.log_in("eva", {"cashier_executive"});
    Err err = errNone;
    // The balance goes into a business cash that is created already closed, with the fixed opening
    // host 'init_vz_peru' and this host as its closing host.
    EXPECT_EQ(contr_cash_init_biz_cash_balance(1500, cred, &err), 1);
    EXPECT_EQ(store.db.scalar("select printf('%.2f', actual_balance) || '|' || previous_balance "
                              "|| '|' || opening_host || '|' || closing_host || '|' || "
                              "host_sequence || '|' || (updated_by is not null) from biz_cashes"),
              "1500.00|0|init_vz_peru|caja-1|1|1");
    // The whole amount is stored as an integer, neither as text nor as a real.
    EXPECT_EQ(store.db.scalar("select typeof(actual_balance) || actual_balance from biz_cashes"),
              "integer1500");

    // The main cash opened next carries the initial 1500 over as its previous_balance.
    EXPECT_EQ(contr_cash_open_main_cash(cred, 1, &err), 1);
    EXPECT_EQ(store.db.scalar("select previous_balance from biz_cashes where id = 2"), "1500");
}

TEST(CashBalance, InitialBalanceIsWrittenWholeOrNotAtAll) {
    OperationsStore store(ea_RETAILSELLER);
    credentials_t cred = store.log_in("eva", {"cashier_executive"});
    // The update that closes the new business cash is refused, so the insert made before it must
    // be undone as well.
    store.db.exec("create trigger no_close before update on biz_cashes begin "
                  "select raise(abort, 'refused'); end");
    Err err = errNone;
    testing::internal::CaptureStderr();
    // The call reports 0 and writes a message containing 'update err' to stderr.
    EXPECT_EQ(contr_cash_init_biz_cash_balance(99.999, cred, &err), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("update err") != std::string::npos, true);
    EXPECT_EQ(store.count("biz_cashes"), 0) << "no open business cash left behind";
}

// Before each test: a closed business cash of 100, a retail cashier logged in, and that cashier's
// till resolved and loaded. Resolving also opened a new business cash, which transfer() targets.
class TillClosingTest : public testing::Test {
  protected:
    OperationsStore store_{ea_RETAILSELLER};
    credentials_t cred_ = nullptr;
    TillPtr till_;

    void SetUp() override {
        store_.insert_closed_biz_cash("100");
        cred_ = store_.log_in("ana", {"cashier"});
        Err err = errNone;
        const std::string id = resolve(cred_, &err);
        till_.reset(inv_pos_terminal_alloc(store_.db.conn()));
        // Stops the test when the resolved till cannot be loaded.
        ASSERT_EQ(inv_pos_terminal_load(till_.get(), id.c_str()), 1);
    }

    // The two receipts of the till's money going to the business cash `biz_id`.
    ListPtr transfer(const char *amount, const std::string &biz_id) {
        // The list frees what it holds with inv_receipt_free. Each receipt is released from its
        // smart pointer into the list, so it has a single owner.
        ListPtr list(lomi_list_alloc(reinterpret_cast<killer_t>(inv_receipt_free)));
        ReceiptPtr sending = make_receipt(store_.db.conn(), DB_LUT_RECEIPT_TYPE_WIRETRANSFER,
                                          INV_POS_TERMINAL_ID(till_.get()));
        inv_receipt_add_payment(
            sending.get(),
            make_payment(store_.db.conn(), DB_LUT_PAYMENT_TYPE_WIRETRANSFER_SEND, amount));
        ReceiptPtr receiving =
            make_receipt(store_.db.conn(), DB_LUT_RECEIPT_TYPE_WIRETRANSFER, biz_id.c_str());
        // The receiving receipt is flagged as belonging to a business cash; the closing test later
        // expects is_biz_cash 1 on it.
        INV_RECEIPT_SET_IS_BIZ_CASH(receiving.get(), "1");
        inv_receipt_add_payment(
            receiving.get(),
            make_payment(store_.db.conn(), DB_LUT_PAYMENT_TYPE_WIRETRANSFER_RECEIVE, amount));
        lomi_list_insert_tail(list.get(), sending.release());
        lomi_list_insert_tail(list.get(), receiving.release());
        return list;
    }
    // The business cash opened during SetUp is the newest one.
    std::string biz_id() { return store_.db.scalar("select max(id) from biz_cashes"); }
    int close(lomi_list_t receipts, Err *err) {
        testing::internal::CaptureStderr();
        // '3' becomes the till's sales_number when it closes.
        const int result = contr_cash_close_cashier(cred_, till_.get(), "3", receipts, err);
        // Kept so that a failed assertion can print what the controller wrote.
        last_stderr_ = testing::internal::GetCapturedStderr();
        return result;
    }
    // A till counts as open while its row has no updated_by.
    bool till_open() {
        return store_.count("pos_terminals", std::string("updated_by is null and id = ") +
                                                 INV_POS_TERMINAL_ID(till_.get())) == 1;
    }
    std::string last_stderr_;
};

TEST_F(TillClosingTest, ClosesWithItsSalesNumberAndTransfersTheMoneyToTheBusinessCash) {
    ListPtr receipts = transfer("250.00", biz_id());
    Err err = errNone;
    ASSERT_EQ(close(receipts.get(), &err), 1) << last_stderr_;
    EXPECT_FALSE(till_open());
    EXPECT_EQ(store_.db.scalar("select sales_number || '|' || updated_by from pos_terminals"),
              "3|" + std::string(credentials_get_user_id(cred_)));
    // Closing drops the till id kept on the user.
    EXPECT_EQ(inv_user_get_transient_cash_id(credentials_get_logged_user(cred_)), nullptr);

    const std::string sent = store_.db.scalar("select min(id) from receipts");
    // The receiving payment's document_id is the id of the sending receipt, the lower one, which
    // links the two sides; the sending payment has none.
    EXPECT_EQ(store_.db.scalar("select group_concat(r.type || '/' || r.is_biz_cash || '/' || "
                               "p.type || '/' || p.total || '/' || coalesce(p.document_id, '-'), "
                               "' ') from receipts r join payments p on p.receipt_id = r.id"),
              "9/0/19/250/- 9/1/20/250/" + sent);

    // The business cash's totals count what it received.
    BizCashPtr cash(inv_biz_cash_alloc(store_.db.conn()));
    ASSERT_EQ(inv_biz_cash_load(cash.get(), biz_id().c_str()), 1);
    Owned<inv_main_cash_bean_s, inv_main_cash_bean_free> totals(
        inv_main_cash_bean_alloc(store_.db.conn()));
    ASSERT_EQ(inv_main_cash_bean_load(totals.get(), cash.get()), 1);
    // The business cash totals include the 250 it received.
    EXPECT_EQ(inv_main_cash_bean_get_operations_total(totals.get()), 250.0);

    // The till is closed by now, so a second close is refused and writes no receipt.
    EXPECT_EQ(close(transfer("250.00", biz_id()).get(), &err), 0) << "a retry moves nothing";
    EXPECT_EQ(store_.count("receipts"), 2);
}

TEST_F(TillClosingTest, MoneyGoesOnlyToAnOpenBusinessCash) {
    // Setting updated_by closes every business cash, so the transfer has no open target.
    store_.db.exec("update biz_cashes set updated_by = 1");
    Err err = errNone;
    EXPECT_EQ(close(transfer("250.00", biz_id()).get(), &err), 0);
    EXPECT_EQ(err, contrMaintenanceErrBizCashIsNotOpened);
    // The text ends in a newline.
    EXPECT_EQ(store_.error_text(), "main cash was not opened\n");
    EXPECT_EQ(store_.count("receipts"), 0);
    EXPECT_TRUE(till_open());
}

TEST_F(TillClosingTest, FailedClosingKeepsNeitherTheTransferNorTheClose) {
    // The till's closing update is refused, so the transfer written in the same close must be
    // undone.
    store_.db.exec("create trigger no_close before update on pos_terminals begin "
                   "select raise(abort, 'refused'); end");
    ListPtr receipts = transfer("250.00", biz_id());
    Err err = errNone;
    EXPECT_EQ(close(receipts.get(), &err), 0);
    EXPECT_EQ(store_.count("receipts"), 0);
    EXPECT_EQ(store_.count("payments"), 0);
    EXPECT_TRUE(till_open());
    // The loaded till object is restored as well: it still has no updated_by.
    EXPECT_EQ(INV_POS_TERMINAL_UPDATED_BY(till_.get()), nullptr);
    // The in-memory receipts are reset along with the rows.
    auto sending = static_cast<inv_receipt_t>(lomi_list_get_head(receipts.get()));
    EXPECT_EQ(INV_RECEIPT_ID(sending), nullptr) << "the transfer's receipts are new again";
    EXPECT_EQ(inv_receipt_is_new_instance(sending), 1);
}

TEST_F(TillClosingTest, OnlyItsUserOnItsHostClosesATill) {
    Err err = errNone;
    // g_operations_host is the host the controller sees. The till was opened on caja-1, and the
    // host is set back before the next check.
    g_operations_host = "caja-2";
    EXPECT_EQ(close(transfer("10.00", biz_id()).get(), &err), 0);
    EXPECT_NE(last_stderr_.find("host is DIFFERENT"), std::string::npos);
    g_operations_host = "caja-1";

    // A second cashier may not close this cashier's till, even on the right host.
    CredentialsPtr other = store_.new_user("beto", {"cashier"});
    testing::internal::CaptureStderr();
    EXPECT_EQ(contr_cash_close_cashier(other.get(), till_.get(), "3", nullptr, &err), 0);
    testing::internal::GetCapturedStderr();

    EXPECT_TRUE(till_open());
    // Neither refusal wrote any receipt.
    EXPECT_EQ(store_.count("receipts"), 0) << "no money moved before the checks";
}

TEST_F(TillClosingTest, TillTotalsCountTheBusinessPaymentsOfTheSession) {
    // A cash-in of 50.00 and a cash-out of 20.25, saved as business payments while the till is
    // open.
    for (auto [type, total] : {std::pair{DB_LUT_PAYMENT_TYPE_CASHIN, "50.00"},
                               std::pair{DB_LUT_PAYMENT_TYPE_CASHOUT, "20.25"}}) {
        PaymentPtr payment(make_payment(store_.db.conn(), type, total));
        Err err = errNone;
        ASSERT_EQ(contr_payment_save_byz_payment(payment.get(), cred_, &err), 1);
    }
    Owned<inv_pop_terminal_bean_s, inv_pop_terminal_bean_free> totals(
        inv_pop_terminal_bean_alloc(store_.db.conn()));
    inv_pop_terminal_bean_load(totals.get(), till_.get());
    EXPECT_EQ(text(inv_pop_terminal_bean_get_number_of_payments(totals.get())), "2");
    // The cash-out is subtracted: 5000 − 2025 = 2975 cents.
    EXPECT_EQ(money_parse_cents(inv_pop_terminal_bean_get_payments_money(totals.get())), 2975);
}

TEST(CashBalance, BusinessCashClosesOnceWithItsBalanceAndHost) {
    OperationsStore store(ea_RETAILSELLER);
    store.insert_closed_biz_cash("100");
    credentials_t cred = store.log_in("eva", {"cashier_executive"});
    Err err = errNone;
    const std::string id = resolve(cred, &err);
    inv_biz_cash_t cash = inv_biz_cash_alloc(store.db.conn());
    ASSERT_EQ(inv_biz_cash_load(cash, id.c_str()), 1);
    // The cash is registered with its free function, so the store's objects own it and the close
    // reads it from there.
    objects_set<&inv_biz_cash_free>(store.db.objects(), cash);
    // The closing balance is taken from the loaded object, not passed as an argument.
    INV_BIZ_CASH_SET_ACTUAL_BALANCE(cash, "350.00");
    // The closing host is read from g_operations_host at the moment of closing.
    g_operations_host = "caja-7";

    EXPECT_EQ(contr_cash_close_main_cash(store.db.objects(), &err), 1);
    EXPECT_EQ(store.db.scalar("select actual_balance || '|' || closing_host || '|' || updated_by "
                              "from biz_cashes where id = " +
                              id),
              "350|caja-7|" + std::string(credentials_get_user_id(cred)));
    // Closing drops the business cash id kept on the user.
    EXPECT_EQ(inv_user_get_transient_biz_cash_id(credentials_get_logged_user(cred)), nullptr);

    testing::internal::CaptureStderr();
    // The object still refers to the cash that is now closed, so the second close is refused.
    EXPECT_EQ(contr_cash_close_main_cash(store.db.objects(), &err), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, contrMaintenanceErrBizCashIsNotOpened);
}

// ---- transfers ----------------------------------------------------------------------

TEST(CashTransfer, FailedReceivingReceiptStoresNeitherReceipt) {
    OperationsStore store;
    credentials_t cred = store.log_in("eva", {"cashier_executive"});
    ReceiptPtr sending = make_receipt(store.db.conn(), DB_LUT_RECEIPT_TYPE_WIRETRANSFER, "1");
    inv_receipt_add_payment(
        sending.get(),
        make_payment(store.db.conn(), DB_LUT_PAYMENT_TYPE_WIRETRANSFER_SEND, "80.00"));
    // The controller checks the receiving receipt before writing either receipt, so a refusal
    // leaves nothing to roll back.
    ReceiptPtr receiving = make_receipt(store.db.conn(), DB_LUT_RECEIPT_TYPE_WIRETRANSFER,
                                        "not a cash"); // refused before any statement
    inv_receipt_add_payment(
        receiving.get(),
        make_payment(store.db.conn(), DB_LUT_PAYMENT_TYPE_WIRETRANSFER_RECEIVE, "80.00"));
    Err err = errNone;
    testing::internal::CaptureStderr();
    EXPECT_EQ(
        contr_payment_featuring_transfers_save_transfer(sending.get(), receiving.get(), cred, &err),
        0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(store.count("receipts"), 0);
    EXPECT_EQ(store.count("payments"), 0);
    EXPECT_EQ(inv_receipt_is_new_instance(sending.get()), 1);
    // This refusal leaves err at errNone; only the return value reports it.
    EXPECT_EQ(err, errNone);
}

// ---- checks after login, last used ids ------------------------------------------------

TEST(CashChecks, TillOpenOnAnotherMachineAndExecutivePresence) {
    OperationsStore store(ea_STORE);
    credentials_t cred = store.log_in("ana", {"cashier"});
    // With no open till there is no conflict.
    EXPECT_EQ(contr_cash_check_pos_terminal_opened_on_another_machine(cred), 0);
    insert_open_till(store, credentials_get_user_id(cred), "caja-1");
    // A till open on this host is no conflict; once it is moved to caja-2, it is.
    EXPECT_EQ(contr_cash_check_pos_terminal_opened_on_another_machine(cred), 0);
    store.db.exec("update pos_terminals set host = 'caja-2'");
    EXPECT_EQ(contr_cash_check_pos_terminal_opened_on_another_machine(cred), 1);

    // Only the cashier is logged in, so no cashier executive exists yet.
    EXPECT_EQ(contr_cash_check_cashier_executive_presence(cred), 0);
    CredentialsPtr disabled = store.new_user("eva", {"cashier_executive"});
    store.db.exec("update users set enable = 0 where username = 'eva'");
    // new_user creates the executive; disabling that user in users makes the executive no longer
    // count.
    EXPECT_EQ(contr_cash_check_cashier_executive_presence(cred), 0) << "only enabled ones count";
    store.db.exec("update users set enable = 1 where username = 'eva'");
    EXPECT_EQ(contr_cash_check_cashier_executive_presence(cred), 1);
}

TEST(CashChecks, LastUsedIdsAndTheHostnameProperty) {
    OperationsStore store;
    credentials_t cred = store.log_in("ana", {"cashier"});
    inv_user_t user = credentials_get_logged_user(cred);
    BufferPtr out = new_buffer();
    Err err = errNone;
    // With no rows, both lookups return null.
    EXPECT_EQ(contr_cash_get_last_used_biz_cash_id(user, out.get(), &err), nullptr);
    EXPECT_EQ(contr_cash_get_last_used_cash_id(user, out.get(), &err), nullptr);
    // Tills get ids 1 to 3 in insert order, and only id 2 belongs to this user. The last used till
    // is that one, not the newest row.
    insert_open_till(store, "99", "caja-1");
    insert_open_till(store, credentials_get_user_id(cred), "caja-1");
    insert_open_till(store, "99", "caja-1");
    store.insert_closed_biz_cash("1");
    EXPECT_EQ(text(contr_cash_get_last_used_cash_id(user, out.get(), &err)), "2");
    // Both lookups write into the same buffer, so it is cleared between them.
    buffer_clear(out.get());
    EXPECT_EQ(text(contr_cash_get_last_used_biz_cash_id(user, out.get(), &err)), "1");

    properties_list_set(store.db.properties(), "hostname", "fijado");
    // A hostname that is already set is kept: 'fijado' stays, and no second property is added.
    contr_cash_set_hostname_on_properties(store.db.properties());
    EXPECT_EQ(text(properties_list_get(store.db.properties(), "hostname")), "fijado");
    EXPECT_EQ(properties_list_count(store.db.properties()), 1);
}

} // namespace
