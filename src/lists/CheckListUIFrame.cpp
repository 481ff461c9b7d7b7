/*
 * Runs a check-box pick list over the rows loaded by the SearchListFrame base, configured by a
 * check_list_ui_bean_t chosen from the registry by the constructor's last flag. m_item_checked
 * holds one tick per loaded row: do_load_data sets it from the record's ids, RefreshList clears it
 * after each search, and toggle flips one entry and redraws that row. accept_ticked empties the
 * record's ids, writes back the ticked ids and an optional sum, then closes through
 * accept_and_close.
 */
#include "lists/CheckListUIFrame.h"

#include <algorithm>
#include <string>

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "entities/money/money_cents.h"
#include "lists/check_list_rules.h"
#include "widgets/check_images.h"

CheckListUIFrame::CheckListUIFrame(wxWindow *parent, int id, const wxString &title,
                                   const wxPoint &pos, const wxSize &size, long style,
                                   objects_t &registry, bool _is_checked_list,
                                   bool _is_modal_dialog, bool _is_second_chklist_ui_bean)
    : SearchListFrame(parent, id, title, pos, size, style, registry, false, _is_checked_list,
                      _is_modal_dialog),
      m_list_ui_bean(_is_second_chklist_ui_bean
                         ? objects_get<&second_check_list_ui_bean_free>(registry)
                         : objects_get<&check_list_ui_bean_free>(registry)) {
    set_properties_and_load();
}

void CheckListUIFrame::set_properties_and_load() {
    check_list_ui_bean_t bean = m_list_ui_bean;
    set_list_properties(
        check_list_ui_bean_get_button_ok_label(bean), check_list_ui_bean_get_columns_count(bean),
        check_list_ui_bean_get_column_names(bean), check_list_ui_bean_get_column_sizes(bean),
        check_list_ui_bean_get_min_width(bean), check_list_ui_bean_get_min_height(bean));
    do_load_data();
    do_layout();
    Centre(wxBOTH);

    txtSearch->Bind(wxEVT_KEY_UP, &CheckListUIFrame::OnKeyUpText, this);
    btnOk->Bind(wxEVT_BUTTON, &CheckListUIFrame::OnOkay, this);
    btnCancel->Bind(wxEVT_BUTTON, &CheckListUIFrame::OnCancel, this);
    Bind(wxEVT_CLOSE_WINDOW, &CheckListUIFrame::OnBack, this);
    txtSearch->Bind(wxEVT_KEY_DOWN, &CheckListUIFrame::OnKeyDownText, this);
    lstItems->Bind(wxEVT_KEY_DOWN, &CheckListUIFrame::OnKeyDownLst, this);
    lstItems->Bind(wxEVT_LIST_ITEM_SELECTED, &CheckListUIFrame::OnItemSelected, this);
    lstItems->Bind(wxEVT_LEFT_DOWN, &CheckListUIFrame::OnMouseEvent, this);
    txtSearch->SetFocus();

    if (check_list_ui_bean_get_select_sql_search_string(bean) == nullptr)
        search_header->ShowItems(false);
}

list_statements CheckListUIFrame::statements() const {
    list_statements statements;
    statements.default_sql = check_list_ui_bean_get_select_sql_default_string(m_list_ui_bean);
    statements.search_sql = check_list_ui_bean_get_select_sql_search_string(m_list_ui_bean);
    statements.search_count = check_list_ui_bean_get_replace_parameters_count(m_list_ui_bean);
    return statements;
}

void CheckListUIFrame::do_load_data() {
    // Loaded with no search text; the ids of column m_entity_id_index are then gathered so the
    // record's ids, read from its 1-based positions, can be matched to rows.
    load_rows(statements(), {});
    std::vector<const char *> row_ids;
    for (long row = 0; row < m_rows.count(); ++row)
        row_ids.push_back(m_rows.cell(row, m_entity_id_index));
    std::vector<std::string> ids;
    for (size_t i = 1; i <= check_list_ui_bean_get_ids_count(m_list_ui_bean); ++i)
        ids.emplace_back(check_list_ui_bean_get_id_by_position(m_list_ui_bean, i));
    m_item_checked = check_list_initial_states(
        row_ids, check_list_ui_bean_is_showed_checked(m_list_ui_bean) != 0, ids);
}

