#pragma once

// Layout of the forward payment dialog: the total paid over the add and
// remove buttons, a notebook of four pages (cash, cheque, bank transfer,
// card) and OK and Cancel. The behaviour is ForwardPaymentDlg's.

#include <wx/dialog.h>

class wxBitmapButton;
class wxButton;
class wxChoice;
class wxNotebook;
class wxPanel;
class wxStaticText;
class wxTextCtrl;

class ForwardPaymentDlgDsgn : public wxDialog {
  public:
    ForwardPaymentDlgDsgn(wxWindow *parent, wxWindowID id, const wxString &title);

    wxStaticText *lblTotal;
    wxTextCtrl *txtTotal;
    wxBitmapButton *btnAddPayment;
    wxBitmapButton *btnRemovePayment;
    wxStaticText *lblGivenCash;
    wxTextCtrl *txtGivenCash;
    wxPanel *panel_cash;
    wxStaticText *lblGivenCheck;
    wxTextCtrl *txtGivenCheck;
    wxStaticText *lblBankNameCheck;
    wxChoice *bankNameCheck;
    wxStaticText *lbnNumberCheck;
    wxTextCtrl *checkNumber;
    wxStaticText *lblPayToCheck;
    wxTextCtrl *payToCheck;
    wxPanel *panel_check;
    wxStaticText *lblGivenBank;
    wxTextCtrl *txtGivenBank;
    wxStaticText *lblBankNameBank;
    wxChoice *bankNameBank;
    wxStaticText *lblOperationNumberBank;
    wxTextCtrl *operationNumberBank;
    wxPanel *panel_bank;
    wxStaticText *lblGivenCard;
    wxTextCtrl *txtGivenCard;
    wxStaticText *lblBankNameCard;
    wxChoice *bankNameCard;
    wxPanel *panel_card;
    wxNotebook *note;
    wxButton *btnOk;
    wxButton *btnCancel;
    wxPanel *panel_top;

  protected:
    void set_properties();
    void do_layout();
};
