/*
 * Converts amounts kept as text to whole cents and back. money_parse_cents tries the plain decimal
 * form first, read digit by digit so no binary rounding enters, and only then strtod; money_negate
 * and money_normalize parse and rewrite through money_format_cents.
 */
#include "entities/money/money_cents.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Largest amount in cents that stays exact when read as a double.
constexpr long long kMaxCents = 1LL << 52;

// "[-+]digits[.digits]" read digit by digit, so "0.1" is 10 cents exactly.
std::optional<long long> parse_plain(const char *text) {
    const char *p = text;
    bool negative = false;
    if (*p == '-' || *p == '+') negative = *p++ == '-';
    long long units = 0;
    int digits = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p, ++digits) {
        units = units * 10 + (*p - '0');
        // Stops units * 100 from overflowing; a longer number falls through to the strtod path,
        // where the kMaxCents bound rejects it.
        if (units > kMaxCents / 100) return std::nullopt;
    }
    long long fraction = 0; // first two decimals
    bool round_up = false;
    if (*p == '.') {
        ++p;
        int decimals = 0;
        for (; std::isdigit(static_cast<unsigned char>(*p)); ++p, ++decimals, ++digits) {
            // Only two decimals are kept and the third alone rounds: "1.995" gives 99 + 1, so 200
            // cents; later decimals are skipped.
            if (decimals < 2)
                fraction = fraction * 10 + (*p - '0');
            else if (decimals == 2)
                round_up = *p >= '5';
        }
        // One decimal means tenths: "1.5" gives 5, scaled to 50, so 150 cents.
        if (decimals == 1) fraction *= 10;
    }
    // Trailing text or no digit at all (a lone sign or ".") fails here; ".5" passes as 50 cents.
    if (*p != '\0' || digits == 0) return std::nullopt;
    long long cents = units * 100 + fraction + (round_up ? 1 : 0);
    return negative ? -cents : cents;
}

} // namespace

std::optional<long long> money_parse_cents(const char *text) {
    if (!text || !*text) return std::nullopt;
    if (auto cents = parse_plain(text)) return cents;
    // Other forms SQLite may give for a REAL ("1.5e+20" and the like).
    char *end = nullptr;
    errno = 0;
    const double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || errno == ERANGE || !std::isfinite(value))
        return std::nullopt;
    const double cents = std::round(value * 100.0);
    if (std::fabs(cents) > static_cast<double>(kMaxCents)) return std::nullopt;
    return static_cast<long long>(cents);
}

long long money_cents_or_zero(const char *text) {
    return money_parse_cents(text).value_or(0);
}

std::string money_format_cents(long long cents) {
    const unsigned long long magnitude =
        cents < 0 ? 0ULL - static_cast<unsigned long long>(cents) : cents;
    char text[32];
    std::snprintf(text, sizeof text, "%s%llu.%02llu", cents < 0 ? "-" : "", magnitude / 100,
                  magnitude % 100);
    return text;
}

std::optional<std::string> money_negate(const char *text) {
    const auto cents = money_parse_cents(text);
    if (!cents) return std::nullopt;
    return money_format_cents(-*cents);
}

std::optional<std::string> money_normalize(const char *text) {
    if (!text) return std::nullopt;
    if (const auto cents = money_parse_cents(text)) return money_format_cents(*cents);
    return std::string(text);
}
