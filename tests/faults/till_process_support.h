#pragma once

// Tills in child processes for the fault tests: a small generated store in a
// file, and a child that opens it on its own connection, logs a cashier in
// and sells in a loop, as a till would.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "faults/store_checks.h"
#include "store_generator.h"

// A small generated store in a temporary file with the ticket template, so
// that numbered sales are printed (to /dev/null) as at a real till.
class StoreFile {
  public:
    StoreFile() {
        char name[] = "/tmp/tendalux-faults-XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0) return;
        close(fd);
        path_ = name;
        std::ifstream tpl(TENDALUX_SOURCE_DIR "/tests/receipt/printing/data/printer_ticket.tpl");
        std::stringstream text;
        text << tpl.rdbuf();
        ok_ = store_generate_file(path_, StoreSize::small(), 11) &&
              exec("insert into resources (name, type, value) values ('printer_ticket', 'T', " +
                   quoted(text.str()) + ")");
    }
    ~StoreFile() {
        if (!path_.empty()) {
            std::remove(path_.c_str());
            std::remove((path_ + "-journal").c_str());
        }
    }
    bool ok() const { return ok_; }
    const std::string &path() const { return path_; }

    // Runs `sql` on a fresh connection of the test's own.
    bool exec(const std::string &sql) const {
        sqlite3 *db = nullptr;
        bool ran = sqlite3_open(path_.c_str(), &db) == SQLITE_OK &&
                   sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        return ran;
    }
    std::string scalar(const std::string &sql) const {
        sqlite3 *db = nullptr;
        sqlite3_stmt *stmt = nullptr;
        std::string value = "<error>";
        if (sqlite3_open(path_.c_str(), &db) == SQLITE_OK &&
            sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
            const int rc = sqlite3_step(stmt);
            value = rc == SQLITE_ROW && sqlite3_column_text(stmt, 0)
                        ? reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))
                    : rc == SQLITE_ROW ? "<null>"
                                       : "<none>";
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return value;
    }
    // The rules of a store that the file breaks, one per line ("" when none).
    std::string broken_rules() const {
        std::string broken;
        const std::string integrity = scalar("pragma integrity_check");
        if (integrity != "ok") broken += "integrity_check: " + integrity + "\n";
        for (const auto &[rule, breaking] : store_rules())
            if (scalar(breaking) != "0") broken += std::string(rule) + "\n";
        return broken;
    }

  private:
    static std::string quoted(const std::string &text) {
        std::string sql = "'";
        for (char c : text)
            sql += c == '\'' ? std::string("''") : std::string(1, c);
        return sql + "'";
    }
    std::string path_;
    bool ok_ = false;
};

// Runs `body` in a child process and gives its pid; the child ends with the
// status the body gives, without running the parent's exit handlers.
inline pid_t run_child(const std::function<int()> &body) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    return pid;
}

inline int wait_child(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}
