#pragma once

// Layout of the incomes, expenses and withdrawals window: the amount, a note
// of up to 255 characters, "&Grabar" and "&Cancelar" over a one-field status
// bar. The behaviour is PaymentFrm's.

#include <wx/frame.h>

class wxButton;
class wxPanel;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;

class PaymentFrmDsgn : public wxFrame {
  protected:
    static constexpr int kAmountLength = 19;

  public:
    PaymentFrmDsgn(wxWindow *parent, wxWindowID id, const wxString &title);

    wxPanel *panel;
    wxStaticText *lblAmount;
    wxTextCtrl *txtAmount;
    wxStaticText *lblNote;
    wxTextCtrl *txtNote;
    wxButton *btnSave;
    wxButton *btnCancel;
    wxStatusBar *status;

  protected:
    void set_properties();
    void do_layout();
};
