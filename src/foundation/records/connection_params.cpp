#include "foundation/records/connection_params.h"

#include <malloc.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/records/map_warmup.h"
#include "foundation/records/naming_functions.h"
#include "foundation/records/statement_cache.h"
#include "foundation/text/strtools.h"
#include "foundation/text/paths.h"

namespace {

// The engine counts every block it takes and gives back, under a lock of the
// whole process, for statistics the program never reads: a report of 50,000
// rows takes and gives back about a million. Told before its first use, it
// counts nothing. Told later, it keeps counting, and the handles of a read in
// parts wait for each other at that lock: such a read took up to three times
// as long.
//
// The engine sorts a report in blocks of megabytes. The allocator would give
// such blocks back to the system when freed, and the next sorted report would
// fault each of their pages in again (some 1,400 faults, tens of milliseconds
// on a virtual machine): up to these sizes it keeps them for reuse instead.
constexpr int k_kept_block_bytes = 32 << 20;
constexpr int k_kept_free_bytes = 64 << 20;

// Opens the file with the connection's settings: the page cache, the map and
// the naming functions. Null, with a message on the error stream, when the
// engine cannot.
sqlite3 *open_handle(const char *db_name, int mode, int busy_timeout_ms) {
    // One thread at a time uses a handle, so the engine need not take its lock
    // around every call (which costs a report of 50,000 rows some
    // milliseconds).
    sqlite3 *handle = nullptr;
    if (sqlite3_open_v2(db_name, &handle, mode | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        fprintf(stderr, "Can't open database: %s\n",
                handle != nullptr ? sqlite3_errmsg(handle) : "no db_ref");
        sqlite3_close(handle);
        return nullptr;
    }
    sqlite3_busy_timeout(handle, busy_timeout_ms);
    const std::string cache = "PRAGMA cache_size = -" + std::to_string(CONNECTION_PAGE_CACHE_KIB) +
                              "; PRAGMA mmap_size = " + std::to_string(CONNECTION_MAP_BYTES);
    sqlite3_exec(handle, cache.c_str(), nullptr, nullptr, nullptr);
    if (naming_functions_register(handle) != SQLITE_OK) {
        fprintf(stderr, "Can't open database: %s\n", sqlite3_errmsg(handle));
        sqlite3_close(handle);
        return nullptr;
    }
    return handle;
}

} // namespace

void connection_configure_engine() {
    static const bool configured = [] {
        mallopt(M_MMAP_THRESHOLD, k_kept_block_bytes);
        mallopt(M_TRIM_THRESHOLD, k_kept_free_bytes);
        return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    }();
    (void)configured;
}

sqlite3 *connection_params_reader(conn_t conn, int index) {
    if (conn == nullptr || conn->embedded_db_name == nullptr || index < 0 ||
        index >= CONNECTION_READERS)
        return nullptr;
    if (conn->readers[index] == nullptr)
        conn->readers[index] = open_handle(conn->embedded_db_name, SQLITE_OPEN_READONLY, 0);
    return conn->readers[index];
}

conn_t connection_params_alloc(const char * /*connection_string*/, const char *db_name) {
    connection_configure_engine();
    auto conn = static_cast<conn_t>(calloc(1, sizeof(conn_s)));
    if (conn == nullptr) return nullptr;
    if (db_name == nullptr || db_name[0] == '\0') {
        fprintf(stderr, "no embedded db name\n");
        connection_params_free(conn);
        return nullptr;
    }
    conn->embedded_db_name = strdup(db_name);
    if (conn->embedded_db_name == nullptr) {
        connection_params_free(conn);
        return nullptr;
    }
    if (!tendalux_check_file_exist_helper(db_name)) {
        fprintf(stderr, "file does not exist %s\n", db_name);
        connection_params_free(conn);
        return nullptr;
    }
    sqlite3 *handle = open_handle(db_name, SQLITE_OPEN_READWRITE, CONNECTION_BUSY_TIMEOUT_MS);
    if (handle == nullptr) {
        connection_params_free(conn);
        return nullptr;
    }
    conn->sqlite_database = handle;
    map_warmup_start(handle, db_name);
    return conn;
}

void connection_params_free(conn_t conn) {
    if (conn == nullptr) return;
    my_strdup_free(conn->connection_string);
    statement_cache_free(conn->statements);
    conn->statements = nullptr;
    for (sqlite3 *reader : conn->readers)
        sqlite3_close(reader);
    if (conn->embedded_db_name != nullptr) {
        if (conn->sqlite_database != nullptr) sqlite3_close(conn->sqlite_database);
        my_strdup_free(conn->embedded_db_name);
    }
    memset(conn, 0, sizeof(*conn));
    free(conn);
}

const char *connection_params_get_connection_string(conn_t conn) {
    return conn != nullptr ? conn->connection_string : nullptr;
}

int connection_params_is_server_based(conn_t conn) {
    return conn != nullptr ? conn->is_server_based : 0;
}

void connection_params_set_server_based(conn_t conn, int flag) {
    if (conn != nullptr) conn->is_server_based = flag;
}

sqlite3 *connection_params_get_sqlite_database_reference(conn_t conn) {
    return conn != nullptr ? conn->sqlite_database : nullptr;
}

void connection_params_set_sqlite_database_reference(conn_t conn, sqlite3 *handle) {
    if (conn == nullptr) return;
    if (handle != conn->sqlite_database) {
        statement_cache_free(conn->statements);
        conn->statements = nullptr;
    }
    conn->sqlite_database = handle;
}

const char *connection_params_get_sqlite_database_name(conn_t conn) {
    return conn != nullptr ? conn->embedded_db_name : nullptr;
}

IDialect_t connection_params_get_database_dialect(conn_t conn) {
    return conn != nullptr ? conn->db_dialect : nullptr;
}

void connection_params_set_database_dialect(conn_t conn, IDialect_t dialect) {
    if (conn != nullptr) conn->db_dialect = dialect;
}

void connection_params_refinc(conn_t conn) {
    if (conn != nullptr) conn->reference_count++;
}

void connection_params_refdec(conn_t conn) {
    if (conn == nullptr) return;
    if (conn->reference_count-- == 1) connection_params_free(conn);
}
