#pragma once

// Layout of the inventory management menu: a column of the store's stock
// operations and "&Cancelar", a banner at the bottom that describes the button
// with the focus, and a one-field status bar. The behaviour is
// InventoryManagementFrm's.

#include <wx/frame.h>

class wxBannerWindow;
class wxButton;
class wxPanel;
class wxStatusBar;

using wxBannerWindow_t = wxBannerWindow *;

enum {
    wxID_PRODUCT_BROWSER = 1001,
    wxID_RECORDING_PURCHASES = 1002,
    wxID_RECORDING_SALES = 1003,
    wxID_OPERATIONS_LST = 1004,
    wxID_MOVE_INOUT_SHELF = 1005,
    wxID_CLIENT_DEVOLUTIONS = 1006,
    wxID_CONSIGNMENT_MANAGEMENT = 1007,
    wxID_ASSET_DISPOSALS = 1008,
    wxID_BACK_MIM = 1009,
};

class InventoryManagementFrmDsgn : public wxFrame {
  public:
    // The frame always has the full default frame style; `style` is not used.
    InventoryManagementFrmDsgn(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                               const wxSize &size, long style = wxDEFAULT_FRAME_STYLE);

    wxButton *btnProductBrowser;
    wxButton *btnPurchasesManagement;
    wxButton *btnRecordingSales;
    wxButton *btnOperationsList;
    wxButton *btnMoveInOutShelf;
    wxButton *btnDevolutions;
    wxButton *btnAssetDisposals;
    wxButton *btnExchangeProducts;
    wxButton *btnConsignmentManagement;
    wxButton *btnCancel;
    wxPanel *panel;
    wxStatusBar *status;
    wxBannerWindow_t banner;

  protected:
    void set_properties();
    void do_layout();
};
