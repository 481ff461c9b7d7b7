/*
 * Checks the date helpers. document_iso_date turns exactly eight ASCII digits into a dashed
 * YYYY-MM-DD string and refuses anything else. document_compact_date goes back the other way.
 * document_calendar_date judges whether eight digits name a real day. The round-trip test ties the
 * first two together, so a change to either format must keep them inverse for valid input.
 */
#include "operations/document_dates.h"

#include <gtest/gtest.h>

namespace {

// Refused inputs include signs, spaces, wrong lengths and a two-byte superscript two, so the digit
// test must accept plain ASCII digits only.
TEST(DocumentDates, OnlyEightDigitsBecomeAStoredDate) {
    const struct {
        const char *typed;
        const char *stored; // null: refused
    } cases[] = {
        {"20240301", "2024-03-01"},
        {"20240229", "2024-02-29"},
        {"00010101", "0001-01-01"},
        // The form only: the calendar is document_calendar_date's to judge.
        {"20240230", "2024-02-30"},
        {"20241399", "2024-13-99"},
        {"", nullptr},
        {"2024031", nullptr},
        {"202403011", nullptr},
        {"2024-03-01", nullptr},
        {"2024-3-1", nullptr},
        {"2024o301", nullptr},
        {"-2024031", nullptr},
        {"+2024031", nullptr},
        {" 2024031", nullptr},
        {"2024031 ", nullptr},
        {"2024\xc2\xb2" "30", nullptr}, // a superscript two
    };
    for (const auto &c : cases) {
        const std::optional<std::string> stored = document_iso_date(c.typed);
        if (c.stored)
            EXPECT_EQ(stored, std::string(c.stored)) << c.typed;
        else
            EXPECT_EQ(stored, std::nullopt) << c.typed;
    }
}

// The first ten characters are kept and their dashes dropped, e.g. "2024-03-01 10:00:00" keeps
// "2024-03-01" and becomes "20240301". A null stored value gives an empty string.
TEST(DocumentDates, AStoredDateShowsAsItsFirstTenCharactersWithoutDashes) {
    const struct {
        const char *stored;
        const char *typed;
    } cases[] = {
        {"2024-03-01", "20240301"},
        {"2024-03-01 10:00:00", "20240301"},
        {"2024-03-01T10:00", "20240301"},
        {"20240301", "20240301"},
        {"2024-3-1", "202431"},
        {"", ""},
        {nullptr, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(document_compact_date(c.stored), c.typed) << (c.stored ? c.stored : "null");
}

TEST(DocumentDates, ATypedDateComesBackAsTyped) {
    for (const char *typed : {"20240301", "19991231", "20240229"})
        EXPECT_EQ(document_compact_date(document_iso_date(typed)->c_str()), typed);
}

// 20000229 is accepted but 19000229 and 20230229 are refused, so the leap-year rule needs its
// century cases; bad lengths and letters are refused before any calendar check.
TEST(DocumentDates, OnlyRealDaysHaveACalendarDate) {
    for (const char *real : {"20230131", "20240229", "20000229"})
        EXPECT_TRUE(document_calendar_date(real)) << real;
    for (const char *unreal : {"20230230", "20230229", "19000229", "20231301", "20230100",
                               "20230132", "2023013", "2023013a", ""})
        EXPECT_FALSE(document_calendar_date(unreal)) << unreal;
}

} // namespace
