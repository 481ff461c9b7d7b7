#pragma once

// Layout of the stock-take menu: a column of large buttons over a one-field
// status bar. The behaviour is StockTakeMenuFrm's.

#include <wx/frame.h>

class wxButton;
class wxPanel;
class wxStatusBar;

enum {
    wxID_CREATE_ST = 1431,
    wxID_PROCESS_ST = 1432,
    wxID_REVIEW_ST = 1433,
};

class StockTakeMenuFrmDsgn : public wxFrame {
  public:
    // Always the default frame style; `style` is not used.
    StockTakeMenuFrmDsgn(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                         const wxSize &size, long style);

    wxButton *btnCreateStockTake;
    wxButton *btnProceedWithStockTake;
    wxButton *btnReconcileStock;
    wxButton *btnCancel;
    wxPanel *panel;
    wxStatusBar *status;

  protected:
    void do_layout();
};
