#pragma once

// Layout of the payment dialog: the amount due and what remains of it over a
// notebook with one page per kind of payment (cash, cheque, bank, and, when
// the behaviour enabled them, customer debt and card), then OK and Cancel.
// The constructor creates the controls; the dialog that derives from it calls
// set_properties() and do_layout() once it has decided which pages exist.

#include <wx/dialog.h>

class wxBitmapButton;
class wxButton;
class wxChoice;
class wxNotebook;
class wxPanel;
class wxStaticText;
class wxTextCtrl;

class PaymentDlgDsgn : public wxDialog {
  public:
    PaymentDlgDsgn(wxWindow *parent, wxWindowID id, const wxString &title, const wxPoint &pos,
                   const wxSize &size, long style);
    ~PaymentDlgDsgn() override = default;

    wxPanel *panel_top;
    wxStaticText *lblTotal;
    wxTextCtrl *txtTotal;
    wxStaticText *lblRemaining;
    wxTextCtrl *txtRemaining;
    wxBitmapButton *btnAddPayment;
    wxBitmapButton *btnRemovePayment;
    wxNotebook *note;
    wxPanel *panel_cash;
    wxPanel *panel_check;
    wxPanel *panel_bank;
    wxPanel *panel_debt;
    wxPanel *panel_card;
    wxStaticText *lblGivenCash;
    wxTextCtrl *txtGivenCash;
    wxStaticText *lblChange;
    wxTextCtrl *txtChange;
    wxStaticText *lblGivenCheck;
    wxTextCtrl *txtGivenCheck;
    wxStaticText *lblGivenBank;
    wxTextCtrl *txtGivenBank;
    wxStaticText *lblBankNameBank;
    wxChoice *bankNameBank;
    wxStaticText *lblDebt;
    wxTextCtrl *txtGivenDebt;
    wxStaticText *lblName;
    wxTextCtrl *txtDebtName;
    wxStaticText *lblNotes;
    wxTextCtrl *txtDebtNotes;
    wxStaticText *lblCreditLimit;
    wxTextCtrl *txtCreditLimit;
    wxStaticText *lblCurrentDebt;
    wxTextCtrl *txtCurrentDebt;
    wxStaticText *lblDebtDate;
    wxTextCtrl *txtDebtDate;
    wxTextCtrl *txtDebtNoCustomer;
    wxStaticText *lblMessage;
    wxStaticText *lblGivenCard;
    wxTextCtrl *txtGivenCard;
    wxStaticText *lblCardTypeCard;
    wxChoice *btnCardType;
    wxButton *btnOk;
    wxButton *btnCancel;

  protected:
    // Icon, minimum sizes, the fixed enabled states, tool tips and the grey of
    // the fields that only show amounts.
    void set_properties();
    // The notebook gets the cash, cheque and bank pages, then the debt page
    // when its amount field is enabled and the card page when its panel is.
    void do_layout();
};
