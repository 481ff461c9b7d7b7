#pragma once

// Shows the business cash: the one the logged user opened, or else the newest.
// Its figures count its receipts in force. From it money goes to an open till
// of this business cash (at most the shown total), an open till's window is
// looked at, and the business cash is closed once none of its tills is open.
// The business cash shown stays in the registry under inv_biz_cash_free.

#include <optional>
#include <string>

#include "cash/BusinessCashFrmDsgn.h"

class wxListEvent;

class BusinessCashFrm : public BusinessCashFrmDsgn {
  public:
    BusinessCashFrm(wxWindow *parent, wxWindowID id, const wxString &title);
    ~BusinessCashFrm() override;

    void RefreshInfo() { do_load_data(); }

    void OnTransferMoneyToPosTerminal(wxCommandEvent &event);
    void OnViewBankTellerWindow(wxCommandEvent &event);
    void OnCloseBizCash(wxCommandEvent &event);
    void OnSelected(wxListEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnBack(wxCloseEvent &event);

  private:
    void set_labels();
    void do_load_data();
    // The id of an open till of this business cash, chosen in a pick list.
    std::optional<std::string> choose_till();
    bool ShowAreOpenedPosTerminalsInformationDialog();
    // Each payment in force of the payment type `selectedVal`.
    void ShowDetailsDialog(const wxString &selectedVal);
};
