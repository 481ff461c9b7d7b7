#include "widgets/notebook_pages.h"

#include <wx/event.h>
#include <wx/notebook.h>

void fit_notebook_to_tabs(wxNotebook *note) {
    wxSize pages(0, 0);
    for (size_t page = 0; page < note->GetPageCount(); ++page)
        pages.IncTo(note->GetPage(page)->GetBestSize());
    wxSize least = note->CalcSizeFromPage(pages);
    // A tab is its text and some room around it, which depends on the theme:
    // a line's height between the texts and at both ends holds it in the
    // usual ones.
    const int room = note->GetCharHeight();
    int tabs = room;
    for (size_t page = 0; page < note->GetPageCount(); ++page)
        tabs += note->GetTextExtent(note->GetPageText(page)).x + room;
    if (note->HasFlag(wxNB_LEFT | wxNB_RIGHT))
        least.IncTo(wxSize(-1, tabs));
    else
        least.IncTo(wxSize(tabs, -1));
    least.IncTo(note->GetMinSize());
    note->SetMinSize(least);
}

void bind_payment_page_keys(wxWindow *dialog, wxNotebook *note, wxWindow *add) {
    dialog->Bind(wxEVT_CHAR_HOOK, [note, add](wxKeyEvent &key) {
        if (key.GetModifiers() != wxMOD_ALT) {
            key.Skip();
            return;
        }
        const int code = key.GetKeyCode();
        const size_t page = static_cast<size_t>(code - '1');
        if (code >= '1' && code <= '9' && page < note->GetPageCount()) {
            note->SetSelection(page);
        } else if (code == 'A' || code == 'a') {
            if (!add->IsEnabled()) return;
            wxCommandEvent click(wxEVT_BUTTON, add->GetId());
            click.SetEventObject(add);
            add->ProcessWindowEvent(click);
        } else {
            key.Skip();
        }
    });
}
