#pragma once

// Layout of the purchase payment dialog: the total and what remains to pay
// with the add and remove buttons above, a notebook of four pages (cash,
// cheque, bank transfer, card), OK and Cancel below. The constructor creates
// the controls; the dialog deriving from it calls set_properties() and
// do_layout().

#include <wx/dialog.h>

class wxBitmapButton;
class wxButton;
class wxChoice;
class wxNotebook;
class wxPanel;
class wxStaticText;
class wxTextCtrl;

class BuyingPaymentsDlgDsgn : public wxDialog {
  public:
    // The dialog always has the default dialog style; `style` is not used.
    BuyingPaymentsDlgDsgn(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                          const wxSize &size, long style);
    ~BuyingPaymentsDlgDsgn() override = default;

    wxStaticText *lblTotal;
    wxTextCtrl *txtTotal;
    wxStaticText *lblRemaining;
    wxTextCtrl *txtRemaining;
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

    // The number the cash field's validator is bound to.
    double m_fp_val_match_value = 0;
};
