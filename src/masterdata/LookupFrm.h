#pragma once

// The editor of one lookup table: the rows of an id/description table, the
// categories of the business lines, or the subcategories of one category.
// It searches the rows by their description; "&Agregar" adds a row once a
// search finds none; activating a row renames it; Delete on a row disables it
// (or enables a disabled one, shown on a light grey background). Every change
// is confirmed first and made by the maintenance operations; a change that
// fails says why. Only an administrator changes anything.

#include <wx/string.h>

#include "foundation/registry/objects.h"
#include "lists/list_search.h"
#include "lists/ListSearchBase.h"
#include "masterdata/lookup_rules.h"

class wxListEvent;

class LookupFrm : public ListSearchBase {
  public:
    // `table_name`: the master_list name of the table; with "biz_lines", the
    // categories when `category_id` is 0 and `category_code` empty, else the
    // subcategories of that category.
    LookupFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
              const wxSize &size, long style, const wxString &table_name, size_t category_id,
              const wxString &category_code);
    ~LookupFrm() override = default;

    void RefreshList();

  private:
    void Settings();
    void do_load_data();
    bool is_business_line() const { return m_is_category_crud || m_is_subcategory_crud; }
    // The id and description of the one selected row; false unless exactly
    // one row is selected.
    bool selected_row(long &row, wxString &id, wxString &description) const;
    // True for an administrator; otherwise says that only one may change the table.
    bool may_change();
    // After an operation: reloads on success, shows the last error otherwise.
    void finish(int saved);

    void OnSelected(wxListEvent &event);
    void OnAdd(wxCommandEvent &event);
    void OnAddToOneLookup();
    void OnAddToBizLines();
    void OnKeyDownList(wxKeyEvent &event);
    void OnKeyUpText(wxKeyEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnBack(wxCloseEvent &event);
    void OnResize(wxSizeEvent &event);

    wxString m_table_name;
    size_t m_category_id;
    wxString m_category_code;
    bool m_is_category_crud;
    bool m_is_subcategory_crud;
    objects_t m_app_objects;
    ListSearch m_search;

    wxDECLARE_EVENT_TABLE();
};
