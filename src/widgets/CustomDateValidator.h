#pragma once

// The validator of every date field: a single-line text control in which the
// user types a date as eight digits, year, month and day ("20240229"). Only
// digits can be typed; Validate accepts a real calendar date, optionally within
// bounds given as ISO dates, optionally an empty field, and copies the accepted
// eight digits into the window's own buffer.
//
//   char date[9] = "";                  // 8 digits and the terminator
//   CustomDateValidator v(date);
//   v.SetHigherBoundDate("2024-05-31"); // before attaching: the control keeps a clone
//   txtDate->SetValidator(v);
//   if (txtDate->GetValidator()->Validate(this)) use(date);

#include <wx/validate.h>

struct fpt_struct {
    char m_lBoundDate[11]; // lower bound "YYYY-MM-DD", or empty for none
    char m_hBoundDate[11]; // upper bound "YYYY-MM-DD", or empty for none
    char *text;            // receives exactly 8 characters (no terminator); not owned; may be null
    bool m_couldBeEmpty;   // an empty field is valid
};

class CustomDateValidator : public wxValidator {
  public:
    explicit CustomDateValidator(char *text);
    CustomDateValidator(const CustomDateValidator &tocopy);

    wxObject *Clone() const override { return new CustomDateValidator(*this); }

    // Both take at most 10 characters of an ISO date; one that does not parse
    // is ignored when validating.
    void SetLowerBoundDate(const char *lBoundDate);
    void SetHigherBoundDate(const char *hBoundDate);
    void SetCouldHaveEmptyValue(bool hValCouldBeEmpty);

    // True for a real date of 8 digits within the bounds, or for an empty field
    // when allowed. A date outside a bound is written to the buffer all the
    // same and logged as an error ("Fecha debe ser mayor" / "Fecha debe ser
    // menor"); a malformed date is refused without a message.
    bool Validate(wxWindow *parent) override;
    // Shows the buffer's text in the control (emitting its text-changed event).
    bool TransferToWindow() override;
    // The buffer is filled by Validate only.
    bool TransferFromWindow() override { return true; }

    // Lets through digits, control keys, navigation keys and anything typed
    // with Ctrl or Alt (so pasting works); swallows every other character.
    void OnChar(wxKeyEvent &event);
    // Connected nowhere: forms that react to leaving a date field connect their own.
    void OnKillFocus(wxFocusEvent &event) { event.Skip(); }

  private:
    fpt_struct m_val;

    wxDECLARE_EVENT_TABLE();
};
