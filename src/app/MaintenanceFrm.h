#pragma once

// The maintenance menu, opened from the main menu's "&Mantenimientos" (which
// only administrators may press; this menu tests no role): the lists of users,
// roles and customers and, as they come, of suppliers, products and lookup
// tables, and the utilities. Each opens with this menu hidden on the form
// stack; "&Cancelar" or the close box closes the menu and pops the stack,
// which shows the main menu again.

#include "app/MaintenanceFrmDsgn.h"
#include "foundation/registry/objects.h"

class MaintenanceFrm : public MaintenanceFrmDsgn {
  public:
    // Reads the credentials of the registry for the status bar's user name.
    MaintenanceFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                   const wxSize &size, long style = wxDEFAULT_FRAME_STYLE);
    ~MaintenanceFrm() override = default;

    virtual void GoUsers(wxCommandEvent &event);
    virtual void GoRoles(wxCommandEvent &event);
    virtual void GoSuppliers(wxCommandEvent &event);
    virtual void GoProducts(wxCommandEvent &event);
    virtual void GoTables(wxCommandEvent &event);
    void GoClients(wxCommandEvent &event);
    void GoUtilities(wxCommandEvent &event);
    virtual void OnBack(wxCloseEvent &event);
    virtual void OnCancel(wxCommandEvent &event);
    virtual void OnResize(wxSizeEvent &event);

  protected:
    objects_t m_app_objects;

  private:
    wxDECLARE_EVENT_TABLE();
};
