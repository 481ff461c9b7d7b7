#pragma once

// The utilities menu, an administrator's: runs an SQL file (RunQueryFrm),
// shows a typed query's rows in a report window ("Run Select": one statement
// that only reads, run with the connection held read-only), and copies the
// open database into the dated file of the backup folder, recording the copy
// in the audit trail. Each handler checks the role itself.

#include "foundation/registry/objects.h"
#include "utilities/UtilitiesMenuFrmDsgn.h"

class UtilitiesMenuFrm : public UtilitiesMenuFrmDsgn {
  public:
    UtilitiesMenuFrm(wxWindow *parent, int id, const wxString &title,
                     const wxPoint &pos = wxPoint(50, 50), const wxSize &size = wxSize(340, 225),
                     long style = wxDEFAULT_FRAME_STYLE);

    virtual void GoRunQuery(wxCommandEvent &event);
    virtual void GoRunSelect(wxCommandEvent &event);
    virtual void GoDoSqliteDBBackup(wxCommandEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnBack(wxCloseEvent &event);
    void OnResize(wxSizeEvent &event);

    // Runs `sql` as "Run Select" does once the note dialog gave it: refused
    // with a message box, or shown in a new report window (returned).
    wxFrame *RunSelect(const wxString &sql);

  private:
    void set_properties();
    // The message box for a user who is not an administrator; true when he is.
    bool check_admin();

    objects_t m_app_objects;
};
