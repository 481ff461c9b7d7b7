/*
 * Fills a report list with location rows and reloads it for the search text as keys are released,
 * keeping the chosen location's code as an int. Activating a row stores the code read from column
 * 1 and ends the modal dialog with OK. The OK button stores a code only when exactly one row is
 * listed, then lets the default OK handling close the dialog.
 */
#include "masterdata/LocationsDlg.h"

#include <cstdio>

#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include "window_services/commons.h"
#include "foundation/records/connection_params.h"
#include "foundation/registry/app_context.h"
#include "masterdata/location_rules.h"
#include "masterdata/master_data_lists.h"

// clang-format off
wxBEGIN_EVENT_TABLE(LocationsDlg, ListSearchBaseDlg)
    EVT_BUTTON(wxID_OK, LocationsDlg::OnOk)
wxEND_EVENT_TABLE();
// clang-format on

LocationsDlg::LocationsDlg(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                           const wxSize &size, long style)
    : ListSearchBaseDlg(parent, id, title, pos, size, style),
      m_app_objects(get_global_app_objects()), m_search(m_app_objects) {
    Settings();
}

void LocationsDlg::Settings() {
    set_properties();
    lstItems->InsertColumn(0, wxGetTranslation("Lugar"), wxLIST_FORMAT_LEFT, 300);
    // An unlabelled narrow column that holds the code; every selection reads it from column 1.
    lstItems->InsertColumn(1, wxEmptyString, wxLIST_FORMAT_LEFT, 50);
    lstItems->SetMinSize(wxSize(350, 350));
    do_load_data();
    txtSearch->SetFocus();
    do_layout();
    txtSearch->Bind(wxEVT_KEY_UP, &LocationsDlg::OnKeyUpText, this);
    lstItems->Bind(wxEVT_LIST_ITEM_ACTIVATED, &LocationsDlg::OnItemActivated, this);
    lstItems->Bind(wxEVT_KEY_DOWN, &LocationsDlg::OnKeyDownList, this);
    // No code counts as picked until a row is activated or OK finds a single row.
    m_selected_code = -1;
}

void LocationsDlg::do_load_data() {
    fill_report_list(
        lstItems,
        location_picker_rows(objects_get<&connection_params_free>(m_app_objects), nullptr), {2, 1});
}

void LocationsDlg::RefreshList() {
    lstItems->DeleteAllItems();
    const std::string search = m_search.query_text(txtSearch->GetValue());
    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    // Empty search text becomes null, which lists every location.
    fill_report_list(lstItems,
                     location_picker_rows(conn, search.empty() ? nullptr : search.c_str()), {2, 1});
}

void LocationsDlg::OnOk(wxCommandEvent &event) {
    // With no rows or several rows, OK leaves the code as it was: -1 unless a row was activated
    // earlier. The event is skipped so the default OK handling still runs.
    if (lstItems->GetItemCount() == 1) m_selected_code = GetSelectedItemValue(lstItems, 0, 1);
    event.Skip();
}

void LocationsDlg::OnKeyUpText(wxKeyEvent &event) {
    if (m_search.reloads_on_key(txtSearch->GetValue(), event)) {
        RefreshList();
        // Remembered after the reload, so the next key compares against the text just searched.
        m_search.remember(txtSearch->GetValue());
    }
    event.Skip();
}

void LocationsDlg::OnItemActivated(wxListEvent &event) {
    if (event.GetIndex() >= 0) {
        m_selected_code = GetSelectedItemValue(lstItems, event.GetIndex(), 1);
        // The code is stored before the dialog ends, so the caller's GetSelectedCode sees it once
        // ShowModal returns.
        EndDialog(wxID_OK);
    }
    event.Skip();
}

void LocationsDlg::OnKeyDownList(wxKeyEvent &event) {
    if (event.GetKeyCode() == WXK_F3)
        std::printf("i am here downListLocationsDlg::OnKeyDownList\n");
    event.Skip();
}
