/*
 * Tests CustomDateValidator on a text field. Validate accepts only real calendar dates typed as
 * eight digits and copies them into an outside nine-byte buffer. It also checks optional inclusive
 * bounds, while the key filter lets only digits and editing keys reach the field. SetValidator
 * stores a clone, so each helper attaches a fresh validator and then drives the field's own copy.
 * SetUp clears the logged messages so that tests can tell silent refusals from reported ones.
 */
#include "widgets/CustomDateValidator.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include "gui_support/gui_test.h"

namespace {

class DateValidatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        frame_ = new wxFrame(nullptr, wxID_ANY, "fecha");
        field_ = new wxTextCtrl(frame_, wxID_ANY);
        // Eight digits plus the terminator fill the buffer, so a test that never validates still
        // reads a known string.
        std::strcpy(buffer_, "00000000");
        gui_clear_logged_messages();
    }
    void TearDown() override {
        // Destroy on a top-level window waits for idle time, so pumping events finishes the
        // deletion before the next test starts.
        frame_->Destroy();
        gui_pump_events();
    }

    // Attaches a validator with these settings and validates `typed`.
    bool validate(const char *typed, const char *lower = "", const char *upper = "",
                  bool empty_ok = false) {
        CustomDateValidator validator(buffer_);
        validator.SetLowerBoundDate(lower);
        validator.SetHigherBoundDate(upper);
        validator.SetCouldHaveEmptyValue(empty_ok);
        field_->SetValidator(validator);
        field_->ChangeValue(typed);
        return field_->GetValidator()->Validate(frame_);
    }

    // True when the field lets the key through to the control.
    bool lets_through(int key_code, wxChar unicode, bool ctrl) {
        field_->SetValidator(CustomDateValidator(buffer_));
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = key_code;
        key.m_uniChar = unicode;
        key.SetControlDown(ctrl);
        key.SetEventObject(field_);
        // ProcessEventLocally returns true when the validator consumed the key, so a key gets
        // through only when it was not processed.
        return !field_->GetValidator()->ProcessEventLocally(key);
    }

    wxFrame *frame_ = nullptr;
    wxTextCtrl *field_ = nullptr;
    char buffer_[9];
};

TEST_F(DateValidatorTest, AcceptsRealDatesOfEightDigitsOnlyAndSilently) {
    struct Case {
        const char *typed;
        bool valid;
    };
    const Case cases[] = {
        {"20240229", true},   // leap day
        {"20231231", true},   //
        {"20230229", false},  // not a leap year
        {"20231301", false},  // month 13
        {"20230100", false},  // day 0
        {"20230431", false},  // April has 30 days
        {"2023011", false},   // 7 digits
        {"202301011", false}, // 9 digits
        {"2023-1-1", false},  // 8 characters, not digits
        {"abcdefgh", false},  //
        {"", false},          // empty not allowed by default
        {"        ", false},  //
    };
    for (const Case &c : cases) {
        // Each case builds a new validator with no bounds and with empty values refused.
        EXPECT_EQ(validate(c.typed), c.valid) << '"' << c.typed << '"';
    }
    // Format and calendar errors log nothing, unlike the bound violations in the next test.
    EXPECT_TRUE(gui_logged_messages().empty()) << "malformed dates are refused without a message";
}

TEST_F(DateValidatorTest, AcceptedDateIsCopiedWithoutTerminatorAndEmptyLeavesTheBuffer) {
    ASSERT_TRUE(validate("20240315"));
    EXPECT_STREQ(buffer_, "20240315");

    // A blank field, spaces included, validates only with the empty flag set, and it leaves the
    // last accepted date in the buffer.
    EXPECT_TRUE(validate("", "", "", true));
    EXPECT_TRUE(validate("   ", "", "", true));
    EXPECT_STREQ(buffer_, "20240315") << "an empty field does not touch the buffer";

    std::strcpy(buffer_, "12345678");
    buffer_[8] = 'X'; // the validator writes eight characters, never the ninth
    EXPECT_TRUE(validate("19991231"));
    // Building the string from all nine bytes shows that the sentinel is still there after the
    // eight copied digits.
    EXPECT_EQ(std::string(buffer_, 9), "19991231X");
}

