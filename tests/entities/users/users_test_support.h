#pragma once

// Users for the tests: saved through the entity with a salted digest of a
// known password, and the three login steps as the login window runs them.

#include <string>

#include "entities/entity_test_support.h"
#include "entities/users/inv_user.h"
#include "entities/users/login_checks.h"
#include "entities/users/password_digest.h"
#include "support/test_database.h"

using UserPtr = Owned<inv_user_s, inv_user_free>;

struct BufferDeleter {
    void operator()(buffer_s *b) const { buffer_free(b); }
};
using BufferPtr = std::unique_ptr<buffer_s, BufferDeleter>;

inline BufferPtr new_buffer() {
    return BufferPtr(buffer_alloc(DEFAULT_ARRAY_SIZE));
}

// Inserts an enabled (or disabled) user with `password` and gives its id.
inline std::string insert_user(conn_t conn, const char *username, const char *password,
                               const char *enable = "1") {
    UserPtr user(inv_user_alloc(conn));
    inv_user_set_new_instance(user.get());
    INV_USER_SET_FIRST_NAME(user.get(), "Ana");
    INV_USER_SET_LAST_NAME(user.get(), "Quispe");
    INV_USER_SET_USERNAME(user.get(), username);
    INV_USER_SET_ENABLE(user.get(), enable);
    BufferPtr salt = new_buffer();
    BufferPtr digest = new_buffer();
    INV_USER_SET_SALT(user.get(), credentials_helper_make_salt(password, salt.get()));
    INV_USER_SET_HASHED_PASSWORD(
        user.get(), credentials_helper_encrypt(buffer_ptr(salt.get()), password, digest.get()));
    EXPECT_EQ(inv_user_save(user.get(), "1"), 1);
    return INV_USER_GET_ID(user.get());
}

// The login window's checks: the salt of the name, the digest of salt and
// password, then the authentication. 1 when the user may log in.
inline int login(conn_t conn, const char *username, const char *password) {
    BufferPtr salt = new_buffer();
    BufferPtr digest = new_buffer();
    if (!contr_maintenance_check_valid_user(conn, username, salt.get())) return 0;
    const char *hashed = credentials_helper_encrypt(buffer_ptr(salt.get()), password, digest.get());
    return contr_maintenance_is_user_authenticated(conn, username, hashed);
}
