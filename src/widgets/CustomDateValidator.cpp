/*
 * Filters the keys typed into a date field and checks its text when the form validates. Validate
 * parses eight digits into a std::chrono calendar date, compares it with the optional ISO bounds
 * and copies the digits into the caller's buffer. TransferToWindow shows that buffer in the
 * control. The copy constructor serves Clone, since the control keeps its own validator: the
 * buffer pointer is shared and the bounds are copied.
 */
#include "widgets/CustomDateValidator.h"

#include <chrono>
#include <cstring>
#include <optional>
#include <string>

#include <wx/log.h>
#include <wx/textctrl.h>

wxBEGIN_EVENT_TABLE(CustomDateValidator, wxValidator) EVT_CHAR(CustomDateValidator::OnChar)
    wxEND_EVENT_TABLE()

        namespace {

    // The array is zeroed and at most 10 characters are copied, so the 11 bytes always end in a
    // terminator. A null value clears the bound. "2024-05-31T10" keeps "2024-05-31".
    void copy_bound(char(&bound)[11], const char *value) {
        std::memset(bound, 0, sizeof bound);
        if (value) std::strncpy(bound, value, sizeof bound - 1);
    }

    // Callers check the string's length first, so the `count` characters from `from` exist.
    bool all_digits(const std::string &s, size_t from, size_t count) {
        for (size_t i = from; i < from + count; ++i)
            if (s[i] < '0' || s[i] > '9') return false;
        return true;
    }

    // The calendar date of year, month and day digits at the given offsets, when
    // it exists.
    std::optional<std::chrono::year_month_day> make_date(const std::string &s, size_t y, size_t m,
                                                         size_t d) {
        if (!all_digits(s, y, 4) || !all_digits(s, m, 2) || !all_digits(s, d, 2))
            return std::nullopt;
        // The digits are already checked, so stoi cannot fail. "20240230" builds February 30,
        // which ok() rejects, while "20240229" passes because 2024 is a leap year.
        const std::chrono::year_month_day date{
            std::chrono::year{std::stoi(s.substr(y, 4))},
            std::chrono::month{unsigned(std::stoi(s.substr(m, 2)))},
            std::chrono::day{unsigned(std::stoi(s.substr(d, 2)))}};
        if (!date.ok()) return std::nullopt;
        return date;
    }

    // "YYYYMMDD"
    std::optional<std::chrono::year_month_day> parse_typed(const std::string &s) {
        return s.size() == 8 ? make_date(s, 0, 4, 6) : std::nullopt;
    }

    // "YYYY-MM-DD"
    std::optional<std::chrono::year_month_day> parse_iso(const char *text) {
        const std::string s(text);
        // A cleared bound has length 0 and gives nullopt, so that side is not checked.
        if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
        return make_date(s, 0, 5, 8);
    }

} // namespace

// m_val{} starts with both bounds empty and an empty field not allowed, until the setters change
// them.
CustomDateValidator::CustomDateValidator(char *text) : m_val{} {
    m_val.text = text;
}

CustomDateValidator::CustomDateValidator(const CustomDateValidator &tocopy)
    : wxValidator(), m_val{} {
    m_val.text = tocopy.m_val.text;
    copy_bound(m_val.m_lBoundDate, tocopy.m_val.m_lBoundDate);
    copy_bound(m_val.m_hBoundDate, tocopy.m_val.m_hBoundDate);
    m_val.m_couldBeEmpty = tocopy.m_val.m_couldBeEmpty;
}

void CustomDateValidator::SetLowerBoundDate(const char *lBoundDate) {
    copy_bound(m_val.m_lBoundDate, lBoundDate);
}

void CustomDateValidator::SetHigherBoundDate(const char *hBoundDate) {
    copy_bound(m_val.m_hBoundDate, hBoundDate);
}

void CustomDateValidator::SetCouldHaveEmptyValue(bool hValCouldBeEmpty) {
    m_val.m_couldBeEmpty = hValCouldBeEmpty;
}

// Only a value of exactly 8 characters is parsed. Any other non-blank length is refused without a
// message. year_month_day compares in calendar order: with upper bound "2024-05-31", "20240601" is
// logged as "Fecha debe ser menor" and refused.
bool CustomDateValidator::Validate(wxWindow *) {
    auto *control = wxDynamicCast(GetWindow(), wxTextCtrl);
    wxCHECK_MSG(control, false, "CustomDateValidator works on a text control only");

    wxString value = control->GetValue();
    bool result = false;
    if (value.length() == 8) {
        const std::string typed = value.ToStdString();
        const auto date = parse_typed(typed);
        if (!date) return false;
        result = true;
        // Exactly 8 bytes are copied and no terminator, so the buffer's ninth byte keeps its
        // previous value. This happens before the bound checks.
        if (m_val.text) std::memcpy(m_val.text, typed.data(), 8);
        if (const auto lower = parse_iso(m_val.m_lBoundDate); lower && *date < *lower) {
            wxLogError("Fecha debe ser mayor");
            result = false;
        }
        if (const auto upper = parse_iso(m_val.m_hBoundDate); upper && *date > *upper) {
            wxLogError("Fecha debe ser menor");
            result = false;
        }
    }
    if (value.Trim(true).empty() && m_val.m_couldBeEmpty) result = true;
    return result;
}

// With no buffer there is nothing to show, and the call still succeeds. The buffer is read as
// UTF-8 up to its terminator.
bool CustomDateValidator::TransferToWindow() {
    if (!m_val.text) return true;
    auto *control = wxDynamicCast(GetWindow(), wxTextCtrl);
    if (!control) return false;
    control->SetValue(wxString::FromUTF8(m_val.text));
    return true;
}

// A key that is not skipped is swallowed, so the control never receives it.
void CustomDateValidator::OnChar(wxKeyEvent &event) {
    if (!GetWindow() || event.ControlDown() || event.AltDown()) {
        event.Skip();
        return;
    }
    // A typed character is judged by the character itself (so that no letter
    // outside ASCII slips through as "no key code"); a key without one, such
    // as an arrow or a function key, by its key code.
    const wxChar typed = event.GetUnicodeKey();
    const int code = typed != WXK_NONE ? static_cast<int>(typed) : event.GetKeyCode();
    const bool digit = code >= '0' && code <= '9';
    // This covers codes 0 to 31 (backspace, tab, enter) and Delete.
    const bool control_key = code != WXK_SPACE && (code <= 31 || code == WXK_DELETE);
    // Keys with no character report toolkit key codes above 300, such as arrows, Home and F-keys.
    const bool special_key = typed == WXK_NONE && code > 300;
    if (digit || control_key || special_key) event.Skip();
}