TEST_F(DateValidatorTest, BoundsAreInclusiveAndADateOutsideIsReportedButStillCopied) {
    // Bounds are given as ISO dates with hyphens while the field holds bare digits; 2024-05-31
    // itself passes.
    EXPECT_TRUE(validate("20240531", "", "2024-05-31"));
    EXPECT_FALSE(validate("20240601", "", "2024-05-31"));
    // The refused 20240601 is in the buffer all the same, so callers must check the result before
    // they use the buffer.
    EXPECT_STREQ(buffer_, "20240601");
    EXPECT_TRUE(gui_logged_error("Fecha debe ser menor"));

    gui_clear_logged_messages();
    EXPECT_TRUE(validate("20240501", "2024-05-01", ""));
    EXPECT_FALSE(validate("20240430", "2024-05-01", ""));
    EXPECT_TRUE(gui_logged_error("Fecha debe ser mayor"));
    // Each bound has its own message, so a date below the lower bound does not log the upper one.
    EXPECT_FALSE(gui_logged_error("Fecha debe ser menor"));

    // Both checks run: crossed bounds give both messages.
    gui_clear_logged_messages();
    EXPECT_FALSE(validate("20240515", "2024-06-01", "2024-05-01"));
    EXPECT_TRUE(gui_logged_error("Fecha debe ser mayor"));
    EXPECT_TRUE(gui_logged_error("Fecha debe ser menor"));

    // A bound that is not an ISO date is ignored.
    gui_clear_logged_messages();
    EXPECT_TRUE(validate("20991231", "", "31/05/2024"));
    EXPECT_TRUE(gui_logged_messages().empty());
}

TEST_F(DateValidatorTest, CloneKeepsBoundsAndTheEmptyFlag) {
    CustomDateValidator validator(buffer_);
    // Only the leading ISO date of this bound counts. The words after it do not stop 2024-06-01
    // from being refused below.
    validator.SetHigherBoundDate("2024-05-31 and more");
    validator.SetCouldHaveEmptyValue(true);
    field_->SetValidator(validator); // the field keeps a clone
    field_->ChangeValue("");
    // The clone must carry the empty flag, or this empty field would fail.
    EXPECT_TRUE(field_->GetValidator()->Validate(frame_));
    field_->ChangeValue("20240601");
    EXPECT_FALSE(field_->GetValidator()->Validate(frame_));
    EXPECT_TRUE(gui_logged_error("Fecha debe ser menor"));
}

TEST_F(DateValidatorTest, TransferToWindowShowsTheBuffer) {
    std::strcpy(buffer_, "20240101");
    field_->SetValidator(CustomDateValidator(buffer_));
    EXPECT_TRUE(field_->GetValidator()->TransferToWindow());
    // TransferToWindow puts the buffer's digits into the field as they are.
    EXPECT_EQ(field_->GetValue(), "20240101");
    EXPECT_TRUE(field_->GetValidator()->TransferFromWindow());
}

TEST_F(DateValidatorTest, OnlyDigitsAndEditingKeysReachTheField) {
    struct Case {
        const char *name;
        int key_code;
        wxChar unicode;
        bool ctrl;
        bool through;
    };
    const Case cases[] = {
        {"digit 0", '0', '0', false, true},
        {"digit 9", '9', '9', false, true},
        {"letter", 'a', 'a', false, false},
        {"space", WXK_SPACE, ' ', false, false},
        {"hyphen", '-', '-', false, false},
        {"n with tilde", WXK_NONE, 0xF1, false, false},
        {"backspace", WXK_BACK, WXK_BACK, false, true},
        {"tab", WXK_TAB, WXK_TAB, false, true},
        {"delete", WXK_DELETE, WXK_DELETE, false, true},
        {"left arrow", WXK_LEFT, WXK_NONE, false, true},
        {"home", WXK_HOME, WXK_NONE, false, true},
        {"ctrl+v", 'V', 'V', true, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(lets_through(c.key_code, c.unicode, c.ctrl), c.through) << c.name;
    }
}

} // namespace
