/*
 * Checks what the credentials object does across a session: loading the logged-in user with roles
 * and store, opening and closing a row in login_log_ctl, and deciding who may run stock
 * operations. SetUp creates one user with the cashier and supervisor roles (ids 2 and 8 of the
 * seed) and registers settings. log_in builds credentials as the login window does, stores them in
 * the object registry and loads the user. Each later log_in replaces the registered credentials,
 * and that replacement, or the final objects_delete, closes the open login row.
 */
#include <gtest/gtest.h>

#include <string>

#include "entities/app_object_macros.h"
#include "entities/users/credentials.h"
#include "entities/users/inv_login_log_ctl.h"
#include "entities/users/users_test_support.h"

namespace {

// Works on a seeded database, so role ids and the main store id come from the seed.
class CredentialsTest : public ::testing::Test {
  protected:
    TestDatabase db_{TestDatabase::Contents::Seeded};
    // Id of the user inserted by SetUp, kept as text because the API takes ids as strings.
    std::string id_;

    void SetUp() override {
        id_ = insert_user(db_.conn(), "ana", "secreto");
        UserPtr user(inv_user_alloc(db_.conn()));
        ASSERT_EQ(inv_user_load(user.get(), id_.c_str()), 1);
        // Ascribes cashier (2) and supervisor (8), saved by user 1.
        ASSERT_EQ(inv_user_save_roles(user.get(), "2|8", "1"), 1);
        db_.register_settings();
    }
    // The shell releases the credentials first at shut-down, while the
    // connection and the dialect are still there.
    void TearDown() override { objects_delete(db_.objects(), &credentials_free); }
    // Logs in as the login window does and leaves the credentials in the registry.
    credentials_t log_in() {
        // No password is given, and the credentials hold none afterwards.
        credentials_t cred = credentials_alloc(db_.conn(), "ana", id_.c_str(), nullptr);
        // Registering replaces and frees any credentials already there, which closes the earlier
        // login row.
        objects_set_credentials(db_.objects(), cred);
        // Loading opens the login-log row and pulls in the user, its roles and its store.
        EXPECT_EQ(credentials_loading_user(cred), 1);
        return cred;
    }
};

TEST_F(CredentialsTest, LoginLoadsUserRolesAndStore) {
    credentials_t cred = log_in();
    EXPECT_EQ(objects_get_credentials(db_.objects()), cred);
    EXPECT_STREQ(credentials_get_user_id(cred), id_.c_str());
    EXPECT_STREQ(credentials_get_user_fullname(cred), "Ana, Quispe");
    EXPECT_STREQ(INV_USER_GET_USERNAME(credentials_get_logged_user(cred)), "ana");
    // Role checks go by role name, and with a null credentials the check returns 0.
    EXPECT_EQ(credentials_has_role(cred, "cashier"), 1);
    EXPECT_EQ(credentials_has_role(cred, "supervisor"), 1);
    EXPECT_EQ(credentials_has_role(cred, "admin"), 0);
    EXPECT_EQ(credentials_has_role(nullptr, "admin"), 0);
    EXPECT_EQ(inv_user_transient_is_supervisor(credentials_get_logged_user(cred)), 1);
    // With no store of its own, the user gets the seed's main store id.
    EXPECT_STREQ(credentials_get_user_store_id(cred), "1"); // main-store-id of the seed
    EXPECT_EQ(cred->password, std::nullopt);

    testing::internal::CaptureStdout();
    // A second load of the same credentials returns 0 and prints exactly the captured line, and
    // the role count stays 2 because the roles are not read again.
    EXPECT_EQ(credentials_loading_user(cred), 0); // once per credentials
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "credentials_loading_user user has been already loaded \n");
    EXPECT_EQ(inv_user_get_roles_count(credentials_get_logged_user(cred)), 2);
}

TEST_F(CredentialsTest, LoginLogRowOpensAtLoginAndClosesAtLogout) {
    credentials_t cred = log_in();
    // The id of the login row opened by the load; 0 would mean no row was written.
    const std::string row = std::to_string(cred->transient_login_log_ctl_id);
    ASSERT_NE(row, "0");
    // The row holds the user, a login time and no logout time yet.
    EXPECT_EQ(db_.scalar("select user_id || '|' || (login_at is not null) || '|' || "
                         "coalesce(logout_at, 'open') from login_log_ctl where id = " +
                         row),
              id_ + "|1|open");

    // A second login of the run replaces the credentials: the first row closes.
    credentials_t second = log_in();
    const std::string second_row = std::to_string(second->transient_login_log_ctl_id);
    EXPECT_NE(second_row, row);
    EXPECT_EQ(db_.scalar("select logout_at is not null from login_log_ctl where id = " + row), "1");
    EXPECT_EQ(db_.scalar("select logout_at is null from login_log_ctl where id = " + second_row),
              "1");

    // Deleting the registry frees the current credentials, closing the second row, so both rows
    // end up closed.
    objects_delete(db_.objects(), &credentials_free); // shut-down
    EXPECT_EQ(db_.scalar("select count(*) from login_log_ctl where logout_at is null"), "0");
    EXPECT_EQ(db_.scalar("select count(*) from login_log_ctl"), "2");
}

