#pragma once

// Layout of the purchase payment dialog: the total and what remains to pay
// with the add and remove buttons above, a notebook of four pages (cash,
// cheque, bank transfer, card), OK and Cancel below. The constructor creates
// the controls; the dialog deriving from it calls set_properties() and
// do_layout().

#include <wx/dialog.h>

#include "purchases/PaymentPagesDsgn.h"

class wxBitmapButton;
class wxButton;
class wxPanel;
class wxStaticText;
class wxTextCtrl;

class BuyingPaymentsDlgDsgn : public wxDialog, public PaymentPagesDsgn {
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
    wxButton *btnOk;
    wxButton *btnCancel;
    wxPanel *panel_top;

  protected:
    void set_properties();
    void do_layout();

    // The number the cash field's validator is bound to.
    double m_fp_val_match_value = 0;
};
