#pragma once

// A modal dialog in which the user chooses one row of a query's result, shown
// read-only in a grid under an optional question: OK, or Enter or Space in
// the grid. The columns from the first whose name begins with "h" are not
// shown but can be read: they carry the codes the user does not see.
//
//   SingleChoiceDlg dialog(this, -1, "Subcategoria ", wxDefaultPosition, wxDefaultSize,
//                          wxDEFAULT_DIALOG_STYLE, "Escoja Categoria",
//                          "select id, name, line_code as hline_code from biz_lines "
//                          "where subline_code='00';");
//   if (dialog.ShowModal() == wxID_OK && dialog.GetSelectedID() != 0)
//       use(dialog.GetSelectedCode(2));      // the hidden line code
//
// The caller composes the finished statement (any typed or listed value
// through the safe layer, foundation/records/sql_safe.h). A statement without
// rows, or one that fails, gives an empty grid; OK then answers 0 and empty
// texts.

#include <wx/dialog.h>

#include "foundation/records/recordset.h"
#include "foundation/registry/objects.h"
#include "widgets/DbGridTable.h"
#include "widgets/InvDBGrid.h"

class wxButton;
class wxPanel;
class wxStaticText;

class SingleChoiceDlg : public wxDialog {
  public:
    // An empty `caption` hides the question.
    SingleChoiceDlg(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                    const wxSize &size, long style, const wxString &caption, const char *query);
    ~SingleChoiceDlg() override;

    // The first column of the chosen row read as an integer; 0 until a row is chosen.
    int GetSelectedID() const { return m_selected_id; }
    // Column `field_idx` (from 0, hidden columns included) of the chosen row;
    // empty until a row is chosen.
    wxString GetSelectedCode(int field_idx) const;
    // Row labels 60 pixels wide, or none.
    void ShowRowLabels(bool show);

    wxStaticText *lblQuestion;
    InvDBGrid *grid;
    wxButton *btnSave;
    wxButton *btnCancel;
    wxPanel *panel;

  private:
    void do_load_data(const char *query);
    void do_layout();
    // OK chooses the grid's one selected row; the dialog ends with wxID_OK
    // in any case.
    void OnSelect(wxCommandEvent &event);
    // Enter and Space choose the one selected row and end the dialog.
    void OnKeyDownGrid(wxKeyEvent &event);
    // Takes the grid's selected row when there is exactly one.
    bool choose_selected_row();

    DbGridTable_t m_table; // the grid's once shown
    recordset_t m_zorvintal = nullptr;
    int m_selected_id = 0;
    int m_row_index = -1;
    objects_t m_app_objects;

    wxDECLARE_EVENT_TABLE();
};
