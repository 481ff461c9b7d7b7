#pragma once

// The one dialog for reading and editing a free text (notes of users,
// suppliers, customers, documents...). The caller builds it with the title,
// the text and an optional length limit, runs ShowModal, reads GetValue when
// the result is wxID_OK and destroys it. A caller that only shows a text calls
// HideOkButton first; the dialog can then only be left with Cancel.

#include <wx/dialog.h>

class wxButton;
class wxPanel;
class wxTextCtrl;

class MTextArea : public wxDialog {
  public:
    // `note_field_max_length`: the most characters the field takes; 0 sets no
    // limit, -1 the field's own maximum (practically none).
    MTextArea(wxWindow *parent, int id, wxString title, wxString note_value,
              int note_field_max_length, const wxPoint &position, const wxSize &size, long style);
    ~MTextArea() override = default;

    // The text with trailing blanks, tabs and line breaks removed; leading
    // white space stays.
    wxString GetValue();
    void HideOkButton();

    wxPanel *panel;
    wxTextCtrl *dialogText;
    wxButton *btnOk;
    wxButton *btnCancel;

  protected:
    void do_layout();

  private:
    // The toolkit limits only single-line fields: this one keeps its limit by
    // cutting what an edit inserted beyond it, once the edit is over (the
    // field cannot be changed while it reports a change).
    void OnTextChanged(wxCommandEvent &event);
    void keep_within_limit();

    int m_note_field_max_length;
    wxString m_accepted_text; // the text as last accepted, when a limit is set
};

// The text an edit that turned `before` into `after` leaves within `limit`
// characters: the inserted characters that do not fit are dropped, the rest
// of the edit stays. `after` itself when it fits.
wxString text_within_limit(const wxString &before, const wxString &after, size_t limit);
