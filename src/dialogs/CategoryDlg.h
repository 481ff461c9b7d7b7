#pragma once

// The modal dialog in which the user types a new business line (a category
// or subcategory): a name and a three-letter short name. It proposes the
// name's first three letters as the short name and, while it is open,
// refuses a short name another business line already has: the field turns
// red and OK does not close. The caller reads both fields after wxID_OK (by
// their window ids too) and saves the line itself; it also checks what the
// dialog does not (an empty name, a short name of other than three letters).

#include <wx/dialog.h>

#include "foundation/registry/objects.h"

class wxButton;
class wxPanel;
class wxStaticText;
class wxTextCtrl;

class CategoryDlg : public wxDialog {
  public:
    enum { ID_TXT_NAME = 5051, ID_TXT_SHORT_NAME = 5052 };

    // The dialog has a caption, a system menu and a close box, whatever
    // `style` asks. `name_entered`: the name typed so far, or empty.
    CategoryDlg(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                const wxSize &size, long style, const wxString &name_entered);
    ~CategoryDlg() override = default;

    wxStaticText *lblName;
    wxTextCtrl *txtName;
    wxStaticText *lblShortName;
    wxTextCtrl *txtShortName;
    wxButton *btnSave;
    wxButton *btnCancel;
    wxPanel *panel;

  private:
    void set_properties();
    void do_layout();
    // OK: a name and a short name of three letters that another business
    // line has (compared trimmed, in upper case) keep the dialog open.
    void OnSelect(wxCommandEvent &event);

    objects_t m_app_objects;

    wxDECLARE_EVENT_TABLE();
};
