#pragma once

// A store for the tests of the business operations: a seeded database in the
// chosen mode with the last-error record, the business settings (transaction
// date 2024-03-01) and this machine named "caja-1"; users with their roles,
// logged in the way the login window logs them in. Also a scratch folder,
// files, and a user logged in with one chosen role.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "entities/app_object_macros.h"
#include "entities/money/inv_pos_terminal.h"
#include "entities/money/money_test_support.h"
#include "entities/users/credentials.h"
#include "entities/users/users_test_support.h"
#include "support/test_database.h"

inline std::string g_operations_host = "caja-1";
inline std::string operations_test_host() {
    return g_operations_host;
}

using CredentialsPtr = Owned<credentials_s, credentials_free>;

class OperationsStore {
  public:
    explicit OperationsStore(app_mode_enum mode = ea_KIOSK)
        : db(TestDatabase::Contents::Seeded, mode) {
        objects_set_error_bean(db.objects(), inv_error_bean_alloc());
        bizcfg_set_transaction_date(db.register_settings(), "20240301");
        g_operations_host = "caja-1";
        previous_host_source_ = inv_pos_terminal_set_host_name_source(operations_test_host);
    }
    ~OperationsStore() { inv_pos_terminal_set_host_name_source(previous_host_source_); }

    // A new enabled user "Ana, Quispe" with `roles` (by name), logged in; the
    // caller owns the credentials.
    CredentialsPtr new_user(const std::string &username, const std::vector<const char *> &roles) {
        const std::string id = insert_user(db.conn(), username.c_str(), "clave");
        for (const char *role : roles)
            db.exec("insert into ascribes (user_id, role_id, enable) select " + id +
                    ", id, 1 from roles where name = '" + role + "'");
        CredentialsPtr cred(credentials_alloc(db.conn(), username.c_str(), id.c_str(), nullptr));
        EXPECT_EQ(credentials_loading_user(cred.get()), 1);
        return cred;
    }
    // The same, logged in as the registry's user (the registry owns it).
    credentials_t log_in(const std::string &username, const std::vector<const char *> &roles) {
        return objects_set_credentials(db.objects(), new_user(username, roles).release());
    }

    inv_error_bean_t error_bean() { return objects_get_error_bean(db.objects()); }
    int error_number() { return inv_error_bean_get_number(error_bean()); }
    std::string error_text() {
        const char *text = inv_error_bean_get_description(error_bean());
        return text ? text : "";
    }
    std::string error_source() {
        const char *text = inv_error_bean_get_source(error_bean());
        return text ? text : "";
    }

    // The first business balance, as the initial-balance operation leaves it.
    void insert_closed_biz_cash(const char *balance) {
        db.exec(std::string("insert into biz_cashes (date, host_sequence, previous_balance, "
                            "actual_balance, opening_host, closing_host, manually_opened, "
                            "created_by, updated_by) values ('2024-02-29', 1, 0, ") +
                balance + ", 'init_vz_peru', 'caja-1', 1, 1, 1)");
    }
    int count(const std::string &table, const std::string &where = "1=1") {
        return std::stoi(db.scalar("select count(*) from " + table + " where " + where));
    }

    TestDatabase db;

  private:
    inv_host_name_source_t previous_host_source_ = nullptr;
};

// A fresh folder under /tmp, removed with everything in it.
class TempFolder {
  public:
    TempFolder() {
        char name[] = "/tmp/tendalux-op-XXXXXX";
        path_ = mkdtemp(name) != nullptr ? name : "";
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    const std::string &path() const { return path_; }
    std::string file(const std::string &name) const { return path_ + "/" + name; }
    std::string write(const std::string &name, const std::string &content) const {
        std::string path = file(name);
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

  private:
    std::string path_;
};

inline std::string read_file(const std::string &path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

// Registers credentials of user `user_id` holding only `role` (null: none),
// as a login would leave them.
inline void log_in_with_role(TestDatabase &db, const char *role, const char *user_id = "1") {
    credentials_t cred = credentials_alloc(db.conn(), "ana", user_id, nullptr);
    cred->logged_user = inv_user_alloc(db.conn());
    if (role != nullptr) inv_user_add_role(cred->logged_user, 1, role);
    objects_set_credentials(db.objects(), cred);
}

// Registers an empty last-error record, as the start-up does, and gives it.
inline inv_error_bean_t register_error_bean(TestDatabase &db) {
    return objects_set_error_bean(db.objects(), inv_error_bean_alloc());
}
