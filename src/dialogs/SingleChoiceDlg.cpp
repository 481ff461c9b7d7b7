/*
 * Lets the user choose one row of a statement's result in a read-only grid. The rows are loaded at
 * construction, and the grid takes the table only when there are rows. OK, or Enter or Space in
 * the grid, stores the one selected row: its index for GetSelectedCode and its first column as an
 * integer for GetSelectedID. The dialog owns the recordset and frees it in the destructor, and it
 * deletes the table only if the grid never took it.
 */
#include "dialogs/SingleChoiceDlg.h"

#include <cstdlib>

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "dialogs/dialog_labels.h"
#include "foundation/records/statement.h"
#include "foundation/registry/app_context.h"

// clang-format off
wxBEGIN_EVENT_TABLE(SingleChoiceDlg, wxDialog)
    EVT_BUTTON(wxID_OK, SingleChoiceDlg::OnSelect)
wxEND_EVENT_TABLE();
// clang-format on

SingleChoiceDlg::SingleChoiceDlg(wxWindow *parent, int id, const wxString &title,
                                 const wxPoint &pos, const wxSize &size, long style,
                                 const wxString &caption, const char *query)
    : wxDialog(parent, id, title, pos, size, style, "dialog"), m_table(new DbGridTable),
      m_app_objects(get_global_app_objects()) {
    // Hidden columns stay in the recordset, so GetSelectedCode can still read them by index.
    m_table->SetFlagHideColums(true);
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxNO_BORDER);
    lblQuestion = new wxStaticText(panel, wxID_ANY, caption);
    lblQuestion->Show(!caption.empty());
    grid = new InvDBGrid(panel, wxID_ANY);
    btnSave = new wxButton(panel, wxID_OK, wxString::FromUTF8(LABEL_DIALOG_OK));
    btnCancel = new wxButton(panel, wxID_CANCEL, wxString::FromUTF8(LABEL_DIALOG_CANCEL));

    // Loading comes before layout, so the grid's fitted size reflects its rows.
    do_load_data(query);
    grid->Bind(wxEVT_KEY_DOWN, &SingleChoiceDlg::OnKeyDownGrid, this);
    do_layout();
    grid->SetFocus();
}

SingleChoiceDlg::~SingleChoiceDlg() {
    if (grid->GetTable() != m_table) delete m_table; // never shown: still the dialog's
    recordset_free(m_zorvintal);
}

void SingleChoiceDlg::do_load_data(const char *query) {
    recordset_single_select(&m_zorvintal, objects_get<&connection_params_free>(m_app_objects),
                            query, nullptr, invRS_QUERY_CONCAT);
    // With no rows the grid never gets the table, and the destructor deletes it.
    if (recordset_count(m_zorvintal) == 0) return;
    m_table->SetData(m_zorvintal);
    grid->ShowReadOnly(m_table);
}

void SingleChoiceDlg::do_layout() {
    auto *top_sz = new wxBoxSizer(wxVERTICAL);
    auto *panel_sz = new wxFlexGridSizer(3, 1, 0, 0);
    auto *search_sz = new wxFlexGridSizer(0, 0, 5, 5);
    auto *buttons_sz = new wxGridSizer(1, 2, 5, 5);

    search_sz->Add(lblQuestion);
    buttons_sz->Add(btnSave, 0, wxEXPAND);
    buttons_sz->Add(btnCancel, 0, wxEXPAND);
    panel_sz->Add(search_sz);
    panel_sz->Add(grid, 1, wxEXPAND);
    panel_sz->Add(buttons_sz);
    panel_sz->AddGrowableRow(1);
    panel_sz->AddGrowableCol(0);
    panel->SetSizer(panel_sz);

    top_sz->Add(panel, 1, wxEXPAND | wxALL, 5);
    SetSizer(top_sz);
    top_sz->Fit(this);
    Layout();
    // A short grid, for example with few or no rows, gets a minimum of 150 by 200 pixels and the
    // dialog is refitted around it.
    if (grid->GetSize().GetHeight() <= 99) {
        grid->SetMinSize(wxSize(150, 200));
        top_sz->Fit(this);
    }
}

wxString SingleChoiceDlg::GetSelectedCode(int field_idx) const {
    if (m_row_index < 0) return wxString();
    // The grid counts rows and columns from 0 and the recordset from 1: row 0 and field_idx 2 read
    // record 1, column 3.
    const char *text = record_column_value(
        recordset_select_row_by_index(m_zorvintal, m_row_index + 1), field_idx + 1);
    return text ? wxString::FromUTF8(text) : wxString();
}

void SingleChoiceDlg::ShowRowLabels(bool show) {
    grid->SetRowLabelSize(show ? 60 : 0);
}

bool SingleChoiceDlg::choose_selected_row() {
    const wxArrayInt rows = grid->GetSelectedRows();
    // With none or several rows selected, nothing is chosen and any earlier choice stays.
    if (rows.size() != 1) return false;
    m_row_index = rows[0];
    const char *id =
        record_column_value(recordset_select_row_by_index(m_zorvintal, m_row_index + 1), 1);
    // A null value gives 0, and so does text that does not start with a number.
    m_selected_id = id ? std::atoi(id) : 0;
    return true;
}

void SingleChoiceDlg::OnSelect(wxCommandEvent &event) {
    // The result is ignored because OK ends the dialog whether a row was chosen or not.
    choose_selected_row();
    event.Skip(); // the standard OK handling ends the dialog
}

void SingleChoiceDlg::OnKeyDownGrid(wxKeyEvent &event) {
    const int key = event.GetKeyCode();
    // Every other key goes on to the grid's own handling, such as arrow navigation.
    if (key != WXK_RETURN && key != WXK_SPACE) {
        event.Skip();
        return;
    }
    // EndModal is only valid while the dialog runs modally, hence the IsModal check.
    if (choose_selected_row() && IsModal()) EndModal(wxID_OK);
}
