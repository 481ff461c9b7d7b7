#pragma once

// The one way a window tells the user of a failure that the business layer
// recorded: the last-error record's text and number in a message box captioned
// "Error".

class wxWindow;

// Shows the last-error record of the registry ("text" and, when it has one,
// "(error N)") in a modal "Error" box over `parent`, with the OK button and the
// information icon, and clears the record. Nothing when the record holds no
// error.
void show_last_error(wxWindow *parent);

// The same box for a text of the window's own.
void show_error_box(wxWindow *parent, const char *text_utf8);

// For a refusal because another till changed what the window loaded: the
// last-error record as show_last_error shows it, then `question_utf8`, with
// Yes and No, and clears the record. True when the user chose Yes (load what
// was picked again).
bool show_last_error_offering_reload(wxWindow *parent, const char *question_utf8);
