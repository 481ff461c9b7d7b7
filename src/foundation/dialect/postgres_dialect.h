#pragma once

// The PostgreSQL dialect, chosen for a server-based connection. Its texts are
// complete; no operation of the system opens a server connection yet. Receipt
// numbers come from the sequences ticket_numbers_sequ and
// payment_ticket_numbers_sequ.

#include "foundation/dialect/i_dialect.h"

struct postgres_dialect_vtbl_s : i_dialect_vtable_s {};

struct postgres_dialect {
    IDialect_t base; // its vptr points at postgres_dialect_vtbl
};
using postgres_dialect_t = postgres_dialect *;

extern const postgres_dialect_vtbl_s postgres_dialect_vtbl;

postgres_dialect_t postgres_dialect_alloc();            // null when memory runs out
void postgres_dialect_free(postgres_dialect_t dialect); // accepts null; releases the base too
IDialect_t postgres_dialect_get_base(postgres_dialect_t dialect);

const char *postgres_dialect_getCurrentTimestampString();                   // now()
const char *postgres_dialect_getDatTimeString(const char *date, char *out); // date 'YYYY-MM-DD'
const char *postgres_dialect_getTransactionBegin();                         // BEGIN TRANSACTION;
const char *postgres_dialect_getTransactionRollback();                      // ROLLBACK;
const char *postgres_dialect_getTransactionCommit();                        // COMMIT;
void postgres_dialect_getNextTicketNumber(conn_t conn, char **number);
void postgres_dialect_getNextPaymentTicketNumber(conn_t conn, char **number);
