/*
 * Drives fsFloatingPointValidator through a real text field in a frame. Key events sent straight
 * to the validator show which keys it lets through, focus-loss events show how it rewrites the
 * text, and the frame's transfers show how it moves the bound double or int in and out. Each test
 * starts from a fresh frame whose field has a validator of style fsNTV_FILTER_NONE, and a test may
 * attach another. The last test checks the static helpers of fsNumberFormatter.
 */
#include "widgets/fsFloatingPointValidator.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include "gui_support/gui_test.h"
#include "widgets/fsNumberFormatter.h"

namespace {

// An amount field as the windows make it: a double, length 19, precision 2.
class AmountField : public ::testing::Test {
  protected:
    AmountField() {
        frame_ = new wxFrame(nullptr, wxID_ANY, "importe");
        field_ = new wxTextCtrl(frame_, wxID_ANY);
        attach(fsNTV_FILTER_NONE);
    }
    ~AmountField() override {
        frame_->Destroy();
        gui_pump_events();
    }

    // The field keeps its own copy of the validator, so each attach replaces the one before, while
    // value_ stays the bound double with length 19 and precision 2.
    void attach(long style) {
        field_->SetValidator(fsFloatingPointValidator(style, &value_, 19, 2));
    }

    // Types a character (or a key without one, with `unicode` WXK_NONE) at the
    // field's cursor; true when the validator let the key through to the field.
    bool lets_through(int key_code, wxChar unicode) {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = key_code;
        key.m_uniChar = unicode;
        key.SetEventObject(field_);
        // ProcessEventLocally is true when a handler consumed the key without skipping it, which
        // is how the validator refuses one; a skipped key would go on to the field.
        return !field_->GetValidator()->ProcessEventLocally(key);
    }
    bool lets_through(wxChar c) { return lets_through(c, c); }

    void leave_field() {
        wxFocusEvent focus(wxEVT_KILL_FOCUS, field_->GetId());
        focus.SetEventObject(field_);
        field_->GetValidator()->ProcessEventLocally(focus);
    }

