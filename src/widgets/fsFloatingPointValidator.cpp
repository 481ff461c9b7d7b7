/*
 * Binds a wxTextCtrl to an int or double variable through the number_format_rules functions. Each
 * constructor records a style, length and precision, and field() packs them with the locale's
 * separators into a number_field. TransferToWindow formats the bound value into the control, and
 * TransferFromWindow reads the control's text back into the variable. OnChar checks each typed key
 * against the text as it would be after the key, and OnKillFocus rewrites the text when the focus
 * leaves. Copy carries every per-instance setting over, so Clone's copy stays bound to the same
 * variable.
 */
#include "widgets/fsFloatingPointValidator.h"

#include <wx/utils.h>

#include "widgets/fsNumberFormatter.h"

// Registers the class for run-time type checks and creation by name, which is what the default
// constructor serves.
wxIMPLEMENT_DYNAMIC_CLASS(fsFloatingPointValidator, wxValidator);

// clang-format off
wxBEGIN_EVENT_TABLE(fsFloatingPointValidator, wxValidator)
    EVT_CHAR(fsFloatingPointValidator::OnChar)
    EVT_KILL_FOCUS(fsFloatingPointValidator::OnKillFocus)
wxEND_EVENT_TABLE();
// clang-format on

bool fsFloatingPointValidator::m_convertDotToComma = true;

fsFloatingPointValidator::fsFloatingPointValidator() {
    // With the type left at vtUndefined, number_key_ok refuses every key, and TransferToWindow
    // empties the field because it writes no variable's text.
    Init();
}

fsFloatingPointValidator::fsFloatingPointValidator(long style, int *val, int maxLen)
    : m_validatorStyle(style) {
    // Init resets m_vType to vtUndefined, so the type has to be set after this call.
    Init();
    m_intValue = val;
    m_maxLen = maxLen;
    m_vType = vtInteger;
}

fsFloatingPointValidator::fsFloatingPointValidator(long style, double *val, int maxLen,
                                                   int precision)
    : m_validatorStyle(style) {
    Init();
    m_doubleValue = val;
    m_maxLen = maxLen;
    // A precision of 0 makes number_key_ok check this double field like an integer one, so the
    // decimal separator is refused.
    SetPrecision(precision);
    m_vType = vtDouble;
}

// The base starts empty; Copy then fills both the base's state and this class's members.
fsFloatingPointValidator::fsFloatingPointValidator(const fsFloatingPointValidator &val)
    : wxValidator() {
    Copy(val);
}

void fsFloatingPointValidator::Init() {
    m_vType = vtUndefined;
    // Called for its side effect: the first call anywhere fixes the separators in a static, so
    // every later reader sees the same pair.
    number_locale_separators();
}

// The static m_convertDotToComma is shared by all instances, so it is not copied.
void fsFloatingPointValidator::Copy(const fsFloatingPointValidator &val) {
    wxValidator::Copy(val);
    m_validatorStyle = val.m_validatorStyle;
    m_vType = val.m_vType;
    m_maxLen = val.m_maxLen;
    m_precision = val.m_precision;
    m_intValue = val.m_intValue;
    m_doubleValue = val.m_doubleValue;
}

// Built anew on each call, so a later SetStyle or SetPrecision applies from the next key or
// transfer.
number_field fsFloatingPointValidator::field() const {
    number_field field;
    field.style = m_validatorStyle;
    field.type = m_vType;
    field.max_len = m_maxLen;
    field.precision = m_precision;
    field.seps = number_locale_separators();
    return field;
}

wxTextCtrl *fsFloatingPointValidator::GetTextEntry() const {
    // wxDynamicCast gives null when the window is not a wxTextCtrl; the assertion fires only in
    // debug builds, and callers check for null.
    auto *text = wxDynamicCast(m_validatorWindow, wxTextCtrl);
    wxASSERT_MSG(text, "fsFloatingPointValidator can only be used with wxTextCtrl or wxComboBox");
    return text;
}

int *fsFloatingPointValidator::GetIntVar() const {
    // The check is an assertion only; the pointer, which may be null, is returned either way.
    wxASSERT_MSG(m_vType == vtInteger, "m_vType == vtInteger");
    return m_intValue;
}

double *fsFloatingPointValidator::GetDoubleVar() const {
    wxASSERT_MSG(m_vType == vtDouble, "m_vType == vtDouble");
    return m_doubleValue;
}

