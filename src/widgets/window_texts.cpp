/*
 * Converts between the core's UTF-8 texts and the toolkit's strings in both directions. A null C
 * string becomes empty, and amounts go through the core's cent formatter. text_of reads through
 * `field` without checking it, so it needs a real control.
 */
#include "widgets/window_texts.h"

#include <wx/textctrl.h>

#include "entities/money/money_cents.h"

wxString utf8(const char *text) {
    return wxString::FromUTF8(text ? text : "");
}

wxString utf8(const std::string &text) {
    return wxString::FromUTF8(text);
}

wxString format_utf8(const char *format, const wxString &value) {
    return wxString::Format(utf8(format), value);
}

wxString money_text(long long cents) {
    return utf8(money_format_cents(cents));
}

std::string to_utf8(const wxString &text) {
    return text.utf8_string();
}

std::string text_of(const wxTextCtrl *field) {
    return to_utf8(field->GetValue());
}
