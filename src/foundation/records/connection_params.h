#pragma once

// The database connection: one SQLite database file opened for the whole
// process. It lives in the registry under connection_params_free and is shared
// by every window and controller; nobody else releases it.

struct sqlite3;
struct IDialect;

// How many reading handles a connection may open beside its own
// (connection_params_reader).
constexpr int CONNECTION_READERS = 3;

struct statement_cache_s;
using IDialect_t = IDialect *;

struct conn_s {
    int reference_count;      // users counted by connection_params_refinc / _refdec
    char *connection_string;  // a server database's connection string; never stored, stays null
    sqlite3 *sqlite_database; // the open SQLite handle
    char *embedded_db_name;   // a copy of the database file's name
    int is_server_based;      // 0 for a database file; nothing sets it
    IDialect_t db_dialect;    // the SQL dialect, borrowed (the registry owns it)
    // The statements the statement layer keeps prepared for reuse on this
    // handle (foundation/records/statement_cache.h); owned, finalized before
    // the handle closes or is replaced.
    statement_cache_s *statements;
    // Read-only handles on the same file, opened when first asked for
    // (connection_params_reader); owned, closed with the connection.
    sqlite3 *readers[CONNECTION_READERS];
};
using conn_t = conn_s *;

// How long a statement waits for another program (a second till) that holds
// the database file, before it fails as busy.
constexpr int CONNECTION_BUSY_TIMEOUT_MS = 5000;

// The engine's page cache of a connection, in KiB. The reports read the whole
// catalogue (products, their store details and their indexes, some tens of
// megabytes in a large store); with the engine's default of 2 MiB they would
// read most pages from the file again at every report.
constexpr int CONNECTION_PAGE_CACHE_KIB = 32768;

// How much of the database file a connection reads through a memory map of
// it, in bytes: the pages it reads come straight from the system's own cache
// of the file, instead of being copied into pages of the engine's cache that
// the process must first fault in. On a virtual machine that halved the first
// report of a new process (the engine's pages of the whole catalogue, some ten
// megabytes, each faulted in at tens of microseconds). Writes still go through
// the file, as the engine never writes through the map.
constexpr long long CONNECTION_MAP_BYTES = 1LL << 30;

// Sets the engine and the allocator up as the connections want them (no
// memory statistics in the engine, large blocks kept for reuse): only the
// first call does anything, and the engine takes it only before its first
// use. connection_params_alloc calls it; a tool that opens the engine some
// other way first (the store generator) calls it before.
void connection_configure_engine();

// Opens the existing database file `db_name` (`connection_string` is not used),
// waiting up to CONNECTION_BUSY_TIMEOUT_MS for a file another program holds,
// with a page cache of CONNECTION_PAGE_CACHE_KIB and a map of the file's first
// CONNECTION_MAP_BYTES (warmed for a large file: map_warmup.h), and the naming
// functions (naming_functions.h).
// The engine is never asked to create a database: a missing file, a null name
// or an engine failure give null, with a message on the error stream.
conn_t connection_params_alloc(const char *connection_string, const char *db_name);

// A read-only handle on the connection's file, number `index` (0 to
// CONNECTION_READERS - 1), opened at the first call with the connection's
// settings, except that it never waits for another program's lock: its
// statement fails as busy at once. The connection owns it; one thread at a
// time may use it. Null when it cannot be opened or for a bad index.
sqlite3 *connection_params_reader(conn_t conn, int index);

// Accepts null; finalizes the kept statements, closes the handles and releases
// the connection.
void connection_params_free(conn_t conn);

const char *connection_params_get_connection_string(conn_t conn);
int connection_params_is_server_based(conn_t conn);
void connection_params_set_server_based(conn_t conn, int flag);
sqlite3 *connection_params_get_sqlite_database_reference(conn_t conn);
// Finalizes the statements kept for the previous handle first.
void connection_params_set_sqlite_database_reference(conn_t conn, sqlite3 *handle);
const char *connection_params_get_sqlite_database_name(conn_t conn);
IDialect_t connection_params_get_database_dialect(conn_t conn);
void connection_params_set_database_dialect(conn_t conn, IDialect_t dialect);

void connection_params_refinc(conn_t conn);
// Subtracts one user; the last one releases the connection.
void connection_params_refdec(conn_t conn);
