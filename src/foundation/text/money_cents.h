#pragma once

// Money travels as text ("150.00", or "150" and "150.5" as SQLite gives
// NUMERIC values back). Arithmetic and comparisons are done in whole cents and
// the result is written back with two decimals; a negative amount is made by
// negating the number, never by putting "-" in front of a text (a second
// negation would give "--", which SQL reads as the start of a comment).

#include <string>

// Reads `text` ("-12.5", "7", "0.285", "1e3") as a number of cents, rounded
// half away from zero. False (and *cents untouched) for null, empty or
// anything that is not a number.
bool money_parse_cents(const char *text, long long *cents);

// The cents of `text`, or 0 when it is not a number (an unset total counts as 0).
long long money_cents_or_zero(const char *text);

// Two decimals, as "%.2f" writes them: 1500 -> "15.00", -5 -> "-0.05".
std::string money_format_cents(long long cents);
