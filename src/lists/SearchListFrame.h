#pragma once

// What the pick list (ListUIFrame) and the check list (CheckListUIFrame)
// share: a searchable virtual list of the rows of their configuration's
// statements, the search rule, and the modal run from which the caller reads
// the user's choice.
//
//   auto *frame = new ListUIFrame(nullptr, -1, title, wxDefaultPosition, wxDefaultSize,
//                                 wxDEFAULT_FRAME_STYLE, registry, false, false, true);
//   if (frame->ShowModal() == wxID_OK) use(list_ui_bean_get_selected_code(bean));
//   delete frame;
//
// Closing a modal window (Cancel, the close box, or an acceptance) hides it
// and ends its loop; the caller deletes it once it has read the choice. A
// window built not modal is destroyed when it closes.

#include <string>

#include "foundation/registry/objects.h"
#include "lists/VirtualListSearchBase.h"
#include "lists/list_query_rules.h"
#include "lists/list_search.h"
#include "widgets/list_interfaces.h"
#include "widgets/modal_frame_runner.h"

class SearchListFrame : public VirtualListSearchBase, public IListCtrlProcessor {
  public:
    // Shows the window modally (the other windows disabled) and returns once
    // it has closed: wxID_OK when the user accepted, else wxID_CANCEL.
    int ShowModal();

    wxString OnGetItemTextMessage(long item, long column) override;

  protected:
    SearchListFrame(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                    const wxSize &size, long style, objects_t registry, bool button_one,
                    bool checked_list, bool modal);

    // The settings every such list starts with: the base's properties, the
    // search and Cancel labels, OK's label (`ok_label`, UTF-8, or "&Agregar"),
    // the configuration's columns and the list's minimum size (0 x 0 for a
    // negative one). The id column is the last one.
    void set_list_properties(const char *ok_label, int columns_count, char *const *names,
                             const int *sizes, int min_width, int min_height);
    // Loads the rows of `statements` for the search text `search` and gives
    // the list their count.
    void load_rows(const list_statements &statements, const std::string &search);
    // The list's rows again, for the search text as it stands.
    virtual void RefreshList() = 0;

    // Key released in the search text: reloads per the search rule.
    void OnKeyUpText(wxKeyEvent &event);
    // The close handler: hides a modal window and ends its loop; destroys
    // any other.
    void OnBack(wxCloseEvent &event);
    // Marks the window accepted and asks it to close.
    void accept_and_close();

    objects_t m_app_objects;
    ListRows m_rows;
    ListSearch m_search;
    bool m_forward_action_buttons = false; // accepted
    int m_entity_id_index = -1;            // 0-based id column
    bool m_is_modal;

  private:
    ModalFrameRunner m_modal;
};
