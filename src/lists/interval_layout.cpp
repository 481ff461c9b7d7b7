/*
 * Builds and arranges the widgets the interval windows share. The widget factories give each
 * widget a fixed name and, where a label is shown, route it through the translation catalogue. The
 * two sizer builders lay the widgets out in rows. A window then hands its whole content to
 * interval_install, which must come last because it fits the frame to everything already placed.
 */
#include "lists/interval_layout.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxStaticText *interval_date_label(wxWindow *parent, const char *label) {
    return new wxStaticText(parent, wxID_ANY, wxGetTranslation(wxString::FromUTF8(label)),
                            wxDefaultPosition, wxDefaultSize, 0, "staticText");
}

wxTextCtrl *interval_date_text(wxWindow *parent) {
    return new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                          wxDefaultValidator, "text");
}

wxButton *interval_button(wxWindow *parent, int id, const char *label) {
    return new wxButton(parent, id, wxGetTranslation(wxString::FromUTF8(label)), wxDefaultPosition,
                        wxDefaultSize, 0, wxDefaultValidator, "button");
}

wxFlexGridSizer *interval_dates_sizer(wxWindow *from_label, wxWindow *from_text, wxWindow *to_label,
                                      wxWindow *to_text) {
    // One row of four cells, a 1-pixel gap between rows and none between columns; the 5-pixel
    // border around each widget spaces them.
    auto *date_sz = new wxFlexGridSizer(1, 4, 1, 0);
    for (wxWindow *widget : {from_label, from_text, to_label, to_text})
        date_sz->Add(widget, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    return date_sz;
}

wxGridSizer *interval_buttons_sizer(wxButton *ok, wxButton *cancel, wxBitmapButton *add) {
    // A wxGridSizer gives all three cells the same size, so the add button's cell is as wide as
    // OK's.
    auto *buttons_sz = new wxGridSizer(1, 3, 0, 5);
    buttons_sz->Add(ok, 0, wxEXPAND, 0);
    buttons_sz->Add(cancel, 0, wxEXPAND, 0);
    // Flag 0 keeps the add button at its natural size, in the top-left corner of its cell.
    buttons_sz->Add(add, 0, 0, 0);
    return buttons_sz;
}

void interval_install(wxFrame *frame, wxPanel *panel, wxSizer *content) {
    auto *top_sz = new wxBoxSizer(wxVERTICAL);
    auto *panel_wrapper_sz = new wxBoxSizer(wxVERTICAL);
    panel_wrapper_sz->Add(content, 1, wxALL | wxEXPAND, 5);
    panel->SetSizer(panel_wrapper_sz);
    top_sz->Add(panel, 1, wxEXPAND, 0);
    frame->SetSizer(top_sz);
    // The sizer must be set first: Fit sizes the frame to the sizers' minimum, and Layout then
    // places the children.
    top_sz->Fit(frame);
    frame->Layout();
}
