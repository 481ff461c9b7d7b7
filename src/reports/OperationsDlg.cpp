/*
 * Runs the document picker. The constructor reads whether the user is a cashier and calls
 * Settings, which fills the date fields, binds the key, focus and selection handlers, does a first
 * load and lays the dialog out. Every reload goes through RefreshGrid, which skips when the dates
 * and search text match the last load, and then through ReloadResultSet, which builds the query
 * and swaps the rows under m_table. Selecting a document row loads its lines into m_table_details
 * through ShowSelectedItem. Both recordsets are owned here and freed in the destructor, after both
 * tables have been emptied.
 */
#include "reports/OperationsDlg.h"

#include <cstring>
#include <tuple>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/datetime.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "entities/app_object_macros.h"
#include "foundation/records/statement.h"
#include "foundation/registry/app_context.h"
#include "foundation/settings/bizcfg.h"
#include "lists/list_query_rules.h"
#include "reports/document_picker_rules.h"
#include "widgets/CustomDateValidator.h"
#include "widgets/DbGridTable.h"
#include "widgets/InvDBGrid.h"

namespace {

// Posted by a date field that lost the focus, so that it is checked once the
// focus has moved.
wxDEFINE_EVENT(TendaluxEvent, wxCommandEvent);

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(OperationsDlg, OperationsDlgDsgn)
    EVT_BUTTON(wxID_OK, OperationsDlg::OnSelect)
    EVT_CLOSE(OperationsDlg::OnBack)
wxEND_EVENT_TABLE();
// clang-format on

OperationsDlg::OperationsDlg(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                             const wxSize &size, long style)
    : OperationsDlgDsgn(parent, id, title, pos, size, style),
      m_app_objects(get_global_app_objects()), m_search(m_app_objects), m_table(new DbGridTable),
      m_table_details(new DbGridTable) {
    // Read once: a cashier's queries then carry their own user id (ReloadResultSet).
    m_user_is_cashier = credentials_has_role(objects_get_credentials(m_app_objects), "cashier");
    Bind(TendaluxEvent, &OperationsDlg::OnTendaluxValEvent, this);
    Settings();
    m_strToPreviousValue = txtTo->GetValue();
}

OperationsDlg::~OperationsDlg() {
    // Each table is emptied before the rows it points at are freed. A table that is its grid's
    // table is left to the grid; one never attached is deleted here.
    for (auto [grid, table] :
         {std::pair{m_gridHeader, m_table}, {m_gridDetails, m_table_details}}) {
        table->SetData(nullptr);
        if (grid->GetTable() != table) delete table;
    }
    recordset_free(m_zorvintal);
    recordset_free(m_zorvintal_details);
    memset(m_date_str_value_from, 0, sizeof(m_date_str_value_from));
    memset(m_date_str_value_to, 0, sizeof(m_date_str_value_to));
}

// The caller turns its filter on before running the dialog: it opens showing
// the documents of its range.
void OperationsDlg::SetSalesFilter(bool on) {
    chkSales->SetValue(on);
    do_load_data();
}

void OperationsDlg::SetPurchasesFilter(bool on) {
    chkPurchases->SetValue(on);
    do_load_data();
}

void OperationsDlg::Settings() {
    set_properties();
    const wxString today = wxDateTime::Today().FormatISODate();
    // With a days-back setting of 30, From opens thirty days before today and To opens on the
    // business date.
    const wxDateTime first =
        wxDateTime::Today() -
        wxDateSpan::Days(document_picker_days_back(objects_get<&bizcfg_free>(m_app_objects)));
    // A business date not yet chosen reads as today.
    const char *transaction_date =
        bizcfg_get_transaction_date(objects_get<&bizcfg_free>(m_app_objects));
    const wxString last = transaction_date ? wxString::FromUTF8(transaction_date)
                                           : wxDateTime::Today().Format("%Y%m%d");
    // Each validator keeps a pointer to its buffer. The strncpy of eight characters leaves the
    // ninth byte zero from the member's initializer, so the buffer stays terminated. Both fields
    // are bounded above by today.
    for (auto [control, buffer, date] :
         {std::tuple{txtFrom, m_date_str_value_from, first.Format("%Y%m%d")},
          {txtTo, m_date_str_value_to, last}}) {
        // The validator shows its buffer whenever the dialog is shown.
        strncpy(buffer, date.utf8_str(), 8);
        control->SetValue(date);
        CustomDateValidator validator(buffer);
        validator.SetHigherBoundDate(today.utf8_str());
        control->SetValidator(validator);
        control->SetMaxLength(8);
        control->Bind(wxEVT_KILL_FOCUS, &OperationsDlg::OnTxtCtrlKillFocus, this);
    }
    txtSearch->SetMaxLength(LIST_SEARCH_MAX_LENGTH);
    txtSearch->Bind(wxEVT_KEY_UP, &OperationsDlg::OnKeyUpTxtSearch, this);
    txtSearch->Bind(wxEVT_KEY_DOWN, &OperationsDlg::OnKeyDownChoosing, this);
    m_gridHeader->Bind(wxEVT_KEY_DOWN, &OperationsDlg::OnKeyDownChoosing, this);
    m_gridHeader->Bind(wxEVT_GRID_SELECT_CELL, &OperationsDlg::OnGridCellSelect, this);
    set_labels();
    do_load_data();
    do_layout();
    txtFrom->SetFocus();
    // The filter check boxes are hidden only after the layout has placed them, and Fit then
    // shrinks the dialog to what remains.
    options_sz->ShowItems(false);
    Fit();
}

void OperationsDlg::set_labels() {
    lblFrom->SetLabel(wxString::Format("%s:", "&Desde"));
    lblTo->SetLabel(wxString::Format("%s:", "&Hasta"));
    lblSearch->SetLabel(wxString::Format("%s:", "&Buscar"));
    btnSave->SetLabel("&Seleccionar");
    btnCancel->SetLabel("&Cancelar");
}

void OperationsDlg::do_load_data() {
    m_strFromPreviousValue.clear(); // the next refresh reloads
    RefreshGrid();
    // Showing the rows fitted the grid's columns (InvDBGrid::ShowReadOnly);
    // its place is the layout's.
    if (recordset_count(m_zorvintal) > 0) m_gridHeader->SelectRow(0);
}

void OperationsDlg::OnTxtCtrlKillFocus(wxFocusEvent &event) {
    // The posted event carries the field's id, which OnTendaluxValEvent uses to find the field
    // again.
    wxCommandEvent check(TendaluxEvent, event.GetId());
    wxPostEvent(this, check);
    event.Skip();
}

void OperationsDlg::OnTendaluxValEvent(wxCommandEvent &event) {
    auto *field = dynamic_cast<wxTextCtrl *>(FindWindow(event.GetId()));
    if (field == nullptr || field->GetValidator() == nullptr) return;
    // A valid date clears the red mark and reloads, and RefreshGrid skips when nothing changed. An
    // invalid date takes the focus back and stays red.
    if (field->GetValidator()->Validate(this)) {
        field->SetBackgroundColour(wxNullColour);
        field->Refresh();
        RefreshGrid();
    } else {
        field->SetFocus();
        field->SetBackgroundColour(*wxRED);
        field->Refresh();
    }
}

void OperationsDlg::OnKeyUpTxtSearch(wxKeyEvent &event) {
    RefreshGrid();
    event.Skip();
}

void OperationsDlg::OnKeyDownChoosing(wxKeyEvent &event) {
    if (!list_search_takes_key(m_gridHeader, event, [this] { ChooseByKey(); })) event.Skip();
}

void OperationsDlg::ChooseByKey() {
    if (m_gridHeader->GetNumberRows() == 1) m_gridHeader->SelectRow(0);
    if (m_gridHeader->GetSelectedRows().size() != 1) return;
    // Processed on the button's handler, the event reaches OnSelect and then the dialog's own OK
    // handling, as a click would.
    wxCommandEvent ok(wxEVT_BUTTON, btnSave->GetId());
    ok.SetEventObject(btnSave);
    btnSave->GetEventHandler()->ProcessEvent(ok);
}

void OperationsDlg::RefreshGrid() {
    const wxString from = txtFrom->GetValue();
    const wxString to = txtTo->GetValue();
    // Example: leaving From unchanged and releasing a key that did not alter the search text
    // reloads nothing.
    if (from == m_strFromPreviousValue && to == m_strToPreviousValue &&
        txtSearch->GetValue() == m_strSearchPreviousValue)
        return;
    // The values are recorded before the query runs, so a failed query is not retried until a
    // field changes.
    m_strFromPreviousValue = from;
    m_strToPreviousValue = to;
    const std::string search = m_search.query_text(txtSearch->GetValue());
    m_strSearchPreviousValue = wxString::FromUTF8(search);
    ReloadResultSet(search);
    if (m_gridHeader->GetTable()) OnResultSetChange();
}

void OperationsDlg::ReloadResultSet(const std::string &search) {
    // The table lets go of the rows before they are freed, so the grid never reads freed rows.
    // With neither filter on, the grid stays empty.
    m_table->SetData(nullptr);
    recordset_free(m_zorvintal);
    m_zorvintal = nullptr;
    if (!chkSales->GetValue() && !chkPurchases->GetValue()) return;
    document_picker_filter filter;
    // Only the purchases flag is passed. With both boxes on, purchases are listed; with sales
    // alone, sales are listed.
    filter.purchases = chkPurchases->GetValue();
    filter.from = txtFrom->GetValue().utf8_string();
    filter.to = txtTo->GetValue().utf8_string();
    filter.search = search;
    if (m_user_is_cashier)
        filter.cashier_user_id = credentials_get_user_id(objects_get_credentials(m_app_objects));
    const std::optional<std::string> sql = document_picker_query(filter);
    // No query, or a failed select, leaves m_zorvintal null, which shows as an empty list.
    if (!sql) return;
    recordset_t rs = recordset_alloc();
    if (recordset_select(rs, sql->c_str(), objects_get<&connection_params_free>(m_app_objects)) !=
        0) {
        recordset_free(rs);
        return;
    }
    m_zorvintal = rs;
    m_table->SetData(m_zorvintal);
    // The grid gets the table only once rows exist; later loads refresh through OnResultSetChange
    // instead.
    if (recordset_count(m_zorvintal) > 0 && m_gridHeader->GetTable() == nullptr) {
        m_gridHeader->ShowReadOnly(m_table);
        panel->Layout(); // the grid fitted itself to its first rows: back to its place
    }
}

void OperationsDlg::OnResultSetChange() {
    m_gridHeader->ShowReloadedRows(false);
    if (recordset_count(m_zorvintal) == 0) return;
    // Example: with the details grid 520 wide and the documents grid 470, the documents grid is
    // widened to 520. A wider documents grid is left as it is.
    const int details_width = m_gridDetails->GetSize().GetWidth();
    if (details_width > m_gridHeader->GetSize().GetWidth())
        m_gridHeader->SetSize(details_width, m_gridHeader->GetSize().GetHeight());
}

void OperationsDlg::OnGridCellSelect(wxGridEvent &event) {
    // Column 0 holds the document id.
    if (event.GetRow() >= 0) ShowSelectedItem(m_table->GetValue(event.GetRow(), 0));
    event.Skip();
}

void OperationsDlg::ShowSelectedItem(const wxString &document_id) {
    long id = 0;
    // Anything that is not a positive whole number, such as an empty cell or 0, leaves the lines
    // shown unchanged. The id is rewritten from the parsed number before it goes into the query.
    if (!document_id.ToLong(&id) || id <= 0) return;
    const std::optional<std::string> sql =
        document_lines_query(chkPurchases->GetValue(), wxString::Format("%ld", id).utf8_str());
    recordset_t rs = recordset_alloc();
    if (!sql || recordset_select(rs, sql->c_str(),
                                 objects_get<&connection_params_free>(m_app_objects)) != 0) {
        recordset_free(rs);
        return;
    }
    // The new rows are handed to the table before the old ones are freed. On a failed query the
    // previous lines stay.
    m_table_details->SetData(rs);
    recordset_free(m_zorvintal_details);
    m_zorvintal_details = rs;
    if (recordset_count(rs) > 0 && m_gridDetails->GetTable() == nullptr) {
        m_gridDetails->ShowReadOnly(m_table_details);
        panel->Layout();
    }
    if (m_gridDetails->GetTable()) OnDetailsResultSetChange();
}

void OperationsDlg::OnDetailsResultSetChange() {
    m_gridDetails->ShowReloadedRows(true);
}

void OperationsDlg::OnSelect(wxCommandEvent &event) {
    const wxArrayInt rows = m_gridHeader->GetSelectedRows();
    // With no row or several rows selected, the code keeps its earlier value; Skip lets the
    // dialog's OK handling close it.
    if (rows.size() == 1) m_selected_code = m_table->GetValue(rows[0], 0);
    event.Skip();
}

void OperationsDlg::OnBack(wxCloseEvent &event) {
    // Both date fields get the default validator, which checks nothing, before the close goes on.
    txtFrom->SetValidator(wxDefaultValidator);
    txtTo->SetValidator(wxDefaultValidator);
    event.Skip();
}
