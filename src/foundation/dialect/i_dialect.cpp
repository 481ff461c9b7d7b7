/*
 * Supplies the base dialect: a table whose seven operations give null or do nothing, and
 * allocation of a record pointing at it, which each variant then repoints to its own table. It
 * also holds the date check and literal writer the variants share. A date must begin with a real
 * calendar day written YYYY-MM-DD, and the literal is built by plain copies into a fixed buffer.
 */
#include "foundation/dialect/i_dialect.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

const char *i_dialect_getCurrentTimestampString() {
    return nullptr;
}
const char *i_dialect_getDatTimeString(const char *, char *) {
    return nullptr;
}
const char *i_dialect_getTransactionBegin() {
    return nullptr;
}
const char *i_dialect_getTransactionRollback() {
    return nullptr;
}
const char *i_dialect_getTransactionCommit() {
    return nullptr;
}
void i_dialect_getNextTicketNumber(conn_t, char **) {}
void i_dialect_getNextPaymentTicketNumber(conn_t, char **) {}

const i_dialect_vtable_s i_dialect_vtable = {
    i_dialect_getCurrentTimestampString,  i_dialect_getDatTimeString,
    i_dialect_getTransactionBegin,        i_dialect_getTransactionRollback,
    i_dialect_getTransactionCommit,       i_dialect_getNextTicketNumber,
    i_dialect_getNextPaymentTicketNumber,
};

IDialect *i_dialect_alloc() {
    auto dialect = static_cast<IDialect *>(calloc(1, sizeof(IDialect)));
    if (dialect != nullptr) dialect->vptr = &i_dialect_vtable;
    return dialect;
}

void i_dialect_free(IDialect *dialect) {
    if (dialect == nullptr) return;
    memset(dialect, 0, sizeof(*dialect));
    free(dialect);
}

namespace {

int digits_value(const char *text, int count) {
    int value = 0;
    for (int i = 0; i < count; ++i) {
        // Any non-digit gives -1, which each caller's range check below rejects.
        if (!isdigit(static_cast<unsigned char>(text[i]))) return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

int days_in_month(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The caller has already checked that month is 1 to 12. Under the leap rule 2024 and 2000 are
    // leap years and 1900 is not, so 1900-02-29 is refused.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

} // namespace

bool i_dialect_is_iso_date(const char *date) {
    // strnlen stops at 10, so a short text is refused without reading past its end. For example,
    // 2023-02-29 passes these shape checks and fails later on the day count.
    if (date == nullptr || strnlen(date, 10) < 10 || date[4] != '-' || date[7] != '-') return false;
    int year = digits_value(date, 4);
    int month = digits_value(date + 5, 2);
    int day = digits_value(date + 8, 2);
    if (year < 0 || month < 1 || month > 12 || day < 1) return false;
    return day <= days_in_month(year, month);
}

const char *i_dialect_format_date_literal(const char *date, char *out, const char *before,
                                          const char *after) {
    if (out == nullptr) return nullptr;
    // The buffer is cleared first, so a refused date leaves an empty string behind.
    memset(out, 0, I_DIALECT_DATE_LITERAL_SIZE);
    if (!i_dialect_is_iso_date(date)) {
        fprintf(stderr, "not a date (YYYY-MM-DD): %.40s\n", date != nullptr ? date : "(null)");
        return nullptr;
    }
    // The pieces one after the other, cut at the literal's size: every date a
    // save writes comes here, and a formatted print costs more than the copies.
    char *end = out;
    // One byte is held back: the copies stop at the 23rd character, and the zero left by the
    // memset ends the text. The PostgreSQL form, 6+10+1 = 17 characters, and the SQLite form,
    // 10+10+2 = 22, both fit. before and after go to strlen, so both must be real texts.
    char *const last = out + I_DIALECT_DATE_LITERAL_SIZE - 1;
    for (const auto &[piece, length] :
         {std::pair{before, strlen(before)}, std::pair{date, size_t{10}},
          std::pair{after, strlen(after)}}) {
        const size_t copied = std::min(length, static_cast<size_t>(last - end));
        memcpy(end, piece, copied);
        end += copied;
    }
    return out;
}