    wxFrame *frame_;
    wxTextCtrl *field_;
    double value_ = 0;
};

TEST_F(AmountField, OnlyKeysThatKeepAWellFormedAmountReachTheField) {
    field_->ChangeValue("12.34");
    field_->SetInsertionPointEnd();
    EXPECT_FALSE(lets_through('5')) << "a third decimal";
    EXPECT_FALSE(lets_through('.')) << "a second separator";
    EXPECT_FALSE(lets_through('a'));
    EXPECT_FALSE(lets_through(wxChar(0xE9))) << "é";
    EXPECT_FALSE(lets_through(WXK_NONE, wxChar(0x3A9))) << "Ω, which has no key code";
    EXPECT_TRUE(lets_through(WXK_BACK));
    EXPECT_TRUE(lets_through(WXK_DELETE));
    EXPECT_TRUE(lets_through(WXK_LEFT, WXK_NONE));
    EXPECT_TRUE(lets_through(WXK_CONTROL_V)) << "pasting";

    // The validator only judges the key and does not insert it, so the field still reads 12.34
    // after each call below.
    field_->SetSelection(3, 5); // "34" is replaced by what is typed
    EXPECT_TRUE(lets_through('9'));
    // A minus at 0 would make -12.34; at 1 it would fall after the 1 and is refused.
    field_->SetInsertionPoint(0);
    EXPECT_TRUE(lets_through('-'));
    field_->SetInsertionPoint(1);
    EXPECT_FALSE(lets_through('-'));

    attach(fsNTV_NO_NEGATIVE);
    field_->SetInsertionPoint(0);
    EXPECT_FALSE(lets_through('-'));
}

TEST_F(AmountField, LeavingTheFieldWritesTheAmountWithTwoDecimalsAndKeepsItModified) {
    struct Case {
        long style;
        const char *typed, *shown;
    } cases[] = {
        {fsNTV_FILTER_NONE, "5", "5.00"}, {fsNTV_FILTER_NONE, "1234.5", "1234.50"},
        {fsNTV_FILTER_NONE, "-", "0.00"}, {fsNTV_FILTER_NONE, ".", "0.00"},
        {fsNTV_ZERO_AS_BLANK, "0", ""},   {fsNTV_ZERO_AS_BLANK, "-", ""},
        {fsNTV_FILTER_NONE, "", ""},
    };
    for (const Case &c : cases) {
        attach(c.style);
        field_->ChangeValue(c.typed);
        // MarkDirty stands for the user's typing, and each case checks that the rewrite on leaving
        // keeps that flag set.
        field_->MarkDirty();
        leave_field();
        EXPECT_EQ(field_->GetValue(), c.shown) << c.typed;
        EXPECT_TRUE(field_->IsModified()) << c.typed;
    }
    field_->ChangeValue("7");
    field_->DiscardEdits();
    leave_field();
    EXPECT_FALSE(field_->IsModified()) << "an unmodified field stays unmodified";
}

TEST_F(AmountField, TransfersTheBoundValueBothWays) {
    value_ = 1234.5;
    EXPECT_TRUE(frame_->TransferDataToWindow());
    EXPECT_EQ(field_->GetValue(), "1234.50");

    attach(fsNTV_ZERO_AS_BLANK);
    value_ = 0;
    EXPECT_TRUE(frame_->TransferDataToWindow());
    EXPECT_EQ(field_->GetValue(), "");

    struct Case {
        const char *text;
        double value;
    } cases[] = {{"", 0}, {"1,234.50", 1234.5}, {"-", 0}, {"-7.25", -7.25}, {"nan", 0}};
    // value_ is set to 99 first so each case shows a value was written: the thousands separator is
    // dropped, and a lone minus and "nan" both read as 0.
    for (const Case &c : cases) {
        value_ = 99;
        field_->ChangeValue(c.text);
        EXPECT_TRUE(frame_->TransferDataFromWindow());
        EXPECT_EQ(value_, c.value) << c.text;
    }
    EXPECT_TRUE(field_->GetValidator()->Validate(frame_)) << "everything is checked while typing";
}

TEST_F(AmountField, IntegerFieldsTransferWholeNumbers) {
    int count = 0;
    // Bound to an int with a length of 5 and no precision, the validator transfers whole numbers;
    // zero as blank turns 0 into an empty field, both on transfer and on leaving.
    field_->SetValidator(fsFloatingPointValidator(fsNTV_ZERO_AS_BLANK, &count, 5));
    EXPECT_TRUE(frame_->TransferDataToWindow());
    EXPECT_EQ(field_->GetValue(), "");
    count = -42;
    EXPECT_TRUE(frame_->TransferDataToWindow());
    EXPECT_EQ(field_->GetValue(), "-42");
    field_->ChangeValue("1,234");
    EXPECT_TRUE(frame_->TransferDataFromWindow());
    EXPECT_EQ(count, 1234);
    field_->ChangeValue("12345");
    field_->SetInsertionPointEnd();
    EXPECT_FALSE(lets_through('6')) << "the length limit";
    field_->ChangeValue("0");
    leave_field();
    EXPECT_EQ(field_->GetValue(), "");
}

// Padding fills the width, 6 here, with leading spaces, and trailing zeros go only from the
// decimals, so 2.50 gives 2.5.
TEST(NumberFormatter, WritesInTheLocalesSeparators) {
    EXPECT_EQ(fsNumberFormatter::FormatDoubleToString(5, 19, 2, fsNFS_NONE), "5.00");
    EXPECT_EQ(fsNumberFormatter::FormatDoubleToString(1234567.891, 19, 2, fsNFS_THOUSANDS_SEP),
              "1,234,567.89");
    EXPECT_EQ(fsNumberFormatter::FormatIntToString(1234, 6, fsNFS_PAD_LEADING_SPACES), "  1234");
    EXPECT_EQ(fsNumberFormatter::AddThousandsSeparators("-123456"), "-123,456");
    EXPECT_EQ(fsNumberFormatter::RemoveThousandsSeparators("1,234,567.891"), "1234567.891");
    EXPECT_EQ(fsNumberFormatter::RemoveTrailingZeroes("2.50"), "2.5");
}

} // namespace
