#pragma once

// Layout of the cash menu: a column of large buttons over a one-field status
// bar. The behaviour (which buttons show, what they open) is CashMenuFrm's.

#include <wx/frame.h>

class wxButton;
class wxPanel;
class wxStatusBar;

class CashMenuFrmDsgn : public wxFrame {
  public:
    CashMenuFrmDsgn(wxWindow *parent, wxWindowID id, const wxString &title, const wxPoint &pos,
                    const wxSize &size);

    wxPanel *panel;
    wxButton *btnOpenCashManually;
    wxButton *btnInitBizCash;
    wxButton *btnIncomes;
    wxButton *btnOutcomes;
    wxButton *btnWithDraws;
    wxButton *btnCajaAntigua;
    wxButton *btnCustomerPayment;
    wxButton *btnCloseCash;
    wxButton *btnCancel;
    wxStatusBar *status;

  protected:
    // Stacks the buttons shown at that moment.
    void do_layout();
};
