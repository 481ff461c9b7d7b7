#pragma once

// The SQLite dialect, the one the system runs with. Receipt numbers come from
// the one-row counter tables ticket_numbers and payment_ticket_numbers.

#include "foundation/dialect/i_dialect.h"

struct sqlite_dialect_vtbl_s : i_dialect_vtable_s {};

struct SQLiteDialect {
    IDialect_t base; // its vptr points at sqlite_dialect_vtbl
};
using SQLiteDialect_t = SQLiteDialect *;

extern const sqlite_dialect_vtbl_s sqlite_dialect_vtbl;

SQLiteDialect_t sqlite_dialect_alloc();            // null when memory runs out
void sqlite_dialect_free(SQLiteDialect_t dialect); // accepts null; releases the base too
IDialect_t sqlite_dialect_get_base(SQLiteDialect_t dialect);

const char *sqlite_dialect_getCurrentTimestampString(); // datetime('now','localtime')
const char *sqlite_dialect_getDatTimeString(const char *date, char *out); // datetime('YYYY-MM-DD')
const char *sqlite_dialect_getTransactionBegin();    // begin immediate transaction;
const char *sqlite_dialect_getTransactionRollback(); // rollback
const char *sqlite_dialect_getTransactionCommit();   // commit
void sqlite_dialect_getNextTicketNumber(conn_t conn, char **number);
void sqlite_dialect_getNextPaymentTicketNumber(conn_t conn, char **number);
