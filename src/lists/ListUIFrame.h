#pragma once

// The generic window for choosing one row: a searchable list of the rows of
// a query, configured by the list_ui_bean_t record that the caller stored in
// the registry under list_ui_bean_free (or second_list_ui_bean_free). The
// caller runs it modally and, on wxID_OK, reads the id of the chosen row (the
// text of the list's last column) from the record's selected code:
//
//   list_ui_bean_t bean = ...configured...;
//   objects_set<&list_ui_bean_free>(registry, bean);
//   auto *pick = new ListUIFrame(nullptr, -1, wxString::FromUTF8(list_ui_bean_get_title(bean)),
//                                wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE,
//                                registry, false, false, true);
//   if (pick->ShowModal() == wxID_OK) use(list_ui_bean_get_selected_code(bean));
//   delete pick;
//
// OK takes the only row, or the only selected row (nothing happens
// otherwise); a double click or Enter takes the row at once. In the search
// text, Down and Up move the selection and Enter takes the row OK would take,
// as in every picker (list_search_takes_key). With the search bar hidden
// there is no Cancel either, and OK accepts without a code.

#include "lists/SearchListFrame.h"
#include "lists/list_ui_bean.h"

class ListUIFrame : public SearchListFrame {
  public:
    ListUIFrame(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                const wxSize &size, long style, objects_t &registry, bool _is_button_one_enabled,
                bool _is_second_list_ui_bean, bool _is_modal_dialog);

    int OnGetItemImageMessage(long item) override;

    void OnButtonOne(wxCommandEvent &event);
    void OnAdd(wxCommandEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnSelected(wxListEvent &event);
    void OnKeyDownText(wxKeyEvent &event);

  protected:
    void RefreshList() override;

  private:
    void set_properties_and_load();
    list_statements statements() const;
    // Keeps `code` as the chosen row's and closes, accepted.
    void take(const wxString &code);

    list_ui_bean_t m_list_ui_bean; // in the registry, not owned
    bool m_is_second_list_ui_bean;
};
