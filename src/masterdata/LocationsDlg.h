#pragma once

// The location picker: a modal list of the district-level locations, searched
// as the user types (a name, or a code at any level), that gives back the
// code of the one picked as a number (010101 comes back as 10101). A double
// click or Enter on a row picks it at once; OK picks the only row listed.

#include "lists/ListSearchBase.h"
#include "foundation/registry/objects.h"
#include "lists/list_search.h"

class wxListEvent;

class LocationsDlg : public ListSearchBaseDlg {
  public:
    LocationsDlg(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                 const wxSize &size, long style);
    ~LocationsDlg() override = default;

    // The code picked; -1 until one is.
    int GetSelectedCode() const { return m_selected_code; }

    void RefreshList();

  private:
    void Settings();
    void do_load_data();
    void OnOk(wxCommandEvent &event);
    void OnKeyUpText(wxKeyEvent &event);
    void OnItemActivated(wxListEvent &event);
    void OnKeyDownList(wxKeyEvent &event);

    objects_t m_app_objects;
    ListSearch m_search;
    int m_selected_code = -1;

    wxDECLARE_EVENT_TABLE();
};
