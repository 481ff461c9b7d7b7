#pragma once

// A bare, resizable window over the rows of one query, read-only in a grid
// (the details of a cash movement, for instance). The caller composes the
// finished statement (any typed or listed value through the safe layer,
// foundation/records/sql_safe.h), creates the dialog on the heap, runs
// ShowModal and deletes it. It has no buttons: the close box ends it with
// wxID_CANCEL.
//
//   auto *details = new ShowQueryDlg(nullptr, wxID_ANY, "Details", wxDefaultPosition,
//                                    wxDefaultSize, wxDEFAULT_FRAME_STYLE, sql.c_str(), true);
//   details->ShowModal();
//   delete details;

#include <string>

#include <wx/dialog.h>

#include "foundation/records/recordset.h"
#include "foundation/registry/objects.h"
#include "widgets/DbGridTable.h"
#include "widgets/InvDBGrid.h"

class wxPanel;

class ShowQueryDlg : public wxDialog {
  public:
    // Runs `p_query` at once; with `_hide_columns` the columns from the first
    // whose name begins with "h" are not shown.
    ShowQueryDlg(wxWindow *parent, wxWindowID id, const wxString &title, const wxPoint &pos,
                 const wxSize &size, long style, const char *p_query, bool _hide_columns);
    ~ShowQueryDlg() override;

    // Runs the dialog's statement again, followed directly by `append_string`
    // when it is not null (a clause brings its own leading blank), and shows
    // its rows. A statement that fails leaves the grid empty.
    void ReloadResultSet(const char *append_string);

    InvDBGrid *m_grid;
    DbGridTable_t m_table; // the grid's once shown

  private:
    void set_properties();
    void do_load_data();
    void do_layout();

    std::string m_query;
    recordset_t m_zorvintal = nullptr;
    wxPanel *panel;
    objects_t m_app_objects;
};
