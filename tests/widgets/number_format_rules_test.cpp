/*
 * Tests the rules behind the numeric fields as pure functions, with no window. They cover
 * formatting doubles and ints, adding and removing thousands separators, reading the leading
 * number of a text, deciding whether a typed key keeps the text well formed, and the text a field
 * shows for a value or on losing the focus. Each rule takes its separators explicitly, so dot and
 * comma set up both conventions; amount builds the windows' field, and takes types a key at the
 * end of the text.
 */
#include "widgets/number_format_rules.h"

#include <gtest/gtest.h>

namespace {

// Decimal separator first, thousands second: with dot a number is written 1,234.5, with comma
// 1.234,5.
const number_separators dot{'.', ','};
const number_separators comma{',', '.'};

// The amount field of the windows: a double, length 19, precision 2.
number_field amount(long style = fsNTV_FILTER_NONE, number_separators seps = dot) {
    number_field field;
    field.style = style;
    field.type = vtDouble;
    field.max_len = 19;
    field.precision = 2;
    field.seps = seps;
    return field;
}

// Typing `key` at the end of `text`.
bool takes(const number_field &field, const std::wstring &text, wchar_t key) {
    // The insertion point is the text's length, so the key lands after the last character.
    return number_key_ok(field, {text, static_cast<long>(text.size())}, key);
}

TEST(NumberFormat, TheProgramsLocaleWritesDotsAndCommas) {
    EXPECT_EQ(number_locale_separators().decimal, '.');
    EXPECT_EQ(number_locale_separators().thousands, ',');
}

TEST(NumberFormat, DoublesAreWrittenWithTheirPrecisionSeparatorsAndPadding) {
    struct Case {
        double value;
        int max_len, precision, flags;
        const char *text;
    } cases[] = {
        {5, 19, 2, fsNFS_NONE, "5.00"},
        {1234.5, 19, 2, fsNFS_NONE, "1234.50"},
        {1234567.891, 19, 2, fsNFS_THOUSANDS_SEP, "1,234,567.89"},
        {-1234567.891, 19, 3, fsNFS_THOUSANDS_SEP, "-1,234,567.891"},
        {0, 19, 2, fsNFS_ZERO_AS_BLANK, ""},
        {0, 19, 2, fsNFS_NONE, "0.00"},
        {7.5, 8, 2, fsNFS_PAD_LEADING_SPACES, "    7.50"},
        {12345.5, 4, 2, fsNFS_PAD_LEADING_SPACES, "12345.50"}, // longer than the width: as is
        {2.675, 19, 0, fsNFS_NONE, "3"},
    };
    // The width only pads: 7.50 padded to 8 gets four spaces, 12345.50 is wider than 4 and stays
    // whole, and precision 0 rounds 2.675 to 3.
    for (const Case &c : cases)
        EXPECT_EQ(number_format_double(c.value, c.max_len, c.precision, c.flags, dot), c.text)
            << c.value;
}

TEST(NumberFormat, ThousandsSeparatorsGoInAndOutOfTheIntegerPartOnly) {
    struct Case {
        const char *plain, *grouped;
    } cases[] = {
        {"1234567.891", "1,234,567.891"},
        {"-123456", "-123,456"},
        {"123", "123"},
        {"1234", "1,234"},
        {"-12", "-12"},
        {".5", ".5"},
        {"", ""},
    };
    // Each case goes both ways: grouping the plain text gives the grouped one, and removing the
    // separators from the grouped text, widened character by character, gives the plain one back.
    for (const Case &c : cases) {
        EXPECT_EQ(number_add_thousands_separators(c.plain, dot), c.grouped);
        const std::string grouped = c.grouped;
        EXPECT_EQ(
            number_remove_thousands_separators(std::wstring(grouped.begin(), grouped.end()), dot),
            std::wstring(c.plain, c.plain + std::string(c.plain).size()));
    }
    // With comma separators the groups are written with dots, and the decimal comma is left where
    // it is.
    EXPECT_EQ(number_add_thousands_separators("1234567,5", comma), "1.234.567,5");
}

TEST(NumberFormat, TrailingZerosAndThenABareSeparatorGo) {
    // Zeros go from the end of the decimals, then a separator left with nothing after it, so 3.00
    // becomes 3.
    EXPECT_EQ(number_remove_trailing_zeroes("2.50", dot), "2.5");
    EXPECT_EQ(number_remove_trailing_zeroes("3.00", dot), "3");
    EXPECT_EQ(number_remove_trailing_zeroes("3,10", comma), "3,1");
}

TEST(NumberFormat, ReadingTakesTheLeadingNumberOnly) {
    struct Case {
        const wchar_t *text;
        double value;
    } cases[] = {
        {L"", 0},
        {L"-", 0},
        {L".", 0},
        {L"-.", 0},
        {L".5", 0.5},
        {L"-5", -5},
        {L"1,234.50", 1234.5},
        {L"12abc", 12},
        {L"1e5", 1},
        {L"inf", 0},
        {L"nan", 0},
        {L"0x10", 0},
    };
    // Reading stops at the first character that cannot go on: 12abc reads 12, 1e5 reads 1 because
    // no exponent is taken, 0x10 reads only its leading 0, and a text without a digit reads 0, as
    // do inf and nan.
    for (const Case &c : cases)
        EXPECT_EQ(number_read_double(c.text, dot), c.value) << c.text;
    EXPECT_EQ(number_read_double(L"1.234,5", comma), 1234.5);
    EXPECT_EQ(number_read_int(L"1,234", dot), 1234);
    EXPECT_EQ(number_read_int(L"-", dot), 0);
    // An int too large for 32 bits reads as 2147483647 rather than wrapping.
    EXPECT_EQ(number_read_int(L"99999999999", dot), 2147483647);
}

TEST(NumberFieldTyping, MinusOnlyFirstOnceAndWhereAllowed) {
    const number_field field = amount();
    // The entry holds the text and the insertion point; a minus is taken only at position 0, and
    // only in a text that has none yet.
    EXPECT_TRUE(number_key_ok(field, {L"", 0}, L'-'));
    EXPECT_TRUE(number_key_ok(field, {L"5", 0}, L'-')) << "before a 5 gives -5";
    EXPECT_FALSE(number_key_ok(field, {L"5", 1}, L'-')) << "not after a digit";
    EXPECT_FALSE(number_key_ok(field, {L"-5", 0}, L'-')) << "not twice";
    EXPECT_FALSE(number_key_ok(amount(fsNTV_NO_NEGATIVE), {L"", 0}, L'-'));
}

TEST(NumberFieldTyping, DecimalsAreLimitedByThePrecisionAndOneSeparator) {
    const number_field field = amount();
    EXPECT_TRUE(takes(field, L"12.3", L'4'));
    EXPECT_FALSE(takes(field, L"12.34", L'5')) << "a third decimal";
    EXPECT_FALSE(takes(field, L"12.3", L'.')) << "a second separator";
    EXPECT_TRUE(takes(field, L"", L'.')) << "the separator may come first";
    EXPECT_TRUE(takes(field, L".", L'5'));
    EXPECT_FALSE(takes(field, L"12", L'a'));
    EXPECT_FALSE(takes(field, L"12", L' '));
    EXPECT_FALSE(takes(field, L"12", L','));
    // With the cursor at 2 in 1234, the separator leaves two decimals; at 1 it would leave three,
    // beyond the precision of 2.
    EXPECT_TRUE(number_key_ok(field, {L"1234", 2}, L'.')) << "12.34";
    EXPECT_FALSE(number_key_ok(field, {L"1234", 1}, L'.')) << "1.234 has three decimals";
}

TEST(NumberFieldTyping, LengthCountsBothPartsAndOneForTheSeparator) {
    const number_field field = amount();
    const std::wstring digits17(17, L'9'), digits18(18, L'9');
    // With max_len 19 and precision 2, the part before the separator, minus included, holds at
    // most 18 characters: 17 nines take an 18th, 18 do not, yet 18 nines still take the separator,
    // and 17 nines with a separator take a decimal.
    EXPECT_TRUE(takes(field, digits17, L'9')) << "an 18th digit fits";
    EXPECT_FALSE(takes(field, digits18, L'9')) << "a 19th does not";
    EXPECT_TRUE(takes(field, L"-" + std::wstring(16, L'9'), L'9')) << "the minus counts";
    EXPECT_FALSE(takes(field, L"-" + digits17, L'9'));
    EXPECT_TRUE(takes(field, digits18, L'.'));
    EXPECT_TRUE(takes(field, digits17 + L".", L'5'));
    EXPECT_FALSE(takes(field, digits18 + L".", L'5'));

    number_field unlimited = field;
    // A max_len of 0 lifts the limit, so 41 nines are taken.
    unlimited.max_len = 0;
    EXPECT_TRUE(takes(unlimited, std::wstring(40, L'9'), L'9'));
}

TEST(NumberFieldTyping, SelectedTextIsReplacedSoItDoesNotCount) {
    const number_field field = amount();
    const std::wstring full(18, L'9');
    // The arguments are the text, the cursor and the selection's start and end. The selected
    // characters are dropped and the insertion moves to the selection start, so 18 nines with 10
    // to 18 selected leave 10 nines, and another digit fits.
    const number_entry entry = number_entry_for_typing(full, 18, 10, 18);
    EXPECT_EQ(entry.text, std::wstring(10, L'9'));
    EXPECT_EQ(entry.insertion, 10);
    EXPECT_TRUE(number_key_ok(field, entry, L'1'));

    const number_entry cursor_first = number_entry_for_typing(L"12.34", 2, 2, 5);
    EXPECT_EQ(cursor_first.text, L"12");
    EXPECT_EQ(cursor_first.insertion, 2);
    EXPECT_TRUE(number_key_ok(field, cursor_first, L'.')) << "the selected separator is replaced";

    const number_entry none = number_entry_for_typing(L"12", 1, 1, 1);
    EXPECT_EQ(none.text, L"12");
    EXPECT_EQ(none.insertion, 1);
}

TEST(NumberFieldTyping, IntegerFieldsTakeDigitsAndAMinusWithinTheLength) {
    // Only type and max_len are set; the integer field refuses a separator and takes a minus at
    // the start.
    number_field field;
    field.type = vtInteger;
    field.max_len = 3;
    EXPECT_TRUE(takes(field, L"12", L'3'));
    EXPECT_FALSE(takes(field, L"123", L'4'));
    EXPECT_FALSE(takes(field, L"12", L'.'));
    EXPECT_TRUE(number_key_ok(field, {L"12", 0}, L'-'));

    number_field no_decimals = amount();
    no_decimals.precision = 0;
    EXPECT_FALSE(takes(no_decimals, L"12", L'.')) << "a double field without decimals";

    number_field undefined;
    EXPECT_FALSE(takes(undefined, L"", L'1'));
}

TEST(NumberFieldTyping, ADotIsTakenForACommaSeparatorWhenConverting) {
    // The middle argument asks for conversion: when it is true and the decimal separator is a
    // comma, a typed dot becomes a comma, and with a dot separator nothing changes.
    EXPECT_EQ(number_key_as_typed(L'.', true, comma), L',');
    EXPECT_EQ(number_key_as_typed(L'.', false, comma), L'.');
    EXPECT_EQ(number_key_as_typed(L'.', true, dot), L'.');
    // Without conversion, a comma field takes a comma and refuses a dot.
    EXPECT_TRUE(takes(amount(fsNTV_FILTER_NONE, comma), L"12", L','));
    EXPECT_FALSE(takes(amount(fsNTV_FILTER_NONE, comma), L"12", L'.'));
}

TEST(NumberFieldShows, ValuesWithThePrecisionAndZeroAsBlankWhenAsked) {
    // Zero shows as 0.00 unless zero as blank is asked; no trailing zeroes drops the zeros and
    // then the bare separator.
    EXPECT_EQ(number_text_for_double(amount(), 5), "5.00");
    EXPECT_EQ(number_text_for_double(amount(), 0), "0.00");
    EXPECT_EQ(number_text_for_double(amount(fsNTV_ZERO_AS_BLANK), 0), "");
    EXPECT_EQ(number_text_for_double(amount(fsNTV_THOUSANDS_SEPARATOR), 1234567.891),
              "1,234,567.89");
    EXPECT_EQ(number_text_for_double(amount(fsNTV_NO_TRAILING_ZEROES), 2.5), "2.5");
    EXPECT_EQ(number_text_for_double(amount(fsNTV_NO_TRAILING_ZEROES), 3), "3");

    number_field integer;
    integer.type = vtInteger;
    EXPECT_EQ(number_text_for_int(integer, 0), "0");
    integer.style = fsNTV_ZERO_AS_BLANK;
    EXPECT_EQ(number_text_for_int(integer, 0), "");
    EXPECT_EQ(number_text_for_int(integer, -42), "-42");
}

TEST(NumberFieldShows, LeavingTheFieldRewritesWhatWasTyped) {
    struct Case {
        long style;
        const wchar_t *typed;
        std::optional<std::string> shown;
    } cases[] = {
        {fsNTV_FILTER_NONE, L"5", "5.00"},      {fsNTV_FILTER_NONE, L"1234.5", "1234.50"},
        {fsNTV_FILTER_NONE, L"-", "0.00"},      {fsNTV_FILTER_NONE, L".", "0.00"},
        {fsNTV_FILTER_NONE, L".5", "0.50"},     {fsNTV_FILTER_NONE, L"1,234.5", "1234.50"},
        {fsNTV_ZERO_AS_BLANK, L"0", ""},        {fsNTV_ZERO_AS_BLANK, L"-", ""},
        {fsNTV_FILTER_NONE, L"", std::nullopt},
    };
    // std::nullopt leaves the text as typed, as for an empty amount; otherwise the amount is read
    // and rewritten with its precision, so .5 shows 0.50 and 1,234.5 shows 1234.50.
    for (const Case &c : cases)
        EXPECT_EQ(number_text_on_leaving(amount(c.style), c.typed), c.shown) << c.typed;

    // An integer field rewrites nothing on leaving unless zero as blank turns a 0 into an empty
    // text.
    number_field integer;
    integer.type = vtInteger;
    EXPECT_EQ(number_text_on_leaving(integer, L"0"), std::nullopt);
    integer.style = fsNTV_ZERO_AS_BLANK;
    EXPECT_EQ(number_text_on_leaving(integer, L"0"), "");
    EXPECT_EQ(number_text_on_leaving(integer, L"7"), std::nullopt);
}

} // namespace
