#pragma once

// The user window: creates a user or edits one (names, user name, enabled,
// change the password at the next login), resets a stored user's password and
// chooses the user's roles in the multiple selection dialog, whose OK is held
// until the role rules accept the choice. Only an administrator may save,
// reset or choose roles: those buttons are disabled for anybody else and their
// handlers refuse them too. A save that worked tells the user list below it on
// the form stack to reload and closes the window; a failed one shows the error
// and keeps what was typed.
//
// While open it keeps the user being edited in the registry under
// inv_user_free and, once the roles dialog has been opened, the dialog's
// record under multiple_selection_bean_free; both go when the window goes.

#include "dialogs/multiple_selection_rules.h"
#include "entities/users/inv_user.h"
#include <string>

#include "foundation/records/connection_params.h"
#include "foundation/registry/objects.h"
#include "masterdata/UserFrmDsgn.h"

// The roles dialog's record: its title and the roles' listing, the ids of
// `bar_joined_ids` ("2|5") chosen at start, and the role rules as its
// validation procedure. Null when it cannot be made.
multiple_selection_bean_t
user_frame_alloc_and_prepare_bean_for_ui(const std::string &bar_joined_ids);

// The role rules, run by the roles dialog when OK is pressed: a choice they
// accept ends the dialog with OK; a refused one is told in an "Error" box over
// the dialog (and on the error stream), and the dialog stays open.
void proc_validate_roles_before_saving(objects_t objects);

class UserFrm : public UserFrmDsgn {
  public:
    // An empty `entity_code` makes a new user; otherwise the user with that id
    // is loaded. The style is always the default frame style.
    UserFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos, const wxSize &size,
            long style, const wxString &entity_code);
    ~UserFrm() override;

    virtual void OnSave(wxCommandEvent &event);
    virtual void OnPressResetPassword(wxCommandEvent &event);
    virtual void OnPressRoles(wxCommandEvent &event);
    virtual void OnBack(wxCloseEvent &event);
    virtual void OnCancel(wxCommandEvent &event);
    virtual void OnResize(wxSizeEvent &event);

    // True when no user, enabled or not, has this user name (compared exactly).
    static bool isUsernameUnique(conn_t conn, const char *username);

    // The role ids chosen in this window, joined with "|"; empty until chosen.
    const wxString &ascribed_roles() const { return m_user_ascribed_roles; }

  protected:
    void Settings(const wxString &entity_code);
    void set_labels();
    void do_load_data(const wxString &entity_code);

    wxString m_user_ascribed_roles;
    wxString m_user_previous_ascribed_roles;
    objects_t m_app_objects;

  private:
    // Whether the logged user may change users; tells why not when not.
    bool check_administrator();
    void forget_registry_objects();

    inv_user_t m_user = nullptr;                           // the registry's, while this window's
    multiple_selection_bean_t m_roles_selection = nullptr; // likewise

    wxDECLARE_EVENT_TABLE();
};
