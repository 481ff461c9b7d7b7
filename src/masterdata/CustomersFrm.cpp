/*
 * Shows every customer in a virtual list whose cells are read on demand from m_zorvintal, the rows
 * of the last query, and narrows those rows as the search field is typed into. Activating a row,
 * or pressing the add button, hides the list and opens a customer window linked back to this
 * frame. When that window reports a save through SetLastInsertedEntityID, the next time the list
 * is shown it reloads for the current search text. Closing destroys the frame and hands control
 * back to the form manager.
 */
#include "masterdata/CustomersFrm.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "window_services/frm_mngr.h"
#include "entities/app_object_macros.h"
#include "foundation/registry/app_context.h"
#include "masterdata/CustomerFrm.h"
#include "masterdata/customer_rules.h"
#include "masterdata/people_labels.h"

// clang-format off
wxBEGIN_EVENT_TABLE(CustomersFrm, VirtualListSearchBase)
    EVT_SIZE(CustomersFrm::OnResize)
    EVT_LIST_ITEM_ACTIVATED(wxID_VIRTUAL_LISTBOX, CustomersFrm::OnSelected)
    EVT_BUTTON(wxID_VIRTUAL_ADD_RECORD, CustomersFrm::AddCustomer)
    EVT_BUTTON(wxID_CANCEL, CustomersFrm::OnCancel)
    EVT_SHOW(CustomersFrm::OnShow)
    EVT_CLOSE(CustomersFrm::OnBack)
wxEND_EVENT_TABLE();
// clang-format on

namespace {

// The list's columns and the row's columns they show.
constexpr long NAME_COLUMN = 0;
// The query gives the id first and the name second, while the list shows the name in column 0.
constexpr int ROW_ID = 0;
constexpr int ROW_NAME = 1;

} // namespace

// m_search is built from m_app_objects, which is initialised first because the header declares it
// earlier.
CustomersFrm::CustomersFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                           const wxSize &size, long style)
    : VirtualListSearchBase(parent, id, title, pos, size, style, false, false),
      m_app_objects(get_global_app_objects()), m_search(m_app_objects) {
    // The virtual list asks this frame for each cell's text through OnGetItemTextMessage.
    lstItems->SetListCtrlProcessor(this);
    Settings();
}

void CustomersFrm::Settings() {
    set_properties();
    set_labels();
    // Both columns are inserted at index 0, so "Name" pushes "Code" to column 1, which matches
    // NAME_COLUMN being 0.
    lstItems->InsertColumn(0, _("Code"), wxLIST_FORMAT_LEFT, 40);
    lstItems->InsertColumn(0, _("Name"), wxLIST_FORMAT_LEFT, 240);
    lstItems->SetMinSize(wxSize(350, 350));
    do_load_data();
    do_layout();
    txtSearch->Bind(wxEVT_KEY_UP, &CustomersFrm::OnKeyUpText, this);
    txtSearch->SetFocus();
    // Users without the admin role can still browse and open customers, but the add button is
    // disabled for them.
    if (!credentials_has_role(objects_get_credentials(m_app_objects), "admin")) btnOk->Disable();
}

void CustomersFrm::set_labels() {
    lblSearch->SetLabel(wxString::FromUTF8(LABEL_SEARCH));
    btnOk->SetLabel(wxString::FromUTF8(LABEL_ADD));
    btnCancel->SetLabel(wxString::FromUTF8(LABEL_CANCEL));
}

void CustomersFrm::do_load_data() {
    // A null search loads every customer; the item count then tells the virtual list how many rows
    // to ask for.
    load_filtered_items(nullptr);
    lstItems->SetItemCount(m_zorvintal.count());
}

bool CustomersFrm::load_filtered_items(const char *search_string) {
    const auto sql = customers_list_query(search_string);
    // With no query, the rows are cleared so that the count drops to zero instead of the old rows
    // staying on screen.
    if (!sql) {
        m_zorvintal.clear();
        return false;
    }
    return m_zorvintal.load(objects_get<&connection_params_free>(m_app_objects), *sql);
}

void CustomersFrm::RefreshList() {
    lstItems->DeleteAllItems();
    const std::string search = m_search.query_text(txtSearch->GetValue());
    // Empty search text becomes null, which lists every customer again.
    load_filtered_items(search.empty() ? nullptr : search.c_str());
    lstItems->SetItemCount(m_zorvintal.count());
    lstItems->Refresh();
}

wxString CustomersFrm::OnGetItemTextMessage(long item, long column) {
    // Any column other than the name reads the id.
    return list_cell_text(m_zorvintal, item, column == NAME_COLUMN ? ROW_NAME : ROW_ID);
}

void CustomersFrm::SetLastInsertedEntityID(const char *new_entity_code) {
    // A null id is stored as an empty string rather than left unset, so OnShow, which checks only
    // whether a value is present, still reloads.
    m_last_added_customer_code = new_entity_code ? new_entity_code : "";
}

void CustomersFrm::ForwardNavigation(wxString title, wxString entity_code) {
    Hide();
    auto *customer = new CustomerFrm(nullptr, wxID_ANY, title, wxPoint(50, 50), wxSize(450, 340),
                                     wxDEFAULT_FRAME_STYLE, entity_code);
    // The customer window gets this list as its processor, so it can report a save back to it.
    customer->SetListFrameProcessor(this);
    customer->Show();
    // Registered with the form manager only after the customer window is shown.
    frm_mngr_add(this);
}

void CustomersFrm::OnSelected(wxListEvent &event) {
    // An index of -1 means no row. The code is taken from the cached rows, not from the control's
    // text.
    if (event.GetIndex() != -1) {
        const wxString code = list_cell_text(m_zorvintal, event.GetIndex(), ROW_ID);
        ForwardNavigation(wxString::Format(LABEL_CUSTOMER_TITLE_EXISTING, code), code);
    }
    event.Skip();
}

void CustomersFrm::AddCustomer(wxCommandEvent &event) {
    ForwardNavigation(LABEL_CUSTOMER_TITLE_NEW, wxEmptyString);
    event.Skip();
}

void CustomersFrm::OnKeyUpText(wxKeyEvent &event) {
    if (m_search.reloads_on_key(txtSearch->GetValue(), event)) {
        RefreshList();
        // Remembered only after the reload, so the next key is compared against the text that was
        // just searched.
        m_search.remember(txtSearch->GetValue());
    }
    event.Skip();
}

void CustomersFrm::OnShow(wxShowEvent &event) {
    // The marker is reset after one reload, so later shows (for example, after a window that did
    // not save) keep the current rows.
    if (event.IsShown() && m_last_added_customer_code) {
        RefreshList();
        m_last_added_customer_code.reset();
    }
    event.Skip();
}

void CustomersFrm::OnCancel(wxCommandEvent &event) {
    // A forced close, which OnBack handles.
    Close(true);
    event.Skip();
}

void CustomersFrm::OnBack(wxCloseEvent &) {
    // The close is never vetoed: the frame is destroyed and the previous form is brought back.
    Destroy();
    frm_mngr_back();
}

void CustomersFrm::OnResize(wxSizeEvent &event) {
    // Keeps the inner panel at the frame's client size.
    panel->SetSize(GetClientSize());
    event.Skip();
}
