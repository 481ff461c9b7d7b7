/*
 * Lists consignment documents dated between two bounds in one grid, and the lines of the selected
 * document in a second grid. The SQL for both comes from the consignment rules. The constructor
 * calls Settings, which seeds both dates from the business transaction date, sets validators and
 * handlers, loads the first list and lays the window out. RefreshGrid runs on accepted dates and
 * on key releases in the search field, and reloads only when something changed. Selecting a row
 * loads its lines, and the OK button hides this frame and opens the selected document in its own
 * window.
 */
#include "consignment/ConsignmentOperationsFrm.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "window_services/frm_mngr.h"
#include "consignment/ConsigneeFrm.h"
#include "purchases/ConsignFrm.h"
#include "consignment/consignment_labels.h"
#include "consignment/consignment_rules.h"
#include "foundation/records/statement.h"
#include "foundation/registry/app_context.h"
#include "foundation/settings/bizcfg.h"
#include "operations/document_dates.h"
#include "widgets/CustomDateValidator.h"
#include "widgets/DbGridTable.h"

namespace {

// Columns of the documents query read by the browser.
constexpr int k_column_id = 1;
// Column 3 holds "F" for a fill-up and the operation type otherwise; the details query and the
// view window are both chosen by it.
constexpr int k_column_type = 3;

// Gives `grid` the record set `rows` through `table`, attaching the table on
// the first rows it shows; the record set it showed before is released.
void show_in_grid(InvDBGrid *grid, DbGridTable *table, bool &attached, recordset_t &held,
                  recordset_t rows) {
    // The previous set is freed only after the table has the new one, and `held` then tracks the
    // set on screen so the destructor can free it.
    table->SetData(rows);
    recordset_free(held);
    held = rows;
    // The table is attached only once a result has rows, so until then the destructor still
    // deletes it. After that, each load clears the selection and resynchronises the grid, and fits
    // the columns only when there are rows.
    if (!attached && recordset_count(rows) > 0) {
        grid->ShowReadOnly(table);
        attached = true;
    } else if (attached) {
        grid->ClearSelection();
        grid->SyncWithTable();
        if (recordset_count(rows) > 0) grid->FitColumns();
    }
}

} // namespace

// m_dates is declared last, so it is built after the tables and the search helper. Its accepted
// callback refreshes the grid for either date box.
ConsignmentOperationsFrm::ConsignmentOperationsFrm(wxWindow *parent, int id, const wxString &title,
                                                   const wxPoint &pos, const wxSize &size, long)
    : ConsignmentOperationsFrmDsgn(parent, id, title, pos, size),
      m_app_objects(get_global_app_objects()), m_search(m_app_objects), m_table(new DbGridTable),
      m_table_details(new DbGridTable),
      m_dates(this, {txtFrom, txtTo}, {.accepted = [this](wxTextCtrl *) { RefreshGrid(); }}) {
    Settings();
}

// A table never attached to its grid still belongs to this frame. The record sets last shown are
// held in the two members and freed here.
ConsignmentOperationsFrm::~ConsignmentOperationsFrm() {
    if (!m_table_attached) delete m_table;
    if (!m_table_details_attached) delete m_table_details;
    recordset_free(m_zorvintal);
    recordset_free(m_zorvintal_details);
}

void ConsignmentOperationsFrm::Settings() {
    set_properties();
    // An unset transaction date leaves both boxes empty.
    const char *business_date =
        bizcfg_get_transaction_date(objects_get<&bizcfg_free>(m_app_objects));
    txtFrom->ChangeValue(wxString::FromUTF8(business_date ? business_date : ""));
    // To starts equal to From, so the first list covers a single day.
    txtTo->ChangeValue(txtFrom->GetValue());
    // Each validator caps its date at today and writes into a 9-byte buffer, which holds the 8
    // characters the box accepts plus the terminator.
    const wxString today = wxDateTime::Now().FormatISODate();
    for (auto [box, buffer] :
         {std::pair{txtFrom, m_date_str_value_from}, std::pair{txtTo, m_date_str_value_to}}) {
        CustomDateValidator validator(buffer);
        validator.SetHigherBoundDate(today.utf8_str());
        box->SetValidator(validator);
        box->SetMaxLength(8);
    }
    txtSearch->SetMaxLength(128);
    txtSearch->Bind(wxEVT_KEY_UP, &ConsignmentOperationsFrm::OnKeyUpTxtSearch, this);
    m_gridHeader->Bind(wxEVT_GRID_SELECT_CELL, &ConsignmentOperationsFrm::OnGridCellSelect, this);
    Bind(wxEVT_BUTTON, &ConsignmentOperationsFrm::OnViewDetails, this, wxID_OK);
    Bind(wxEVT_BUTTON, &ConsignmentOperationsFrm::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, &ConsignmentOperationsFrm::OnBack, this);

    // Storing the starting values lets RefreshGrid skip a reload until a date or the search text
    // differs.
    m_strFromPreviousValue = txtFrom->GetValue();
    m_strToPreviousValue = txtTo->GetValue();
    ReloadResultSet("");
    do_layout();
    txtFrom->SetFocus();
}

