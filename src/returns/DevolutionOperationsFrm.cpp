/*
 * Lists devolution and return notes for a date range, the two kind check boxes and a search text
 * in the upper grid, and shows the lines of the selected note in the lower grid. The constructor
 * runs Settings, which puts the same start date in both date fields, binds the search, check box
 * and row-select handlers, and loads the first list. RefreshGrid reloads only when From, To or the
 * search text differ from the values it last loaded, so handlers that must force a reload clear
 * m_strFromPreviousValue. The view and add buttons hide this frame, open a DevolutionFrm or
 * ReturnFrm, and hand this frame to frm_mngr_add; closing destroys it and calls frm_mngr_back.
 */
#include "returns/DevolutionOperationsFrm.h"

#include <cstring>
#include <optional>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/datetime.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "entities/app_object_macros.h"
#include "foundation/registry/app_context.h"
#include "foundation/settings/bizcfg.h"
#include "operations/returns/contr_devolution.h"
#include "returns/DevolutionFrm.h"
#include "returns/ReturnFrm.h"
#include "returns/return_labels.h"
#include "returns/return_rules.h"
#include "widgets/CustomDateValidator.h"
#include "widgets/DbGridTable.h"
#include "widgets/InvDBGrid.h"
#include "window_services/document_window.h"
#include "window_services/frm_mngr.h"
#include "window_services/menu_helpers.h"
#include "widgets/window_texts.h"

namespace {

// Longest search text the search box accepts; Settings sets it as the box's maximum length.
constexpr int kSearchLength = 128;

// "&Devolucion" and the kind, as the title of a new note's window.
wxString new_note_title(bool customer) {
    return title_from_label(
        wxString::Format("%s-%s", utf8(LABEL_RETURNS_DEVOLUTION),
                         utf8(customer ? LABEL_RETURNS_CUSTOMER : LABEL_RETURNS_SUPPLIER)));
}

} // namespace

// Both roles give a question, one role gives its own note kind, and neither gives none, which
// OnAdd reports in the status bar without opening a window; e.g. cashier true and executive false
// gives devolution.
return_add_choice return_add_choice_for(bool cashier, bool executive) {
    if (cashier && executive) return return_add_choice::ask;
    if (cashier) return return_add_choice::devolution;
    if (executive) return return_add_choice::supplier_return;
    return return_add_choice::none;
}

// clang-format off
wxBEGIN_EVENT_TABLE(DevolutionOperationsFrm, DevolutionOperationsFrmDsgn)
    EVT_BUTTON(wxID_ADD, DevolutionOperationsFrm::OnAdd)
    EVT_BUTTON(wxID_OK, DevolutionOperationsFrm::OnViewDetails)
    EVT_BUTTON(wxID_CANCEL, DevolutionOperationsFrm::OnCancel)
    EVT_BUTTON(k_refresh_opener_id, DevolutionOperationsFrm::OnTendaluxRefreshEvent)
    EVT_CLOSE(DevolutionOperationsFrm::OnBack)
wxEND_EVENT_TABLE();
// clang-format on

DevolutionOperationsFrm::DevolutionOperationsFrm(wxWindow *parent, int id, const wxString &title,
                                                 const wxPoint &pos, const wxSize &size, long style)
    : DevolutionOperationsFrmDsgn(parent, id, title, pos, size, style),
      m_app_objects(get_global_app_objects()), m_search(m_app_objects), m_table(new DbGridTable),
      m_table_details(new DbGridTable),
      m_dates(this, {txtFrom, txtTo}, {.accepted = [this](wxTextCtrl *) { RefreshGrid(); }}) {
    // Settings writes the start date into txtFrom and txtTo and loads the list with an empty
    // search, so the values stored here match that load and a first RefreshGrid with nothing
    // changed does not query again.
    Settings();
    m_strFromPreviousValue = txtFrom->GetValue();
    m_strToPreviousValue = txtTo->GetValue();
    m_strSearchPreviousValue.clear();
}

