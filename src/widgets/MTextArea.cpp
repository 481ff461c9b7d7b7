/*
 * Builds the note dialog: a multi-line field over an OK and Cancel pair, sized to show about 60
 * characters by 10 lines and widened to its title. When a positive limit is given, every text
 * change is watched. An edit that passes the limit is cut after its change event returns, by
 * keep_within_limit, which compares the field with m_accepted_text (the last text within bounds)
 * and lets text_within_limit drop only what the edit inserted. GetValue runs the same cut before
 * reading, so an edit whose queued cut has not run yet is trimmed too.
 */
#include "widgets/MTextArea.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "widgets/window_icon.h"
#include "widgets/fit_to_texts.h"

namespace {
// What the text area shows at once, in characters and lines.
constexpr int NOTE_COLUMNS = 60;
constexpr int NOTE_LINES = 10;
} // namespace

MTextArea::MTextArea(wxWindow *parent, int id, wxString title, wxString note_value,
                     int note_field_max_length, const wxPoint &position, const wxSize &size,
                     long style)
    : wxDialog(parent, id, title, position, size, style, "dialog"),
      m_note_field_max_length(note_field_max_length) {
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    dialogText = new wxTextCtrl(panel, wxID_ANY, note_value, wxDefaultPosition, wxDefaultSize,
                                wxTE_MULTILINE, wxDefaultValidator, "text");
    // -1 asks for the field's own maximum, which a multi-line field does not have.
    if (m_note_field_max_length > 0) {
        // The reference text is kept only while a limit is set; without one, keep_within_limit
        // returns before reading it.
        m_accepted_text = note_value;
        dialogText->Bind(wxEVT_TEXT, &MTextArea::OnTextChanged, this);
    }
    btnOk = new wxButton(panel, wxID_OK, _("OK"), wxDefaultPosition, wxDefaultSize, 0,
                         wxDefaultValidator, "button");
    btnCancel = new wxButton(panel, wxID_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, "button");
    do_layout();
    set_icon_of_top_window(this);
    dialogText->SetFocus();
}

void MTextArea::do_layout() {
    auto *top = new wxBoxSizer(wxVERTICAL);
    auto *panel_sizer = new wxBoxSizer(wxVERTICAL);
    auto *text_grid = new wxFlexGridSizer(2, 1, 0, 0);
    auto *button_grid = new wxGridSizer(1, 2, 5, 10);
    // Fitted to its content, the dialog would show one line of a note.
    dialogText->SetMinSize(dialogText->GetSizeFromTextSize(
        NOTE_COLUMNS * dialogText->GetCharWidth(), NOTE_LINES * dialogText->GetCharHeight()));
    text_grid->Add(dialogText, 1, wxEXPAND, 0);
    // A growable row and column let the field take all the room the dialog gains when the user
    // resizes it.
    text_grid->AddGrowableRow(0);
    text_grid->AddGrowableCol(0);
    button_grid->Add(btnOk, 0, 0, 0);
    button_grid->Add(btnCancel, 0, 0, 0);
    panel_sizer->Add(text_grid, 1, wxEXPAND, 0);
    panel_sizer->Add(button_grid, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    panel->SetSizer(panel_sizer);
    top->Add(panel, 1, wxEXPAND, 0);
    SetSizer(top);
    top->Fit(this);
    // Fit sizes the dialog to its controls first; fit_to_texts may then widen it so the title
    // shows whole.
    fit_to_texts(this);
    Layout();
}

wxString MTextArea::GetValue() {
    keep_within_limit();
    wxString text = dialogText->GetValue();
    text.Trim(true);
    return text;
}

void MTextArea::HideOkButton() {
    btnOk->Hide();
}

void MTextArea::OnTextChanged(wxCommandEvent &event) {
    // An over-long text is not recorded as accepted: the queued keep_within_limit still needs the
    // text from before the edit to tell what the edit inserted.
    if (dialogText->GetValue().length() > static_cast<size_t>(m_note_field_max_length))
        CallAfter(&MTextArea::keep_within_limit);
    else
        m_accepted_text = dialogText->GetValue();
    event.Skip();
}

void MTextArea::keep_within_limit() {
    if (m_note_field_max_length <= 0) return;
    const wxString text = dialogText->GetValue();
    const auto limit = static_cast<size_t>(m_note_field_max_length);
    // A text over the limit but no longer than the last accepted one is left alone. For example, a
    // note loaded at 15 characters under a limit of 10 that the user shortens to 13 stays at 13.
    if (text.length() > limit && text.length() > m_accepted_text.length()) {
        const long caret = dialogText->GetInsertionPoint();
        const wxString kept = text_within_limit(m_accepted_text, text, limit);
        dialogText->ChangeValue(kept);
        // The caret moves back by the number of characters dropped. Before "abcdefg" (7), limit
        // 10, pasting 5 at the end gives 12 with the caret at 12; 3 fit, 2 are dropped, so the
        // caret goes to 10.
        const long dropped = static_cast<long>(text.length() - kept.length());
        dialogText->SetInsertionPoint(std::max(0L, caret - dropped));
        wxBell();
    }
    // Cut or not, the field's current text becomes the reference for the next edit.
    m_accepted_text = dialogText->GetValue();
}

// Finds the edited span as the longest common prefix, then the longest common suffix of what
// remains, and keeps only as much of the inserted span as the limit leaves beside them. For
// example, before "abcd", after "abXYZcd", limit 5: prefix 2, suffix 2, room 1, inserted 3, giving
// "abXcd".
wxString text_within_limit(const wxString &before, const wxString &after, size_t limit) {
    if (after.length() <= limit) return after;
    // The edit replaced before[prefix, before.length() - suffix) by
    // after[prefix, after.length() - suffix).
    size_t prefix = 0;
    while (prefix < before.length() && prefix < after.length() && before[prefix] == after[prefix])
        ++prefix;
    size_t suffix = 0;
    // The suffix is bounded by what is left after the prefix in both texts, so the two never
    // overlap. Before "aa", after "aaa": prefix 2, suffix 0, inserted 1.
    while (suffix < before.length() - prefix && suffix < after.length() - prefix &&
           before[before.length() - 1 - suffix] == after[after.length() - 1 - suffix])
        ++suffix;
    // Room is 0 when the unchanged text alone already reaches the limit; the whole insertion is
    // then dropped.
    const size_t room = limit > prefix + suffix ? limit - prefix - suffix : 0;
    const size_t inserted = after.length() - prefix - suffix;
    return after.substr(0, prefix) + after.substr(prefix, std::min(room, inserted)) +
           after.substr(after.length() - suffix);
}
