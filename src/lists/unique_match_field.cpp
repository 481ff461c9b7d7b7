/*
 * Ties a text field to a ListSearch. It remembers the name it is showing and the text that found
 * it, so it can tell whether the user has touched that name. The window calls searches_on on
 * key-up, queries with query_text, then reports the outcome through show_found, show_picked or
 * show_no_match. Each of those updates the last search the next key is compared with.
 */
#include "lists/unique_match_field.h"

#include <wx/event.h>
#include <wx/textctrl.h>

#include "widgets/typed_keys.h"

UniqueMatchField::UniqueMatchField(objects_t registry, wxTextCtrl *field)
    : m_field(field), m_search(registry) {
    // Handling wxEVT_CHAR lets a character be replaced before the control inserts it.
    m_field->Bind(wxEVT_CHAR, &UniqueMatchField::on_char, this);
}

bool UniqueMatchField::is_empty() const {
    return m_field->GetValue().Strip(wxString::trailing).IsEmpty();
}

bool UniqueMatchField::searches_on(const wxKeyEvent &key) {
    if (is_empty()) {
        m_match.clear();
        m_search.remember(wxEmptyString);
    }
    return m_search.reloads_on_key(m_field->GetValue(), key);
}

std::string UniqueMatchField::query_text() const {
    return m_search.query_text(m_field->GetValue());
}

void UniqueMatchField::show_found(const wxString &name) {
    show(name, m_field->GetValue().Strip(wxString::trailing));
}

void UniqueMatchField::show_picked(const wxString &name) {
    show(name, wxEmptyString);
}

void UniqueMatchField::show(const wxString &name, const wxString &typed) {
    m_typed = typed;
    m_match = name;
    // ChangeValue, unlike SetValue, sends no text-change event.
    m_field->ChangeValue(name);
    m_field->SetInsertionPointEnd();
    // With the name counted as the last search, keys that leave it unchanged do not reload.
    m_search.remember(name);
}

void UniqueMatchField::show_no_match() {
    m_match.clear();
    m_search.remember(m_field->GetValue());
}

void UniqueMatchField::clear() {
    m_match.clear();
    m_typed.clear();
    m_field->ChangeValue(wxEmptyString);
    m_search.remember(wxEmptyString);
}

void UniqueMatchField::on_char(wxKeyEvent &event) {
    if (!key_types_plain_character(event) || !shows_match_untouched()) {
        // Skip lets the control insert the character as usual.
        event.Skip();
        return;
    }
    // Written here in place of the key: the key-up that follows searches it.
    m_field->ChangeValue(m_typed + wxString(event.GetUnicodeKey()));
    m_field->SetInsertionPointEnd();
}

bool UniqueMatchField::shows_match_untouched() const {
    long from = 0, to = 0;
    m_field->GetSelection(&from, &to);
    // The name counts as untouched only when a match is shown, nothing is selected, the caret is
    // at the end and the text still equals the name.
    return !m_match.IsEmpty() && from == to &&
           m_field->GetInsertionPoint() == m_field->GetLastPosition() &&
           m_field->GetValue() == m_match;
}
