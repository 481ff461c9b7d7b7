/*
 * Tests the salted password digest and the login checks against a seeded test database. Users are
 * saved through the entity with a fresh salt and the digest of salt and password. The login helper
 * then runs three steps: it looks up the name's salt, digests salt and password, and authenticates
 * the name with that digest. The cases cover exact matching of names and passwords, disabled
 * users, typed names shaped like SQL, the property-driven initial password, and failing saves
 * whose diagnostics must not show the salt, digest or password.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "entities/users/inv_user.h"
#include "entities/users/login_checks.h"
#include "entities/users/password_digest.h"
#include "entities/users/users_test_support.h"

namespace {

// A fixed salt of 64 lower-case hex characters, the same shape the salt test requires of generated
// salts, so the expected digests can be written out.
constexpr const char *k_salt = "9f2c4e6a8b0d1f3e5a7c9b1d3f5e7a9c0b2d4f6e8a1c3e5b7d9f0a2c4e6b8d0f";
// SHA-256 of k_salt + "--secreto" and of k_salt + "--".
constexpr const char *k_digest_secreto =
    "37a501f0f06ea71d92e838bcae542e02cc8f5a2be625a0d6ff6ff10ffd7d2a0a";
constexpr const char *k_digest_empty =
    "8aad1387e1e2333e6b579ebc904ddcfd55e14df7bd59ce349ad01b18d9994a0d";

// True when no character falls outside 0-9a-f; an empty string also passes, so callers check the
// length separately.
bool is_lower_hex(const std::string &text) {
    return text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(PasswordDigest, DigestIsSha256OfSaltDashesPassword) {
    BufferPtr digest = new_buffer();
    // The buffer starts with text in it, so the exact-match checks show that encrypt replaces the
    // content rather than appending to it.
    buffer_append_string(digest.get(), "old content");
    EXPECT_STREQ(credentials_helper_encrypt(k_salt, "secreto", digest.get()), k_digest_secreto);
    EXPECT_STREQ(credentials_helper_encrypt(k_salt, "", digest.get()), k_digest_empty);
    // A null password yields the same digest as an empty one, so null is hashed as the empty
    // string.
    EXPECT_STREQ(credentials_helper_encrypt(k_salt, nullptr, digest.get()), k_digest_empty);
    // FIPS 180-2 vector through the plain digest.
    EXPECT_STREQ(secure_hash("abc", digest.get()),
                 "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

// Every call gets the same password, so the check that all 50 salts differ shows the salt does not
// depend on it.
TEST(PasswordDigest, SaltsAreRandomHexAndIgnoreThePassword) {
    std::set<std::string> salts;
    BufferPtr salt = new_buffer();
    for (int i = 0; i < 50; ++i) {
        const std::string text = credentials_helper_make_salt("same password", salt.get());
        EXPECT_EQ(text.size(), 64u);
        EXPECT_TRUE(is_lower_hex(text)) << text;
        salts.insert(text);
    }
    EXPECT_EQ(salts.size(), 50u); // the same password within one second: all different
}

class LoginTest : public ::testing::Test {
  protected:
    // A TestDatabase member, so each test starts from its own freshly seeded database.
    TestDatabase db_{TestDatabase::Contents::Seeded};
};

TEST_F(LoginTest, RightPasswordOfAnEnabledUserLogsIn) {
    insert_user(db_.conn(), "ana", "secreto");
    insert_user(db_.conn(), "luis", "otro");
    EXPECT_EQ(login(db_.conn(), "ana", "secreto"), 1);
    EXPECT_EQ(login(db_.conn(), "luis", "otro"), 1);
    // Passwords and names match only exactly: a wrong case, an empty password or an unknown name
    // each gives 0.
    EXPECT_EQ(login(db_.conn(), "ana", "otro"), 0);
    EXPECT_EQ(login(db_.conn(), "ana", "Secreto"), 0);
    EXPECT_EQ(login(db_.conn(), "ana", ""), 0);
    EXPECT_EQ(login(db_.conn(), "Ana", "secreto"), 0);
    EXPECT_EQ(login(db_.conn(), "nadie", "secreto"), 0);
}

TEST_F(LoginTest, StoredUserWithAKnownSaltLogsIn) {
    // The row goes in by raw SQL with the known salt and digest, bypassing insert_user, so this
    // checks that a stored pair written from outside the entity still authenticates.
    db_.exec(std::string("insert into users (username, salt, hashed_password, enable) values "
                         "('rosa', '") +
             k_salt + "', '" + k_digest_secreto + "', 1)");
    BufferPtr salt = new_buffer();
    // check_valid_user fills the buffer with the stored salt and returns it.
    EXPECT_STREQ(contr_maintenance_check_valid_user(db_.conn(), "rosa", salt.get()), k_salt);
    EXPECT_EQ(contr_maintenance_is_user_authenticated(db_.conn(), "rosa", k_digest_secreto), 1);
    EXPECT_EQ(login(db_.conn(), "rosa", "secreto"), 1);
    EXPECT_EQ(login(db_.conn(), "rosa", "secret"), 0);
}

TEST_F(LoginTest, DisabledUserIsFoundButNotAuthenticated) {
    insert_user(db_.conn(), "ana", "secreto", "0");
    // The salt lookup still finds a disabled user, with no buffer passed; only the authentication
    // step refuses it until enable becomes 1.
    EXPECT_NE(contr_maintenance_check_valid_user(db_.conn(), "ana", nullptr), nullptr);
    EXPECT_EQ(login(db_.conn(), "ana", "secreto"), 0);
    db_.exec("update users set enable = 1");
    EXPECT_EQ(login(db_.conn(), "ana", "secreto"), 1);
}

TEST_F(LoginTest, TypedNamesAreOnlyEverComparedAsNames) {
    insert_user(db_.conn(), "admin", "secreto");
    insert_user(db_.conn(), "ana", "");
    const std::string admin_salt = db_.scalar("select salt from users where username = 'admin'");
    BufferPtr digest = new_buffer();
    const std::string admin_digest =
        credentials_helper_encrypt(admin_salt.c_str(), "secreto", digest.get());
    // Names that would change a query if spliced into its text, names equal to column-like words,
    // an empty name and a padded name; none may match a row.
    struct {
        const char *name;
    } const cases[] = {
        {"' or 1=1 --"},
        {"admin'--"},
        {"admin' --"},
        {"admin' or '1'='1"},
        {"USERNAME"},
        {"HASHED_PASSWORD"},
        {"admin' and hashed_password = 'HASHED_PASSWORD' or '1'='1"},
        {"PID"},
        {""},
        {" admin"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(contr_maintenance_check_valid_user(db_.conn(), c.name, nullptr), nullptr);
        for (const char *password : {"secreto", "", "' or 1=1 --"})
            EXPECT_EQ(login(db_.conn(), c.name, password), 0);
        // Even admin's real digest does not authenticate under these names.
        EXPECT_EQ(contr_maintenance_is_user_authenticated(db_.conn(), c.name, admin_digest.c_str()),
                  0);
    }
    // For a real name, a digest shaped like SQL, an empty digest and a null digest are all
    // refused.
    EXPECT_EQ(contr_maintenance_is_user_authenticated(db_.conn(), "admin", "' or 1=1 --"), 0);
    EXPECT_EQ(contr_maintenance_is_user_authenticated(db_.conn(), "admin", ""), 0);
    EXPECT_EQ(contr_maintenance_is_user_authenticated(db_.conn(), "admin", nullptr), 0);
    EXPECT_EQ(contr_maintenance_check_valid_user(db_.conn(), nullptr, nullptr), nullptr);
    EXPECT_EQ(login(db_.conn(), "admin", "secreto"), 1);
    // The row count stays 2, so none of the inputs above changed the table.
    EXPECT_EQ(db_.scalar("select count(*) from users"), "2");
}

TEST_F(LoginTest, UserNamedLikeAPlaceholderLogsInWithOwnPasswordOnly) {
    insert_user(db_.conn(), "admin", "secreto");
    // The stored name itself is shaped like SQL; it logs in with its own password only, and its
    // password does not open admin.
    insert_user(db_.conn(), "HASHED_PASSWORD' or 'x'='x", "suyo");
    EXPECT_EQ(login(db_.conn(), "HASHED_PASSWORD' or 'x'='x", "suyo"), 1);
    EXPECT_EQ(login(db_.conn(), "HASHED_PASSWORD' or 'x'='x", "secreto"), 0);
    EXPECT_EQ(login(db_.conn(), "admin", "suyo"), 0);
}

TEST_F(LoginTest, NewAndResetUsersGetThePropertyPasswordAndMustChangeIt) {
    UserPtr user(inv_user_alloc(db_.conn()));
    inv_user_set_new_instance(user.get());
    INV_USER_SET_USERNAME(user.get(), "nuevo");
    INV_USER_SET_ENABLE(user.get(), "1");
    ASSERT_EQ(credentials_helper_set_initial_password(user.get(), nullptr), 1);
    ASSERT_EQ(inv_user_save(user.get(), "1"), 1);
    // With no new-user password property set, the initial password is empty and the change flag is
    // set.
    EXPECT_EQ(login(db_.conn(), "nuevo", ""), 1); // no property: the empty password
    EXPECT_EQ(db_.scalar("select change_password_next_logon from users"), "1");

    // The user changed it; a reset gives the configured password and the flag again.
    db_.exec("update users set change_password_next_logon = 0");
    properties_list_set(db_.properties(), PROPERTY_NEW_USER_PASSWORD, "Cambiar.2024");
    const std::string old_salt = INV_USER_GET_SALT(user.get());
    // A reset draws a new salt as well as using the configured password, which the salt comparison
    // checks.
    ASSERT_EQ(credentials_helper_set_initial_password(user.get(), nullptr), 1);
    EXPECT_NE(old_salt, INV_USER_GET_SALT(user.get()));
    ASSERT_EQ(inv_user_save_password_change(user.get(), "1"), 1);
    EXPECT_EQ(login(db_.conn(), "nuevo", ""), 0);
    EXPECT_EQ(login(db_.conn(), "nuevo", "Cambiar.2024"), 1);
    EXPECT_EQ(db_.scalar("select change_password_next_logon from users"), "1");

    properties_set_t own = properties_list_alloc();
    properties_list_set(own, PROPERTY_NEW_USER_PASSWORD, "propia");
    // initial_password reads the property set it is given, not only the database's own.
    EXPECT_STREQ(credentials_helper_initial_password(own), "propia");
    properties_list_free(own);
}

TEST_F(LoginTest, SecretsNeverReachTheDiagnostics) {
    const std::string id = insert_user(db_.conn(), "ana", "secreto");
    UserPtr user(inv_user_alloc(db_.conn()));
    ASSERT_EQ(inv_user_load(user.get(), id.c_str()), 1);
    const std::string salt = INV_USER_GET_SALT(user.get());
    const std::string digest = INV_USER_GET_HASHED_PASSWORD(user.get());

    // The trigger aborts every update on users, so both saves of the loaded user fail; the twin, a
    // new instance with the same name, salt and digest, is also expected to fail to save.
    db_.exec("create trigger refuse_users before update on users "
             "begin select raise(abort, 'refused'); end");
    // Everything printed by the failing saves and a login is captured, so the checks below can
    // require the save error to appear while the salt, the digest and the plain password never do.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(inv_user_save_password_change(user.get(), "1"), 0);
    EXPECT_EQ(inv_user_save(user.get(), "1"), 0);
    UserPtr twin(inv_user_alloc(db_.conn()));
    inv_user_set_new_instance(twin.get());
    INV_USER_SET_USERNAME(twin.get(), "ana");
    INV_USER_SET_SALT(twin.get(), salt.c_str());
    INV_USER_SET_HASHED_PASSWORD(twin.get(), digest.c_str());
    INV_USER_SET_ENABLE(twin.get(), "1");
    EXPECT_EQ(inv_user_save(twin.get(), "1"), 0);
    login(db_.conn(), "ana", "secreto");
    const std::string out =
        testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("Err inv_user_save"), std::string::npos);
    EXPECT_EQ(out.find(salt), std::string::npos) << out;
    EXPECT_EQ(out.find(digest), std::string::npos) << out;
    EXPECT_EQ(out.find("secreto"), std::string::npos) << out;
}

} // namespace