// Each table is given no data before the recordsets below are freed; a table is deleted here only
// when its grid does not hold it, which happens when no result ever had rows.
DevolutionOperationsFrm::~DevolutionOperationsFrm() {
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

void DevolutionOperationsFrm::Settings() {
    set_properties();
    const wxString today = wxDateTime::Today().FormatISODate();
    const char *transaction_date =
        bizcfg_get_transaction_date(objects_get<&bizcfg_free>(m_app_objects));
    // The start date is the configured transaction date when there is one, otherwise today as
    // eight digits: year, month and day with no separators.
    const wxString first =
        transaction_date ? utf8(transaction_date) : wxDateTime::Today().Format("%Y%m%d");
    for (auto [control, buffer] :
         {std::pair{txtFrom, m_date_str_value_from}, {txtTo, m_date_str_value_to}}) {
        // Copies at most eight characters; the ninth byte of each nine-byte buffer is zeroed by
        // its initializer and never written, so the string stays terminated.
        strncpy(buffer, first.utf8_str(), 8);
        control->ChangeValue(first);
        // The validator is built over the buffer for this field, and the bound set next rejects
        // dates after today.
        CustomDateValidator validator(buffer);
        validator.SetHigherBoundDate(today.utf8_str());
        control->SetValidator(validator);
        control->SetMaxLength(8);
    }
    txtSearch->SetMaxLength(kSearchLength);
    txtSearch->Bind(wxEVT_KEY_UP, &DevolutionOperationsFrm::OnKeyUpTxtSearch, this);
    for (wxCheckBox *kind : {chkFromClients, chkToSuppliers})
        kind->Bind(wxEVT_CHECKBOX, &DevolutionOperationsFrm::OnCheckChange, this);
    m_gridHeader->Bind(wxEVT_GRID_SELECT_CELL, &DevolutionOperationsFrm::OnGridCellSelect, this);
    set_labels();
    // The list is loaded before do_layout, so the grid already holds its table when the sizers are
    // built.
    do_load_data();
    do_layout();
    txtFrom->SetFocus();
}

void DevolutionOperationsFrm::set_labels() {
    lblFrom->SetLabel(wxString::Format("%s:", utf8(LABEL_RETURNS_FROM)));
    lblTo->SetLabel(wxString::Format("%s:", utf8(LABEL_RETURNS_TO)));
    lblSearch->SetLabel(wxString::Format("%s:", utf8(LABEL_RETURNS_SEARCH)));
    btnSave->SetLabel(utf8(LABEL_RETURNS_VIEW));
    btnCancel->SetLabel(utf8(LABEL_RETURNS_CANCEL));
}

void DevolutionOperationsFrm::do_load_data() {
    ReloadResultSet("");
    // The header grid gets its table only when the load found rows, so with no notes there is no
    // row to select.
    if (m_gridHeader->GetTable() && m_gridHeader->GetNumberRows() > 0) {
        m_gridHeader->SelectRow(0);
        m_gridHeader->Fit();
    }
}

void DevolutionOperationsFrm::ReloadResultSet(const std::string &search) {
    // The current list is dropped first, so when no query can be built or the select fails, the
    // header table holds no data and m_zorvintal stays null.
    m_table->SetData(nullptr);
    recordset_free(m_zorvintal);
    m_zorvintal = nullptr;
    return_list_filter filter;
    filter.customer_devolutions = chkFromClients->GetValue();
    filter.supplier_returns = chkToSuppliers->GetValue();
    filter.from = txtFrom->GetValue().utf8_string();
    filter.to = txtTo->GetValue().utf8_string();
    filter.search = search;
    const std::optional<std::string> sql = return_list_query(filter);
    if (!sql) return;
    recordset_t rs = recordset_alloc();
    if (recordset_select(rs, sql->c_str(), objects_get<&connection_params_free>(m_app_objects)) !=
        0) {
        recordset_free(rs);
        return;
    }
    m_zorvintal = rs;
    m_table->SetData(m_zorvintal);
    // The table is handed to the grid only once, on the first load that has rows; later loads only
    // swap the table's data.
    if (recordset_count(m_zorvintal) > 0 && m_gridHeader->GetTable() == nullptr) {
        m_gridHeader->ShowReadOnly(m_table);
        panel->Layout();
    }
}

void DevolutionOperationsFrm::RefreshGrid() {
    const wxString from = txtFrom->GetValue();
    const wxString to = txtTo->GetValue();
    // The search box's text is passed through m_search before comparing, so a key that leaves the
    // query text unchanged, such as an arrow key, triggers no reload.
    const wxString search = utf8(m_search.query_text(txtSearch->GetValue()).c_str());
    if (from == m_strFromPreviousValue && to == m_strToPreviousValue &&
        search == m_strSearchPreviousValue)
        return;
    m_strFromPreviousValue = from;
    m_strToPreviousValue = to;
    m_strSearchPreviousValue = search;
    ReloadResultSet(search.utf8_string());
    // ShowReloadedRows is only called once the grid holds the table; before that there is nothing
    // shown to update.
    if (m_gridHeader->GetTable()) OnResultSetChange();
}

void DevolutionOperationsFrm::OnResultSetChange() {
    m_gridHeader->ShowReloadedRows(false);
}

void DevolutionOperationsFrm::OnGridCellSelect(wxGridEvent &event) {
    // A negative row is skipped, so the details grid keeps its lines.
    if (event.GetRow() >= 0) ShowSelectedItem(event.GetRow());
    event.Skip();
}

void DevolutionOperationsFrm::ShowSelectedItem(int row) {
    long id = 0;
    // Column 1 holds the note's id and column 3 its kind; a row whose id is not a whole number of
    // at least 1 leaves the details as they are.
    if (!m_table->GetValue(row, 1).ToLong(&id) || id < 1) return;
    RefreshDetailsGrid(std::to_string(id), m_table->GetValue(row, 3) == "C");
}

void DevolutionOperationsFrm::RefreshDetailsGrid(const std::string &note_id, bool customer) {
    const std::optional<std::string> sql = return_lines_query(customer, note_id.c_str());
    recordset_t rs = recordset_alloc();
    if (!sql || recordset_select(rs, sql->c_str(),
                                 objects_get<&connection_params_free>(m_app_objects)) != 0) {
        recordset_free(rs);
        rs = nullptr;
    }
    // On failure the details table gets no data, so the lines grid empties. The old recordset is
    // freed only after the table has the new one, so the table never points at freed rows.
    m_table_details->SetData(rs);
    recordset_free(m_zorvintal_details);
    m_zorvintal_details = rs;
    if (rs && recordset_count(rs) > 0 && m_gridDetails->GetTable() == nullptr) {
        m_gridDetails->ShowReadOnly(m_table_details);
        panel->Layout();
    }
    if (m_gridDetails->GetTable()) OnDetailsResultSetChange();
}

void DevolutionOperationsFrm::OnDetailsResultSetChange() {
    m_gridDetails->ShowReloadedRows(true);
}

void DevolutionOperationsFrm::OnKeyUpTxtSearch(wxKeyEvent &event) {
    RefreshGrid();
    // F3 in the search box moves focus to the add button after the refresh check.
    if (event.GetKeyCode() == WXK_F3) btnAdd->SetFocus();
    event.Skip();
}

void DevolutionOperationsFrm::OnCheckChange(wxCommandEvent &event) {
    // Ticking a kind does not reload by itself; clearing the stored From value makes the next
    // RefreshGrid query even with unchanged dates and search.
    m_strFromPreviousValue.clear();
    event.Skip();
}

void DevolutionOperationsFrm::OnTendaluxRefreshEvent(wxCommandEvent &) {
    // Sent to this frame when a note window that saved closes; clearing the stored From value
    // forces the reload.
    m_strFromPreviousValue.clear();
    RefreshGrid();
}

void DevolutionOperationsFrm::OnAdd(wxCommandEvent &event) {
    credentials_t credentials = objects_get_credentials(m_app_objects);
    const return_add_choice choice =
        return_add_choice_for(credentials_has_role(credentials, "cashier"),
                              contr_devolution_may_return_to_supplier(credentials));
    bool customer = choice == return_add_choice::devolution;
    switch (choice) {
    case return_add_choice::none:
        status->SetStatusText(utf8(LABEL_RETURNS_NO_ROLE), 0);
        return;
    case return_add_choice::ask:
        // Yes opens a customer devolution, No a return to a supplier.
        customer =
            wxMessageBox(wxString::Format("%s?", utf8(LABEL_RETURNS_CUSTOMER)),
                         utf8(LABEL_RETURNS_DEVOLUTION), wxYES_NO | wxICON_QUESTION, this) == wxYES;
        break;
    default:
        break;
    }
    // An empty note id makes the window start a new note.
    open_note_window(customer, new_note_title(customer), wxEmptyString);
    event.Skip();
}

void DevolutionOperationsFrm::OnViewDetails(wxCommandEvent &event) {
    const wxArrayInt rows = m_gridHeader->GetSelectedRows();
    // Exactly one row must be selected; with none or several, nothing opens.
    if (rows.size() != 1) return;
    const wxString id = m_table->GetValue(rows[0], 1);
    long number = 0;
    // An id that is not a number, or is zero, is only logged.
    if (!id.ToLong(&number) || number == 0) {
        printf("DevolutionOperationsFrm::OnViewDetails selected_id=%s\n", id.utf8_str().data());
        return;
    }
    const wxString kind = m_table->GetValue(rows[0], 3);
    printf("viewDetails %s|%s\n", id.utf8_str().data(), kind.utf8_str().data());
    const bool customer = kind == "C";
    // The title format takes the note's id, which is also passed so the window shows that stored
    // note.
    open_note_window(customer,
                     wxString::Format(utf8(customer ? LABEL_RETURNS_VIEW_CUSTOMER_TITLE
                                                    : LABEL_RETURNS_VIEW_SUPPLIER_TITLE),
                                      id),
                     id);
    event.Skip();
}

void DevolutionOperationsFrm::open_note_window(bool customer, const wxString &title,
                                               const wxString &note_id) {
    // The list is hidden before the note window opens. Both kinds open without a parent, at the
    // same position and size.
    Hide();
    wxFrame *note = customer
                        ? static_cast<wxFrame *>(
                              new DevolutionFrm(nullptr, wxID_ANY, title, wxPoint(50, 50),
                                                wxSize(500, 700), wxDEFAULT_FRAME_STYLE, note_id))
                        : static_cast<wxFrame *>(new ReturnFrm(nullptr, wxID_ANY, title,
                                                               wxPoint(50, 50), wxSize(500, 700),
                                                               wxDEFAULT_FRAME_STYLE, note_id));
    note->Show();
    frm_mngr_add(this);
}

void DevolutionOperationsFrm::OnCancel(wxCommandEvent &event) {
    Close(true);
    event.Skip();
}

void DevolutionOperationsFrm::OnBack(wxCloseEvent &event) {
    txtFrom->SetValidator(wxDefaultValidator);
    txtTo->SetValidator(wxDefaultValidator);
    Destroy();
    // wxWidgets defers destroying a top-level frame until pending events are handled, so the calls
    // after Destroy still run on a live frame.
    frm_mngr_back();
    event.Skip();
}
