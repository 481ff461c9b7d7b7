#pragma once

// What the pickers of master data share (products, customers): a modal dialog
// with a searchable virtual list of the rows of one statement, reloaded as
// the user types (the shared search rule), from which one row is chosen by OK
// (the only row, or the only selected one), a double click or Enter. From the
// search text, Down and Up move the selection through the rows and Enter takes
// the selected one, so a cashier picks without leaving the keyboard (the rule
// every pick list shares, list_search_takes_key). Its add button, hidden
// unless the caller shows it, ends the dialog so that the caller can create
// an entity instead.
//
// A picker derives from it, gives its columns and statement, and calls
// finish_setup() at the end of its constructor. Outside a modal run (tests)
// the choice and the add button only set the return code.

#include <optional>
#include <string>

#include "foundation/registry/objects.h"
#include "lists/VirtualListSearchBase.h"
#include "lists/list_query_rules.h"
#include "lists/list_search.h"
#include "widgets/list_interfaces.h"

class wxListEvent;

class SearchPickerDlg : public VirtualListSearchBaseDlg, public IListCtrlProcessor {
  public:
    void ShowAddButton(bool showed);
    void EnableAddButton(bool enabled);
    bool isAddButtonPressed() const { return m_add_button_pressed; }

    wxString OnGetItemTextMessage(long item, long column) override;
    int OnGetItemImageMessage(long item) override;

  protected:
    // `id_column`: the list column (0-based) whose text is the chosen code.
    SearchPickerDlg(wxWindow *parent, wxWindowID id, const wxString &title, const wxPoint &pos,
                    const wxSize &size, long style, int id_column);

    // The statement for the search text as it reaches SQL (empty: none);
    // nullopt runs nothing and empties the list.
    virtual std::optional<std::string> statement(const std::string &search) const = 0;

    // Loads the rows, gives the focus to the search text, lays the dialog out
    // and connects the handlers.
    void finish_setup();
    // The rows again for the search text as it stands.
    void RefreshList();

    void OnOk(wxCommandEvent &event);
    void OnAdd(wxCommandEvent &event);
    void OnKeyUpText(wxKeyEvent &event);
    void OnKeyDownText(wxKeyEvent &event);
    void OnItemActivated(wxListEvent &event);

    objects_t m_app_objects;
    PagedListRows m_zorvintal; // read a page at a time: a picker may list the whole catalogue
    ListSearch m_search;
    wxString m_code; // the chosen row's code; empty until a choice
    bool m_add_button_pressed = false;

  private:
    void choose(const wxString &code);
    void end_with(int code);

    int m_id_column;
};
