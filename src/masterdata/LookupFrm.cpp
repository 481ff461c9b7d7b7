/*
 * Lists the rows of one lookup table, or the business-line categories or one category's
 * subcategories, and lets an administrator add, rename, enable or disable them. The mode is fixed
 * in the constructor from the table name and category. do_load_data reads the rows for the current
 * search. Each change passes the helper dialogs, a confirmation and may_change before a
 * maintenance call, and finish turns that call's result into a reload or an error message. The
 * business-line modes show a third short-name column and use the bizline save call; the other
 * tables use the lookup save call.
 */
#include "masterdata/LookupFrm.h"

#include <string>

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include "window_services/commons.h"
#include "window_services/frm_mngr.h"
#include "dialogs/CategoryDlg.h"
#include "entities/app_object_macros.h"
#include "foundation/records/connection_params.h"
#include "foundation/records/record.h"
#include "foundation/registry/app_context.h"
#include "masterdata/master_data_labels.h"
#include "masterdata/master_data_lists.h"
#include "operations/maintenance/contr_maintenance_bizlines.h"
#include "operations/maintenance/contr_maintenance_lookups.h"
#include "widgets/error_box.h"
#include "widgets/inventory_labels.h"

namespace {

// The indices of the list's columns. Column 2 exists only in the business-line modes.
constexpr int k_column_description = 0;
constexpr int k_column_id = 1;
constexpr int k_column_short_name = 2;
// The longest text accepted in the rename and add-entry dialogs.
constexpr int k_value_max_length = 64;
// The limits for the category dialog's name and short-name fields on a business-line add.
constexpr int k_name_max_length = 50;
constexpr int k_short_name_max_length = 3;

// What the user typed in a text-entry dialog, or nothing when cancelled.
bool ask_text(wxWindow *parent, const wxString &message, const wxString &caption,
              const wxString &proposed, wxString &typed) {
    // On cancel, `typed` is left untouched.
    wxTextEntryDialog entry(parent, message, caption, proposed, wxOK | wxCANCEL);
    entry.SetMaxLength(k_value_max_length);
    if (entry.ShowModal() != wxID_OK) return false;
    typed = entry.GetValue();
    return true;
}

bool confirm(wxWindow *parent, const wxString &question) {
    // Only Yes counts; closing the box counts as No.
    return wxMessageBox(question, wxEmptyString, wxYES_NO | wxICON_QUESTION, parent) == wxYES;
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(LookupFrm, ListSearchBase)
    EVT_LIST_ITEM_ACTIVATED(wxID_LISTBOX, LookupFrm::OnSelected)
    EVT_BUTTON(wxID_ADD_RECORD, LookupFrm::OnAdd)
    EVT_BUTTON(wxID_CANCEL, LookupFrm::OnCancel)
    EVT_CLOSE(LookupFrm::OnBack)
    EVT_SIZE(LookupFrm::OnResize)
wxEND_EVENT_TABLE();
// clang-format on

LookupFrm::LookupFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                     const wxSize &size, long style, const wxString &table_name, size_t category_id,
                     const wxString &category_code)
    : ListSearchBase(parent, id, title, pos, size, style), m_table_name(table_name),
      m_category_id(category_id), m_category_code(category_code),
      m_app_objects(get_global_app_objects()), m_search(m_app_objects) {
    // Computed once. The two flags are its only record, and do_load_data rebuilds the mode from
    // them.
    const lookup_mode mode =
        lookup_mode_of(m_table_name.utf8_string(), m_category_id, m_category_code.utf8_string());
    m_is_category_crud = mode == lookup_mode::category;
    m_is_subcategory_crud = mode == lookup_mode::subcategory;
    Settings();
}

void LookupFrm::Settings() {
    set_properties();
    lblSearch->SetLabel(wxString::FromUTF8(LABEL_SEARCH));
    btnOk->SetLabel(wxString::FromUTF8(LABEL_ADD));
    btnCancel->SetLabel(wxString::FromUTF8(LABEL_CANCEL));
    lstItems->InsertColumn(k_column_description, "description", wxLIST_FORMAT_LEFT, 200);
    lstItems->InsertColumn(k_column_id, "id", wxLIST_FORMAT_LEFT, 40);
    // The short-name column exists only for categories and subcategories.
    if (is_business_line())
        lstItems->InsertColumn(k_column_short_name, "short", wxLIST_FORMAT_LEFT, 40);
    lstItems->SetMinSize(wxSize(240, 340));
    do_load_data();
    do_layout();
    lstItems->Bind(wxEVT_KEY_DOWN, &LookupFrm::OnKeyDownList, this);
    txtSearch->SetFocus();
    txtSearch->Bind(wxEVT_KEY_UP, &LookupFrm::OnKeyUpText, this);
    // Add stays disabled until a search leaves the list empty (see OnKeyUpText).
    btnOk->Disable();
}

void LookupFrm::do_load_data() {
    const lookup_mode mode = m_is_category_crud      ? lookup_mode::category
                             : m_is_subcategory_crud ? lookup_mode::subcategory
                                                     : lookup_mode::lookup;
    const std::string search = m_search.query_text(txtSearch->GetValue());
    recordset_t rows = lookup_rows(objects_get<&connection_params_free>(m_app_objects), mode,
                                   m_table_name.utf8_string(), m_category_code.utf8_string(),
                                   search.empty() ? nullptr : search.c_str());
    // Disabled rows stay listed, on a light grey background; each row keeps
    // its state (1 enabled, 0 disabled) as its data.
    const auto keep_state = [this](long item, record_t row) {
        const char *enable = record_column_value(row, 3);
        // A null value, or any text other than "0", counts as enabled.
        const bool enabled = enable == nullptr || std::string(enable) != "0";
        lstItems->SetItemData(item, enabled ? 1 : 0);
        if (!enabled) lstItems->SetItemBackgroundColour(item, *wxLIGHT_GREY);
    };
    if (is_business_line())
        fill_report_list(lstItems, rows, {2, 1, 4}, keep_state);
    else
        fill_report_list(lstItems, rows, {2, 1}, keep_state);
}

void LookupFrm::RefreshList() {
    // Empties the list before do_load_data refills it for the current search text.
    lstItems->DeleteAllItems();
    do_load_data();
}
bool LookupFrm::selected_row(long &row, wxString &id, wxString &description) const {
    if (lstItems->GetSelectedItemCount() != 1) return false;
    // The first, and here the only, selected row.
    row = lstItems->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    id = GetSelectedItemText(lstItems, row, k_column_id);
    description = GetSelectedItemText(lstItems, row, k_column_description);
    return true;
}

bool LookupFrm::may_change() {
    // Called after the user has confirmed, so a non-administrator goes through the dialogs before
    // being refused.
    if (credentials_has_role(objects_get_credentials(m_app_objects), "admin")) return true;
    show_error_box(this, LABEL_LOOKUP_CHANGE_ADMIN_ONLY);
    return false;
}

void LookupFrm::finish(int saved) {
    if (saved) {
        RefreshList();
        return;
    }
    // On failure, the last error is shown and then cleared, so it does not linger in the shared
    // error bean.
    show_last_error(this);
    inv_error_bean_clear(objects_get_error_bean(m_app_objects));
}

void LookupFrm::OnSelected(wxListEvent &event) {
    long row = -1;
    wxString id;
    wxString description;
    wxString typed;
    // The checks short-circuit in order: one selected row, then text entered, then confirmation,
    // then the admin role. If any fails, nothing is saved. Unlike an add, the new text is not
    // upper-cased.
    if (selected_row(row, id, description) &&
        ask_text(this, wxString::Format("Actualizando '%s'", description),
                 wxString::Format("Actualizando '%s'", m_table_name), description, typed) &&
        confirm(this, wxString::Format("desea cambiar '%s' a  '%s'?", description, typed)) &&
        may_change()) {
        conn_t conn = objects_get<&connection_params_free>(m_app_objects);
        const char *user = credentials_get_user_id(objects_get_credentials(m_app_objects));
        // A business-line rename passes no short name, a category id of -1 and no category code. A
        // lookup rename passes the table name.
        finish(is_business_line()
                   ? contr_maintenance_save_bizline_item(conn, id.utf8_str(), typed.utf8_str(),
                                                         nullptr, m_is_category_crud, -1, nullptr,
                                                         user)
                   : contr_maintenance_save_lookup_item(conn, id.utf8_str(), typed.utf8_str(),
                                                        m_table_name.utf8_str(), user));
    }
    event.Skip();
}

void LookupFrm::OnAdd(wxCommandEvent &event) {
    if (is_business_line())
        OnAddToBizLines();
    else
        OnAddToOneLookup();
    event.Skip();
}

void LookupFrm::OnAddToOneLookup() {
    wxString typed;
    // The search text is proposed upper-cased, and the result is upper-cased again in case lower
    // case was typed.
    if (!ask_text(this, wxString::Format("Nuevo %s", m_table_name), "Insertando",
                  txtSearch->GetValue().Upper(), typed))
        return;
    const wxString value = typed.Upper();
    if (!confirm(this,
                 wxString::Format("desea agregar '%s' a la tabla '%s'?", value, m_table_name)) ||
        !may_change())
        return;
    // A null id makes this an insert rather than a rename.
    finish(contr_maintenance_save_lookup_item(
        objects_get<&connection_params_free>(m_app_objects), nullptr, value.utf8_str(),
        m_table_name.utf8_str(), credentials_get_user_id(objects_get_credentials(m_app_objects))));
}

void LookupFrm::OnAddToBizLines() {
    CategoryDlg line(this, wxID_ANY, wxString::Format("Nuevo %s", m_table_name), wxDefaultPosition,
                     wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX,
                     txtSearch->GetValue().Upper());
    line.txtName->SetMaxLength(k_name_max_length);
    line.txtShortName->SetMaxLength(k_short_name_max_length);
    if (line.ShowModal() != wxID_OK) return;
    const wxString name = line.txtName->GetValue().Upper();
    const wxString short_name = line.txtShortName->GetValue().Upper();
    if (!confirm(this,
                 wxString::Format("desea agregar '%s' a la tabla '%s'?", name, m_table_name)) ||
        !may_change())
        return;
    // The category id and code go along, so a subcategory is added under its category. In category
    // mode they are 0 and empty.
    finish(contr_maintenance_save_bizline_item(
        objects_get<&connection_params_free>(m_app_objects), nullptr, name.utf8_str(),
        short_name.utf8_str(), m_is_category_crud, static_cast<int>(m_category_id),
        m_category_code.utf8_str(),
        credentials_get_user_id(objects_get_credentials(m_app_objects))));
}

void LookupFrm::OnKeyDownList(wxKeyEvent &event) {
    long row = -1;
    wxString id;
    wxString description;
    // Only Delete with exactly one selected row is handled. Every other key is passed on, but a
    // handled Delete is consumed.
    if (event.GetKeyCode() != WXK_DELETE || !selected_row(row, id, description)) {
        event.Skip();
        return;
    }
    // Item data 0 marks a disabled row. Delete on a grey row therefore asks to enable it and sends
    // 1; on any other row it sends 0.
    const bool enabling = lstItems->GetItemData(row) == 0;
    if (confirm(this,
                wxString::Format("desea %s habilitar '%s'?", enabling ? "" : "No", description)) &&
        may_change())
        finish(contr_maintenance_save_enable_lookup_item(
            objects_get<&connection_params_free>(m_app_objects), id.utf8_str(), enabling ? 1 : 0,
            is_business_line() ? LOOKUP_BIZ_LINES_TABLE : m_table_name.utf8_str().data(),
            credentials_get_user_id(objects_get_credentials(m_app_objects))));
}

void LookupFrm::OnKeyUpText(wxKeyEvent &event) {
    if (m_search.reloads_on_key(txtSearch->GetValue(), event)) {
        RefreshList();
        m_search.remember(txtSearch->GetValue());
        // Add becomes available only when the search left the list empty, for example after typing
        // a value that is not in the table yet.
        btnOk->Enable(lstItems->GetItemCount() == 0);
    }
    event.Skip();
}

void LookupFrm::OnCancel(wxCommandEvent &event) {
    // A vetoable close, but OnBack never vetoes.
    Close(false);
    event.Skip();
}

void LookupFrm::OnBack(wxCloseEvent &) {
    // Destroys the frame and brings back the previous form.
    Destroy();
    frm_mngr_back();
}

void LookupFrm::OnResize(wxSizeEvent &event) {
    // Keeps the inner panel at the frame's client size.
    panel->SetSize(GetClientSize());
    event.Skip();
}
