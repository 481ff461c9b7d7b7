#include "widgets/IncludedCharsValidator.h"

#include <wx/utils.h>

#include "widgets/typed_keys.h"

// The table follows the plain validator's, not the toolkit's text validator's:
// that one's character handler would refuse the chords this one lets through.
// clang-format off
wxBEGIN_EVENT_TABLE(IncludedCharsValidator, wxValidator)
    EVT_CHAR(IncludedCharsValidator::OnChar)
wxEND_EVENT_TABLE();
// clang-format on

IncludedCharsValidator::IncludedCharsValidator(const wxString &included)
    : wxTextValidator(wxFILTER_INCLUDE_CHAR_LIST) {
    SetCharIncludes(included);
}

void IncludedCharsValidator::OnChar(wxKeyEvent &event) {
    event.Skip();
    if (!GetWindow() || !key_types_plain_character(event) ||
        IsCharIncluded(wxUniChar(event.GetUnicodeKey())))
        return;
    if (!IsSilent()) wxBell();
    event.Skip(false);
}
