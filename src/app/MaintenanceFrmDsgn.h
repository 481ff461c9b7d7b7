#pragma once

// Layout of the maintenance menu: a column of buttons leading to the lists of
// master data and the utilities, over a one-field status bar. The behaviour is
// MaintenanceFrm's.

#include <wx/frame.h>

class wxButton;
class wxPanel;
class wxStatusBar;

enum {
    wxID_USERS = 301,
    wxID_ROLES = 302,
    wxID_SUPPLIERS = 303,
    wxID_PRODUCTS = 304,
    wxID_TABLES = 305,
    wxID_UTILITIES = 306,
    wxID_CLIENTS = 307,
    wxID_BACK_MAINTENANCE = 308,
};

class MaintenanceFrmDsgn : public wxFrame {
  public:
    // The frame always has the full default frame style; `style` is not used.
    MaintenanceFrmDsgn(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                       const wxSize &size, long style = wxDEFAULT_FRAME_STYLE);

    wxButton *btnUsers;
    wxButton *btnRoles;
    wxButton *btnSuppliers;
    wxButton *btnProducts;
    wxButton *btnTables;
    wxButton *btnUtilities;
    wxButton *btnClients;
    wxButton *btnCancel;
    wxPanel *panel;
    wxStatusBar *status;

  protected:
    void set_properties();
    void do_layout();
};
