/*
 * Checks that the two key filters used on numeric fields agree on which key events they consume.
 * One is a digit-only IncludedCharsValidator on a quantity field, the other an
 * fsFloatingPointValidator on an amount field. Plain printable characters are filtered out. Alt
 * and Ctrl chords, Enter, Backspace and arrows must pass, so that mnemonics, pasting and dialog
 * keys keep working. Validate is tested on its own because pasted text gets past the key filter.
 */
#include "widgets/IncludedCharsValidator.h"

#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include "gui_support/gui_test.h"
#include "widgets/fsFloatingPointValidator.h"

namespace {

// A quantity field and an amount field, as the windows make them.
class FilteredFields : public ::testing::Test {
  protected:
    FilteredFields() {
        frame_ = new wxFrame(nullptr, wxID_ANY, "campos");
        quantity_ = new wxTextCtrl(frame_, wxID_ANY);
        quantity_->SetValidator(IncludedCharsValidator("0123456789"));
        amount_ = new wxTextCtrl(frame_, wxID_ANY);
        // The validator holds value_'s address, and the frame is destroyed in the destructor body,
        // before value_ goes away.
        amount_->SetValidator(fsFloatingPointValidator(fsNTV_FILTER_NONE, &value_, 19, 2));
    }
    ~FilteredFields() override {
        frame_->Destroy();
        gui_pump_events();
    }

    // True when the field's validator lets the character event through to
    // the field and the window.
    static bool lets_through(wxTextCtrl *field, int key_code, wxChar unicode, int modifiers) {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = key_code;
        key.m_uniChar = unicode;
        key.SetAltDown((modifiers & wxMOD_ALT) != 0);
        key.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
        key.SetShiftDown((modifiers & wxMOD_SHIFT) != 0);
        key.SetEventObject(field);
        // A true result from ProcessEventLocally means the validator consumed the key.
        return !field->GetValidator()->ProcessEventLocally(key);
    }

    wxFrame *frame_;
    wxTextCtrl *quantity_;
    wxTextCtrl *amount_;
    double value_ = 0;
};

TEST_F(FilteredFields, OnlyPlainCharactersAreFilteredChordsAndEnterReachTheWindow) {
    const struct {
        const char *key;
        int code;
        wxChar unicode;
        int modifiers;
        bool through;
    } cases[] = {
        {"a digit", '7', '7', wxMOD_NONE, true},
        {"a letter", 'a', 'a', wxMOD_NONE, false},
        {"a capital", 'A', 'A', wxMOD_SHIFT, false},
        {"an accented letter", WXK_NONE, wxChar(0xE9), wxMOD_NONE, false},
        {"Alt+A, the mnemonic of \"&Agregar\"", 'a', 'a', wxMOD_ALT, true},
        {"Alt+G, the mnemonic of \"&Grabar\"", 'g', 'g', wxMOD_ALT, true},
        {"Ctrl+V as its letter", 'v', 'v', wxMOD_CONTROL, true},
        {"Ctrl+V as its control character", WXK_CONTROL_V, WXK_CONTROL_V, wxMOD_CONTROL, true},
        {"Enter", WXK_RETURN, WXK_RETURN, wxMOD_NONE, true},
        {"Backspace", WXK_BACK, WXK_BACK, wxMOD_NONE, true},
        {"an arrow", WXK_LEFT, WXK_NONE, wxMOD_NONE, true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(lets_through(quantity_, c.code, c.unicode, c.modifiers), c.through)
            << "quantity field, " << c.key;
        EXPECT_EQ(lets_through(amount_, c.code, c.unicode, c.modifiers), c.through)
            << "amount field, " << c.key;
    }
}

TEST_F(FilteredFields, ValidateStillRefusesATextWithAnotherCharacter) {
    std::vector<wxString> shown;
    // ModalAnswer answers every modal dialog with OK and records the text of each message box, so
    // the refusals can be counted without anyone clicking.
    ModalAnswer answer([&shown](wxDialog *dialog) {
        if (auto *box = dynamic_cast<wxMessageDialogBase *>(dialog))
            shown.push_back(box->GetMessage());
        return static_cast<int>(wxID_OK);
    });
    quantity_->ChangeValue("12");
    EXPECT_TRUE(quantity_->GetValidator()->Validate(frame_));
    quantity_->ChangeValue("12a"); // pasted
    EXPECT_FALSE(quantity_->GetValidator()->Validate(frame_));
    // Exactly one message box is shown, for the refused text, and none for the accepted one.
    EXPECT_EQ(shown.size(), 1u);
}

} // namespace
