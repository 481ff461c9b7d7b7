#pragma once

// Layout of the business cash window: its sequence and times, its payments by
// type, the number of operations, the previous balance and the total, and the
// buttons "Print", "Close Cash", "&Transfers", "View B&TWindows" and
// "&Cancelar". The behaviour is BusinessCashFrm's.

#include <wx/frame.h>

class wxButton;
class wxListCtrl;
class wxPanel;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;

class BusinessCashFrmDsgn : public wxFrame {
  public:
    BusinessCashFrmDsgn(wxWindow *parent, wxWindowID id, const wxString &title);

    wxPanel *panel;
    wxStaticText *lblCloseCash;
    wxTextCtrl *txtSequence;
    wxTextCtrl *txtStart;
    wxTextCtrl *txtEnd;
    wxListCtrl *lstPayments;
    wxTextCtrl *txtOperations;
    wxTextCtrl *txtInitBalance;
    wxTextCtrl *txtTotal;
    wxButton *btnPrint;
    wxButton *btnClose;
    wxButton *btnDoTransfers;
    wxButton *btnViewBankTellerWindows;
    wxButton *btnCancel;
    wxStatusBar *status;

  private:
    void do_layout();
};
