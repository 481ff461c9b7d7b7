/*
 * Implements what the pick and check lists share. The virtual list asks this object for each
 * cell's text, taken from m_rows. load_rows refills m_rows from the statements and gives the list
 * their count. The key handler reloads through the subclass's RefreshList. ShowModal runs a loop
 * that OnBack ends, and its result depends only on m_forward_action_buttons, which
 * accept_and_close sets before closing.
 */
#include "lists/SearchListFrame.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "lists/list_labels.h"
#include "widgets/inventory_labels.h"

SearchListFrame::SearchListFrame(wxWindow *parent, int id, const wxString &title,
                                 const wxPoint &pos, const wxSize &size, long style,
                                 objects_t registry, bool button_one, bool checked_list, bool modal)
    : VirtualListSearchBase(parent, id, title, pos, size, style, button_one, checked_list),
      m_app_objects(registry), m_search(registry), m_is_modal(modal) {
    // Registers this object so the virtual list calls OnGetItemTextMessage for its cells.
    lstItems->SetListCtrlProcessor(this);
}

int SearchListFrame::ShowModal() {
    m_modal.Run(this);
    // Read after the loop ends: cancel, the close box and End's argument all yield wxID_CANCEL
    // unless the flag was set.
    return m_forward_action_buttons ? wxID_OK : wxID_CANCEL;
}

wxString SearchListFrame::OnGetItemTextMessage(long item, long column) {
    return list_cell_text(m_rows, item, column);
}

void SearchListFrame::set_list_properties(const char *ok_label, int columns_count,
                                          char *const *names, const int *sizes, int min_width,
                                          int min_height) {
    set_properties();
    lblSearch->SetLabel(wxString::FromUTF8(LABEL_LIST_SEARCH));
    btnOk->SetLabel(wxString::FromUTF8(ok_label ? ok_label : LABEL_LIST_ADD));
    btnCancel->SetLabel(wxString::FromUTF8(LABEL_CANCEL));
    // The id column is the last one: with 4 columns, index 3.
    m_entity_id_index = columns_count - 1;
    list_insert_columns(lstItems, columns_count, names, sizes);
    // A negative size clamps to 0: -1 x 400 becomes 0 x 400.
    lstItems->SetMinSize(wxSize(std::max(min_width, 0), std::max(min_height, 0)));
}

void SearchListFrame::load_rows(const list_statements &statements, const std::string &search) {
    lstItems->DeleteAllItems(); // also forgets the selection of the old rows
    list_load_rows(m_rows, m_app_objects, statements, search);
    // The count is set only after m_rows is refilled, so the list never asks for a row beyond it.
    lstItems->SetItemCount(m_rows.count());
    lstItems->Refresh();
}

void SearchListFrame::OnKeyUpText(wxKeyEvent &event) {
    const wxString typed = txtSearch->GetValue();
    // The typed text is remembered only when a reload happened, so the next key is judged against
    // the last text that was loaded.
    if (m_search.reloads_on_key(typed, event)) {
        RefreshList();
        m_search.remember(typed);
    }
    event.Skip();
}

void SearchListFrame::OnBack(wxCloseEvent & /*event*/) {
    if (!m_is_modal) {
        Destroy();
        return;
    }
    // Not destroyed here: the toolkit could delete it, when idle, before the
    // caller has read the choice and deleted it itself.
    Hide();
    // The argument is not the result; ShowModal builds its result from the flag.
    m_modal.End(0);
}

void SearchListFrame::accept_and_close() {
    // The flag is set before Close, because closing ends the modal loop and ShowModal reads the
    // flag then.
    m_forward_action_buttons = true;
    Close();
}
