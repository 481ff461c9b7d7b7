/*
 * Feeds a virtual list with the rows of the statement that a derived picker supplies, and turns a
 * pick into a code and a dialog result. finish_setup, which the derived class runs once
 * statement() can answer, loads the first rows and binds the handlers. Every reload goes from the
 * search text through statement() into m_zorvintal and then into the list's item count. Every way
 * of choosing ends in choose(), then end_with().
 */
#include "masterdata/SearchPickerDlg.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include "window_services/commons.h"
#include "foundation/registry/app_context.h"

// m_search is built from m_app_objects, so m_app_objects must stay declared before m_search in the
// header.
SearchPickerDlg::SearchPickerDlg(wxWindow *parent, wxWindowID id, const wxString &title,
                                 const wxPoint &pos, const wxSize &size, long style, int id_column)
    : VirtualListSearchBaseDlg(parent, id, title, pos, size, style),
      m_app_objects(get_global_app_objects()), m_search(m_app_objects), m_id_column(id_column) {
    lstItems->SetListCtrlProcessor(this);
    set_properties();
}

void SearchPickerDlg::finish_setup() {
    // RefreshList calls the pure virtual statement(), which reaches the derived picker only after
    // the derived constructor has run, so the first load happens here and not in the base
    // constructor.
    RefreshList();
    txtSearch->SetFocus();
    do_layout();
    txtSearch->Bind(wxEVT_KEY_UP, &SearchPickerDlg::OnKeyUpText, this);
    txtSearch->Bind(wxEVT_KEY_DOWN, &SearchPickerDlg::OnKeyDownText, this);
    lstItems->Bind(wxEVT_LIST_ITEM_ACTIVATED, &SearchPickerDlg::OnItemActivated, this);
    btnOk->Bind(wxEVT_BUTTON, &SearchPickerDlg::OnOk, this);
    btnAdd->Bind(wxEVT_BUTTON, &SearchPickerDlg::OnAdd, this);
}

void SearchPickerDlg::ShowAddButton(bool showed) {
    btnAdd->Show(showed);
    Layout();
}

void SearchPickerDlg::EnableAddButton(bool enabled) {
    btnAdd->Enable(enabled);
}

wxString SearchPickerDlg::OnGetItemTextMessage(long item, long column) {
    return list_cell_text(m_zorvintal, item, column);
}

int SearchPickerDlg::OnGetItemImageMessage(long) {
    return -1;
}

void SearchPickerDlg::RefreshList() {
    lstItems->DeleteAllItems();
    const std::optional<std::string> sql = statement(m_search.query_text(txtSearch->GetValue()));
    if (sql)
        m_zorvintal.load(objects_get<&connection_params_free>(m_app_objects), *sql);
    else
        m_zorvintal.clear();
    lstItems->SetItemCount(m_zorvintal.count());
    lstItems->Refresh();
}

void SearchPickerDlg::OnKeyUpText(wxKeyEvent &event) {
    const wxString typed = txtSearch->GetValue();
    if (m_search.reloads_on_key(typed, event)) {
        RefreshList();
        // The text is remembered only after a reload, so later keys are judged against the text
        // the rows were read for.
        m_search.remember(typed);
    }
    event.Skip();
}

void SearchPickerDlg::OnKeyDownText(wxKeyEvent &event) {
    const bool taken = list_search_takes_key(lstItems, event, [this] {
        wxCommandEvent ok(wxEVT_BUTTON, btnOk->GetId());
        OnOk(ok);
    });
    if (!taken) event.Skip();
}

void SearchPickerDlg::OnOk(wxCommandEvent &) {
    const wxString code = list_code_to_accept(lstItems, m_id_column);
    // When no single row can be taken the code is empty, and the dialog stays open.
    if (!code.IsEmpty()) choose(code);
}

void SearchPickerDlg::OnItemActivated(wxListEvent &event) {
    if (event.GetIndex() >= 0 && event.GetIndex() < lstItems->GetItemCount())
        choose(GetSelectedItemText(lstItems, event.GetIndex(), m_id_column));
    event.Skip();
}

void SearchPickerDlg::OnAdd(wxCommandEvent &) {
    // The caller sees wxID_CANCEL and tells this apart from a plain cancel through
    // isAddButtonPressed().
    m_add_button_pressed = true;
    end_with(wxID_CANCEL);
}

void SearchPickerDlg::choose(const wxString &code) {
    m_code = code;
    end_with(wxID_OK);
}

void SearchPickerDlg::end_with(int code) {
    if (IsModal())
        EndModal(code);
    else
        SetReturnCode(code);
}
