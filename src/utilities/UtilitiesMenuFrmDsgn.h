#pragma once

// Layout of the utilities menu: "Execute", "Run Select", "Backup" and
// "&Cancelar" one under the other over a one-field status bar. The behaviour
// is UtilitiesMenuFrm's.

#include <wx/frame.h>

class wxButton;
class wxPanel;
class wxStatusBar;

enum {
    wxID_RUN_QUERY = 1421,
    wxID_RUN_SELECT = 1422,
    wxID_BACKUP_SQLITE_DB = 1423,
};

class UtilitiesMenuFrmDsgn : public wxFrame {
  public:
    // The frame always has the default frame style.
    UtilitiesMenuFrmDsgn(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                         const wxSize &size);

    wxButton *btnRunQuery;
    wxButton *btnRunSelect;
    wxButton *btnBackup;
    wxButton *btnCancel;
    wxPanel *panel;
    wxStatusBar *status;

  protected:
    void do_layout();
};
