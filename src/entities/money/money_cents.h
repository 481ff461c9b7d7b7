#pragma once

// Money as whole cents. Amounts are stored as text ("15.00", or "15" as SQLite
// gives a NUMERIC back); they are compared and summed as cents and written back
// with two decimals. A negative amount is made by negating the number, never
// by putting "-" in front of its text.

#include <optional>
#include <string>

// The amount in `text` rounded to whole cents (half away from zero): an
// optional sign, digits, an optional "." and digits, or any other form strtod
// reads whole (such as "1e3"). nullopt for null, empty or malformed text.
std::optional<long long> money_parse_cents(const char *text);

// The same, with null, empty and malformed text counting as 0.
long long money_cents_or_zero(const char *text);

// The amount with two decimals, as "%.2f" writes it: "-25.00", "0.05".
std::string money_format_cents(long long cents);

// The amount in `text` negated, with two decimals ("25" -> "-25.00",
// "-25.00" -> "25.00"); nullopt when the text is not an amount.
std::optional<std::string> money_negate(const char *text);

// The amount in `text` rounded to cents and written with two decimals; the
// text itself when it is not an amount; nullopt for null.
std::optional<std::string> money_normalize(const char *text);
