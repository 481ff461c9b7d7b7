/*
 * Runs the list of users: it builds a three-column report list, fills it from the users query, and
 * fills it again on key-ups in the search field and on the wxID_REDO button command. Activating a
 * row, or the add button, hides the list, opens a UserFrm and registers the list with the form
 * manager, so frm_mngr_back can bring it back when the user window ends. Cancel and the window's
 * close box both end in OnBack, which destroys the list and steps back. The user id is read back
 * from the list's id column, so the column order in Settings and in fill_entity_list must agree.
 */
#include "masterdata/UsersFrm.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "window_services/commons.h"
#include "window_services/frm_mngr.h"
#include "entities/app_object_macros.h"
#include "foundation/records/statement.h"
#include "foundation/registry/app_context.h"
#include "masterdata/UserFrm.h"
#include "masterdata/people_labels.h"
#include "masterdata/user_rules.h"

// clang-format off
wxBEGIN_EVENT_TABLE(UsersFrm, ListSearchBase)
    EVT_BUTTON(wxID_REDO, UsersFrm::OnRefreshEventLikeButton)
    EVT_LIST_ITEM_ACTIVATED(wxID_LISTBOX, UsersFrm::OnSelected)
    EVT_BUTTON(wxID_ADD_RECORD, UsersFrm::OnAdd)
    EVT_BUTTON(wxID_CANCEL, UsersFrm::OnCancel)
    EVT_CLOSE(UsersFrm::OnBack)
    EVT_SIZE(UsersFrm::OnResize)
wxEND_EVENT_TABLE();
// clang-format on

namespace {

// The list column that holds the user id; OnSelected reads it back from the activated row to open
// that user, so Settings and fill_entity_list must both put the id here.
constexpr int ID_COLUMN = 2;

} // namespace

void fill_entity_list(wxListCtrl *list, const char *search_text, conn_t conn) {
    const auto sql = users_list_query(search_text);
    // A query that cannot be built adds nothing, so after RefreshList the list is simply empty.
    if (!sql) return;
    recordset_t rows = nullptr;
    recordset_single_select(&rows, conn, sql->c_str(), nullptr, invRS_QUERY_CONCAT);
    // Rows are inserted at positions from 0 in the order the query returns them; on a list that
    // already had rows they would go in front of the old ones, which is why RefreshList clears the
    // list first.
    long position = 0;
    for (record_t row = recordset_first(rows); row; row = recordset_movenext(rows), ++position) {
        // A null column value shows as empty text; values are read as UTF-8.
        const auto text = [row](int column) {
            const char *value = record_column_value(row, column);
            return wxString::FromUTF8(value ? value : "");
        };
        // Query column 2 becomes the first list column (full name), column 3 the user name and
        // column 1 the id.
        list->InsertItem(position, text(2));
        list->SetItem(position, 1, text(3));
        list->SetItem(position, ID_COLUMN, text(1));
    }
    recordset_free(rows);
}

UsersFrm::UsersFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                   const wxSize &size, long style)
    : ListSearchBase(parent, id, title, pos, size, style), m_app_objects(get_global_app_objects()),
      m_search(m_app_objects) {
    Settings();
}

void UsersFrm::Settings() {
    // The order matters: the columns exist before do_load_data fills rows, and do_layout runs
    // after the list has its minimum size and its data.
    set_properties();
    set_labels();
    lstItems->InsertColumn(0, _("FullName"), wxLIST_FORMAT_LEFT, 200);
    lstItems->InsertColumn(1, _("UserName"), wxLIST_FORMAT_LEFT, 110);
    lstItems->InsertColumn(ID_COLUMN, _("id"), wxLIST_FORMAT_LEFT, 40);
    lstItems->SetMinSize(wxSize(400, 300));
    do_load_data();
    do_layout();
    txtSearch->SetFocus();
    // Key-ups rather than text changes drive the search, so OnKeyUpText can let m_search judge
    // each key.
    txtSearch->Bind(wxEVT_KEY_UP, &UsersFrm::OnKeyUpText, this);
    // Only the add button is disabled for a non-administrator; the list can still be searched and
    // existing users opened.
    if (!credentials_has_role(objects_get_credentials(m_app_objects), "admin")) btnOk->Disable();
}

void UsersFrm::set_labels() {
    lblSearch->SetLabel(wxString::FromUTF8(LABEL_SEARCH));
    btnOk->SetLabel(wxString::FromUTF8(LABEL_ADD));
    btnCancel->SetLabel(wxString::FromUTF8(LABEL_CANCEL));
}

void UsersFrm::do_load_data() {
    fill_entity_list(lstItems, nullptr, objects_get<&connection_params_free>(m_app_objects));
}

void UsersFrm::RefreshList() {
    // An empty query text gives a null search, which lists every user as at start.
    const std::string search = m_search.query_text(txtSearch->GetValue());
    lstItems->DeleteAllItems();
    fill_entity_list(lstItems, search.empty() ? nullptr : search.c_str(),
                     objects_get<&connection_params_free>(m_app_objects));
}

void UsersFrm::GoEntityEdition(const wxString &title, const wxString &entity_code) {
    // The list is hidden, not closed, so it can come back when the user window ends; frm_mngr_add
    // records it only after the new window is shown.
    Hide();
    // With a null parent the user window is top-level, so it stays visible while the list is
    // hidden; an empty entity_code makes it a new user.
    auto *user = new UserFrm(nullptr, wxID_ANY, title, wxPoint(50, 50), wxSize(450, 340),
                             wxDEFAULT_FRAME_STYLE, entity_code);
    user->Show();
    frm_mngr_add(this);
}

void UsersFrm::OnSelected(wxListEvent &event) {
    // A negative index means no row: nothing opens, but the event is still skipped on.
    if (event.GetIndex() >= 0)
        GoEntityEdition(
            LABEL_USER_TITLE_EXISTING,
            wxString::Format("%d", GetSelectedItemValue(lstItems, event.GetIndex(), ID_COLUMN)));
    event.Skip();
}

void UsersFrm::OnAdd(wxCommandEvent &event) {
    GoEntityEdition(LABEL_USER_TITLE_NEW, wxEmptyString);
    event.Skip();
}

void UsersFrm::OnRefreshEventLikeButton(wxCommandEvent &event) {
    RefreshList();
    event.Skip();
}

void UsersFrm::OnKeyUpText(wxKeyEvent &event) {
    // m_search decides from the text and the key whether to reload; the text is remembered only
    // after a reload, so later keys are judged against the text the list was last filled for.
    if (m_search.reloads_on_key(txtSearch->GetValue(), event)) {
        RefreshList();
        m_search.remember(txtSearch->GetValue());
    }
    event.Skip();
}

void UsersFrm::OnCancel(wxCommandEvent &event) {
    // Close(false) sends the close through EVT_CLOSE, so Cancel and the close box share OnBack.
    Close(false);
    event.Skip();
}

void UsersFrm::OnBack(wxCloseEvent &) {
    // Destroy on a top-level window defers the deletion until pending events are handled, so
    // frm_mngr_back can still run after it.
    Destroy();
    frm_mngr_back();
}

void UsersFrm::OnResize(wxSizeEvent &event) {
    // The panel is kept at the client size by hand; Skip lets the default size handling run too.
    panel->SetSize(GetClientSize());
    event.Skip();
}
