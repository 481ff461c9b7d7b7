/*
 * Helpers the menu frames share for icons, buttons, titles and opening child windows;
 * open_from_menu depends on the form stack so that the hidden menu can be shown again later.
 */
#include "app/menu_helpers.h"

#include <wx/button.h>
#include <wx/frame.h>

#include "app/frm_mngr.h"
#include "app/tendalux.h"

void set_icon_of_top_window(wxTopLevelWindow *window) {
    const wxFrame *top = get_global_top_window();
    // The icon is left unchanged for a null window, a missing top window, or when the window is
    // the top window itself.
    if (!window || !top || top == window) return;
    const wxIcon icon = top->GetIcon();
    if (icon.IsOk()) window->SetIcon(icon);
}

wxButton *menu_button(wxWindow *parent, int id, const wxString &label) {
    return new wxButton(parent, id, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                        "button");
}

wxString title_from_label(const char *label) {
    wxString title = wxString::FromUTF8(label);
    // For example, "Chequeo de S&tock" becomes "Chequeo de Stock".
    title.Replace("&", "");
    return title;
}

void open_from_menu(wxFrame *menu, wxFrame *target, int button_id) {
    menu->Hide();
    target->Show();
    frm_mngr_add(menu);
    if (wxWindow *button = menu->FindWindow(button_id)) button->SetFocus();
}
