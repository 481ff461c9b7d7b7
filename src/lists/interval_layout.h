#pragma once

// What the interval windows (IntervalListUIFrame, ListIntervalDetailBase)
// share of their construction and layout: the "From:" and "To:" date row and
// the OK, Cancel and add buttons.

class wxBitmapButton;
class wxButton;
class wxFlexGridSizer;
class wxFrame;
class wxGridSizer;
class wxPanel;
class wxSizer;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

// A date field's label (through the translation catalogue) and its text.
wxStaticText *interval_date_label(wxWindow *parent, const char *label);
wxTextCtrl *interval_date_text(wxWindow *parent);
// A button whose label goes through the translation catalogue.
wxButton *interval_button(wxWindow *parent, int id, const char *label);

// The two labels and texts in one row, each with a border of 5 pixels.
wxFlexGridSizer *interval_dates_sizer(wxWindow *from_label, wxWindow *from_text, wxWindow *to_label,
                                      wxWindow *to_text);

// OK and Cancel growing in their cells, the add button at its natural size,
// 5 pixels apart.
wxGridSizer *interval_buttons_sizer(wxButton *ok, wxButton *cancel, wxBitmapButton *add);

// Gives `frame` its sizers: the panel, growing with the frame, holds
// `content`, growing with the panel, 5 pixels from its edges; the frame is
// fitted to them and laid out.
void interval_install(wxFrame *frame, wxPanel *panel, wxSizer *content);
