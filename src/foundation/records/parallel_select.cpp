#include "foundation/records/parallel_select.h"

#include <sched.h>
#include <sqlite3.h>

#include <algorithm>
#include <system_error>
#include <thread>

#include "foundation/records/statement.h"

namespace {

enum class part_result { read, busy, failed };

// Reads the rows of the one statement `sql` into `rs`. Busy when the file is
// locked beyond the handle's patience (at once for a reading handle): no
// message then, the caller tries again otherwise.
part_result read_part(sqlite3 *db, const std::string &sql, recordset_t rs) {
    switch (recordset_select_on_handle(rs, sql.c_str(), db)) {
    case SQLITE_OK:
        return part_result::read;
    case SQLITE_BUSY:
        return part_result::busy;
    default:
        return part_result::failed;
    }
}

bool in_write_ahead_log_mode(sqlite3 *db) {
    sqlite3_stmt *stmt = nullptr;
    bool wal = false;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        const auto *mode = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
        wal = mode != nullptr && sqlite3_stricmp(mode, "wal") == 0;
    }
    sqlite3_finalize(stmt);
    return wal;
}

// The parts' record sets, freed unless handed over.
struct read_parts {
    std::vector<recordset_t> sets;
    explicit read_parts(size_t count) : sets(count, nullptr) {
        for (recordset_t &set : sets)
            set = recordset_alloc();
    }
    ~read_parts() {
        for (recordset_t set : sets)
            recordset_free(set);
    }
    read_parts(const read_parts &) = delete;
    read_parts &operator=(const read_parts &) = delete;

    bool allocated() const {
        return std::none_of(sets.begin(), sets.end(), [](recordset_t set) { return !set; });
    }

    // Hands every part over to `rs` (see recordset_append_parts).
    bool append_to(recordset_t rs, const recordset_order &order) {
        if (recordset_append_parts(rs, sets, order) != 1) return false;
        sets.assign(sets.size(), nullptr);
        return true;
    }
};

// The parts one after another on the connection's own handle.
int read_one_after_another(recordset_t rs, const std::vector<std::string> &parts, sqlite3 *db,
                           const recordset_order &order) {
    read_parts read(parts.size());
    if (!read.allocated()) return 1;
    for (size_t i = 0; i < parts.size(); ++i)
        if (read_part(db, parts[i], read.sets[i]) != part_result::read) {
            if (sqlite3_errcode(db) == SQLITE_BUSY)
                statement_report_error(sqlite3_errmsg(db), parts[i].c_str());
            return 1;
        }
    return read.append_to(rs, order) ? 0 : 1;
}

// The parts at once, the first on `db` (inside the transaction that holds the
// file's state), the others on the connection's reading handles. Busy when a
// reading handle could not be had or not start.
part_result read_at_once(const std::vector<std::string> &parts, conn_t conn, sqlite3 *db,
                         read_parts &read) {
    std::vector<part_result> results(parts.size(), part_result::busy);
    std::vector<std::thread> threads;
    for (size_t i = 1; i < parts.size(); ++i) {
        try {
            threads.emplace_back([&, i] {
                if (sqlite3 *reader = connection_params_reader(conn, static_cast<int>(i - 1)))
                    results[i] = read_part(reader, parts[i], read.sets[i]);
            });
        } catch (const std::system_error &) {
            break; // no thread to be had: its part stays busy
        }
    }
    results[0] = read_part(db, parts[0], read.sets[0]);
    for (std::thread &thread : threads)
        thread.join();
    if (std::find(results.begin(), results.end(), part_result::failed) != results.end())
        return part_result::failed;
    if (std::find(results.begin(), results.end(), part_result::busy) != results.end())
        return part_result::busy;
    return part_result::read;
}

// The cores this process may run on: fewer than the machine's under taskset
// or in a container limited to some of them, where more parts than cores
// only take turns.
int usable_cores() {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return CPU_COUNT(&allowed);
    return static_cast<int>(std::thread::hardware_concurrency());
}

} // namespace

int parallel_select_parts() {
    return std::clamp(usable_cores(), 1, CONNECTION_READERS + 1);
}

int recordset_select_parts(recordset_t rs, const std::vector<std::string> &parts, conn_t conn,
                           const recordset_order &order) {
    if (rs == nullptr || conn == nullptr) return 1;
    if (connection_params_is_server_based(conn) != 0 || conn->sqlite_database == nullptr) return 0;
    sqlite3 *db = conn->sqlite_database;
    if (parts.size() <= 1 || parts.size() > CONNECTION_READERS + 1 ||
        sqlite3_get_autocommit(db) == 0 || in_write_ahead_log_mode(db))
        return read_one_after_another(rs, parts, db, order);
    // The read lock a transaction's first read takes is kept to its end: while
    // it is held, no other program can commit.
    if (sqlite3_exec(db, "BEGIN; select 1 from sqlite_master limit 1", nullptr, nullptr, nullptr) !=
        SQLITE_OK) {
        statement_report_error(sqlite3_errmsg(db), "BEGIN");
        if (sqlite3_get_autocommit(db) == 0)
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return 1;
    }
    int status = 1;
    {
        read_parts read(parts.size());
        if (read.allocated()) {
            switch (read_at_once(parts, conn, db, read)) {
            case part_result::read:
                status = read.append_to(rs, order) ? 0 : 1;
                break;
            case part_result::busy:
                // Another program is about to commit: the parts again, on the
                // handle that holds the state.
                status = read_one_after_another(rs, parts, db, order);
                break;
            case part_result::failed:
                break;
            }
        }
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return status;
}
