// The texts a window shows and reads back keep every character, accents
// included, and amounts show their cents whole.

#include "widgets/window_texts.h"

#include <climits>
#include <string>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

namespace {

const std::string k_accented = "Ñandú, cigüeña y árbol";

TEST(WindowTexts, AccentedTextsCrossToTheToolkitAndBackWhole) {
    const wxString shown = utf8(k_accented.c_str());
    EXPECT_EQ(shown.length(), 22u); // characters, not bytes
    EXPECT_EQ(shown, utf8(k_accented));
    EXPECT_EQ(to_utf8(shown), k_accented);
    EXPECT_EQ(utf8(static_cast<const char *>(nullptr)), wxString());
    EXPECT_EQ(utf8(""), wxString());

    // What a person typed in a field reaches the core as the same UTF-8.
    auto *frame = new wxFrame(nullptr, wxID_ANY, "texts");
    auto *field = new wxTextCtrl(frame, wxID_ANY);
    field->ChangeValue(utf8("Á"));
    EXPECT_EQ(text_of(field), "Á");
    field->ChangeValue(shown);
    EXPECT_EQ(text_of(field), k_accented);
    field->ChangeValue(wxEmptyString);
    EXPECT_EQ(text_of(field), "");
    frame->Destroy();
}

TEST(WindowTexts, FormatPutsTheAccentedValueInItsPlace) {
    EXPECT_EQ(to_utf8(format_utf8("Año %s:", utf8("Ñ"))), "Año Ñ:");
    // The value is text, not a format: its "%" shows as typed.
    EXPECT_EQ(to_utf8(format_utf8("Descuento %s", "10%s 5%")), "Descuento 10%s 5%");
}

TEST(WindowTexts, MoneyShowsWholeCentsWithTwoDecimals) {
    const struct {
        long long cents;
        const char *shown;
    } cases[] = {
        {0, "0.00"},
        {5, "0.05"},
        {-5, "-0.05"},
        {-99, "-0.99"},
        {-2500, "-25.00"},
        {123456, "1234.56"},
        {LLONG_MAX, "92233720368547758.07"},
        {LLONG_MIN, "-92233720368547758.08"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(money_text(c.cents), c.shown) << c.cents;
}

} // namespace
