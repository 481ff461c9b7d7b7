/*
 * Tests the MTextArea note dialog. It covers the value with trailing white space removed, the
 * dialog's first size, the character limit on every insertion, and the answers to OK, Cancel and
 * Escape. The limit is checked both through the text control and directly through
 * text_within_limit, which compares the text before and after an edit. The modal tests run the
 * real ShowModal with the action queued by CallAfter, so buttons and keys end the loop as they
 * would for a user.
 */
#include "widgets/MTextArea.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/textctrl.h>

#include "gui_support/window_test.h"
#include "gui_support/gui_test.h"

namespace {

const wxPoint k_position(100, 100);
const wxSize k_size(600, 480);

// Runs the dialog's real modal loop; `act` runs inside it, once the loop turns.
int show_and(MTextArea &dialog, std::function<void(MTextArea &)> act) {
    // act is copied into the queued call. The dialog is captured by reference because it outlives
    // the modal loop.
    dialog.CallAfter([&dialog, act] { act(dialog); });
    return dialog.ShowModal();
}

void click(wxButton *button) {
    // A made-up click that the button itself processes, and that then goes up to the dialog.
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

void press_escape(wxWindow *window) {
    // Escape is sent as a char-hook event, the first stage of key handling, which goes up to the
    // dialog.
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_ESCAPE;
    key.SetEventObject(window);
    window->ProcessWindowEvent(key);
}

TEST(NoteDialog, ValueDropsTrailingWhiteSpaceAndKeepsLeading) {
    // The arguments after the text are the character limit, position, size and style. A limit of 0
    // means no limit.
    MTextArea dialog(nullptr, wxID_ANY, ":Nota", "  hola\tmundo \t\n\n  ", 0, k_position, k_size,
                     wxRESIZE_BORDER | wxMAXIMIZE_BOX);
    EXPECT_EQ(dialog.GetName(), "dialog");
    EXPECT_EQ(dialog.GetTitle(), ":Nota");
    // Tabs, spaces and newlines at the end are removed; the two leading spaces stay.
    EXPECT_EQ(dialog.GetValue(), "  hola\tmundo");
    dialog.dialogText->ChangeValue(wxString::FromUTF8("Ñandú y cigüeña"));
    EXPECT_EQ(dialog.GetValue().utf8_string(), "Ñandú y cigüeña");
    dialog.dialogText->ChangeValue("");
    EXPECT_EQ(dialog.GetValue(), "");
}

TEST(NoteDialog, OpensWithRoomForSeveralLinesOfTheNoteAndItsTitle) {
    gui_clear_logged_messages();
    MTextArea dialog(nullptr, wxID_ANY, "Nota del cierre de caja", "una\ndos\ntres", -1, k_position,
                     k_size, wxRESIZE_BORDER | wxMAXIMIZE_BOX);
    dialog.Show();
    gui_pump_events();
    save_screenshot(&dialog, "note");
    EXPECT_TRUE(dialog.dialogText->IsMultiLine());
    const wxSize text = dialog.dialogText->GetClientSize();
    // The text area has room for at least 8 lines of 40 characters.
    EXPECT_GE(text.y, 8 * dialog.dialogText->GetCharHeight());
    EXPECT_GE(text.x, 40 * dialog.dialogText->GetCharWidth());
    EXPECT_GE(dialog.GetClientSize().x, dialog.btnOk->GetSize().x + dialog.btnCancel->GetSize().x);
    EXPECT_TRUE(title_fits(&dialog));
    dialog.Hide();
    gui_pump_events();
    EXPECT_TRUE(gui_logged_messages().empty()) << gui_logged_messages().front().text;
}

TEST(NoteDialog, LimitRefusesWhatDoesNotFitWhereverItIsTyped) {
    MTextArea dialog(nullptr, wxID_ANY, "t", "", 128, k_position, k_size, wxDEFAULT_DIALOG_STYLE);
    // With a limit of 128 and 127 characters already in, only 'b' fits and 'c' is refused.
    dialog.dialogText->AppendText(wxString('a', 127));
    dialog.dialogText->AppendText("bc");
    gui_pump_events();
    EXPECT_EQ(dialog.dialogText->GetValue(), wxString('a', 127) + "b") << "the 129th is refused";

    dialog.dialogText->SetInsertionPoint(10);
    dialog.dialogText->WriteText("XYZ");
    gui_pump_events();
    EXPECT_EQ(dialog.dialogText->GetValue(), wxString('a', 127) + "b") << "full: nothing fits";

    // Removing three characters makes room for three of the five inserted at the start: "123" is
    // kept and "45" dropped.
    dialog.dialogText->Remove(0, 3);
    dialog.dialogText->SetInsertionPoint(0);
    dialog.dialogText->WriteText("12345");
    gui_pump_events();
    EXPECT_EQ(dialog.dialogText->GetValue(), "123" + wxString('a', 124) + "b");
    EXPECT_EQ(dialog.dialogText->GetValue().length(), 128u);
}

TEST(NoteDialog, NoLimitOrTheFieldsOwnTakeLongTexts) {
    for (int limit : {0, -1}) {
        MTextArea dialog(nullptr, wxID_ANY, "t", "", limit, k_position, k_size,
                         wxDEFAULT_DIALOG_STYLE);
        dialog.dialogText->AppendText(wxString('x', 20000));
        // Both 0 and -1 lift the limit, so all 20000 characters are kept.
        EXPECT_EQ(dialog.GetValue().length(), 20000u) << "limit " << limit;
    }
}

TEST(NoteDialog, EditBeyondTheLimitKeepsOnlyTheInsertedCharactersThatFit) {
    struct Case {
        const char *before, *after;
        size_t limit;
        const char *kept;
    } cases[] = {
        {"abc", "abcd", 5, "abcd"},            // fits
        {"abcd", "abcdXYZ", 5, "abcdX"},       // typed at the end
        {"abcd", "aXYZbcd", 5, "aXbcd"},       // typed in the middle
        {"abcd", "XYZabcd", 5, "Xabcd"},       // typed at the start
        {"abcde", "abXYZde", 5, "abXde"},      // a selection replaced by more
        {"aaaa", "aaaaaa", 5, "aaaaa"},        // repeated letters
        {"abcdefg", "abcdefgh", 5, "abcdefg"}, // over the limit already: no more
    };
    // Worked case: "abcde" to "abXYZde" keeps the prefix "ab" and the suffix "de", so "c" was
    // replaced by "XYZ". Four characters are kept, so with a limit of 5 only "X" fits.
    for (const Case &c : cases)
        EXPECT_EQ(text_within_limit(c.before, c.after, c.limit), c.kept) << c.after;
}

TEST(NoteDialog, OkAnswersOkAndCancelOrEscapeAnswerCancel) {
    MTextArea dialog(nullptr, wxID_ANY, "t", "nota", -1, k_position, k_size,
                     wxRESIZE_BORDER | wxMAXIMIZE_BOX);
    EXPECT_EQ(show_and(dialog, [](MTextArea &d) { click(d.btnOk); }), wxID_OK);
    EXPECT_EQ(show_and(dialog, [](MTextArea &d) { click(d.btnCancel); }), wxID_CANCEL);
    EXPECT_EQ(show_and(dialog, [](MTextArea &d) { press_escape(d.dialogText); }), wxID_CANCEL);
    EXPECT_EQ(dialog.GetValue(), "nota") << "the text outlives the modal loop";
}

TEST(NoteDialog, WithOkHiddenOnlyCancelIsLeftAndTheAnswerIsCancel) {
    MTextArea dialog(nullptr, wxID_ANY, "t", "solo lectura", 0, k_position, k_size,
                     wxDEFAULT_DIALOG_STYLE);
    dialog.HideOkButton();
    EXPECT_FALSE(dialog.btnOk->IsShown());
    EXPECT_TRUE(dialog.btnCancel->IsShown());
    EXPECT_EQ(show_and(dialog, [](MTextArea &d) { press_escape(d.dialogText); }), wxID_CANCEL);
    // Hiding OK does not make the text read-only.
    EXPECT_TRUE(dialog.dialogText->IsEditable());
}

} // namespace
