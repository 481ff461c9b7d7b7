#pragma once

// The cash menu: opens a till session or the business cash by hand, gives the
// business cash its first balance, records incomes, expenses and withdrawals,
// takes a customer's debt payment, lists the till sessions of the last months
// and shows the current cash. Which buttons show follows cash_menu_buttons,
// computed once, at construction. The menu itself writes only through the
// cash controller.

#include "cash/CashMenuFrmDsgn.h"

class CashMenuFrm : public CashMenuFrmDsgn {
  public:
    CashMenuFrm(wxWindow *parent, wxWindowID id, const wxString &title,
                const wxPoint &pos = wxPoint(50, 50), const wxSize &size = wxSize(450, 340));
    ~CashMenuFrm() override;

    void OnOpeningCashManually(wxCommandEvent &event);
    void OnInitBizCash(wxCommandEvent &event);
    void GoInPayments(wxCommandEvent &event);
    void GoOutPayments(wxCommandEvent &event);
    void GoWithdrawalPayments(wxCommandEvent &event);
    // Lets a cashier pick a customer with credit and, when the customer owes,
    // opens the debt payment window; the role is checked here too.
    void GoCustomerPayments(wxCommandEvent &event);
    void OnShowPosTerminal(wxCommandEvent &event);
    void GoViewDayCash(wxCommandEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnBack(wxCloseEvent &event);

  private:
    void set_properties();
    void open_child(wxFrame *child, wxCommandEvent &event);

    bool m_executive = false;
};
