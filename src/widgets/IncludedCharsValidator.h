#pragma once

// The validator of a field that takes only some characters: digits for a
// quantity, digits and a dash for an invoice number, digits and the decimal
// separator for an amount typed in a prompt. A plain character outside them
// is refused as it is typed; chords (a button's mnemonic such as Alt+A, a copy,
// a paste), Enter and the keys without a character go on to the window, so
// that the window's keys work from this field as from any other
// (widgets/typed_keys.h). Validate, as the toolkit's include-list validator,
// refuses a text (pasted, say) with a character outside them.
//
//   txtQuantity->SetValidator(IncludedCharsValidator("0123456789"));

#include <wx/valtext.h>

class IncludedCharsValidator : public wxTextValidator {
  public:
    explicit IncludedCharsValidator(const wxString &included);
    IncludedCharsValidator(const IncludedCharsValidator &other) = default;

    wxObject *Clone() const override { return new IncludedCharsValidator(*this); }

  private:
    void OnChar(wxKeyEvent &event);

    wxDECLARE_EVENT_TABLE();
};
