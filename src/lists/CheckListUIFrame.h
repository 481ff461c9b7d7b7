#pragma once

// The generic window for choosing several rows: the rows of a query, each
// with a check box, configured by the check_list_ui_bean_t record that the
// caller stored in the registry under check_list_ui_bean_free (or
// second_check_list_ui_bean_free). The user ticks rows (a click on a row's
// box, or Space on the selected row), may narrow them with a search text (a
// search clears every tick), and accepts; the record then holds the ids of
// the ticked rows in row order and, when it names a column to sum, their sum
// with two decimals:
//
//   objects_set<&check_list_ui_bean_free>(registry, bean);
//   auto *check = new CheckListUIFrame(nullptr, -1, title, wxDefaultPosition, wxDefaultSize,
//                                      wxDEFAULT_FRAME_STYLE, registry, true, true, false);
//   if (check->ShowModal() == wxID_OK) ...check_list_ui_bean_get_id_by_position(bean, 1)...
//   delete check;
//
// The ids already in the record start ticked. By keyboard, in the search text
// or the list, Down and Up move the selection and Enter accepts as every pick
// list does (list_search_takes_key): the ticked rows, or with none ticked the
// row under the cursor, that is the only row or else the only selected one
// (list_row_to_accept). A double click does not accept; Cancel and the close
// box leave the record's ids alone.

#include <vector>

#include "lists/SearchListFrame.h"
#include "lists/check_list_ui_bean.h"

class CheckListUIFrame : public SearchListFrame {
  public:
    CheckListUIFrame(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                     const wxSize &size, long style, objects_t &registry, bool _is_checked_list,
                     bool _is_modal_dialog, bool _is_second_chklist_ui_bean);

    // Whether the row (0-based) is ticked.
    bool IsListItemChecked(long row) const;
    // The ticked box's picture for a ticked row, the empty box's otherwise.
    int OnGetItemImageMessage(long item) override;

    void OnOkay(wxCommandEvent &event);
    void OnCancel(wxCommandEvent &event);
    // Space on the selected row ticks it; the keys of every pick list, as in
    // the search text.
    void OnKeyDownLst(wxKeyEvent &event);
    void OnKeyDownText(wxKeyEvent &event);
    void OnItemSelected(wxListEvent &event);
    void OnMouseEvent(wxMouseEvent &event);

  protected:
    void RefreshList() override;

  private:
    void set_properties_and_load();
    void do_load_data();
    list_statements statements() const;
    void toggle(long row);
    // The record takes the ticked rows' ids and their sum; the window closes,
    // accepted.
    void accept_ticked();
    // Enter: the ticked rows; with none ticked, the row under the cursor
    // alone; nothing when there is no such row.
    void accept_by_key();

    check_list_ui_bean_t m_list_ui_bean; // in the registry, not owned
    long m_selected_index = -1;
    std::vector<bool> m_item_checked; // one per row
};
