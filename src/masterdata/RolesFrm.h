#pragma once

// The role list: the roles of the program by name, narrowed while the search
// field is typed into (on the name only), and, for the chosen role, a report
// of the users who hold it ("Usuarios" or a double click). Roles are given to
// users in the user window, not here. It opens from the maintenance menu and
// takes part in the form stack: the report hides it, closing the report shows
// it again, closing it pops the stack.

#include <string>

#include <wx/listctrl.h>

#include "foundation/records/connection_params.h"
#include "foundation/registry/objects.h"
#include "lists/ListSearchBase.h"
#include "lists/list_search.h"

class RolesFrm : public ListSearchBase {
  public:
    RolesFrm(wxWindow *parent, int id, const wxString &title,
             const wxPoint &pos = wxDefaultPosition, const wxSize &size = wxDefaultSize,
             long style = wxDEFAULT_FRAME_STYLE);
    ~RolesFrm() override = default;

    // Fills `list` with the roles (name, id, description) whose name contains
    // `search` (UTF-8; null or empty: every role).
    static void fill_entity_list(wxListCtrl *list, const char *search, conn_t conn);

    // Reloads the list with the current search text.
    void RefreshList();
    // Hides this list and opens the report of the users who hold the role
    // `entity_code` (its id), titled `title`.
    void GoShowRoleUserList(const wxString &title, const wxString &entity_code);

    void OnSelected(wxListEvent &event);
    void OnShowRoleUserList(wxCommandEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnBack(wxCloseEvent &event);
    void OnResize(wxSizeEvent &event);
    void OnKeyUpText(wxKeyEvent &event);

  private:
    void Settings();
    void set_labels();
    void do_load_data();

    objects_t m_app_objects;
    ListSearch m_search;

    wxDECLARE_EVENT_TABLE();
};
