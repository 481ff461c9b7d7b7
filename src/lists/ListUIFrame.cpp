/*
 * Configures the pick list from its list_ui_bean_t record and handles the user's choice. The
 * constructor fetches the record from the registry, the second one when asked.
 * set_properties_and_load then sets the labels and columns, loads the rows with no search text,
 * lays the window out and binds the handlers. Every way of choosing ends in take or
 * accept_and_close, which mark the window accepted and close it. RefreshList reruns the record's
 * statements with the current search text.
 */
#include "lists/ListUIFrame.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "window_services/commons.h"

ListUIFrame::ListUIFrame(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                         const wxSize &size, long style, objects_t &registry,
                         bool _is_button_one_enabled, bool _is_second_list_ui_bean,
                         bool _is_modal_dialog)
    : SearchListFrame(parent, id, title, pos, size, style, registry, _is_button_one_enabled, false,
                      _is_modal_dialog),
      m_list_ui_bean(_is_second_list_ui_bean ? objects_get<&second_list_ui_bean_free>(registry)
                                             : objects_get<&list_ui_bean_free>(registry)),
      m_is_second_list_ui_bean(_is_second_list_ui_bean) {
    // Everything runs in the constructor, so the record must be configured in the registry before
    // the window is built.
    set_properties_and_load();
}

void ListUIFrame::set_properties_and_load() {
    list_ui_bean_t bean = m_list_ui_bean;
    // Also makes the last configured column the id column read by every choice below.
    set_list_properties(list_ui_bean_get_button_ok_label(bean),
                        list_ui_bean_get_columns_count(bean), list_ui_bean_get_column_names(bean),
                        list_ui_bean_get_column_sizes(bean), list_ui_bean_get_min_width(bean),
                        list_ui_bean_get_min_height(bean));
    // btnOne exists only when the window was built with button one enabled; a null label from the
    // record becomes an empty text.
    if (btnOne) {
        const char *label = list_ui_bean_get_button_one_label(bean);
        btnOne->SetLabel(wxString::FromUTF8(label ? label : ""));
    }
    // Columns must exist before the rows load; the empty search string selects the list's initial
    // rows.
    load_rows(statements(), {});
    do_layout();
    Centre(wxBOTH);

    if (btnOne) btnOne->Bind(wxEVT_BUTTON, &ListUIFrame::OnButtonOne, this);
    btnOk->Bind(wxEVT_BUTTON, &ListUIFrame::OnAdd, this);
    btnCancel->Bind(wxEVT_BUTTON, &ListUIFrame::OnCancel, this);
    Bind(wxEVT_CLOSE_WINDOW, &ListUIFrame::OnBack, this);
    lstItems->Bind(wxEVT_LIST_ITEM_ACTIVATED, &ListUIFrame::OnSelected, this);

    // This must follow do_layout, which creates search_header. ShowItems(false) hides the label
    // and text, Cancel is hidden as well, and Fit shrinks the window to what is left.
    if (!list_ui_bean_is_showed_search_bar(bean)) {
        search_header->ShowItems(false);
        btnCancel->Hide();
        Fit();
        btnOk->SetFocus();
    } else {
        // Key up reloads by the search rule; key down moves the selection or takes the row.
        txtSearch->Bind(wxEVT_KEY_UP, &ListUIFrame::OnKeyUpText, this);
        txtSearch->Bind(wxEVT_KEY_DOWN, &ListUIFrame::OnKeyDownText, this);
        txtSearch->SetFocus();
    }
}

list_statements ListUIFrame::statements() const {
    // Built fresh at each call from the record, so any change to the record's statements shows at
    // the next reload.
    list_statements statements;
    statements.default_sql = list_ui_bean_get_select_sql_default_string(m_list_ui_bean);
    statements.search_sql = list_ui_bean_get_select_sql_search_string(m_list_ui_bean);
    statements.search_count = list_ui_bean_get_replace_parameters_count(m_list_ui_bean);
    return statements;
}

int ListUIFrame::OnGetItemImageMessage(long /*item*/) {
    // -1: no row has an image.
    return -1;
}

void ListUIFrame::RefreshList() {
    load_rows(statements(), m_search.query_text(txtSearch->GetValue()));
}

// Does not close or accept: it stores the row's code and this window in the record, and skips the
// event so other handlers bound to button one still run.
void ListUIFrame::OnButtonOne(wxCommandEvent &event) {
    const wxString code = list_code_to_accept(lstItems, m_entity_id_index);
    // With no single or selected row, nothing is stored and the event is not skipped.
    if (code.empty()) return;
    list_ui_bean_set_parent_frame(m_list_ui_bean, this);
    list_ui_bean_set_selected_code(m_list_ui_bean, code.utf8_string().c_str());
    event.Skip();
}

void ListUIFrame::OnAdd(wxCommandEvent &event) {
    // With an OK label configured and Cancel shown, OK takes the row. Otherwise it accepts with
    // whatever code the record already holds; for example, a hidden search bar hides Cancel, so OK
    // just accepts.
    if (list_ui_bean_get_button_ok_label(m_list_ui_bean) && btnCancel->IsShown()) {
        const wxString code = list_code_to_accept(lstItems, m_entity_id_index);
        if (!code.empty()) take(code);
    } else {
        accept_and_close();
    }
    event.Skip();
}

void ListUIFrame::OnCancel(wxCommandEvent &event) {
    // For the second record, Cancel also counts as accepted, so ShowModal returns wxID_OK.
    if (m_is_second_list_ui_bean) m_forward_action_buttons = true;
    Close();
    event.Skip();
}

void ListUIFrame::OnSelected(wxListEvent &event) {
    const long row = event.GetIndex();
    // Takes the text of the activated row's id column; index -1 is ignored.
    if (row != -1) take(GetSelectedItemText(lstItems, row, m_entity_id_index));
    event.Skip();
}

void ListUIFrame::OnKeyDownText(wxKeyEvent &event) {
    // When the helper consumes the key it is not skipped, so the search text never sees it; the
    // callback takes the row that OK would take.
    const bool taken = list_search_takes_key(lstItems, event, [this] {
        const wxString code = list_code_to_accept(lstItems, m_entity_id_index);
        if (!code.empty()) take(code);
    });
    if (!taken) event.Skip();
}

void ListUIFrame::take(const wxString &code) {
    // Stored before closing, because the caller reads it only after the modal loop ends.
    list_ui_bean_set_selected_code(m_list_ui_bean, code.utf8_string().c_str());
    accept_and_close();
}
