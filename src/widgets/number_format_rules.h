#pragma once

// The rules of the amount fields, without a toolkit: how a number is written
// (precision, thousands separators, leading blanks, zero as blank), how it is
// read back, which typed keys can make a well-formed number of limited length
// and precision, and what a field shows once the user leaves it. The numeric
// validator (fsFloatingPointValidator) and the formatter (fsNumberFormatter)
// apply them to their text controls.
//
//   number_format_double(1234.5, 19, 2, fsNFS_NONE, seps)        // "1234.50"
//   number_add_thousands_separators("1234567.891", seps)         // "1,234,567.891"
//
// Texts that can hold what a user typed or pasted are wide strings, so that
// positions count characters as the text control does; what the rules write
// themselves is plain ASCII.

#include <optional>
#include <string>

// Style bits of the numeric validator.
enum fsFloatingPointValidatorStyle {
    fsNTV_FILTER_NONE = 0,
    fsNTV_THOUSANDS_SEPARATOR = 1, // values written to the field carry thousands separators
    fsNTV_ZERO_AS_BLANK = 2,       // a zero value is shown as an empty field
    fsNTV_NO_NEGATIVE = 4,         // the minus sign cannot be typed
    fsNTV_NO_TRAILING_ZEROES = 8,  // "2.50" is written "2.5", "3.00" "3"
};

// Flags of the formatter.
enum fsNumberFormatterStyle {
    fsNFS_NONE = 0,
    fsNFS_THOUSANDS_SEP = 1,
    fsNFS_PAD_LEADING_SPACES = 2,
    fsNFS_ZERO_AS_BLANK = 4,
};

struct number_separators {
    char decimal = '.';
    char thousands = ',';
};

// The separators of the numeric locale, determined at the first call: the
// decimal separator is the second character of 1.2 written with "%.1f"; the
// thousands separator is "," beside a decimal ".", else ".". The program runs
// in the "C" numeric locale: "." and ",".
number_separators number_locale_separators();

// ---- Writing and reading numbers -------------------------------------------

// `val` written with `precision` decimals ("%.2f"); with fsNFS_ZERO_AS_BLANK
// and a value of exactly 0 the empty text. Then thousands separators with
// fsNFS_THOUSANDS_SEP, and blanks in front up to `max_len` characters with
// fsNFS_PAD_LEADING_SPACES.
std::string number_format_double(double val, int max_len, int precision, int flags,
                                 number_separators seps);

// A thousands separator after every third digit of the integer part, counted
// from the decimal separator (or the end); a leading "-" and the fractional
// part are kept as they are.
std::string number_add_thousands_separators(const std::string &s, number_separators seps);
std::wstring number_remove_thousands_separators(const std::wstring &s, number_separators seps);

// Every "0" at the end removed, then one decimal separator at the end. For
// texts with a fractional part: an integer text would lose its own zeros.
std::string number_remove_trailing_zeroes(const std::string &s, number_separators seps);

// The number at the start of `text` with its thousands separators removed:
// an optional "-", digits, and optionally the decimal separator and digits.
// Whatever follows is ignored; 0 when no digit begins it ("", "-", ".").
// Exponents, hexadecimal and the words of infinity and not-a-number are not
// numbers of an amount field and are never read as such.
double number_read_double(const std::wstring &text, number_separators seps);
// The same for an integer; a value beyond the int range reads as its bound.
int number_read_int(const std::wstring &text, number_separators seps);

// ---- An amount field -------------------------------------------------------

// Which variable a field is bound to.
enum number_variable_type { vtUndefined = 0, vtInteger = 1, vtDouble = 2 };

struct number_field {
    long style = fsNTV_FILTER_NONE; // fsFloatingPointValidatorStyle bits
    number_variable_type type = vtUndefined;
    int max_len = 0;   // the most characters of the text; 0 or less: no limit
    int precision = 0; // the most decimals; 0: integers only
    number_separators seps;
};

// The text a typed key acts on and the position it goes to: the field's text
// with the selected characters [sel_from, sel_to) removed (typing replaces
// them); the insertion point moves back by the selection's length when the
// selection starts before it.
struct number_entry {
    std::wstring text;
    long insertion = 0;
};
number_entry number_entry_for_typing(const std::wstring &text, long insertion, long sel_from,
                                     long sel_to);

// The key the field takes `key` for: the decimal separator when the locale's
// is "," and the user pressed "." (with `convert_dot_to_comma`), else `key`.
wchar_t number_key_as_typed(wchar_t key, bool convert_dot_to_comma, number_separators seps);

// Whether typing `key` (a character, not a control or navigation key) into
// the entry can still give a well-formed number of the field: a minus only
// first and once, and never with fsNTV_NO_NEGATIVE; one decimal separator,
// anywhere, in a field with a precision; digits within the precision and the
// maximum length. The length limit counts the integer part, the decimals and
// one for the separator, present or not. An undefined field takes nothing.
bool number_key_ok(const number_field &field, const number_entry &entry, wchar_t key);

// What the field shows for its bound value: empty for 0 with
// fsNTV_ZERO_AS_BLANK; a double with the field's precision (thousands
// separators with fsNTV_THOUSANDS_SEPARATOR, trailing zeros dropped with
// fsNTV_NO_TRAILING_ZEROES); an integer in decimal.
std::string number_text_for_double(const number_field &field, double value);
std::string number_text_for_int(const number_field &field, int value);

// What the field shows once the user leaves it, or nullopt to leave the text
// as it is: a double field's non-empty text is read and written again as
// number_text_for_double does ("5" becomes "5.00", "-" becomes "0.00"); an
// integer field's text that reads as 0 is emptied with fsNTV_ZERO_AS_BLANK.
std::optional<std::string> number_text_on_leaving(const number_field &field,
                                                  const std::wstring &text);
