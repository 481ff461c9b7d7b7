/*
 * Converts between the stored dashed date form and the typed eight-digit form. Compacting drops
 * dashes from the first ten characters; expanding inserts them after checking for exactly eight
 * digits.
 */
#include "foundation/text/dates.h"

std::string document_compact_date(const char *stored) {
    std::string digits;
    for (const char *p = stored; p && *p && p - stored < 10; ++p)
        if (*p != '-') digits += *p;
    return digits;
}

std::optional<std::string> document_iso_date(std::string_view digits) {
    if (digits.size() != 8) return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    const std::string text(digits);
    return text.substr(0, 4) + "-" + text.substr(4, 2) + "-" + text.substr(6, 2);
}
