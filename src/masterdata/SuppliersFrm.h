#pragma once

// The supplier list of the maintenance menu: every supplier by corporate
// name, narrowed as the user types (name, code or id), opening the supplier
// window on the activated row or, with "&Agregar", on a new supplier. The
// supplier window's reload request (a button event of id wxID_REDO) reloads
// the list for the search text in force.

#include "foundation/registry/objects.h"
#include "lists/list_search.h"
#include "lists/ListSearchBase.h"

class wxListEvent;

class SuppliersFrm : public ListSearchBase {
  public:
    SuppliersFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                 const wxSize &size, long style = wxDEFAULT_FRAME_STYLE);
    ~SuppliersFrm() override = default;

    // Reloads the list for the search text in force.
    void RefreshList();
    // Hides this list and opens the supplier window on `entity_code` (a
    // supplier id; empty for a new supplier).
    void GoSupplierEdition(const wxString &title, const wxString &entity_code);

  private:
    void Settings();
    void set_labels();
    void do_load_data();

    void OnSelected(wxListEvent &event);
    void OnAdd(wxCommandEvent &event);
    void OnReload(wxCommandEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnBack(wxCloseEvent &event);
    void OnResize(wxSizeEvent &event);
    void OnKeyUpText(wxKeyEvent &event);

    objects_t m_app_objects;
    ListSearch m_search;

    wxDECLARE_EVENT_TABLE();
};
