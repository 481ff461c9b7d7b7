#pragma once

// What the search-list bases share of their construction and layout.

#include <initializer_list>

class wxBitmapButton;
class wxButton;
class wxPanel;
class wxSizer;
class wxStaticText;
class wxTextCtrl;
class wxTopLevelWindow;
class wxWindow;

// The search label ("&Buscar") and the single-line search text.
wxStaticText *search_list_label(wxWindow *parent, int id);
wxTextCtrl *search_list_text(wxWindow *parent, int id);
// A footer button with a UTF-8 label.
wxButton *search_list_button(wxWindow *parent, int id, const char *label);

// The add button of the list windows: the art provider's add-bookmark
// picture, drawn automatically.
wxBitmapButton *search_list_add_button(wxWindow *parent, int id);

// A grid of one row with the buttons that exist (null ones are left out),
// each expanding in its cell, 5 pixels apart, in `columns` columns.
wxSizer *search_list_footer(int columns, std::initializer_list<wxWindow *> buttons);

enum class search_list_panel { grows, natural };
enum class search_list_fit { size, size_and_minimum };

// Gives `window` its sizers: the panel (growing with the window or keeping
// its natural size) holds `content` with a border of 5 pixels. The window is
// fitted to them (and takes its minimum size from them when asked) and laid
// out.
void search_list_install(wxTopLevelWindow *window, wxPanel *panel, wxSizer *content,
                         search_list_panel panel_size, search_list_fit fit);
