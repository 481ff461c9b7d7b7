#pragma once

// Helpers shared by the operation tests: a scratch folder, files, the logged
// user with a chosen role, and the last-error record the operations fill.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "entities/app_object_macros.h"
#include "entities/users/credentials.h"
#include "support/test_database.h"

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