void CheckListUIFrame::RefreshList() {
    load_rows(statements(), m_search.query_text(txtSearch->GetValue()));
    // A new row set makes the old ticks and the selected row meaningless, so every row starts
    // unticked and nothing is selected.
    m_item_checked.assign(static_cast<size_t>(m_rows.count()), false);
    m_selected_index = -1;
}

bool CheckListUIFrame::IsListItemChecked(long row) const {
    // Rows outside the tick vector read as unticked, so the list can ask for any index.
    return row >= 0 && static_cast<size_t>(row) < m_item_checked.size() && m_item_checked[row];
}

int CheckListUIFrame::OnGetItemImageMessage(long item) {
    return IsListItemChecked(item) ? CHECK_IMAGE_CHECKED : CHECK_IMAGE_UNCHECKED;
}

void CheckListUIFrame::toggle(long row) {
    if (row < 0 || static_cast<size_t>(row) >= m_item_checked.size()) return;
    m_item_checked[row] = !m_item_checked[row];
    // Redrawing the row makes the list ask OnGetItemImageMessage again, so the box picture follows
    // the tick.
    lstItems->RefreshItem(row);
}

void CheckListUIFrame::OnItemSelected(wxListEvent &event) {
    if (event.GetIndex() >= 0) m_selected_index = event.GetIndex();
    event.Skip();
}

void CheckListUIFrame::OnKeyDownLst(wxKeyEvent &event) {
    if (event.GetKeyCode() == WXK_SPACE && m_selected_index >= 0) toggle(m_selected_index);
    // Every key, Space included, still goes through the pick-list keys, so Down, Up and Enter act
    // here as in the search text.
    OnKeyDownText(event);
}

void CheckListUIFrame::OnKeyDownText(wxKeyEvent &event) {
    // Keys not taken by list_search_takes_key are skipped on to the control, so typing still
    // reaches the search text.
    if (!list_search_takes_key(lstItems, event, [this] { accept_by_key(); })) event.Skip();
}

void CheckListUIFrame::OnMouseEvent(wxMouseEvent &event) {
    if (event.LeftDown()) {
        int flags = 0;
        const long row = lstItems->HitTest(event.GetPosition(), flags);
        // Only a click on the row's icon, the box picture, toggles; returning without Skip keeps
        // that click from the default handling.
        if (row >= 0 && (flags & wxLIST_HITTEST_ONITEMICON)) {
            toggle(row);
            return;
        }
    }
    event.Skip();
}

void CheckListUIFrame::OnOkay(wxCommandEvent &event) {
    accept_ticked();
    event.Skip();
}

void CheckListUIFrame::accept_by_key() {
    // With nothing ticked, the row that list_row_to_accept picks is ticked first, so accept_ticked
    // sends that row alone; with no such row Enter does nothing.
    if (std::find(m_item_checked.begin(), m_item_checked.end(), true) == m_item_checked.end()) {
        const long row = list_row_to_accept(lstItems);
        if (row < 0) return;
        toggle(row);
    }
    accept_ticked();
}

void CheckListUIFrame::accept_ticked() {
    // The record is emptied first so that it holds only this choice.
    check_list_ui_bean_flush_ids(m_list_ui_bean);
    // The column is 1-based with 0 for none: a value of 3 reads cell 2 of each ticked row.
    const int sum_column = check_list_ui_bean_get_column_to_accumulate(m_list_ui_bean);
    std::vector<check_list_row> ticked;
    for (long row = 0; row < m_rows.count(); ++row)
        if (IsListItemChecked(row))
            ticked.push_back({m_rows.cell(row, m_entity_id_index),
                              sum_column != 0 ? m_rows.cell(row, sum_column - 1) : nullptr});
    const check_list_choice choice = check_list_collect(ticked);
    for (const std::string &id : choice.ids)
        check_list_ui_bean_append_selected_id(m_list_ui_bean, id.c_str());
    if (sum_column != 0)
        check_list_ui_bean_set_accumulated_value(m_list_ui_bean,
                                                 money_format_cents(choice.total_cents).c_str());
    accept_and_close();
}

void CheckListUIFrame::OnCancel(wxCommandEvent &event) {
    // Close goes through the close event, which is handled by OnBack like the close box.
    Close();
    event.Skip();
}