// Honours only the thousands-separator style; zero-as-blank and no-trailing-zeroes apply only in
// TransferToWindow.
wxString fsFloatingPointValidator::FormatDoubleToString(double val) const {
    return fsNumberFormatter::FormatDoubleToString(
        val, m_maxLen, m_precision,
        HasFlag(fsNTV_THOUSANDS_SEPARATOR) ? fsNFS_THOUSANDS_SEP : fsNFS_NONE);
}

bool fsFloatingPointValidator::TransferToWindow() {
    wxTextCtrl *control = GetTextEntry();
    if (!control) return false;
    std::string text;
    // With no bound variable or an undefined type, `text` stays empty and the field is cleared.
    if (m_vType == vtInteger && m_intValue)
        text = number_text_for_int(field(), *m_intValue);
    else if (m_vType == vtDouble && m_doubleValue)
        text = number_text_for_double(field(), *m_doubleValue);
    control->SetValue(wxString::FromUTF8(text));
    return true;
}

bool fsFloatingPointValidator::TransferFromWindow() {
    wxTextCtrl *control = GetTextEntry();
    if (!control) return false;
    // number_read_int and number_read_double give 0 for text with no leading digits and stop at
    // the first character they do not read, so "12abc" gives 12.
    const std::wstring text = control->GetValue().ToStdWstring();
    const number_separators seps = number_locale_separators();
    if (m_vType == vtInteger && m_intValue) *m_intValue = number_read_int(text, seps);
    if (m_vType == vtDouble && m_doubleValue) *m_doubleValue = number_read_double(text, seps);
    return true;
}

void fsFloatingPointValidator::OnChar(wxKeyEvent &event) {
    // m_validatorWindow is null until the validator is attached to a control; the key then passes
    // through unchecked.
    wxTextCtrl *control = m_validatorWindow ? GetTextEntry() : nullptr;
    if (!control) {
        event.Skip();
        return;
    }
    // A typed character is judged by the character itself, so that no letter
    // outside ASCII passes as a key without a code; a key without a
    // character, such as an arrow, by its key code. Chords belong to the
    // window (widgets/typed_keys.h): a mnemonic works from this field too.
    const wxChar typed = event.GetUnicodeKey();
    const int code = typed != WXK_NONE ? static_cast<int>(typed) : event.GetKeyCode();
    // Passed on: chords, control characters such as Backspace (8) and Tab (9), Delete, and keys
    // without a character whose codes are above 300, such as arrows and Home.
    if (event.HasModifiers() || code < WXK_SPACE || code == WXK_DELETE ||
        (typed == WXK_NONE && code > 300)) {
        event.Skip();
        return;
    }
    const number_separators seps = number_locale_separators();
    // With the flag set and ',' as the locale's decimal separator, "." becomes ","; otherwise the
    // key is unchanged.
    const wchar_t key = number_key_as_typed(static_cast<wchar_t>(code), m_convertDotToComma, seps);
    long from = 0, to = 0;
    control->GetSelection(&from, &to);
    // The entry is the text with the selection already removed, so the check judges the text the
    // key would actually produce.
    const number_entry entry = number_entry_for_typing(control->GetValue().ToStdWstring(),
                                                       control->GetInsertionPoint(), from, to);
    if (!number_key_ok(field(), entry, key)) {
        // Returning without Skip swallows the key, so the control never inserts it.
        if (!wxValidator::IsSilent()) wxBell();
        return;
    }
    // A converted key must be written here, because skipping the event would insert the original
    // "."; WriteText replaces the selection as typing would.
    if (key != static_cast<wchar_t>(code))
        control->WriteText(wxString(key));
    else
        event.Skip();
}

void fsFloatingPointValidator::OnKillFocus(wxFocusEvent &event) {
    if (wxTextCtrl *control = m_validatorWindow ? GetTextEntry() : nullptr) {
        // SetValue clears the control's modified flag, so the flag is read before any rewrite.
        const bool modified = control->IsModified();
        if (const auto shown = number_text_on_leaving(field(), control->GetValue().ToStdWstring()))
            control->SetValue(wxString::FromUTF8(*shown));
        // Restoring the flag keeps a user's edit visible as a change after the text is
        // reformatted.
        if (modified) control->MarkDirty();
    }
    // Skipped so the control's own focus-loss handling still runs.
    event.Skip();
}
