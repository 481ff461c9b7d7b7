/*
 * Each test builds a real dialog and lets a ModalDriver or ModalAnswer callback do the user's part
 * while the dialog is up. The callback clicks buttons, fills fields or types keys, and checks
 * state. The three-option picker, the business line dialog and the question and date prompts are
 * tested this way. The business line fixture loads the demo store first, so the duplicate
 * short-name checks have taken names to hit. The date prompt cases all go through pick_date, which
 * reports what the prompt answered, what its field first showed and the messages the driver
 * gathered.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include "dialogs/CategoryDlg.h"
#include "dialogs/PickItemFromThreeOptionsDlg.h"
#include "dialogs/modal_driver.h"
#include "dialogs/prompts.h"
#include "gui_support/window_test.h"

namespace {

// ---- Three-option picker ---------------------------------------------------

TEST(ThreeOptionPicker, AsksTheTitleAndAnswersTheChosenOption) {
    // option indexes the radio buttons in the options array below. The case {-1, 0} shows that a
    // dialog left as it opened answers index 0.
    struct Case {
        int option; // -1: the user changes nothing
        int expected;
    } cases[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 2}};
    for (const Case &c : cases) {
        // A fresh dialog for each case, so a radio button set in one case cannot carry over into
        // the next.
        PickItemFromThreeOptionsDlg dialog(nullptr, wxID_ANY, "Polo piqué", wxDefaultPosition,
                                           wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
        EXPECT_EQ(dialog.lblQuestion->GetLabel(), "Polo piqué");
        EXPECT_TRUE(dialog.HasFlag(wxRESIZE_BORDER)) << "whatever style was asked";
        EXPECT_TRUE(dialog.HasFlag(wxMAXIMIZE_BOX));
        // The array order is the index GetSelectedIdx answers: size 0, colour 1, colour and size
        // 2.
        wxRadioButton *options[] = {dialog.sizeCtl, dialog.colourCtl, dialog.colourSizeCtl};
        // Built before ShowModal, so the callback is in place when the dialog goes modal. It picks
        // the option and presses Save, which must end ShowModal with wxID_OK.
        ModalDriver driver([&](wxDialog *) {
            if (c.option >= 0) options[c.option]->SetValue(true);
            click(dialog.btnSave);
        });
        EXPECT_EQ(dialog.ShowModal(), wxID_OK);
        EXPECT_EQ(dialog.GetSelectedIdx(), c.expected) << c.option;
    }
}

// The three option labels are fixed texts and do not depend on the title passed in.
TEST(ThreeOptionPicker, CancelEndsWithCancel) {
    PickItemFromThreeOptionsDlg dialog(nullptr, wxID_ANY, "Polo", wxDefaultPosition, wxDefaultSize,
                                       0);
    EXPECT_EQ(dialog.sizeCtl->GetLabel(), "Desea cambiar Talla?");
    EXPECT_EQ(dialog.colourCtl->GetLabel(), "Desea cambiar Color?");
    EXPECT_EQ(dialog.colourSizeCtl->GetLabel(), "Desea cambiar talla y Color?");
    // Shown without a modal loop until painted, so the screenshot has a drawn dialog. It is hidden
    // again before ShowModal.
    show_until_painted(&dialog, [&dialog] { dialog.Show(); });
    save_screenshot(&dialog, "three_option_picker");
    dialog.Hide();
    ModalDriver driver([&dialog](wxDialog *) { click(dialog.btnCancel); });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
}

// ---- Business line dialog --------------------------------------------------

class BizLineDialogTest : public WindowTest {
  protected:
    // The duplicate short-name tests below depend on these demo rows.
    BizLineDialogTest() { load_demo_store(); } // short names POL, PMC, PML, PAN, JEA, CAS, CIN

    // Types the fields, presses OK and answers what ShowModal gave: OK, or
    // -1 when the dialog stayed open (the test then cancels it).
    int ok_with(CategoryDlg &dialog, const wxString &name, const wxString &short_name) {
        // ChangeValue sends no text event, unlike SetValue, so only the Save handler reacts to the
        // values. If Save refuses, the dialog stays modal and EndModal(-1) ends it so ShowModal
        // can return.
        ModalDriver driver([&](wxDialog *) {
            dialog.txtName->ChangeValue(name);
            dialog.txtShortName->ChangeValue(short_name);
            click(dialog.btnSave);
            if (dialog.IsModal()) dialog.EndModal(-1);
        });
        return dialog.ShowModal();
    }

    // Only exact red counts; any other background, the default included, is not red.
    static bool is_red(wxTextCtrl *field) { return field->GetBackgroundColour() == *wxRED; }
};

// The short name proposed is the first three characters of the name as given: "Bufandas" gives
// "Buf", case kept.
TEST_F(BizLineDialogTest, ProposesTheNamesFirstThreeLettersAsShortName) {
    CategoryDlg proposed(nullptr, -1, "Nuevo biz_lines", wxDefaultPosition, wxDefaultSize,
                         wxCAPTION, "Bufandas");
    EXPECT_EQ(proposed.txtName->GetValue(), "Bufandas");
    EXPECT_EQ(proposed.txtShortName->GetValue(), "Buf");
    EXPECT_EQ(proposed.txtName->GetId(), 5051);
    EXPECT_EQ(proposed.txtShortName->GetId(), 5052);
    EXPECT_EQ(proposed.FindWindow(5052), proposed.txtShortName);
    EXPECT_GE(proposed.txtName->GetSize().GetWidth(), 300);
    show_until_painted(&proposed, [&proposed] { proposed.Show(); });
    save_screenshot(&proposed, "bizline_dialog");
    proposed.Hide();

    // An empty name proposes an empty short name. "Ña" has only two characters, so the whole of it
    // becomes the short name; FromUTF8 keeps Ñ as one character.
    CategoryDlg blank(nullptr, -1, "Nuevo", wxDefaultPosition, wxDefaultSize, 0, "");
    EXPECT_EQ(blank.txtName->GetValue(), "");
    EXPECT_EQ(blank.txtShortName->GetValue(), "");
    CategoryDlg short_name(nullptr, -1, "Nuevo", wxDefaultPosition, wxDefaultSize, 0,
                           wxString::FromUTF8("Ña"));
    EXPECT_EQ(short_name.txtShortName->GetValue(), wxString::FromUTF8("Ña"));
}

TEST_F(BizLineDialogTest, ADuplicateShortNameTurnsRedAndKeepsTheDialogOpen) {
    // The test expects all four to be refused: "pan" shows case is ignored, "Jea  " that trailing
    // blanks are ignored, and "O'B" that a quote in the value still matches.
    for (const char *duplicate : {"PAN", "pan", "Jea  ", "O'B"}) {
        // The O'B row is inserted only for its own case; SQL writes the quote doubled.
        if (std::string(duplicate) == "O'B")
            db_.exec("insert into biz_lines (line_code, subline_code, name, short_name) "
                     "values ('04', '00', 'Obras', 'O''B')");
        CategoryDlg dialog(nullptr, -1, "Nuevo", wxDefaultPosition, wxDefaultSize, 0, "");
        EXPECT_EQ(ok_with(dialog, "Pantalones cortos", duplicate), -1) << duplicate;
        EXPECT_TRUE(is_red(dialog.txtShortName)) << duplicate;
        // The refused value is neither trimmed nor upper-cased in the field.
        EXPECT_EQ(dialog.txtShortName->GetValue(), duplicate) << "the field is left as typed";
    }
}

// Both Save clicks happen inside one modal run; the second, with a free name, is what ends
// ShowModal with OK.
TEST_F(BizLineDialogTest, ANewShortNameClosesWithOkAndTheFieldStaysRedTillThen) {
    CategoryDlg dialog(nullptr, -1, "Nuevo", wxDefaultPosition, wxDefaultSize, 0, "");
    ModalDriver driver([&dialog](wxDialog *) {
        dialog.txtName->ChangeValue("Bufandas");
        dialog.txtShortName->ChangeValue("CAS");
        click(dialog.btnSave);
        EXPECT_TRUE(dialog.IsModal()) << "CAS is taken";
        dialog.txtShortName->ChangeValue("BUF");
        // Editing the field does not clear the red; only the next Save checks again.
        EXPECT_TRUE(is_red(dialog.txtShortName));
        click(dialog.btnSave);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.txtName->GetValue(), "Bufandas");
    EXPECT_EQ(dialog.txtShortName->GetValue(), "BUF");
}

// With an empty or blank name, even the taken PAN closes with OK. Two- and four-letter short names
// pass too.
TEST_F(BizLineDialogTest, AnEmptyNameOrAShortNameOfOtherLengthIsNotCheckedHere) {
    struct Case {
        const char *name, *short_name;
    } cases[] = {{"", "PAN"}, {"   ", "PAN"}, {"Pantalones", "PA"}, {"Pantalones", "PANT"}};
    for (const Case &c : cases) {
        CategoryDlg dialog(nullptr, -1, "Nuevo", wxDefaultPosition, wxDefaultSize, 0, "");
        EXPECT_EQ(ok_with(dialog, c.name, c.short_name), wxID_OK) << c.short_name;
        EXPECT_FALSE(is_red(dialog.txtShortName));
    }
}

// ---- Question and date prompts ---------------------------------------------

TEST(QuestionPrompt, TrueOnlyForYesAndNoIsTheDefault) {
    // Yes answers true; No and Cancel both answer false.
    struct Case {
        int answer;
        bool result;
    } cases[] = {{wxID_YES, true}, {wxID_NO, false}, {wxID_CANCEL, false}};
    for (const Case &c : cases) {
        long style = 0;
        // The callback's return value is the button the message dialog answers with. The style is
        // read here because the dialog exists only during ShowQuestionDlg.
        ModalAnswer answer([&](wxDialog *dialog) {
            style = dynamic_cast<wxMessageDialogBase *>(dialog)->GetMessageDialogStyle();
            EXPECT_EQ(dialog->GetTitle(), "Question");
            return c.answer;
        });
        EXPECT_EQ(ShowQuestionDlg(nullptr, "Remover Columnas con Total Cero?", "Question"),
                  c.result);
        EXPECT_TRUE(style & wxNO_DEFAULT) << "Enter at once answers No";
        EXPECT_TRUE(style & wxICON_QUESTION);
    }
}

// answer is what ShowPickDateDlg returned; it is empty after Cancel or a refused value.
struct DatePromptRun {
    wxString answer;
    wxString shown_first; // what the field held when the prompt opened
    // Copied from the driver after the run; a refused default is expected to leave exactly one.
    std::vector<std::string> messages;
};

// Runs the date prompt: the user empties its field and types `typed` (or,
// with nullopt, leaves it as it is) and presses `button`. A prompt that
// stays open after that is cancelled.
DatePromptRun pick_date(const wxString &default_date, const std::optional<wxString> &typed,
                        int button) {
    DatePromptRun run;
    ModalDriver driver([&](wxDialog *dialog) {
        // The date field is found by its id 3000.
        auto *field = dynamic_cast<wxTextCtrl *>(dialog->FindWindow(3000));
        ASSERT_NE(field, nullptr);
        run.shown_first = field->GetValue();
        if (typed) {
            // The field is emptied first, so typed keys replace the old date rather than add to
            // it. type_keys goes through the field's key handling, so its filter drops what it
            // refuses.
            field->ChangeValue("");
            type_keys(field, *typed);
        }
        click(dialog->FindWindow(button));
        // A prompt left open by a refused value is cancelled, so ShowPickDateDlg returns.
        if (dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
    });
    run.answer = ShowPickDateDlg(nullptr, "Escoja Fecha", "Reporte", default_date);
    run.messages = driver.messages;
    return run;
}

// 20240229 is a leap day and passes; 20230229 and month 13 do not. Seven digits, an empty field or
// Cancel all give "".
TEST(DatePrompt, AnswersARealDateOfEightDigitsAfterOkOnly) {
    struct Case {
        const char *typed;
        int button;
        const char *answer;
    } cases[] = {
        {"20240229", wxID_OK, "20240229"},
        {"20231231", wxID_OK, "20231231"},
        {"20240229", wxID_CANCEL, ""},
        {"2024022", wxID_OK, ""},
        {"", wxID_OK, ""},
        {"20241301", wxID_OK, ""},
        {"20230229", wxID_OK, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(pick_date("20240101", wxString(c.typed), c.button).answer, c.answer)
            << c.typed << " " << c.button;
    // With nullopt the default 20240315 is kept and returned unchanged.
    EXPECT_EQ(pick_date("20240315", std::nullopt, wxID_OK).answer, "20240315")
        << "the default as it is";
}

// "202401019" stops at eight digits, giving 20240101. In "2024a0b1c01" the letters are dropped,
// leaving 20240101.
TEST(DatePrompt, TheFieldTakesNoNinthDigitAndNoLetter) {
    EXPECT_EQ(pick_date("20240101", wxString("202401019"), wxID_OK).answer, "20240101");
    EXPECT_EQ(pick_date("20240101", wxString("2024a0b1c01"), wxID_OK).answer, "20240101");
}

// A default that is not eight digits is shown as it is, but OK then answers "". Typing a real date
// over it makes OK succeed.
TEST(DatePrompt, ADefaultThatIsNoDateIsShownAndMustBeCorrected) {
    const DatePromptRun kept = pick_date("2024-1-1", std::nullopt, wxID_OK);
    EXPECT_EQ(kept.shown_first, "2024-1-1");
    EXPECT_EQ(kept.answer, "");
    EXPECT_EQ(kept.messages.size(), 1u) << "the field's validator refuses it";

    EXPECT_EQ(pick_date("2024-1-1", wxString("20240101"), wxID_OK).answer, "20240101");
}

} // namespace
