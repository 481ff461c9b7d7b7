#pragma once

// The list of the people who may log in: every user, enabled or not, with
// full name, user name and id, ordered by last name, narrowed while the search
// field is typed into (first name, last name or user name). Activating a row
// opens the user window on that user; "&Agregar" (administrators only) opens it
// empty. A user window that saved sends the reload signal (a button command
// with the id wxID_REDO): the list reloads with the search text it has.

#include "foundation/records/connection_params.h"
#include "foundation/registry/objects.h"
#include "lists/ListSearchBase.h"
#include "lists/list_search.h"

class wxListEvent;

class UsersFrm : public ListSearchBase {
  public:
    // The style is always the default frame style.
    UsersFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
             const wxSize &size, long style = wxDEFAULT_FRAME_STYLE);
    ~UsersFrm() override = default;

    // The list again, for the search text as it stands.
    void RefreshList();
    // Hides the list, opens the user window on `entity_code` (a new user when
    // empty) and waits on the form stack below it.
    void GoEntityEdition(const wxString &title, const wxString &entity_code);

    void OnSelected(wxListEvent &event);
    void OnAdd(wxCommandEvent &event);
    void OnRefreshEventLikeButton(wxCommandEvent &event);
    void OnKeyUpText(wxKeyEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnBack(wxCloseEvent &event);
    void OnResize(wxSizeEvent &event);

  protected:
    void Settings();
    void set_labels();
    void do_load_data();

    objects_t m_app_objects;
    ListSearch m_search;

    wxDECLARE_EVENT_TABLE();
};

// Fills `list` with the users that match `search_text` (all of them for
// null), one row each: full name, user name, id. A query that fails leaves
// the list empty.
void fill_entity_list(wxListCtrl *list, const char *search_text, conn_t conn);
