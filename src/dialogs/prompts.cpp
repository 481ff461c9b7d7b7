/*
 * Modal prompts built on the toolkit's stock dialogs; each call builds, shows and discards its own
 * box.
 */
#include "dialogs/prompts.h"

#include <wx/datetime.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#include "widgets/IncludedCharsValidator.h"

bool ShowQuestionDlg(wxWindow *parent, wxString message, wxString title) {
    wxMessageDialog question(parent, message, title, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    return question.ShowModal() == wxID_YES;
}

wxString ShowPickDateDlg(wxWindow *parent, wxString message, wxString caption,
                         wxString defaultDate) {
    wxTextEntryDialog dialog(parent, message, caption, defaultDate, wxOK | wxCANCEL);
    dialog.SetMaxLength(8);
    dialog.SetTextValidator(IncludedCharsValidator("0123456789"));
    if (dialog.ShowModal() != wxID_OK) return wxString();

    wxString typed = dialog.GetValue();
    // Trim(true) removes trailing blanks only.
    typed.Trim(true);
    if (typed.length() != 8) return wxString();
    wxDateTime date;
    wxString::const_iterator end;
    // end must reach the end of the text, so eight digits that form no real date (a month above
    // 12, for one) give empty text. Format then writes the parsed date again as eight digits.
    if (!date.ParseFormat(typed, "%Y%m%d", &end) || end != typed.end()) return wxString();
    return date.Format("%Y%m%d");
}
