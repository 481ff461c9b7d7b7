#pragma once

// The one rule of Enter in the windows where a person confirms what was
// entered (the payment dialogs, the password change): Enter never throws work
// away. It confirms as a click on OK does while OK is enabled, and does
// nothing otherwise, whichever field has the focus. A focused button takes its
// own Enter (Enter on a focused Cancel cancels, as its label says), and a text
// of several lines takes it as a new line. Escape and Cancel are the window's.

class wxButton;
class wxWindow;

// Binds the rule to the key events that reach the top-level `window` before
// any of its fields sees them. `ok` is one of its buttons.
void enter_confirms_through(wxWindow *window, wxButton *ok);
