#pragma once

// The validator of every amount field: it binds a single-line text control to
// a double (or an int) of the window. While the user types it lets through
// only keys that keep a well-formed number within the field's length and
// precision (a refused key rings the bell); it writes the bound value into
// the field, reads it back, and rewrites the text when the field loses the
// focus ("5" becomes "5.00"). The rules are number_format_rules'.
//
//   double credit_limit = 0;
//   txtCreditLimit->SetValidator(
//       fsFloatingPointValidator(fsNTV_ZERO_AS_BLANK, &credit_limit, 19, 2));
//   panel->TransferDataFromWindow();    // credit_limit now holds the field's number

#include <wx/textctrl.h>
#include <wx/validate.h>

#include "widgets/number_format_rules.h"

class fsFloatingPointValidator : public wxValidator {
  public:
    using VariableType = number_variable_type;

    // For the toolkit's dynamic creation: bound to nothing.
    fsFloatingPointValidator();
    fsFloatingPointValidator(long style, int *val, int maxLen);
    // `precision` -1 means 20 decimals.
    fsFloatingPointValidator(long style, double *val, int maxLen, int precision);
    fsFloatingPointValidator(const fsFloatingPointValidator &val);
    ~fsFloatingPointValidator() override = default;

    wxObject *Clone() const override { return new fsFloatingPointValidator(*this); }
    void Copy(const fsFloatingPointValidator &val);

    void SetPrecision(int precision) { m_precision = precision == -1 ? 20 : precision; }
    void SetStyle(long style) { m_validatorStyle = style; }
    bool HasFlag(fsFloatingPointValidatorStyle style) const {
        return (m_validatorStyle & style) != 0;
    }

    // Everything is checked while typing.
    bool Validate(wxWindow *) override { return true; }
    // The bound value into the field (its text event is sent); false when the
    // validator is not on a text control.
    bool TransferToWindow() override;
    // The field's number into the bound variable: 0 for an empty field; false
    // when the validator is not on a text control.
    bool TransferFromWindow() override;

    wxTextCtrl *GetTextEntry() const;
    int *GetIntVar() const;
    double *GetDoubleVar() const;
    wxString FormatDoubleToString(double val) const;

    void OnChar(wxKeyEvent &event);
    void OnKillFocus(wxFocusEvent &event);

  private:
    void Init();
    number_field field() const;

    long m_validatorStyle = fsNTV_FILTER_NONE;
    VariableType m_vType = vtUndefined;
    int m_maxLen = 0;
    int m_precision = 0;
    int *m_intValue = nullptr;
    double *m_doubleValue = nullptr;

    // Pressing "." types the decimal separator where the locale's is ",".
    static bool m_convertDotToComma;

    wxDECLARE_DYNAMIC_CLASS(fsFloatingPointValidator);
    wxDECLARE_EVENT_TABLE();
};
