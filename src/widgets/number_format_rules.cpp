/*
 * Toolkit-free rules behind the number fields: the locale's separators, formatting with precision,
 * grouping and padding, reading a field's text back as a number, judging typed keys, and choosing
 * what a field shows when it is loaded and when it is left. Text arrives as wide strings from the
 * controls and leaves as narrow UTF-8 strings. Before being parsed, a number is rebuilt with "-",
 * digits and "." only. Key checks work on a number_entry, which is the text with the selection
 * removed plus the caret position, and on a number_field, which carries the style, type, length,
 * precision and separators.
 */
#include "widgets/number_format_rules.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

bool is_digit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

// Uses the C library's numeric locale at the time of the call: 1.2 prints as "1.2" or "1,2", and
// index 1 holds the decimal separator. The thousands separator is taken as the other of "." and
// ",".
number_separators separators_of_locale() {
    char text[8];
    std::snprintf(text, sizeof text, "%.1f", 1.2);
    number_separators seps;
    seps.decimal = text[1];
    seps.thousands = seps.decimal == '.' ? ',' : '.';
    return seps;
}

// The leading number of `text` (separators removed) in the "C" form strtod
// reads everywhere: "-", digits, "." and digits. Empty when no digit begins it.
std::string leading_number(const std::wstring &text, number_separators seps) {
    const std::wstring plain = number_remove_thousands_separators(text, seps);
    std::string number;
    size_t i = 0;
    // A leading minus is kept; a minus anywhere else ends the number.
    if (i < plain.size() && plain[i] == L'-') number += plain[i++];
    bool digits = false;
    for (; i < plain.size() && is_digit(plain[i]); ++i, digits = true)
        number += static_cast<char>(plain[i]);
    // The locale's decimal separator becomes ".": with "," as decimal, "1.234,5x" reads as
    // "1234.5".
    if (i < plain.size() && plain[i] == static_cast<wchar_t>(seps.decimal)) {
        number += '.';
        for (++i; i < plain.size() && is_digit(plain[i]); ++i, digits = true)
            number += static_cast<char>(plain[i]);
    }
    // A lone "-" or a lone separator has no digits and gives the empty text, which the readers
    // turn into 0.
    return digits ? number : std::string();
}

bool minus_ok(const number_field &field, const number_entry &entry) {
    if (field.style & fsNTV_NO_NEGATIVE) return false;
    // Only one minus, and only at the very start, is allowed.
    if (!entry.text.empty() && entry.text[0] == L'-') return false;
    return entry.insertion == 0;
}

bool int_key_ok(const number_field &field, const number_entry &entry, wchar_t key) {
    // The current text is counted, so no key is accepted once the text has max_len characters.
    if (field.max_len > 0 && entry.text.size() >= static_cast<size_t>(field.max_len)) return false;
    if (key == L'-') return minus_ok(field, entry);
    return is_digit(key);
}

bool double_key_ok(const number_field &field, const number_entry &entry, wchar_t key) {
    const wchar_t decimal = static_cast<wchar_t>(field.seps.decimal);
    if (key == L'-') return minus_ok(field, entry);
    if (key == decimal) {
        if (entry.text.find(decimal) != std::wstring::npos) return false;
    } else if (!is_digit(key)) {
        return false;
    }
    const size_t at =
        std::min(static_cast<size_t>(std::max(entry.insertion, 0L)), entry.text.size());
    const std::wstring typed = entry.text.substr(0, at) + key + entry.text.substr(at);
    const size_t separator = typed.find(decimal);
    const size_t integer_len = separator == std::wstring::npos ? typed.size() : separator;
    const size_t fraction_len = separator == std::wstring::npos ? 0 : typed.size() - separator - 1;
    // Precision 0 never reaches here, because number_key_ok sends that case to int_key_ok.
    if (field.precision >= 1 && fraction_len > static_cast<size_t>(field.precision)) return false;
    if (field.max_len <= 0) return true;
    // One place is always kept for the separator: with max_len 5, "1234" fits (4+0+1) and "12345"
    // is refused; a minus counts among the integer characters.
    return integer_len + fraction_len + 1 <= static_cast<size_t>(field.max_len);
}

} // namespace

number_separators number_locale_separators() {
    // Computed once, on the first call; later locale changes are not seen.
    static const number_separators seps = separators_of_locale();
    return seps;
}

std::string number_format_double(double val, int max_len, int precision, int flags,
                                 number_separators seps) {
    if ((flags & fsNFS_ZERO_AS_BLANK) && val == 0) return "";
    // The first call measures the text and the second writes it, so even very long values such as
    // 1e300 fit.
    const int length = std::snprintf(nullptr, 0, "%.*f", precision, val);
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::snprintf(buffer.data(), buffer.size(), "%.*f", precision, val);
    std::string text(buffer.data(), static_cast<size_t>(length));
    if (flags & fsNFS_THOUSANDS_SEP) text = number_add_thousands_separators(text, seps);
    // Leading blanks pad the text out to max_len characters; a text that is already long enough is
    // left as it is.
    if ((flags & fsNFS_PAD_LEADING_SPACES) && text.size() < static_cast<size_t>(max_len))
        text.insert(0, static_cast<size_t>(max_len) - text.size(), ' ');
    return text;
}

