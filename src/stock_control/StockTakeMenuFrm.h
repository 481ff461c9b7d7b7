#pragma once

// The stock-take menu: "Create Stock Checking" and "Review Stock" (role
// "stock_executive") open the stock-take list in edit or review mode; "Take
// Stock" (role "stock_agent") opens the count-entry window on the open stock
// take the user is an agent of, letting the user pick one when there are
// several. Each handler checks its role itself.

#include "stock_control/StockTakeMenuFrmDsgn.h"

class StockTakeMenuFrm : public StockTakeMenuFrmDsgn {
  public:
    StockTakeMenuFrm(wxWindow *parent, int id, const wxString &title,
                     const wxPoint &pos = wxPoint(50, 50), const wxSize &size = wxSize(450, 340),
                     long style = wxDEFAULT_FRAME_STYLE);

    void GoCreateStockTake(wxCommandEvent &event);
    void GoProcessStockTake(wxCommandEvent &event);
    void GoReviewStockTake(wxCommandEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnBack(wxCloseEvent &event);

  private:
    void set_properties();
    void open_list(bool review_mode, wxCommandEvent &event);
};
