/*
 * Converts between the record's ISO dates and the eight digits typed in the fields. Validity is
 * left to i_dialect_is_iso_date.
 */
#include "lists/interval_rules.h"

#include <algorithm>
#include <cctype>

#include "foundation/dialect/i_dialect.h"

std::string interval_typed_date(const char *iso) {
    if (iso == nullptr) return {};
    const std::string text(iso);
    if (text.size() != 10 || !i_dialect_is_iso_date(iso)) return {};
    // "2023-01-31" gives "2023" + "01" + "31", that is "20230131".
    return text.substr(0, 4) + text.substr(5, 2) + text.substr(8, 2);
}

std::optional<std::string> interval_iso_date(const std::string &typed) {
    const auto digit = [](unsigned char c) { return std::isdigit(c) != 0; };
    // Length and digits are checked first so that the substrings below always exist; the calendar
    // check then rejects cases like 20230230.
    if (typed.size() != 8 || !std::all_of(typed.begin(), typed.end(), digit)) return std::nullopt;
    std::string iso = typed.substr(0, 4) + "-" + typed.substr(4, 2) + "-" + typed.substr(6, 2);
    if (!i_dialect_is_iso_date(iso.c_str())) return std::nullopt;
    return iso;
}
