#include "foundation/dialect/sqlite_dialect.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/records/statement.h"

const sqlite_dialect_vtbl_s sqlite_dialect_vtbl = {{
    sqlite_dialect_getCurrentTimestampString,
    sqlite_dialect_getDatTimeString,
    sqlite_dialect_getTransactionBegin,
    sqlite_dialect_getTransactionRollback,
    sqlite_dialect_getTransactionCommit,
    sqlite_dialect_getNextTicketNumber,
    sqlite_dialect_getNextPaymentTicketNumber,
}};

SQLiteDialect_t sqlite_dialect_alloc() {
    auto dialect = static_cast<SQLiteDialect_t>(calloc(1, sizeof(SQLiteDialect)));
    if (dialect == nullptr) return nullptr;
    dialect->base = i_dialect_alloc();
    if (dialect->base == nullptr) {
        free(dialect);
        return nullptr;
    }
    dialect->base->vptr = &sqlite_dialect_vtbl;
    return dialect;
}

void sqlite_dialect_free(SQLiteDialect_t dialect) {
    if (dialect == nullptr) return;
    i_dialect_free(dialect->base);
    memset(dialect, 0, sizeof(*dialect));
    free(dialect);
}

IDialect_t sqlite_dialect_get_base(SQLiteDialect_t dialect) {
    return dialect != nullptr ? dialect->base : nullptr;
}

const char *sqlite_dialect_getCurrentTimestampString() {
    return "datetime('now','localtime')";
}

const char *sqlite_dialect_getDatTimeString(const char *date, char *out) {
    return i_dialect_format_date_literal(date, out, "datetime('", "')");
}

// Immediate: the transaction takes the write lock as it begins, waiting (the
// connection's busy timeout) while another till writes. A deferred begin would
// take it at the first write, where SQLite cannot wait for a till that waits in
// turn for this one's read lock, and would refuse the write as busy at once.
const char *sqlite_dialect_getTransactionBegin() {
    return "begin immediate transaction;";
}

const char *sqlite_dialect_getTransactionRollback() {
    return "rollback";
}

const char *sqlite_dialect_getTransactionCommit() {
    return "commit";
}

namespace {

struct counter_texts {
    const char *insert;
    const char *insert_failed;
    const char *no_data;
    const char *keep_last;
};

// Inserts a row with a null id into the counter table and reads the number the
// engine gave it; only the newest row is kept. A failed insert draws nothing:
// the last row id would then belong to some other table.
void draw_number(conn_t conn, char **number, const counter_texts &texts) {
    if (stmt_execute_query(texts.insert, conn, -1, nullptr) == 0) {
        fprintf(stderr, "%s", texts.insert_failed);
        return;
    }
    char *data[2] = {nullptr, nullptr};
    if (stmt_execute_query("SELECT last_insert_rowid();", conn, 2, data) == 1) {
        if (data[1] != nullptr) {
            if (number != nullptr) *number = strdup(data[1]);
        } else {
            fprintf(stderr, texts.no_data, 2, "(null)");
        }
    }
    free(data[1]);
    stmt_execute_query(texts.keep_last, conn, -1, nullptr);
}

} // namespace

void sqlite_dialect_getNextTicketNumber(conn_t conn, char **number) {
    draw_number(conn, number,
                {"insert into ticket_numbers (id) values (NULL);",
                 "Err\nsqlite_dialect_getNextTicketNumber\ninsert failed\n",
                 "ERR sqlite_dialect_getNextTicketNumber no data 4 ticket_numbers array_len=%d "
                 "data[1]=%s\n",
                 "delete from ticket_numbers where id < (select max(id) from ticket_numbers);"});
}

void sqlite_dialect_getNextPaymentTicketNumber(conn_t conn, char **number) {
    draw_number(conn, number,
                {"insert into payment_ticket_numbers (id) values (NULL);",
                 "Err\nsqlite_dialect_getNextPaymentTicketNumber\ninsert failed\n",
                 "ERR sqlite_dialect_getNextPaymentTicketNumber no data 4 payment_ticket_numbers "
                 "array_len=%d data[1]=%s\n",
                 "delete from payment_ticket_numbers where id < (select max(id) from "
                 "payment_ticket_numbers);"});
}
