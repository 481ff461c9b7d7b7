#pragma once

// The SQL file runner: the administrator picks a file of SQL statements and
// runs it as one script (operations/maintenance/contr_maintenance_sql.h); a
// file the audit trail shows as run before runs again only after a
// confirmation. The outcome shows in the status bar: the end of the path and
// "EXITOSO" or "ERR".

#include <wx/frame.h>

#include "foundation/registry/objects.h"

class wxBitmapButton;
class wxButton;
class wxPanel;
class wxStatusBar;
class wxTextCtrl;

class RunQueryFrmDsgn : public wxFrame {
  public:
    RunQueryFrmDsgn(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                    const wxSize &size, long style);

    wxTextCtrl *txtFileName;
    wxBitmapButton *btnSearch;
    wxButton *bntOk;
    wxButton *btnCancel;
    wxPanel *panel;
    wxStatusBar *status;

  protected:
    void do_layout();
};

class RunQueryFrm : public RunQueryFrmDsgn {
  public:
    RunQueryFrm(wxWindow *parent, int id, const wxString &title,
                const wxPoint &pos = wxPoint(50, 50), const wxSize &size = wxSize(340, 450),
                long style = wxDEFAULT_FRAME_STYLE);

    void OnSelectingFile(wxCommandEvent &event);
    void OnRun(wxCommandEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnBack(wxCloseEvent &event);

  private:
    objects_t m_app_objects;
};
