#pragma once

// Layout of the forward payment dialog: the total paid over the add and
// remove buttons, a notebook of four pages (cash, cheque, bank transfer,
// card) and OK and Cancel. The behaviour is ForwardPaymentDlg's.

#include <wx/dialog.h>

#include "purchases/PaymentPagesDsgn.h"

class wxBitmapButton;
class wxButton;
class wxPanel;
class wxStaticText;
class wxTextCtrl;

class ForwardPaymentDlgDsgn : public wxDialog, public PaymentPagesDsgn {
  public:
    ForwardPaymentDlgDsgn(wxWindow *parent, wxWindowID id, const wxString &title);

    wxStaticText *lblTotal;
    wxTextCtrl *txtTotal;
    wxBitmapButton *btnAddPayment;
    wxBitmapButton *btnRemovePayment;
    wxButton *btnOk;
    wxButton *btnCancel;
    wxPanel *panel_top;

  protected:
    void set_properties();
    void do_layout();
};
