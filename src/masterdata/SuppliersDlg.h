#pragma once

// The supplier picker of the document windows: a modal list of the enabled
// suppliers (optionally only those with enabled consigned, or not consigned,
// products), searched as the user types, that gives back the chosen
// supplier's id. A double click or Enter on a row chooses it; OK chooses the
// only row listed and otherwise ends with no choice. F3 in the search field
// moves to the list.

#include "foundation/registry/objects.h"
#include "lists/list_search.h"
#include "lists/ListSearchBase.h"
#include "masterdata/supplier_rules.h"

class wxListEvent;

class SuppliersDlg : public ListSearchBaseDlg {
  public:
    SuppliersDlg(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                 const wxSize &size, long style, inv_frm_suppliers_enum query_type);
    ~SuppliersDlg() override = default;

    // The chosen supplier's id; empty when none was chosen.
    wxString GetSelectedCode() const { return m_selected_code; }

    void RefreshList();

  private:
    void OnOk(wxCommandEvent &event);
    void OnKeyUpText(wxKeyEvent &event);
    void OnItemActivated(wxListEvent &event);
    void OnKeyDownList(wxKeyEvent &event);

    wxString m_selected_code;
    inv_frm_suppliers_enum m_query_type;
    objects_t m_app_objects;
    ListSearch m_search;

    wxDECLARE_EVENT_TABLE();
};
