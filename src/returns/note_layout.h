#pragma once

// The layout pieces that the devolution and the return windows share: rows of
// controls, the grid beside its totals, the quantity box, the read-only totals and the digits-only
// quantity.

#include <initializer_list>

#include <wx/artprov.h>

class wxBitmapButton;
class wxFrame;
class wxGrid;
class wxPanel;
class wxSizer;
class wxStaticBoxSizer;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

wxStaticText *note_label(wxWindow *parent, const char *text_utf8);
wxBitmapButton *note_art_button(wxWindow *parent, int id, const wxArtID &art);
// A total: "0.00", right-aligned.
wxTextCtrl *note_total_field(wxWindow *parent);
// Not editable, on light grey.
void note_read_only_total(wxTextCtrl *total);
// Digits only, at most 4, with the tooltip "Cant. a Devolver".
void note_quantity_properties(wxTextCtrl *quantity);

// The controls side by side, centred vertically.
wxSizer *note_row(std::initializer_list<wxWindow *> items);
// The grid, which takes the spare room, with the totals in a column beside it.
wxSizer *note_lines_and_totals(wxGrid *grid, std::initializer_list<wxWindow *> totals);
// The box around the quantity field (and what else it holds), blank caption
// until the field gets the focus.
wxStaticBoxSizer *note_quantity_box(wxPanel *panel, wxTextCtrl *quantity,
                                    wxWindow *beside = nullptr);
// The source document's and the product's fields are always disabled: the
// search button beside each comes before it in the tab order, so that the
// mnemonic of the label before the field reaches the button.
void note_search_before_field(wxWindow *search, wxWindow *field);
// The panel takes the sizer and fills the frame, which fits it.
void note_finish_layout(wxFrame *frame, wxPanel *panel, wxSizer *panel_sizer);
