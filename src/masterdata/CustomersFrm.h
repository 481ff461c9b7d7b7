#pragma once

// The maintenance list of customers: every customer, enabled or not, by name
// and code in a virtual list that narrows while the search field is typed
// into (by code or name). Activating a row opens the customer window on that
// customer; "&Agregar" (administrators only) opens it empty. A customer window
// that saved hands the id back, and the list reloads when it shows again.

#include <optional>
#include <string>

#include "foundation/registry/objects.h"
#include "lists/VirtualListSearchBase.h"
#include "lists/list_query_rules.h"
#include "lists/list_search.h"
#include "widgets/list_interfaces.h"

class wxListEvent;

class CustomersFrm : public VirtualListSearchBase,
                     public IListCtrlProcessor,
                     public IListFrameProcessor {
  public:
    // The style is always the default frame style.
    CustomersFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                 const wxSize &size, long style = wxDEFAULT_FRAME_STYLE);
    ~CustomersFrm() override = default;

    // Remembers that a customer window saved; the list reloads when shown again.
    void SetLastInsertedEntityID(const char *new_entity_code) override;
    wxString OnGetItemTextMessage(long item, long column) override;
    int OnGetItemImageMessage(long) override { return -1; }

    // Hides the list, opens the customer window on `entity_code` (a new
    // customer when empty) and waits on the form stack below it.
    void ForwardNavigation(wxString title, wxString entity_code);
    // The list again, for the search text as it stands.
    void RefreshList();

    void OnSelected(wxListEvent &event);
    void AddCustomer(wxCommandEvent &event);
    void OnKeyUpText(wxKeyEvent &event);
    void OnShow(wxShowEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnBack(wxCloseEvent &event);
    void OnResize(wxSizeEvent &event);

  protected:
    void Settings();
    void set_labels();
    void do_load_data();
    // Loads the customers that match `search_string` (all of them for null).
    // False when the query did not run: the list is then empty.
    bool load_filtered_items(const char *search_string);

    std::optional<std::string> m_last_added_customer_code;
    ListRows m_zorvintal; // the rows of the last search
    objects_t m_app_objects;
    ListSearch m_search;

    wxDECLARE_EVENT_TABLE();
};