// Groups the integer part in threes from the right, keeping the sign and the decimals:
// "-1234567.89" gives "-1,234,567.89".
std::string number_add_thousands_separators(const std::string &s, number_separators seps) {
    const size_t separator = s.find(seps.decimal);
    std::string integer = s.substr(0, separator);
    const std::string rest = separator == std::string::npos ? "" : s.substr(separator);
    const bool negative = !integer.empty() && integer[0] == '-';
    if (negative) integer.erase(0, 1);
    std::string grouped;
    for (size_t i = 0; i < integer.size(); ++i) {
        if (i > 0 && (integer.size() - i) % 3 == 0) grouped += seps.thousands;
        grouped += integer[i];
    }
    return (negative ? "-" : "") + grouped + rest;
}

std::wstring number_remove_thousands_separators(const std::wstring &s, number_separators seps) {
    std::wstring plain;
    for (wchar_t c : s)
        if (c != static_cast<wchar_t>(seps.thousands)) plain += c;
    return plain;
}

std::string number_remove_trailing_zeroes(const std::string &s, number_separators seps) {
    // All zeros give npos, and npos + 1 is 0, so the text is cut to empty; "0.00" becomes "0." and
    // then "0".
    std::string text = s.substr(0, s.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == seps.decimal) text.pop_back();
    return text;
}

double number_read_double(const std::wstring &text, number_separators seps) {
    const std::string number = leading_number(text, seps);
    // An empty number gives 0 without calling strtod.
    return number.empty() ? 0 : std::strtod(number.c_str(), nullptr);
}

int number_read_int(const std::wstring &text, number_separators seps) {
    const std::string number = leading_number(text, seps);
    if (number.empty()) return 0;
    const long long value = std::strtoll(number.c_str(), nullptr, 10);
    // strtoll stops at ".", so "12.7" gives 12, and "99999999999" is clamped to INT_MAX.
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

number_entry number_entry_for_typing(const std::wstring &text, long insertion, long sel_from,
                                     long sel_to) {
    number_entry entry{text, insertion};
    // No selection, an inverted one, or one starting at or past the end leaves the entry
    // unchanged.
    if (sel_from < 0 || sel_to <= sel_from || static_cast<size_t>(sel_from) >= text.size())
        return entry;
    const size_t length = std::min(static_cast<size_t>(sel_to), text.size()) - sel_from;
    entry.text.erase(static_cast<size_t>(sel_from), length);
    // A caret after the selection moves back by the removed length: "12.34" with 3 to 5 selected
    // and the caret at 5 gives "12." with the caret at 3.
    if (sel_from < insertion) entry.insertion -= static_cast<long>(length);
    return entry;
}

wchar_t number_key_as_typed(wchar_t key, bool convert_dot_to_comma, number_separators seps) {
    // Only "." turns into ",", and only when the flag is set and "," is the decimal separator.
    return convert_dot_to_comma && seps.decimal == ',' && key == L'.' ? L',' : key;
}

bool number_key_ok(const number_field &field, const number_entry &entry, wchar_t key) {
    switch (field.type) {
    case vtInteger:
        return int_key_ok(field, entry, key);
    case vtDouble:
        return field.precision != 0 ? double_key_ok(field, entry, key)
                                    : int_key_ok(field, entry, key);
    default:
        // An undefined field type accepts no key.
        return false;
    }
}

std::string number_text_for_double(const number_field &field, double value) {
    if ((field.style & fsNTV_ZERO_AS_BLANK) && value == 0) return "";
    const int flags = (field.style & fsNTV_THOUSANDS_SEPARATOR) ? fsNFS_THOUSANDS_SEP : fsNFS_NONE;
    std::string text =
        number_format_double(value, field.max_len, field.precision, flags, field.seps);
    // Zeros are trimmed after formatting: 2.5 with precision 2 gives "2.50" and then "2.5".
    if (field.style & fsNTV_NO_TRAILING_ZEROES)
        text = number_remove_trailing_zeroes(text, field.seps);
    return text;
}

std::string number_text_for_int(const number_field &field, int value) {
    if ((field.style & fsNTV_ZERO_AS_BLANK) && value == 0) return "";
    // Integers get no thousands separators or padding, whatever the style.
    return std::to_string(value);
}

std::optional<std::string> number_text_on_leaving(const number_field &field,
                                                  const std::wstring &text) {
    if (field.type == vtDouble) {
        const std::wstring plain = number_remove_thousands_separators(text, field.seps);
        // An empty field is left as it is, and so is one holding only thousands separators.
        if (plain.empty()) return std::nullopt;
        // Reformats whatever number leads the text: "5" with precision 2 becomes "5.00", and "abc"
        // becomes "0.00" unless zero is shown as blank.
        return number_text_for_double(field, number_read_double(plain, field.seps));
    }
    // An integer field is rewritten only to blank a zero under zero-as-blank, so "abc" there also
    // becomes ""; any other integer text stays as typed.
    if (field.type == vtInteger && !text.empty() && (field.style & fsNTV_ZERO_AS_BLANK) &&
        number_read_int(text, field.seps) == 0)
        return "";
    return std::nullopt;
}
