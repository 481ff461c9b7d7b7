/*
 * Builds the customer list and debt-log SQL through sql_fill, which fills the named placeholders,
 * and converts credit limits, amounts and birthdays between their typed, stored and shown forms.
 * Every date goes through iso_date, which brings a compact or dashed date to ISO form and rejects
 * days that do not exist, so display and acceptance share one check.
 */
#include "masterdata/customer_rules.h"

#include <cstring>

#include "entities/money/money_cents.h"
#include "entities/parties/inv_customer_debt_balance.h"
#include "foundation/records/sql_safe.h"
#include "operations/document_dates.h"

#define QUERY_FOR_CUSTOMERS "select distinct cust.id, cust.name from customers cust"
#define QUERY_FOR_CUSTOMERS_FILTER                                                                 \
    " where CAST (cust.id AS VARCHAR) like PSEARCH1 or cust.name like PSEARCH2"
#define QUERY_FOR_CUSTOMERS_ORDER " order by cust.name "

#define QUERY_FOR_CUSTOMER_DEBT_LOG                                                                \
    "select id, receipt_id as receipt, payment_id as pmt, debt_amount as previous, debt_balance "  \
    "as amount, (debt_balance - debt_amount) as qty, type, created_by as user, created_at as "     \
    "date From customer_debt_balances  Where customer_id = PID order by created_at desc"

namespace {

bool is_calendar_date(int year, int month, int day) {
    static const int days_in_month[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Years before 1 and months outside 1..12 are rejected before the table is indexed with month
    // - 1.
    if (year < 1 || month < 1 || month > 12 || day < 1) return false;
    // The Gregorian leap rule: 2000 is a leap year and 1900 is not, so 1900-02-29 fails while
    // 2000-02-29 passes.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int last = days_in_month[month - 1] + (month == 2 && leap ? 1 : 0);
    return day <= last;
}

// "YYYYMMDD" or "YYYY-MM-DD" as "YYYY-MM-DD"; none for another form.
std::optional<std::string> iso_date(const std::string &text) {
    // A dashed text is made compact first, so document_iso_date always gets the eight-digit form:
    // "1980-02-29" becomes "19800229" and then "1980-02-29" again.
    const bool dashed = text.size() == 10 && text[4] == '-' && text[7] == '-';
    std::optional<std::string> iso =
        document_iso_date(dashed ? document_compact_date(text.c_str()) : text);
    // Year, month and day are read at fixed offsets of the "YYYY-MM-DD" text that
    // document_iso_date gives.
    if (!iso || !is_calendar_date(std::stoi(iso->substr(0, 4)), std::stoi(iso->substr(5, 2)),
                                  std::stoi(iso->substr(8, 2))))
        return std::nullopt;
    return iso;
}

} // namespace

std::optional<std::string> customers_list_query(const char *search_text) {
    // Without a search text the query has no where clause.
    if (!search_text) return std::string(QUERY_FOR_CUSTOMERS QUERY_FOR_CUSTOMERS_ORDER);
    const auto filter =
        sql_fill(QUERY_FOR_CUSTOMERS_FILTER, {{"PSEARCH1", SQL_LIKE_CONTAINS, search_text},
                                              {"PSEARCH2", SQL_LIKE_CONTAINS, search_text}});
    // When sql_fill cannot fill the placeholders, no query is given at all.
    if (!filter) return std::nullopt;
    return QUERY_FOR_CUSTOMERS + *filter + QUERY_FOR_CUSTOMERS_ORDER;
}

std::optional<std::string> customer_debt_log_query(const char *customer_id) {
    return sql_fill(QUERY_FOR_CUSTOMER_DEBT_LOG, {{"PID", SQL_INTEGER, customer_id}});
}

std::optional<std::string> credit_limit_for_save(const std::string &typed) {
    // Only trailing spaces and tabs are cut; leading ones stay in the text handed to
    // sql_is_decimal.
    const size_t end = typed.find_last_not_of(" \t");
    // An empty or all-blank field stores zero.
    if (end == std::string::npos) return money_format_cents(0);
    const std::string amount = typed.substr(0, end + 1);
    if (!sql_is_decimal(amount.c_str())) return std::nullopt;
    const auto cents = money_parse_cents(amount.c_str());
    // A negative amount is refused rather than stored: "-5" gives none, so nothing is saved.
    if (!cents || *cents < 0) return std::nullopt;
    return money_format_cents(*cents);
}

std::string amount_for_display(const char *stored) {
    if (!stored) return "";
    // A stored text that money_normalize cannot read also shows as an empty field.
    return money_normalize(stored).value_or("");
}

std::string birthday_for_display(const char *stored) {
    const std::string text = stored ? stored : "";
    // Only the first ten characters are tried as a date, and only a text at least ten long is
    // converted: "1980-02-29 00:00:00" becomes "19800229", while "19800229" itself, being eight
    // long, is returned unchanged.
    const auto date = iso_date(text.substr(0, 10));
    if (!date || text.size() < 10) return text;
    return document_compact_date(date->c_str());
}

bool birthday_is_acceptable(const std::string &text, const std::string &today_iso) {
    const auto date = iso_date(text);
    // ISO dates of fixed width compare correctly as strings, so a date after today_iso sorts after
    // it and is refused.
    return date && *date <= today_iso;
}

debt_row_reversal debt_row_reversal_of(const char *row_type, bool receipt_already_reverted) {
    // A null row type counts as not a debt payment.
    if (!row_type || std::strcmp(row_type, DB_LUT_CUSTOMER_DEBT_BALANCE_TYPE_DEBT_PAYMENT) != 0)
        return debt_row_reversal::not_a_debt_payment;
    return receipt_already_reverted ? debt_row_reversal::already_reverted
                                    : debt_row_reversal::revertible;
}
