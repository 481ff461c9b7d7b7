/*
 * Parses money text into whole cents. Plain decimals are read exactly digit by digit, and only
 * other numeric forms fall back to strtod. Cents are written back with exactly two decimals.
 */
#include "foundation/text/money_cents.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

// Plain decimal notation, read digit by digit so that 0.285 is 29 cents and
// not 28 as a binary double would round it.
bool parse_plain(const char *p, long long *cents) {
    bool negative = false;
    // The sign is consumed here and applied only at the end to the magnitude, so rounding goes
    // away from zero.
    if (*p == '-' || *p == '+') negative = *p++ == '-';
    long long whole = 0;
    int digits = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p, ++digits) {
        // The check comes before the multiply and keeps whole below about 9e15, so whole * 100
        // stays within long long.
        if (whole > 9000000000000000LL / 10) return false;
        whole = whole * 10 + (*p - '0');
    }
    long long fraction = 0;
    int fraction_digits = 0;
    bool round_up = false;
    if (*p == '.') {
        for (++p; std::isdigit(static_cast<unsigned char>(*p)); ++p, ++digits) {
            if (fraction_digits < 2) {
                fraction = fraction * 10 + (*p - '0');
                ++fraction_digits;
            } else if (fraction_digits == 2) {
                // Only the third fraction digit decides rounding and later digits are skipped:
                // "0.285" gives fraction 28, rounded up to 29.
                round_up = *p >= '5';
                ++fraction_digits;
            }
        }
    }
    // digits counts whole and fraction digits together, so ".5" is accepted while ".", "-" or
    // "12a" are refused.
    if (*p != '\0' || digits == 0) return false;
    // One fraction digit means tenths: "150.5" gives 5, scaled to 50, for 15050 cents.
    if (fraction_digits == 1) fraction *= 10;
    long long value = whole * 100 + fraction + (round_up ? 1 : 0);
    *cents = negative ? -value : value;
    return true;
}

} // namespace

bool money_parse_cents(const char *text, long long *cents) {
    if (!text || !*text || !cents) return false;
    if (parse_plain(text, cents)) return true;
    // Exponent forms, which the database may give for very large or small values.
    char *end = nullptr;
    errno = 0;
    const double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || errno == ERANGE || !std::isfinite(value)) return false;
    // The bound keeps value * 100 at or below 9e18, inside the range of long long.
    if (std::fabs(value) > 9.0e16) return false;
    *cents = std::llround(value * 100.0);
    return true;
}

long long money_cents_or_zero(const char *text) {
    long long cents = 0;
    return money_parse_cents(text, &cents) ? cents : 0;
}

std::string money_format_cents(long long cents) {
    const bool negative = cents < 0;
    // The value is negated in unsigned arithmetic, so even the most negative long long has a
    // magnitude.
    const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(cents)
                                                  : static_cast<unsigned long long>(cents);
    std::string text = negative ? "-" : "";
    text += std::to_string(magnitude / 100);
    text += '.';
    text += static_cast<char>('0' + magnitude % 100 / 10);
    text += static_cast<char>('0' + magnitude % 10);
    return text;
}
