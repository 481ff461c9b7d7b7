#pragma once

// The texts a window shows and reads back. The core and the labels hold UTF-8;
// the toolkit's strings hold characters, so every text crosses here, whatever
// the locale. Amounts in cents show with two decimals, as the core formats
// them. A window title made from a button label is title_from_label
// (window_services/menu_helpers.h).

#include <string>

#include <wx/string.h>

class wxTextCtrl;

// A UTF-8 text as the toolkit's string; null is empty.
wxString utf8(const char *text);
wxString utf8(const std::string &text);

// The UTF-8 `format`, its one "%s" replaced by `value`.
wxString format_utf8(const char *format, const wxString &value);

// An amount in cents with two decimals: "-25.00", "0.05", "0.00".
wxString money_text(long long cents);

// The toolkit's string as UTF-8.
std::string to_utf8(const wxString &text);

// What `field` holds, as UTF-8.
std::string text_of(const wxTextCtrl *field);