void ConsignmentOperationsFrm::ReloadResultSet(const std::string &search) {
    // An unticked box drops its kind from the query; with all three unticked there is no SQL and
    // the grid gets no rows.
    consignment_kinds kinds;
    kinds.fill_ups = chkFillUp->GetValue();
    kinds.issues = chkIssues->GetValue();
    kinds.returns = chkReturns->GetValue();
    const std::string from = document_iso_date(txtFrom->GetValue().utf8_string()).value_or("");
    const std::string to = document_iso_date(txtTo->GetValue().utf8_string()).value_or("");
    // A date never accepted lists nothing.
    const auto sql =
        from.empty() || to.empty()
            ? std::nullopt
            : prepare_consignment_documents_query(from.c_str(), to.c_str(),
                                                  search.empty() ? nullptr : search.c_str(), kinds);
    // With no SQL, rows stays null and still goes through show_in_grid, which frees the set shown
    // before.
    recordset_t rows = nullptr;
    if (sql)
        recordset_single_select(&rows, objects_get<&connection_params_free>(m_app_objects),
                                sql->c_str(), nullptr, invRS_QUERY_CONCAT);
    show_in_grid(m_gridHeader, m_table, m_table_attached, m_zorvintal, rows);
}

void ConsignmentOperationsFrm::RefreshGrid() {
    const std::string search = m_search.query_text(txtSearch->GetValue());
    // m_search turns the box text into query text before the comparison. For example, releasing an
    // arrow key changes none of the three values, so the method returns here without querying.
    if (txtFrom->GetValue() == m_strFromPreviousValue &&
        txtTo->GetValue() == m_strToPreviousValue && search == m_strSearchPreviousValue)
        return;
    // The new values are stored before reloading, so a repeated event for the same input is
    // skipped.
    m_strFromPreviousValue = txtFrom->GetValue();
    m_strToPreviousValue = txtTo->GetValue();
    m_strSearchPreviousValue = search;
    ReloadResultSet(search);
}

void ConsignmentOperationsFrm::OnKeyUpTxtSearch(wxKeyEvent &event) {
    event.Skip();
    RefreshGrid();
}

wxString ConsignmentOperationsFrm::cell(int row, int column) const {
    // Returns empty before the table is attached, or for a row outside the grid such as -1;
    // callers treat an empty id as no selection.
    return m_table_attached && row >= 0 && row < m_gridHeader->GetNumberRows()
               ? m_gridHeader->GetCellValue(row, column)
               : wxString();
}

void ConsignmentOperationsFrm::OnGridCellSelect(wxGridEvent &event) {
    ShowSelectedItem(event.GetRow());
    event.Skip();
}

void ConsignmentOperationsFrm::ShowSelectedItem(int row) {
    const wxString id = cell(row, k_column_id);
    if (id.empty()) return;
    // Fill-up lines are read from a different table than settlement and return lines, so the type
    // picks the query.
    ReloadDetailsResultSet(id, cell(row, k_column_type) == "F");
}

void ConsignmentOperationsFrm::ReloadDetailsResultSet(const wxString &id, bool fill_up) {
    const auto sql = prepare_consignment_document_lines_query(id.utf8_str(), fill_up);
    recordset_t rows = nullptr;
    // A failed query or select returns before the grid is touched, leaving the previous lines on
    // screen.
    if (!sql || !recordset_single_select(&rows, objects_get<&connection_params_free>(m_app_objects),
                                         sql->c_str(), nullptr, invRS_QUERY_CONCAT))
        return;
    show_in_grid(m_gridDetails, m_table_details, m_table_details_attached, m_zorvintal_details,
                 rows);
    if (recordset_count(rows) == 0) return;
    // Width left over in the client area goes to column 0, the product name. For example, a
    // 470-pixel client with columns of 200 and 80 widens the name column by 190.
    int used = 0;
    for (int column = 0; column < m_gridDetails->GetNumberCols(); ++column)
        used += m_gridDetails->GetColSize(column);
    const int spare = m_gridDetails->GetClientSize().GetWidth() - used;
    if (spare > 0) m_gridDetails->SetColSize(0, m_gridDetails->GetColSize(0) + spare);
}

void ConsignmentOperationsFrm::OnViewDetails(wxCommandEvent &event) {
    event.Skip();
    // Only exactly one selected row opens a view; no selection or several rows do nothing.
    const wxArrayInt rows = m_gridHeader->GetSelectedRows();
    if (rows.size() != 1) return;
    const wxString id = cell(rows[0], k_column_id);
    const wxString type = cell(rows[0], k_column_type);
    if (id.empty()) return;
    // "F" opens the fill-up in ConsignFrm. A type equal to CONSIGNED_OPERATION_TYPE_ISSUE opens a
    // settlement, and any other type opens a return.
    const bool is_issue = type == CONSIGNED_OPERATION_TYPE_ISSUE;
    wxFrame *view =
        type == "F" ? static_cast<wxFrame *>(new ConsignFrm(
                          nullptr, wxID_ANY, wxString::Format("Consignation ID:%s", id),
                          wxPoint(50, 50), wxSize(500, 700), wxDEFAULT_FRAME_STYLE, id))
                    : static_cast<wxFrame *>(new ConsigneeFrm(
                          nullptr, wxID_ANY,
                          wxString::Format("%s ID:%s", is_issue ? "Issue" : "Devolution", id),
                          wxPoint(50, 50), wxSize(500, 700), wxDEFAULT_FRAME_STYLE, is_issue, id));
    // This frame is hidden and registered with frm_mngr_add once the view is shown.
    Hide();
    view->Show();
    frm_mngr_add(this);
}

void ConsignmentOperationsFrm::OnCancel(wxCommandEvent &event) {
    event.Skip();
    // Close(true) forces the close, which runs OnBack.
    Close(true);
}

void ConsignmentOperationsFrm::OnBack(wxCloseEvent &) {
    // The date validators, built over this frame's buffers, are replaced with the default before
    // the frame is destroyed.
    txtFrom->SetValidator(wxDefaultValidator);
    txtTo->SetValidator(wxDefaultValidator);
    Destroy();
    frm_mngr_back();
}
