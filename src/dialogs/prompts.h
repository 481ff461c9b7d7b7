#pragma once

// One-line questions to the user, each in a modal box of the toolkit: a yes
// or no question, and a date typed as eight digits (year, month, day). They
// keep no state and report nothing themselves: the caller decides what an
// answer means.

#include <wx/string.h>

class wxWindow;

// True only when the user answers Yes; No (the default button), Escape and
// the close box give false.
bool ShowQuestionDlg(wxWindow *parent, wxString message, wxString title);

// Asks for a date in a field that takes at most eight digits, starting with
// `defaultDate` as it is. The date typed as "%Y%m%d" when the user pressed
// OK on a real date of eight digits; the empty text otherwise (Cancel,
// Escape, the close box, fewer digits or no such date).
wxString ShowPickDateDlg(wxWindow *parent, wxString message, wxString caption,
                         wxString defaultDate);
