// The locale the windows run under: the window tests run with no locale in
// the environment, as a machine where none is configured, and still show and
// upper-case accented texts whole while numbers keep the "C" form.

#include "window_services/character_locale.h"

#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>
#include <wx/string.h>

namespace {

TEST(CharacterLocale, AccentsConvertAndUpperCaseWholeWithoutALocaleInTheEnvironment) {
    EXPECT_EQ(std::getenv("LANG"), nullptr);
    EXPECT_EQ(std::getenv("LC_ALL"), nullptr);
    EXPECT_TRUE(use_utf8_characters_and_c_numbers());

    // A narrow text goes through the C library's conversion.
    EXPECT_EQ(wxString("Información").utf8_string(), "Información");
    EXPECT_EQ(wxString::FromUTF8("muñoz josé").Upper().utf8_string(), "MUÑOZ JOSÉ");

    char number[16];
    std::snprintf(number, sizeof number, "%.2f", 1.5);
    EXPECT_STREQ(number, "1.50");
    EXPECT_EQ(std::strtod("2.75", nullptr), 2.75);
}

} // namespace
