/*
 * Builds the PostgreSQL dialect as a record holding a base dialect, whose table pointer is
 * switched to this file's table. Its operations give fixed PostgreSQL texts and build date
 * literals through the shared i_dialect_format_date_literal. They draw each receipt number with
 * one query on a sequence, through a common helper.
 */
#include "foundation/dialect/postgres_dialect.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/records/statement.h"

// The outer braces are for the derived table and the inner ones for its i_dialect_vtable_s base.
// The entries must follow the order of the base's seven members.
const postgres_dialect_vtbl_s postgres_dialect_vtbl = {{
    postgres_dialect_getCurrentTimestampString,
    postgres_dialect_getDatTimeString,
    postgres_dialect_getTransactionBegin,
    postgres_dialect_getTransactionRollback,
    postgres_dialect_getTransactionCommit,
    postgres_dialect_getNextTicketNumber,
    postgres_dialect_getNextPaymentTicketNumber,
}};

postgres_dialect_t postgres_dialect_alloc() {
    auto dialect = static_cast<postgres_dialect_t>(calloc(1, sizeof(postgres_dialect)));
    if (dialect == nullptr) return nullptr;
    // The base comes from i_dialect_alloc and is repointed below. If it cannot be had, the outer
    // record is released so nothing is left allocated.
    dialect->base = i_dialect_alloc();
    if (dialect->base == nullptr) {
        free(dialect);
        return nullptr;
    }
    dialect->base->vptr = &postgres_dialect_vtbl;
    return dialect;
}

void postgres_dialect_free(postgres_dialect_t dialect) {
    if (dialect == nullptr) return;
    i_dialect_free(dialect->base);
    memset(dialect, 0, sizeof(*dialect));
    free(dialect);
}

IDialect_t postgres_dialect_get_base(postgres_dialect_t dialect) {
    return dialect != nullptr ? dialect->base : nullptr;
}

const char *postgres_dialect_getCurrentTimestampString() {
    return "now()";
}

const char *postgres_dialect_getDatTimeString(const char *date, char *out) {
    return i_dialect_format_date_literal(date, out, "date '", "'");
}

const char *postgres_dialect_getTransactionBegin() {
    return "BEGIN TRANSACTION;";
}

const char *postgres_dialect_getTransactionRollback() {
    return "ROLLBACK;";
}

const char *postgres_dialect_getTransactionCommit() {
    return "COMMIT;";
}

namespace {

void next_value(conn_t conn, char **number, const char *query, const char *no_data) {
    char *data[2] = {nullptr, nullptr};
    // On a failed query the helper returns at once, and *number keeps whatever the caller stored
    // there.
    if (stmt_execute_query(query, conn, 2, data) == 0) return;
    if (data[1] != nullptr) {
        // The caller gets its own copy, and the query's text is cleared and freed here. A null
        // number drops the value; a failed strdup stores null.
        if (number != nullptr) *number = strdup(data[1]);
        memset(data[1], 0, strlen(data[1]));
        free(data[1]);
    } else {
        // no_data is a format with one int and one text, filled here by 2 and "(null)".
        fprintf(stderr, no_data, 2, "(null)");
    }
}

} // namespace

void postgres_dialect_getNextTicketNumber(conn_t conn, char **number) {
    next_value(conn, number, "SELECT nextval('ticket_numbers_sequ');",
               "ERR postgres_dialect_getNextTicketNumber no data 4 ticket_numbers array_len=%d "
               "data[1]=%s\n");
}

void postgres_dialect_getNextPaymentTicketNumber(conn_t conn, char **number) {
    next_value(conn, number, "SELECT nextval('payment_ticket_numbers_sequ');",
               "ERR postgres_dialect_getNextPaymentTicketNumber no data 4 "
               "payment_ticket_numbers array_len=%d data[1]=%s\n");
}
