/*
 * Shows the rows of one statement read-only in a grid that fills the dialog. The constructor
 * creates the grid table and runs the statement at once through ReloadResultSet. The dialog owns
 * the recordset and frees it on each reload and in the destructor. The table passes to the grid
 * once ShowReadOnly is called, and the destructor deletes it only if that never happened.
 */
#include "dialogs/ShowQueryDlg.h"

#include <wx/panel.h>
#include <wx/sizer.h>

#include "widgets/window_icon.h"
#include "foundation/records/statement.h"
#include "foundation/registry/app_context.h"

ShowQueryDlg::ShowQueryDlg(wxWindow *parent, wxWindowID id, const wxString &title,
                           const wxPoint &pos, const wxSize &size, long style, const char *p_query,
                           bool _hide_columns)
    : wxDialog(parent, id, title, pos, size, style, "dialog"), m_table(new DbGridTable),
      m_query(p_query ? p_query : ""), m_app_objects(get_global_app_objects()) {
    m_table->SetFlagHideColums(_hide_columns);
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxNO_BORDER);
    m_grid = new InvDBGrid(panel, wxID_ANY);
    m_grid->SetRowLabelSize(50);
    m_grid->EnableDragGridSize(false);
    m_grid->SetMargins(0, 0);
    m_grid->EnableGridLines(true);
    set_properties();
    do_load_data();
    do_layout();
    Centre(wxBOTH);
    m_grid->SetFocus();
}

ShowQueryDlg::~ShowQueryDlg() {
    if (m_grid->GetTable() != m_table) delete m_table; // never shown: still the dialog's
    recordset_free(m_zorvintal);
}

void ShowQueryDlg::set_properties() {
    set_icon_of_top_window(this);
}

void ShowQueryDlg::ReloadResultSet(const char *append_string) {
    // The previous rows are freed first; the table gets the new set just below.
    recordset_free(m_zorvintal);
    m_zorvintal = nullptr;
    // The suffix is joined with no separator: "select * from t" and " where id=3" give "select *
    // from t where id=3".
    const std::string sql = m_query + (append_string ? append_string : "");
    recordset_single_select(&m_zorvintal, objects_get<&connection_params_free>(m_app_objects),
                            sql.c_str(), nullptr, invRS_QUERY_CONCAT);
    m_table->SetData(m_zorvintal);
    // A grid that already holds the table is resynced to the new rows; otherwise the grid takes
    // the table only when there are rows, so an empty first result leaves the table with the
    // dialog.
    if (m_grid->GetTable() == m_table)
        m_grid->SyncWithTable();
    else if (recordset_count(m_zorvintal) > 0)
        m_grid->ShowReadOnly(m_table);
}

void ShowQueryDlg::do_load_data() {
    ReloadResultSet(nullptr);
}

void ShowQueryDlg::do_layout() {
    auto *top_sizer_trick = new wxBoxSizer(wxVERTICAL);
    auto *grid_sz = new wxFlexGridSizer(1, 1, 0, 0);
    grid_sz->Add(m_grid, 1, wxEXPAND);
    grid_sz->AddGrowableRow(0);
    grid_sz->AddGrowableCol(0);
    panel->SetSizer(grid_sz);
    top_sizer_trick->Add(panel, 1, wxEXPAND);
    SetSizer(top_sizer_trick);
    top_sizer_trick->Fit(this);
    Layout();
}
