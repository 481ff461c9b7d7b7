/*
 * Builds the controls shared by the search-list windows and puts them into sizers. The control
 * factories give each control a fixed window name, and the footer lays its buttons out in a
 * one-row grid. search_list_install nests two vertical sizers: the panel's sizer holds the
 * content, and the window's sizer holds the panel. It then sizes the window from them, so it has
 * to be called once the content is complete.
 */
#include "lists/search_list_layout.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/panel.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include "lists/list_labels.h"
#include "lists/list_query_rules.h"

wxStaticText *search_list_label(wxWindow *parent, int id) {
    return new wxStaticText(parent, id, wxString::FromUTF8(LABEL_LIST_SEARCH), wxDefaultPosition,
                            wxDefaultSize, 0, "staticText");
}

wxTextCtrl *search_list_text(wxWindow *parent, int id) {
    auto *search = new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                  wxDefaultValidator, "text");
    // Caps the typed search at LIST_SEARCH_MAX_LENGTH characters.
    search->SetMaxLength(LIST_SEARCH_MAX_LENGTH);
    return search;
}

wxButton *search_list_button(wxWindow *parent, int id, const char *label) {
    return new wxButton(parent, id, wxString::FromUTF8(label), wxDefaultPosition, wxDefaultSize, 0,
                        wxDefaultValidator, "button");
}

wxBitmapButton *search_list_add_button(wxWindow *parent, int id) {
    return new wxBitmapButton(parent, id, wxArtProvider::GetBitmap(wxART_ADD_BOOKMARK, wxART_OTHER),
                              wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW, wxDefaultValidator,
                              "button");
}

wxSizer *search_list_footer(int columns, std::initializer_list<wxWindow *> buttons) {
    auto *footer = new wxGridSizer(1, columns, 0, 5);
    for (wxWindow *button : buttons)
        if (button) footer->Add(button, 0, wxEXPAND, 0);
    return footer;
}

void search_list_install(wxTopLevelWindow *window, wxPanel *panel, wxSizer *content,
                         search_list_panel panel_size, search_list_fit fit) {
    const bool grows = panel_size == search_list_panel::grows;
    auto *top_sizer_trick = new wxBoxSizer(wxVERTICAL);
    auto *panel_ordering_sizer = new wxBoxSizer(wxVERTICAL);
    panel_ordering_sizer->Add(content, 1, wxALL | wxEXPAND, 5);
    panel->SetSizer(panel_ordering_sizer);
    // Proportion 1 with wxEXPAND lets the panel follow the window. The natural setting keeps the
    // panel at its best size.
    top_sizer_trick->Add(panel, grows ? 1 : 0, grows ? wxEXPAND : 0, 0);
    window->SetSizer(top_sizer_trick);
    // SetSizeHints fits the window and also stops it from shrinking below that size; Fit only
    // resizes it.
    if (fit == search_list_fit::size_and_minimum)
        top_sizer_trick->SetSizeHints(window);
    else
        top_sizer_trick->Fit(window);
    // The final Layout places the children at the window's new size.
    window->Layout();
}
