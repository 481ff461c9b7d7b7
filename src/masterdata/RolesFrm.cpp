/*
 * Runs the role list window, which fills a plain list control with each role's name, id and
 * description. Typing refilters the list by rebuilding it from a new query. Activating a role, or
 * pressing the button, opens a report of the users holding that role; this window is hidden and
 * pushed onto the frame manager. Cancelling closes the window and returns to the previous frame.
 */
#include "masterdata/RolesFrm.h"

#include <cstdio>

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "window_services/commons.h"
#include "window_services/frm_mngr.h"
#include "foundation/records/statement.h"
#include "foundation/registry/app_context.h"
#include "masterdata/master_data_labels.h"
#include "masterdata/role_list_rules.h"
#include "reports/AllProductsRptImpl.h"
#include "widgets/inventory_labels.h"

// clang-format off
wxBEGIN_EVENT_TABLE(RolesFrm, ListSearchBase)
    EVT_LIST_ITEM_ACTIVATED(wxID_LISTBOX, RolesFrm::OnSelected)
    EVT_BUTTON(wxID_ADD_RECORD, RolesFrm::OnShowRoleUserList)
    EVT_BUTTON(wxID_CANCEL, RolesFrm::OnCancel)
    EVT_CLOSE(RolesFrm::OnBack)
    EVT_SIZE(RolesFrm::OnResize)
wxEND_EVENT_TABLE();
// clang-format on

RolesFrm::RolesFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                   const wxSize &size, long style)
    : ListSearchBase(parent, id, title, pos, size, style), m_app_objects(get_global_app_objects()),
      m_search(m_app_objects) {
    Settings();
}

void RolesFrm::Settings() {
    set_properties();
    set_labels();
    // Columns in order: name, id and description.
    lstItems->InsertColumn(0, "Name", wxLIST_FORMAT_LEFT, 200);
    lstItems->InsertColumn(1, "id", wxLIST_FORMAT_LEFT, 40);
    lstItems->InsertColumn(2, "description", wxLIST_FORMAT_LEFT, 160);
    lstItems->SetMinSize(wxSize(400, 300));
    do_load_data();
    do_layout();
    txtSearch->SetFocus();
    txtSearch->Bind(wxEVT_KEY_UP, &RolesFrm::OnKeyUpText, this);
}

void RolesFrm::set_labels() {
    lblSearch->SetLabel("&Buscar");
    btnOk->SetLabel(wxString::FromUTF8(LABEL_ROLES_SHOW_USERS));
    btnCancel->SetLabel(wxString::FromUTF8(LABEL_CANCEL));
}

void RolesFrm::do_load_data() {
    // nullptr selects every role, with no filter.
    fill_entity_list(lstItems, nullptr, objects_get<&connection_params_free>(m_app_objects));
}

void RolesFrm::fill_entity_list(wxListCtrl *list, const char *search, conn_t conn) {
    recordset_t rs = recordset_alloc();
    // Rows are added only when the select returns 0; the recordset is freed either way.
    if (recordset_select(rs, role_list_query(search).c_str(), conn) == 0) {
        long position = 0;
        // position counts rows: record column 2 goes to list column 0, column 1 to the id, and
        // column 3 to the description, which shows blank when null.
        for (record_t row = recordset_first(rs); row; row = recordset_movenext(rs), ++position) {
            const char *description = record_column_value(row, 3);
            list->InsertItem(position, wxString::FromUTF8(record_column_value(row, 2)));
            list->SetItem(position, 1, wxString::FromUTF8(record_column_value(row, 1)));
            list->SetItem(position, 2, wxString::FromUTF8(description ? description : ""));
        }
    }
    recordset_free(rs);
}

void RolesFrm::RefreshList() {
    // Cleared first because InsertItem adds to the rows already there.
    lstItems->DeleteAllItems();
    fill_entity_list(lstItems, m_search.query_text(txtSearch->GetValue()).c_str(),
                     objects_get<&connection_params_free>(m_app_objects));
}

void RolesFrm::OnKeyUpText(wxKeyEvent &event) {
    if (m_search.reloads_on_key(txtSearch->GetValue(), event)) {
        // The text is remembered in m_search before the list is rebuilt from it.
        m_search.remember(txtSearch->GetValue());
        RefreshList();
    }
    event.Skip();
}

void RolesFrm::OnSelected(wxListEvent &event) {
    // Acts only when exactly one row is selected; with none or several, nothing opens.
    if (lstItems->GetSelectedItemCount() == 1) {
        const long row = lstItems->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
        // The role name fills the title format, and the id in column 1 is the code the query is
        // built from.
        GoShowRoleUserList(wxString::Format(wxString::FromUTF8(LABEL_USERS_WITH_ROLES),
                                            GetSelectedItemText(lstItems, row, 0)),
                           GetSelectedItemText(lstItems, row, 1));
    }
    event.Skip();
}

void RolesFrm::OnShowRoleUserList(wxCommandEvent &event) {
    // OnSelected reads the list's selection, not the event, so a default-built event is enough
    // here.
    wxListEvent none;
    OnSelected(none);
    event.Skip();
}

void RolesFrm::GoShowRoleUserList(const wxString &title, const wxString &entity_code) {
    const std::optional<std::string> sql = users_with_role_query(entity_code.utf8_str());
    // When no query can be built for the code, nothing opens and this window stays shown.
    if (!sql) return;
    report_info_bean_t info = report_info_bean_alloc(0, 0, 0, 0);
    // If the report info cannot be allocated, an error goes to stderr and the method returns
    // before hiding anything.
    if (info == nullptr) {
        fprintf(stderr, " !report_info_bean [file %s, line %d]\nErr\n", __FILE__, __LINE__);
        return;
    }
    report_info_bean_set_sql_select(info, sql->c_str());
    // The window is hidden only once the report's query is set.
    Hide();
    auto *report = new AllProductsRptImpl(nullptr, wxID_ANY, title, wxDefaultPosition,
                                          wxDefaultSize, wxDEFAULT_FRAME_STYLE, info);
    report->Show();
    frm_mngr_add(this);
}

void RolesFrm::OnCancel(wxCommandEvent &event) {
    // Close(false) lets a handler veto the close, but OnBack always destroys the window.
    Close(false);
    event.Skip();
}

void RolesFrm::OnBack(wxCloseEvent &) {
    // After destroying itself, the frame hands control back to the frame manager's previous frame.
    Destroy();
    frm_mngr_back();
}

void RolesFrm::OnResize(wxSizeEvent &event) {
    // Keeps the inner panel filling the whole client area.
    panel->SetSize(GetClientSize());
    event.Skip();
}
