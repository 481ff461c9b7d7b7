#pragma once

// Layout of the payment pages both supplier payment dialogs show: a notebook
// with its tabs on the left and four pages, cash, cheque, bank transfer and
// card, each an amount ("Given") and what its kind of payment asks for. A
// dialog's layout class derives from it beside wxDialog, calls
// create_pages() before its other controls and lay_out_pages() in its
// do_layout().

#include <wx/string.h>

class wxChoice;
class wxNotebook;
class wxPanel;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

class PaymentPagesDsgn {
  public:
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

  protected:
    // Creates `note` in `parent` and the pages' controls. The three choices
    // (bank account or card) are labelled `account_label`; the text fields
    // are 200 wide, and so are the choices when `wide_choices`.
    void create_pages(wxWindow *parent, const wxString &account_label, bool wide_choices);
    // Lays each page out as label and field pairs and adds the pages to the
    // notebook in the order cash, cheque, bank, card; the notebook is then
    // at least as large as its pages and tabs need.
    void lay_out_pages();
};
