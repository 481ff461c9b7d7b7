#pragma once

// Driving the list windows as a user would: keys released in a search field,
// clicks on a list row's text or check box, a double click on a row.

#include <string>

#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include "gui_support/window_test.h"

// Types `text` into the search field as a user does, one character at a time,
// each key released in turn (letters reported upper-cased, as the toolkit
// does); an empty text is reached with Backspace.
void type_search(wxTextCtrl *search, const wxString &text);

// Sets the search field to `text` and releases `key` there.
void release_key(wxTextCtrl *search, const wxString &text, int key);

// A left click on a row, on its check box or on its text, delivered where the
// list's rows are drawn. A row that does not exist is clicked below the last.
void click_row(wxListCtrl *list, long row, bool on_box = false);

// Whether `window` gets the keyboard focus within a few seconds: the display
// hands it over when it gets round to it.
bool gets_focus(wxWindow *window);

// A key pressed while the list has the focus.
void press_key(wxListCtrl *list, int key);

// A double click (or Enter) on a row.
void activate_row(wxListCtrl *list, long row);

// The texts of a column of every row the list shows.
std::vector<std::string> column_texts(wxListCtrl *list, int column);

// save_screenshot of a list window, once its list's rows have been drawn
// again (they are drawn apart from the frame).
void save_list_screenshot(wxWindow *frame, wxListCtrl *list, const std::string &name);
