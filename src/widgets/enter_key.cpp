/*
 * Installs a key hook on the window that turns an unmodified Enter or keypad Enter into a button
 * event handed straight to OK. A focused button or multi-line text keeps its own Enter, and any
 * other key is passed on by Skip.
 */
#include "widgets/enter_key.h"

#include <wx/anybutton.h>
#include <wx/button.h>
#include <wx/event.h>
#include <wx/textctrl.h>

namespace {

bool is_enter(const wxKeyEvent &key) {
    const int code = key.GetKeyCode();
    return (code == WXK_RETURN || code == WXK_NUMPAD_ENTER) && !key.HasModifiers();
}

// Where Enter has a meaning of its own.
bool takes_its_own_enter(wxObject *focused) {
    if (dynamic_cast<wxAnyButton *>(focused)) return true;
    const auto *text = dynamic_cast<wxTextCtrl *>(focused);
    return text && text->IsMultiLine();
}

} // namespace

void enter_confirms_through(wxWindow *window, wxButton *ok) {
    window->Bind(wxEVT_CHAR_HOOK, [ok](wxKeyEvent &key) {
        if (!is_enter(key) || takes_its_own_enter(key.GetEventObject())) {
            key.Skip();
            return;
        }
        // Without Skip, the Enter stops here: a disabled OK means it reaches no field.
        if (!ok->IsEnabled()) return;
        wxCommandEvent click(wxEVT_BUTTON, ok->GetId());
        click.SetEventObject(ok);
        ok->ProcessWindowEvent(click);
    });
}
