#pragma once

// Layout of the main menu: one column of seven large buttons over a one-field
// status bar. The behaviour is MainMenuFrm's.

#include <wx/frame.h>

class wxButton;
class wxPanel;
class wxStatusBar;

enum {
    wxID_MAINTENANCE = 201,
    wxID_INVENTORY_MANAGEMENT = 202,
    wxID_REPORTS2 = 203,
    wxID_INVENTORIES = 204,
    wxID_BEGIN_END_DAY = 205,
    wxID_INV_MORE_OPTIONS = 206,
    wxID_BACK_MM = 207,
};

class MainMenuFrmDsgn : public wxFrame {
  public:
    // The frame always has the full default frame style (close box and
    // resizable border included); `style` is not used.
    MainMenuFrmDsgn(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                    const wxSize &size, long style = wxDEFAULT_FRAME_STYLE);

    wxPanel *panel;
    wxButton *btnMaintenance;
    wxButton *btnInventoryManagement;
    wxButton *btnReports;
    wxButton *btnInventories;
    wxButton *btnCashierCash;
    wxButton *btnMoreOptions;
    wxButton *btnCancel;
    wxStatusBar *status;

  protected:
    void set_properties();
    void do_layout();
};
