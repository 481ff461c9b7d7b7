#pragma once

// What the menu frames share: their column of large buttons, the role test
// that enables a button, the user named in the status bar, window titles made
// from button labels, and the one way a menu opens the window behind one of
// its buttons.

#include <initializer_list>

#include <wx/defs.h>
#include <wx/string.h>

#include "entities/users/credentials.h"

class wxButton;
class wxFrame;
class wxSizer;
class wxWindow;

// One of a menu's large buttons: default position and size, no style, the
// window name "button".
wxButton *menu_button(wxWindow *parent, int id, const wxString &label);

// Adds `buttons` to the vertical `column`, top to bottom, each stretched to the
// column's width with a border of `border` pixels all round: `proportion` 1
// shares the height equally, 0 keeps each button's own height. With a `gap`,
// an empty space that many pixels high follows each button.
void add_menu_buttons(wxSizer *column, std::initializer_list<wxWindow *> buttons, int proportion,
                      int border, int gap = 0);

// True when the user of the credentials holds at least one of `roles`.
bool holds_any(credentials_t cred, std::initializer_list<const char *> roles);

// "Usuario: <full name>" in field 0 of the menu's status bar, the menu widened
// when the name would not show whole.
void show_connected_user(wxFrame *menu, credentials_t cred);

// A button label (UTF-8) as a window title: every "&" dropped.
wxString title_from_label(const char *label);
// The same for a label as a button shows it.
wxString title_from_label(const wxString &label);

// Opens `target` from `menu`: hides the menu, shows the target, pushes the menu
// on the form stack (the target's close handler pops it, which shows the menu
// again) and gives the focus back to the menu's button `button_id`, so that
// the button that opened the target has it when the menu comes back; with
// wxID_NONE the focus is left where it was.
void open_from_menu(wxFrame *menu, wxFrame *target, int button_id = wxID_NONE);
