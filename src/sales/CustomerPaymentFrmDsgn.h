#pragma once

// Layout of the customer debt payment window: the customer's id, name, credit
// limit, current debt and the date of its last change (all read-only), the
// note (editable), then Pay, "&Grabar" and "&Cancelar" over a one-field status
// bar. The behaviour is CustomerPaymentFrm's.

#include <wx/frame.h>

class wxButton;
class wxPanel;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;

class CustomerPaymentFrmDsgn : public wxFrame {
  public:
    CustomerPaymentFrmDsgn(wxWindow *parent, wxWindowID id, const wxString &title,
                           const wxPoint &pos, const wxSize &size);

    wxPanel *panel;
    wxStaticText *lblId;
    wxTextCtrl *txtId;
    wxStaticText *lblName;
    wxTextCtrl *txtName;
    wxStaticText *lblCreditLimit;
    wxTextCtrl *txtCreditLimit;
    wxStaticText *lblCurrentDebt;
    wxTextCtrl *txtCurrentDebt;
    wxStaticText *lblLastPaymentDate;
    wxTextCtrl *txtLastPaymentDebt;
    wxStaticText *lblNote;
    wxTextCtrl *txtNote;
    wxButton *btnPay;
    wxButton *btnSave;
    wxButton *btnCancel;
    wxStatusBar *status;

  protected:
    void set_properties();
    void do_layout();
};
