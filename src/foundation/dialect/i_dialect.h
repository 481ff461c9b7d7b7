#pragma once

// The SQL dialect: the few pieces of SQL whose form depends on the engine.
// A dialect is a record whose first member points to a table of seven
// operations; i_dialect_alloc fills it with empty defaults (each gives null and
// does nothing) and each variant (sqlite_dialect.h, postgres_dialect.h) points
// it at its own table. Callers always call through the base:
//
//   IDialect_t d = get_database_dialect();
//   char literal[I_DIALECT_DATE_LITERAL_SIZE];
//   const char *day = d->vptr->getDatTimeString("2024-03-01", literal);
//   if (day == nullptr) { ...not a valid date: compose nothing... }

#include "foundation/records/connection_params.h"

// Size of the output array of getDatTimeString.
constexpr int I_DIALECT_DATE_LITERAL_SIZE = 24;

struct i_dialect_vtable_s {
    // The expression for "now", written bare into SQL.
    const char *(*getCurrentTimestampString)();
    // The literal of the day `date`, written bare into SQL, in `out` (24 bytes).
    // The date must begin with a valid YYYY-MM-DD; anything after its first 10
    // characters (a time) is cut off. Any other date gives null and leaves
    // nothing to paste.
    const char *(*getDatTimeString)(const char *date, char *out);
    const char *(*getTransactionBegin)();
    const char *(*getTransactionRollback)();
    const char *(*getTransactionCommit)();
    // Draw the next sale / payment receipt number on `conn` into *number as a
    // new text (released with free()); *number is left as it was when no number
    // could be drawn, so set it to null first.
    void (*getNextTicketNumber)(conn_t conn, char **number);
    void (*getNextPaymentTicketNumber)(conn_t conn, char **number);
};

struct IDialect {
    const i_dialect_vtable_s *vptr;
};
using IDialect_t = IDialect *;

// The base table: every operation gives null and does nothing.
extern const i_dialect_vtable_s i_dialect_vtable;

const char *i_dialect_getCurrentTimestampString();
const char *i_dialect_getDatTimeString(const char *date, char *out);
const char *i_dialect_getTransactionBegin();
const char *i_dialect_getTransactionRollback();
const char *i_dialect_getTransactionCommit();
void i_dialect_getNextTicketNumber(conn_t conn, char **number);
void i_dialect_getNextPaymentTicketNumber(conn_t conn, char **number);

// New base dialect pointing at i_dialect_vtable; null when memory runs out.
IDialect *i_dialect_alloc();
void i_dialect_free(IDialect *dialect); // accepts null

// True when `date` begins with a valid calendar day written YYYY-MM-DD.
bool i_dialect_is_iso_date(const char *date);

// Writes `before`, the first 10 characters of `date` and `after` into `out`
// (I_DIALECT_DATE_LITERAL_SIZE bytes) and gives `out`; null, with `out`
// cleared, when the date does not begin with a valid YYYY-MM-DD. The common
// body of the variants' getDatTimeString.
const char *i_dialect_format_date_literal(const char *date, char *out, const char *before,
                                          const char *after);
