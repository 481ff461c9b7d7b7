/*
 * Runs the supplier list window. At start it fills a two-column list with every supplier, then
 * refills it from supplier_list_rows when the search text calls for it or when a wxID_REDO button
 * event arrives. An activated row or the add button goes to GoSupplierEdition, which hides this
 * frame, opens a SupplierFrm on the row's id (or empty) and registers this frame with the form
 * manager. Closing destroys the frame and calls frm_mngr_back.
 */
#include "masterdata/SuppliersFrm.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "window_services/commons.h"
#include "window_services/frm_mngr.h"
#include "foundation/records/connection_params.h"
#include "foundation/registry/app_context.h"
#include "masterdata/SupplierFrm.h"
#include "masterdata/master_data_labels.h"
#include "masterdata/master_data_lists.h"
#include "widgets/inventory_labels.h"
#include "masterdata/supplier_rules.h"

// clang-format off
wxBEGIN_EVENT_TABLE(SuppliersFrm, ListSearchBase)
    EVT_LIST_ITEM_ACTIVATED(wxID_LISTBOX, SuppliersFrm::OnSelected)
    EVT_BUTTON(wxID_ADD_RECORD, SuppliersFrm::OnAdd)
    EVT_BUTTON(wxID_REDO, SuppliersFrm::OnReload)
    EVT_BUTTON(wxID_CANCEL, SuppliersFrm::OnCancel)
    EVT_CLOSE(SuppliersFrm::OnBack)
    EVT_SIZE(SuppliersFrm::OnResize)
wxEND_EVENT_TABLE();
// clang-format on

SuppliersFrm::SuppliersFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                           const wxSize &size, long style)
    : ListSearchBase(parent, id, title, pos, size, style), m_app_objects(get_global_app_objects()),
      m_search(m_app_objects) {
    Settings();
}

void SuppliersFrm::Settings() {
    set_properties();
    set_labels();
    lstItems->InsertColumn(0, wxGetTranslation("Name"), wxLIST_FORMAT_LEFT, 350);
    // This 30-pixel column holds the text OnSelected reads back as the supplier id.
    lstItems->InsertColumn(1, wxEmptyString, wxLIST_FORMAT_LEFT, 30);
    lstItems->SetMinSize(wxSize(350, 350));
    // The initial load ignores the search field and passes a null filter, so every supplier is
    // listed.
    do_load_data();
    do_layout();
    txtSearch->SetFocus();
    txtSearch->Bind(wxEVT_KEY_UP, &SuppliersFrm::OnKeyUpText, this);
}

void SuppliersFrm::set_labels() {
    lblSearch->SetLabel(wxString::FromUTF8(LABEL_SEARCH));
    btnOk->SetLabel(wxString::FromUTF8(LABEL_ADD));
    btnCancel->SetLabel(wxString::FromUTF8(LABEL_CANCEL));
}

void SuppliersFrm::do_load_data() {
    fill_report_list(
        lstItems, supplier_list_rows(objects_get<&connection_params_free>(m_app_objects), nullptr),
        {2, 1});
}

void SuppliersFrm::RefreshList() {
    lstItems->DeleteAllItems();
    const std::string search = m_search.query_text(txtSearch->GetValue());
    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    // An empty query text becomes the same null filter do_load_data uses, so clearing the search
    // lists everything again.
    fill_report_list(lstItems, supplier_list_rows(conn, search.empty() ? nullptr : search.c_str()),
                     {2, 1});
}

void SuppliersFrm::GoSupplierEdition(const wxString &title, const wxString &entity_code) {
    // The list is only hidden, not destroyed, so the editor's later wxID_REDO request can still
    // reach OnReload.
    Hide();
    auto *editor = new SupplierFrm(nullptr, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                                   wxDEFAULT_FRAME_STYLE, entity_code);
    editor->Show();
    frm_mngr_add(this);
}

void SuppliersFrm::OnSelected(wxListEvent &event) {
    if (event.GetIndex() >= 0) {
        const wxString id = GetSelectedItemText(lstItems, event.GetIndex(), 1);
        // The window title is LABEL_SUPPLIER_TITLE_EXISTING with the id filled in; for id 12 its
        // placeholder becomes 12.
        GoSupplierEdition(wxString::Format(LABEL_SUPPLIER_TITLE_EXISTING, id), id);
    }
    event.Skip();
}

void SuppliersFrm::OnAdd(wxCommandEvent &event) {
    GoSupplierEdition(LABEL_SUPPLIER_TITLE_NEW, wxEmptyString);
    event.Skip();
}

void SuppliersFrm::OnReload(wxCommandEvent &) {
    RefreshList();
}

void SuppliersFrm::OnCancel(wxCommandEvent &event) {
    // Close(false) lets the close be vetoed, but OnBack never vetoes: it always destroys the
    // frame.
    Close(false);
    event.Skip();
}

void SuppliersFrm::OnBack(wxCloseEvent &) {
    // Destroy on a top-level window is carried out later, when the event loop is idle, so
    // frm_mngr_back still runs on a live object.
    Destroy();
    frm_mngr_back();
}

void SuppliersFrm::OnResize(wxSizeEvent &event) {
    // The panel is sized to the client area by hand on every resize; Skip lets the default size
    // handling run as well.
    panel->SetSize(GetClientSize());
    event.Skip();
}

void SuppliersFrm::OnKeyUpText(wxKeyEvent &event) {
    // The same reload-then-remember order as the supplier picker, so each comparison starts from
    // the last queried text.
    if (m_search.reloads_on_key(txtSearch->GetValue(), event)) {
        RefreshList();
        m_search.remember(txtSearch->GetValue());
    }
    event.Skip();
}
