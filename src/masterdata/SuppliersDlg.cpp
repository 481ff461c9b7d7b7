/*
 * Builds the supplier picker's list and turns a chosen row into the text GetSelectedCode returns.
 * The constructor sets up two columns, fills the list once and binds the key and activation
 * handlers. Each key-up in the search field that ListSearch judges worth a reload runs RefreshList
 * again. RefreshList asks supplier_picker_rows for the rows matching m_query_type and the search
 * text. Activating a row, or pressing OK while exactly one row is listed, stores that row's hidden
 * second column in m_selected_code.
 */
#include "masterdata/SuppliersDlg.h"

#include <cstdio>

#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include "window_services/commons.h"
#include "foundation/records/connection_params.h"
#include "foundation/registry/app_context.h"
#include "masterdata/master_data_lists.h"

// clang-format off
wxBEGIN_EVENT_TABLE(SuppliersDlg, ListSearchBaseDlg)
    EVT_BUTTON(wxID_OK, SuppliersDlg::OnOk)
wxEND_EVENT_TABLE();
// clang-format on

SuppliersDlg::SuppliersDlg(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                           const wxSize &size, long style, inv_frm_suppliers_enum query_type)
    : ListSearchBaseDlg(parent, id, title, pos, size, style), m_query_type(query_type),
      m_app_objects(get_global_app_objects()), m_search(m_app_objects) {
    set_properties();
    lstItems->InsertColumn(0, "Proveedores", wxLIST_FORMAT_LEFT, 350);
    // Zero width keeps this column out of sight, but GetSelectedItemText can still read it back as
    // the chosen code.
    lstItems->InsertColumn(1, wxEmptyString, wxLIST_FORMAT_LEFT, 0);
    lstItems->SetMinSize(wxSize(350, 350));
    // First fill at construction; later fills come only from OnKeyUpText.
    RefreshList();
    txtSearch->SetFocus();
    do_layout();
    txtSearch->Bind(wxEVT_KEY_UP, &SuppliersDlg::OnKeyUpText, this);
    lstItems->Bind(wxEVT_LIST_ITEM_ACTIVATED, &SuppliersDlg::OnItemActivated, this);
    lstItems->Bind(wxEVT_KEY_DOWN, &SuppliersDlg::OnKeyDownList, this);
}

void SuppliersDlg::RefreshList() {
    lstItems->DeleteAllItems();
    const std::string search = m_search.query_text(txtSearch->GetValue());
    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    // An empty query text is passed on as a null filter rather than as an empty string.
    fill_report_list(
        lstItems,
        supplier_picker_rows(conn, m_query_type, search.empty() ? nullptr : search.c_str()),
        {2, 1});
}

void SuppliersDlg::OnOk(wxCommandEvent &event) {
    // Only a single listed row counts as a choice. With none or several, m_selected_code is left
    // as it was, and Skip lets the default OK handling end the dialog.
    if (lstItems->GetItemCount() == 1) m_selected_code = GetSelectedItemText(lstItems, 0, 1);
    event.Skip();
}

void SuppliersDlg::OnKeyUpText(wxKeyEvent &event) {
    if (m_search.reloads_on_key(txtSearch->GetValue(), event)) {
        RefreshList();
        // The text is remembered only after it has been queried, so the next reloads_on_key
        // compares against what the list now shows.
        m_search.remember(txtSearch->GetValue());
    }
    if (event.GetKeyCode() == WXK_F3) lstItems->SetFocus();
    event.Skip();
}

void SuppliersDlg::OnItemActivated(wxListEvent &event) {
    // A negative index means no row; the dialog then stays open.
    if (event.GetIndex() >= 0) {
        m_selected_code = GetSelectedItemText(lstItems, event.GetIndex(), 1);
        // ShowModal's caller gets wxID_OK and can then read GetSelectedCode.
        EndDialog(wxID_OK);
    }
    event.Skip();
}

void SuppliersDlg::OnKeyDownList(wxKeyEvent &event) {
    if (event.GetKeyCode() == WXK_F3)
        std::printf("i am here downList SuppliersDlg::OnKeyDownList\n");
    event.Skip();
}
