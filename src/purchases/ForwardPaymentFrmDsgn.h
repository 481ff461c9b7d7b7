#pragma once

// Layout of the forward payment window: the supplier and amount buttons with
// what they chose below each, the note, Save and Cancel over a one-field
// status bar. The behaviour is ForwardPaymentFrm's.

#include <wx/frame.h>

class wxButton;
class wxPanel;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;

class ForwardPaymentFrmDsgn : public wxFrame {
  public:
    ForwardPaymentFrmDsgn(wxWindow *parent, wxWindowID id, const wxString &title,
                          const wxPoint &pos, const wxSize &size);

    wxStaticText *lblSupplier;
    wxButton *btnSupplier;
    wxStaticText *lblTrickNone;
    wxStaticText *lblSupplierInfo;
    wxStaticText *lblAmount;
    wxButton *btnPaymentsAmount;
    wxStaticText *lblTrickNone2;
    wxStaticText *lblAmountData;
    wxStaticText *lblNote;
    wxTextCtrl *txtNote;
    wxButton *btnSave;
    wxButton *btnCancel;
    wxPanel *panel;
    wxStatusBar *status;

  protected:
    void set_properties();
    void do_layout();

  private:
    wxSize m_requested_size;
};
