/*
 * Helpers the menu frames share: building and stacking their buttons, testing roles, naming the
 * user in the status bar, making titles from labels, and opening a window over a menu through the
 * form stack.
 */
#include "window_services/menu_helpers.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "window_services/frm_mngr.h"
#include "widgets/fit_to_texts.h"
#include "widgets/inventory_labels.h"

wxButton *menu_button(wxWindow *parent, int id, const wxString &label) {
    return new wxButton(parent, id, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                        "button");
}

void add_menu_buttons(wxSizer *column, std::initializer_list<wxWindow *> buttons, int proportion,
                      int border, int gap) {
    for (wxWindow *button : buttons) {
        column->Add(button, proportion, wxALL | wxEXPAND, border);
        // A gap of zero or less adds no spacer.
        if (gap > 0) column->AddSpacer(gap);
    }
}

bool holds_any(credentials_t cred, std::initializer_list<const char *> roles) {
    // Stops at the first role held; an empty list gives false.
    for (const char *role : roles)
        if (credentials_has_role(cred, role)) return true;
    return false;
}

void show_connected_user(wxFrame *menu, credentials_t cred) {
    const char *fullname = credentials_get_user_fullname(cred);
    const wxString connected = wxString::Format(wxString::FromUTF8(LABEL_USER_CONNECTED),
                                                wxString::FromUTF8(fullname ? fullname : ""));
    menu->SetStatusText(connected, 0);
    fit_to_texts(menu, {connected});
}

wxString title_from_label(const char *label) {
    return title_from_label(wxString::FromUTF8(label));
}

wxString title_from_label(const wxString &label) {
    wxString title = label;
    // For example, "Manejo de C&ompras" becomes "Manejo de Compras".
    title.Replace("&", "");
    return title;
}

void open_from_menu(wxFrame *menu, wxFrame *target, int button_id) {
    menu->Hide();
    target->Show();
    // Pushing the menu lets the target's close handler pop it with frm_mngr_back, which shows it
    // again.
    frm_mngr_add(menu);
    if (button_id == wxID_NONE) return;
    if (wxWindow *button = menu->FindWindow(button_id)) button->SetFocus();
}