// Loading an id that matches no user returns 0 but still opens a login row; freeing the
// credentials closes it.
TEST_F(CredentialsTest, UnknownUserIsLoggedButGetsNoRoles) {
    credentials_t cred = credentials_alloc(db_.conn(), "ghost", "999", nullptr);
    EXPECT_EQ(credentials_loading_user(cred), 0);
    EXPECT_NE(cred->transient_login_log_ctl_id, 0u);
    EXPECT_EQ(credentials_has_role(cred, "cashier"), 0);
    // Without a loaded user there is no store id, and the call returns null rather than the seed's
    // main store.
    EXPECT_EQ(credentials_get_user_store_id(cred), nullptr);
    credentials_free(cred);
    EXPECT_EQ(db_.scalar("select count(*) from login_log_ctl where logout_at is null"), "0");
}

// Only credentials that opened their own row write a logout time when freed.
TEST_F(CredentialsTest, CredentialsWithoutALoginRowWriteNoLogoutTime) {
    const size_t open_row = contr_maintenance_register_login_log(db_.conn(), id_.c_str());
    ASSERT_NE(open_row, 0u);
    // These credentials are never loaded and so open no row; freeing them leaves the row opened
    // just above untouched.
    credentials_free(credentials_alloc(db_.conn(), "ana", id_.c_str(), "secreto"));
    credentials_free(nullptr);
    EXPECT_EQ(db_.scalar("select count(*) from login_log_ctl where logout_at is null"), "1");

    // A login-log row that cannot be written gives no id.
    EXPECT_EQ(contr_maintenance_register_login_log(db_.conn(), "1; drop table users"), 0u);
    EXPECT_EQ(contr_maintenance_register_login_log(db_.conn(), nullptr), 0u);
    // Closing row 999, which does not exist, changes nothing and returns 0; closing the real row
    // returns 1.
    EXPECT_EQ(contr_maintenance_update_login_log(db_.conn(), id_.c_str(), 999), 0);
    EXPECT_EQ(contr_maintenance_update_login_log(db_.conn(), id_.c_str(), open_row), 1);
}

// The login-log record loads by row id, and delete removes the row.
TEST_F(CredentialsTest, LoginLogRecordLoadsAndDeletes) {
    const size_t row = contr_maintenance_register_login_log(db_.conn(), id_.c_str());
    Owned<inv_login_log_ctl_s, inv_login_log_ctl_free> log(inv_login_log_ctl_alloc(db_.conn()));
    const std::string id = std::to_string(row);
    ASSERT_EQ(inv_login_log_ctl_load(log.get(), id.c_str()), 1);
    EXPECT_STREQ(INV_LOGIN_LOG_CTL_USER_ID(log.get()), id_.c_str());
    EXPECT_EQ(INV_LOGIN_LOG_CTL_LOGOUT_AT(log.get()), nullptr);
    EXPECT_EQ(inv_login_log_ctl_delete(log.get(), "1"), 1);
    EXPECT_EQ(db_.scalar("select count(*) from login_log_ctl"), "0");
}

// Only the supervisor role (8) or the cashier_executive role (3) allows running the stock, alone
// or together with other roles.
TEST_F(CredentialsTest, OnlySupervisorsAndCashierExecutivesRunTheStock) {
    // Role ids of the seed: 1 admin, 2 cashier, 3 cashier_executive, 4
    // customer_service_guide, 5 disposer, 6 stock_agent, 7 stock_executive,
    // 8 supervisor.
    const struct {
        const char *role_ids;
        bool runs_the_stock;
    } cases[] = {
        {"", false}, {"2", false},  {"1|4|5|6|7", false}, {"8", true},
        {"3", true}, {"2|8", true}, {"2|3", true},        {"3|8", true},
    };
    // The same user gets each role set in turn.
    UserPtr user(inv_user_alloc(db_.conn()));
    ASSERT_EQ(inv_user_load(user.get(), id_.c_str()), 1);
    for (const auto &c : cases) {
        // Replaces all of the user's roles before logging in again.
        ASSERT_EQ(inv_user_save_roles(user.get(), c.role_ids, "1"), 1) << c.role_ids;
        // A fresh login reads the new roles; registering it frees the previous credentials.
        credentials_t cred = log_in();
        // The credentials check and the user check must agree in every case.
        EXPECT_EQ(credentials_is_supervisor_or_cashier_executive(cred), c.runs_the_stock)
            << c.role_ids;
        EXPECT_EQ(inv_user_is_supervisor_or_cashier_executive(credentials_get_logged_user(cred)),
                  c.runs_the_stock)
            << c.role_ids;
    }
    // A null credentials or a null user never allows running the stock.
    EXPECT_FALSE(credentials_is_supervisor_or_cashier_executive(nullptr));
    EXPECT_FALSE(inv_user_is_supervisor_or_cashier_executive(nullptr));

    // Credentials whose user was not found hold no role at all.
    credentials_t ghost = credentials_alloc(db_.conn(), "ghost", "999", nullptr);
    EXPECT_EQ(credentials_loading_user(ghost), 0);
    EXPECT_FALSE(credentials_is_supervisor_or_cashier_executive(ghost));
    credentials_free(ghost);
}

} // namespace
