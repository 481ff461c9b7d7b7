#pragma once

// The prepared statements of one connection, kept for reuse: the operations
// run the same few statements again and again (a sale's lines, its stock
// rows, its ledger rows), and preparing one costs about as much as running
// it. Statements are found by their exact text; the values travel as bound
// parameters, so one text serves every call.
//
// A statement handed out is reset and its parameters cleared when it is given
// back, so no call sees the values of another and none is left running (a
// running statement would hold the transaction's locks). The least recently
// used statement is finalized when the cache is full; all of them are
// finalized when the connection closes (connection_params_free) or its
// handle is replaced.

#include <sqlite3.h>

#include <cstddef>

#include "foundation/records/connection_params.h"

// How many statements one connection keeps prepared.
constexpr int STATEMENT_CACHE_CAPACITY = 64;

struct cached_statement {
    bool prepared = false;        // false when the engine refused the text
    sqlite3_stmt *stmt = nullptr; // null when refused, or when the text holds no statement
    const char *tail = nullptr;   // where the engine stopped reading the text
    bool kept = false;            // owned by the cache; otherwise finalized when given back
};

// The prepared statement for `sql` on the connection's handle: the kept one,
// or a new one that is then kept. When it does not prepare, the engine's
// message is on the handle.
cached_statement statement_cache_take(conn_t conn, const char *sql);

// Gives a statement back after use: reset, with its parameters cleared (or
// finalized when it was not kept).
void statement_cache_give_back(const cached_statement &taken);

// Number of statements kept on the connection (0 for null).
int statement_cache_size(conn_t conn);

// Finalizes every kept statement and releases the cache; accepts null.
void statement_cache_free(statement_cache_s *cache);
