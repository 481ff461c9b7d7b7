#pragma once

// Numbers as the windows write them: a precision, optional thousands
// separators, optional leading blanks, and zero as an empty text when asked.
// The rules are number_format_rules'; these are their window-text forms, in
// the numeric locale's separators.
//
//   fsNumberFormatter::FormatDoubleToString(5, 19, 2, fsNFS_NONE)   // "5.00"

#include <wx/string.h>

#include "widgets/number_format_rules.h"

class fsNumberFormatter {
  public:
    fsNumberFormatter() = delete;

    // Determines the separators of the numeric locale (once).
    static void SetSeparators();

    static wxString FormatDoubleToString(double val, int maxLen, int precision, int flags);
    static wxString FormatIntToString(int val, int maxLen, int flags);
    static wxString AddThousandsSeparators(const wxString &s);
    static wxString RemoveThousandsSeparators(const wxString &s);
    // For texts with decimals: "2.50" gives "2.5" and "3.00" gives "3".
    static wxString RemoveTrailingZeroes(const wxString &s);
};
