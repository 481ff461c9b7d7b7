#pragma once

// The rules of the customer list and the customer window, free of the toolkit:
// the list's and the debt log's queries, the credit limit as the window shows
// and stores it, the birthday as shown, the date of the last debt movement as shown, which
// birthdays may be stored and which debt-log rows may be reverted.

#include <optional>
#include <string>

// The query of the customer list: id and name of every customer, enabled or
// not, ordered by name; with a search text, only those whose id (as text) or
// name contains it. The text is matched literally (quotes, % and _ included).
// None when it cannot be made.
std::optional<std::string> customers_list_query(const char *search_text);

// The query of a customer's debt log, newest first: id, receipt, pmt,
// previous, amount, qty (the signed change), type, user, date. None when the
// id is not a number.
std::optional<std::string> customer_debt_log_query(const char *customer_id);

// The credit limit as stored from what was typed: a blank field stands for no
// credit ("0.00"), an amount of zero or more is written with two decimals
// ("1234.5" -> "1234.50"). None for anything else (a negative amount, a text
// that is not an amount): then nothing may be saved.
std::optional<std::string> credit_limit_for_save(const std::string &typed);
// A stored amount (the credit limit, the debt) with two decimals ("1234.5" ->
// "1234.50"); an unset one as an empty field.
std::string amount_for_display(const char *stored);

// A stored birthday as the date field takes it, eight digits: the database
// gives "1980-02-29 00:00:00", the field shows "19800229" (a field of eight
// characters would cut the stored text to "1980-02-"). Any other text as it is.
std::string birthday_for_display(const char *stored);

// Whether a birthday may be stored: a real calendar date, written as the eight
// digits of the date field ("19800229") or as the database gives a stored one
// ("1980-02-29"), not later than `today_iso` ("YYYY-MM-DD").
bool birthday_is_acceptable(const std::string &text, const std::string &today_iso);

// What a right click on a row of the debt log may do with it: only a debt
// payment ("3") not reverted before can be reverted.
enum class debt_row_reversal { not_a_debt_payment, already_reverted, revertible };
debt_row_reversal debt_row_reversal_of(const char *row_type, bool receipt_already_reverted);
