/*
 * Static wxString front-ends to the number_format_rules functions, each using the locale's
 * separators and converting to and from UTF-8 or wide strings around the call.
 */
#include "widgets/fsNumberFormatter.h"

void fsNumberFormatter::SetSeparators() {
    // Only the first call computes the separators; later calls return the cached pair.
    number_locale_separators();
}

wxString fsNumberFormatter::FormatDoubleToString(double val, int maxLen, int precision, int flags) {
    return number_format_double(val, maxLen, precision, flags, number_locale_separators());
}

wxString fsNumberFormatter::FormatIntToString(int val, int maxLen, int flags) {
    // Formats as a double with 0 decimals: 1234 with the thousands flag gives "1,234" in a locale
    // whose decimal separator is ".".
    return FormatDoubleToString(val, maxLen, 0, flags);
}

wxString fsNumberFormatter::AddThousandsSeparators(const wxString &s) {
    return wxString::FromUTF8(
        number_add_thousands_separators(s.utf8_string(), number_locale_separators()));
}

wxString fsNumberFormatter::RemoveThousandsSeparators(const wxString &s) {
    return number_remove_thousands_separators(s.ToStdWstring(), number_locale_separators());
}

wxString fsNumberFormatter::RemoveTrailingZeroes(const wxString &s) {
    return wxString::FromUTF8(
        number_remove_trailing_zeroes(s.utf8_string(), number_locale_separators()));
}
