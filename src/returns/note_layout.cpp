/*
 * Small builders and settings for wxWidgets controls and sizers: labels from UTF-8 text, bitmap
 * buttons from the art provider, right-aligned total fields, a digits-only quantity field,
 * horizontal rows, a grid with a column of totals beside it, and a captioned box for the quantity.
 * The last step puts the panel's sizer on the panel and the panel in a sizer on the frame, then
 * fits the frame around it.
 */
#include "returns/note_layout.h"

#include <wx/bmpbuttn.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "widgets/IncludedCharsValidator.h"

wxStaticText *note_label(wxWindow *parent, const char *text_utf8) {
    return new wxStaticText(parent, wxID_ANY, wxString::FromUTF8(text_utf8));
}

wxBitmapButton *note_art_button(wxWindow *parent, int id, const wxArtID &art) {
    return new wxBitmapButton(parent, id, wxArtProvider::GetBitmap(art, wxART_OTHER),
                              wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
}

wxTextCtrl *note_total_field(wxWindow *parent) {
    return new wxTextCtrl(parent, wxID_ANY, "0.00", wxDefaultPosition, wxDefaultSize, wxTE_RIGHT);
}

void note_read_only_total(wxTextCtrl *total) {
    total->SetEditable(false);
    total->SetBackgroundColour(*wxLIGHT_GREY);
}

void note_quantity_properties(wxTextCtrl *quantity) {
    // With four characters at most, no quantity above 9999 can be typed.
    quantity->SetValidator(IncludedCharsValidator("0123456789"));
    quantity->SetMaxLength(4);
    quantity->SetToolTip("Cant. a Devolver");
}

wxSizer *note_row(std::initializer_list<wxWindow *> items) {
    auto *sizer = new wxBoxSizer(wxHORIZONTAL);
    for (wxWindow *item : items)
        sizer->Add(item, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    return sizer;
}

wxSizer *note_lines_and_totals(wxGrid *grid, std::initializer_list<wxWindow *> totals) {
    auto *lines = new wxBoxSizer(wxHORIZONTAL);
    lines->Add(grid, 1, wxEXPAND);
    auto *column = new wxBoxSizer(wxVERTICAL);
    for (wxWindow *total : totals)
        column->Add(total, 0, wxEXPAND | wxLEFT, 4);
    lines->Add(column, 0);
    return lines;
}

wxStaticBoxSizer *note_quantity_box(wxPanel *panel, wxTextCtrl *quantity, wxWindow *beside) {
    // The caption starts as sixteen spaces. The tooltip set by note_quantity_properties must
    // already be on the field, because its text width sizes the box.
    auto *box = new wxStaticBoxSizer(wxHORIZONTAL, panel, wxString(' ', 16));
    // Room for the caption the box takes when the quantity gets the focus.
    box->SetMinSize(wxSize(panel->GetTextExtent(quantity->GetToolTipText()).x + 24, -1));
    box->Add(quantity);
    if (beside) box->Add(beside);
    return box;
}

void note_search_before_field(wxWindow *search, wxWindow *field) {
    search->MoveBeforeInTabOrder(field);
}

// The frame's sizer holds the panel with proportion 1, so Fit sizes the frame from the panel
// sizer's minimum and the panel then grows with the frame.
void note_finish_layout(wxFrame *frame, wxPanel *panel, wxSizer *panel_sizer) {
    panel->SetSizer(panel_sizer);
    auto *frame_sizer = new wxBoxSizer(wxVERTICAL);
    frame_sizer->Add(panel, 1, wxEXPAND);
    frame->SetSizer(frame_sizer);
    frame_sizer->Fit(frame);
    frame->Layout();
}
