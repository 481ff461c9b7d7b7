#pragma once

// Layout of the stock transfer and write-off windows: the business date and
// the direction over the grid of lines, the product and quantity entry (with
// the reason box, hidden unless a write-off shows it), Add and Clean, Save
// and Cancel. Layout only.

#include <wx/frame.h>

class wxBitmapButton;
class wxButton;
class wxComboBox;
class wxGrid;
class wxPanel;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;

class StockTransferFrmDsgn : public wxFrame {
  public:
    // Always the default frame style; `style` is not used.
    StockTransferFrmDsgn(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                         const wxSize &size, long style);
    ~StockTransferFrmDsgn() override = default;

    wxStaticText *lblDate;
    wxStaticText *lblMoving;
    wxGrid *grid;
    wxStaticText *lblProduct;
    wxTextCtrl *txtProductName;
    wxBitmapButton *btnSearchProduct;
    wxStaticText *lblProductName;
    wxStaticText *lblQuantity;
    wxTextCtrl *txtQuantity;
    wxComboBox *cmbDisposalReason;
    wxBitmapButton *btnTip;
    wxButton *btnAdd;
    wxButton *btnClean;
    wxButton *btnSave;
    wxButton *btnCancel;
    wxPanel *panel;
    wxStatusBar *statusbar;

  protected:
    void set_properties();
    void do_layout();
};
