#pragma once

// What the menu frames share: the icon every window copies from the top
// window, window titles made from button labels, and the one way a menu opens
// the window behind one of its buttons.

#include <wx/string.h>

class wxButton;
class wxFrame;
class wxTopLevelWindow;
class wxWindow;

// Gives `window` the icon of the application's top window (the login window);
// nothing when there is no top window or it has no icon.
void set_icon_of_top_window(wxTopLevelWindow *window);

// One of a menu's large buttons: default position and size, no style, the
// window name "button".
wxButton *menu_button(wxWindow *parent, int id, const wxString &label);

// A button label (UTF-8) as a window title: every "&" dropped.
wxString title_from_label(const char *label);

// Opens `target` from `menu`: hides the menu, shows the target, pushes the menu
// on the form stack (the target's close handler pops it, which shows the menu
// again) and gives the focus back to the menu's button `button_id`, so that
// the button that opened the target has it when the menu comes back.
void open_from_menu(wxFrame *menu, wxFrame *target, int button_id);
