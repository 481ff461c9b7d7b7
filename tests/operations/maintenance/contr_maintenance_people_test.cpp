/*
 * Exercises the user and customer maintenance operations against a seeded OperationsStore, and
 * checks the results with SQL on the tables rather than through the returned objects. A user save
 * takes the role ids as a pipe-separated string plus the caller's credentials. Only administrator
 * credentials may save users or reset passwords, while administrators and customer service guides
 * may save customers. A failed save must leave the tables unchanged, and a new record must stay
 * new so the same object can be saved again. Refusals and failures are read from the optional Err
 * out-parameter and from the store's last-error record.
 */
#include "operations/maintenance/contr_maintenance_people.h"

#include <gtest/gtest.h>

#include <string>

#include "entities/parties/inv_customer.h"
#include "operations/operations_test_support.h"
#include "operations/payments/contr_payment.h"

namespace {

using CustomerPtr = Owned<inv_customer_s, inv_customer_free>;
using LedgerRowPtr = Owned<inv_customer_debt_balance_s, inv_customer_debt_balance_free>;

class PeopleTest : public testing::Test {
  protected:
    OperationsStore store_;

    std::string scalar(const std::string &sql) { return store_.db.scalar(sql); }
    conn_t conn() { return store_.db.conn(); }

    // Builds an unsaved user marked as a new instance, so the save inserts it. The apostrophe in
    // the last name is checked to come back intact after the first test's save.
    UserPtr new_user_record(const char *username) {
        UserPtr user(inv_user_alloc(conn()));
        inv_user_set_new_instance(user.get());
        INV_USER_SET_FIRST_NAME(user.get(), "Rosa");
        INV_USER_SET_LAST_NAME(user.get(), "O'Brien");
        INV_USER_SET_USERNAME(user.get(), username);
        INV_USER_SET_ENABLE(user.get(), "1");
        return user;
    }
    // Joins the user's role names with commas in role id order, so expectations are stable. With
    // no roles, group_concat gives NULL, which scalar returns as "<null>", as the second test
    // expects.
    std::string roles_of(const std::string &username) {
        return scalar("select group_concat(r.name, ',') from (select r.name from roles r join "
                      "ascribes a on a.role_id = r.id join users u on u.id = a.user_id where "
                      "u.username = '" +
                      username + "' order by r.id) r");
    }
};

TEST_F(PeopleTest, ANewUserGetsTheInitialPasswordMustChangeItAndGetsItsRoles) {
    CredentialsPtr admin = store_.new_user("root", {"admin"});
    // Sets the initial password that the save is expected to give each new user.
    properties_list_set(store_.db.properties(), PROPERTY_NEW_USER_PASSWORD, "Inicio.1");
    UserPtr user = new_user_record("rosa");
    // Cleared on purpose: the stored 1 expected below shows that the save forces a password change
    // whatever the record held.
    INV_USER_SET_CHANGE_PASSWORD_NEXT_LOGON(user.get(), "0");
    Err err = errNone;
    // Role ids 2 and 6 give cashier and stock_agent in the seeded roles, as the roles_of check
    // below expects.
    ASSERT_EQ(contr_maintenance_save_user(user.get(), "2|6", admin.get(), &err), 1);

    // created_by must hold the administrator's user id, taken from the credentials.
    EXPECT_EQ(scalar("select last_name || '|' || change_password_next_logon || '|' || created_by "
                     "from users where username = 'rosa'"),
              "O'Brien|1|" + std::string(credentials_get_user_id(admin.get())));
    EXPECT_EQ(login(conn(), "rosa", "Inicio.1"), 1);
    EXPECT_EQ(login(conn(), "rosa", ""), 0);
    EXPECT_EQ(roles_of("rosa"), "cashier,stock_agent");
    // After a successful insert the object is no longer new, so a later save would update instead
    // of insert.
    EXPECT_EQ(inv_user_is_new_instance(user.get()), 0);
}

TEST_F(PeopleTest, WithoutTheInitialPasswordPropertyANewUserStartsWithAnEmptyOne) {
    CredentialsPtr admin = store_.new_user("root", {"admin"});
    UserPtr user = new_user_record("rosa");
    // An empty role string is accepted and ascribes no roles. The Err argument is left out here.
    ASSERT_EQ(contr_maintenance_save_user(user.get(), "", admin.get()), 1);
    EXPECT_EQ(login(conn(), "rosa", ""), 1);
    EXPECT_EQ(roles_of("rosa"), "<null>");
}

TEST_F(PeopleTest, OnlyAnAdministratorChangesUsersOrResetsTheirPasswords) {
    CredentialsPtr guide = store_.new_user("guide", {"customer_service_guide", "supervisor"});
    UserPtr user = new_user_record("rosa");
    Err err = errNone;
    // The refusal writes to stderr, and capturing it keeps the test output quiet.
    testing::internal::CaptureStderr();
    EXPECT_EQ(contr_maintenance_save_user(user.get(), "1", guide.get(), &err), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, contrMaintenanceErrNotAdministrator);
    EXPECT_EQ(store_.error_text(), "Solo un administrador puede cambiar usuarios");
    EXPECT_EQ(store_.count("users", "username = 'rosa'"), 0);

    UserPtr stored(inv_user_alloc(conn()));
    // Loads the guide's own stored user so that the reset targets an existing row.
    ASSERT_EQ(inv_user_load(stored.get(), credentials_get_user_id(guide.get())), 1);
    const std::string digest = scalar("select hashed_password from users where username='guide'");
    err = errNone;
    testing::internal::CaptureStderr();
    EXPECT_EQ(contr_maintenance_reset_user_password(stored.get(), guide.get(), &err), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, contrMaintenanceErrNotAdministrator);
    // The unchanged hash shows that the refused reset wrote nothing.
    EXPECT_EQ(scalar("select hashed_password from users where username='guide'"), digest);
}

TEST_F(PeopleTest, AUserWhoseRolesFailIsNotStoredAndStaysNew) {
    CredentialsPtr admin = store_.new_user("root", {"admin"});
    UserPtr user = new_user_record("rosa");
    Err err = errNone;
    testing::internal::CaptureStderr();
    // "x" is not a role id, so storing the roles fails, and the user row written in the same save
    // must be undone with it.
    EXPECT_EQ(contr_maintenance_save_user(user.get(), "2|x", admin.get(), &err), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, contrMaintenanceErrStatementFailed);
    EXPECT_EQ(store_.error_text(), "No se pudieron grabar los roles del usuario");
    EXPECT_EQ(store_.count("users", "username = 'rosa'"), 0);
    EXPECT_EQ(inv_user_is_new_instance(user.get()), 1);
    // The id set during the failed insert is cleared, so the retry inserts afresh instead of
    // updating a row that is not there.
    EXPECT_EQ(INV_USER_ID(user.get()), nullptr);

    // The same object succeeds with valid roles, which shows the failed attempt left it reusable.
    ASSERT_EQ(contr_maintenance_save_user(user.get(), "2", admin.get(), &err), 1) << "a retry";
    EXPECT_EQ(roles_of("rosa"), "cashier");
}

TEST_F(PeopleTest, AResetTakesEffectAtOnceWithTheChangeFlag) {
    CredentialsPtr admin = store_.new_user("root", {"admin"});
    const std::string id = insert_user(conn(), "rosa", "vieja");
    // Clears the flag first, so the reset setting it back to 1 can be seen.
    store_.db.exec("update users set change_password_next_logon = 0 where id = " + id);
    properties_list_set(store_.db.properties(), PROPERTY_NEW_USER_PASSWORD, "Inicio.1");
    UserPtr user(inv_user_alloc(conn()));
    ASSERT_EQ(inv_user_load(user.get(), id.c_str()), 1);
    // No password is passed: the reset takes the configured initial password.
    ASSERT_EQ(contr_maintenance_reset_user_password(user.get(), admin.get()), 1);
    EXPECT_EQ(login(conn(), "rosa", "Inicio.1"), 1);
    EXPECT_EQ(login(conn(), "rosa", "vieja"), 0);
    EXPECT_EQ(scalar("select change_password_next_logon from users where id = " + id), "1");
}

class CustomerPeopleTest : public PeopleTest {
  protected:
    // Inserts Marta with max_debt 10 and current_debt 45, then loads the highest id, which is the
    // row just inserted.
    CustomerPtr stored_customer() {
        store_.db.exec("insert into customers (name, max_debt, current_debt) values ('Marta', 10, "
                       "45)");
        CustomerPtr customer(inv_customer_alloc(conn()));
        EXPECT_EQ(
            inv_customer_load(customer.get(), scalar("select max(id) from customers").c_str()), 1);
        return customer;
    }
};

TEST_F(CustomerPeopleTest, AdministratorsAndGuidesSaveCustomersAndOthersAreRefused) {
    // The third user also holds supervisor, showing that neither cashier nor supervisor is enough.
    // Every refusal carries the not-administrator number, even though guides are allowed.
    const struct {
        const char *username;
        std::vector<const char *> roles;
        int saved;
    } cases[] = {{"root", {"admin"}, 1},
                 {"guide", {"customer_service_guide"}, 1},
                 {"cash", {"cashier", "supervisor"}, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.username);
        CredentialsPtr cred = store_.new_user(c.username, c.roles);
        CustomerPtr customer(inv_customer_alloc(conn()));
        inv_customer_set_new_instance(customer.get());
        INV_CUSTOMER_SET_NAME(customer.get(), c.username);
        INV_CUSTOMER_SET_ENABLE(customer.get(), "1");
        Err err = errNone;
        testing::internal::CaptureStderr();
        EXPECT_EQ(contr_maintenance_save_customer(customer.get(), cred.get(), &err), c.saved);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(store_.count("customers", std::string("name = '") + c.username + "'"), c.saved);
        EXPECT_EQ(err, c.saved ? errNone : contrMaintenanceErrNotAdministrator);
    }
}

TEST_F(CustomerPeopleTest, AFailedSaveSaysSoAndChangesNothing) {
    CredentialsPtr admin = store_.new_user("root", {"admin"});
    CustomerPtr customer = stored_customer();
    INV_CUSTOMER_SET_NAME(customer.get(), "Otra");
    // An empty max_debt makes the statement fail, and the name change made with it must not be
    // stored either.
    INV_CUSTOMER_SET_MAX_DEBT(customer.get(), "");
    Err err = errNone;
    testing::internal::CaptureStderr();
    EXPECT_EQ(contr_maintenance_save_customer(customer.get(), admin.get(), &err), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, contrMaintenanceErrStatementFailed);
    EXPECT_EQ(store_.error_text(), "No se pudo grabar el cliente");
    EXPECT_EQ(scalar("select name || '|' || max_debt from customers"), "Marta|10");
}

TEST_F(CustomerPeopleTest, OnlyThoseWhoChangeCustomersRevertADebtPayment) {
    CustomerPtr customer = stored_customer();
    const std::string id = INV_CUSTOMER_ID(customer.get());
    CredentialsPtr cashier = store_.new_user("cash", {"cashier"});
    ReceiptPtr receipt(inv_receipt_alloc(conn()));
    INV_RECEIPT_SET_CUSTOMER_ID(receipt.get(), id.c_str());
    // Pays 20.00 in cash against the 45 owed, leaving 25 until the revert.
    inv_receipt_add_payment(receipt.get(), make_payment(conn(), DB_LUT_PAYMENT_TYPE_CASH, "20.00"));
    Err err = errNone;
    testing::internal::CaptureStderr();
    // A cashier may record a debt payment, which adds the one ledger row loaded below as the row
    // to revert.
    ASSERT_EQ(contr_payment_save_customer_debt_payment(receipt.get(), cashier.get(), &err), 1);
    LedgerRowPtr paid(inv_customer_debt_balance_alloc(conn()));
    ASSERT_EQ(inv_customer_debt_balance_load(
                  paid.get(), scalar("select max(id) from customer_debt_balances").c_str()),
              1);

    // The cashier is refused the revert, and the ledger keeps its single row.
    EXPECT_EQ(contr_maintenance_revert_customer_debt_payment(paid.get(), cashier.get(), &err), 0);
    EXPECT_EQ(err, contrMaintenanceErrNotAdministrator);
    EXPECT_EQ(store_.count("customer_debt_balances"), 1);

    CredentialsPtr guide = store_.new_user("guide", {"customer_service_guide"});
    err = errNone;
    EXPECT_EQ(contr_maintenance_revert_customer_debt_payment(paid.get(), guide.get(), &err), 1);
    testing::internal::GetCapturedStderr();
    // The paid row stays, and the revert adds a second row of its own type instead of deleting the
    // first.
    EXPECT_EQ(scalar("select group_concat(type, ',') from customer_debt_balances"), "3,4");
    // The debt goes back from 25 to the original 45.00 once the 20.00 payment is reverted.
    EXPECT_EQ(scalar("select printf('%.2f', current_debt) from customers where id = " + id),
              "45.00");
}

} // namespace
