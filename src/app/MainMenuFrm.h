#pragma once

// The main menu, the first window after the login: maintenance, inventory
// management, reports, stock take, cash and more options, each gated by the
// logged-in user's roles once, when the menu is built (a button the user may
// not use is disabled). "&Cancelar" or the close box closes it and pops the
// form stack, which shows the login window again: the log-out.

#include "app/MainMenuFrmDsgn.h"
#include "foundation/registry/objects.h"

class MainMenuFrm : public MainMenuFrmDsgn {
  public:
    // Reads the credentials of the registry (under credentials_free) for the
    // role gating and the status bar's user name.
    MainMenuFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                const wxSize &size, long style = wxDEFAULT_FRAME_STYLE);
    ~MainMenuFrm() override = default;

    virtual void GoMaintenance(wxCommandEvent &event);
    virtual void GoInventoryManagement(wxCommandEvent &event);
    virtual void GoReports(wxCommandEvent &event);
    virtual void GoStockTake(wxCommandEvent &event);
    virtual void GoViewCashMenu(wxCommandEvent &event);
    virtual void GoMoreOptions(wxCommandEvent &event);
    virtual void OnBack(wxCloseEvent &event);
    virtual void OnCancel(wxCommandEvent &event);
    virtual void OnResize(wxSizeEvent &event);

  protected:
    objects_t m_app_objects;

  private:
    void apply_roles_and_user();

    wxDECLARE_EVENT_TABLE();
};
