#pragma once

// Layout of the window that pays a supplier's unpaid purchases: the supplier
// lookup, the forward payments to use, the search field, the list of the
// supplier's unpaid purchases with their check boxes, the buttons and a
// one-field status bar. The behaviour is OutstandingPaymentFrm's.

#include <wx/frame.h>

#include "widgets/wxVirtualListCtrl.h"

class wxBitmapButton;
class wxButton;
class wxPanel;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;

class OutstandingPaymentFrmDsgn : public wxFrame {
  public:
    OutstandingPaymentFrmDsgn(wxWindow *parent, wxWindowID id, const wxString &title,
                              const wxPoint &pos, const wxSize &size);

    wxBitmapButton *btnLookup;
    wxStaticText *lblLookup;
    wxButton *btnForwardPayments;
    wxTextCtrl *txtForwardPaymentsAmount;
    wxStaticText *lblSearch;
    wxTextCtrl *txtSearch;
    wxVirtualListCtrl_t lstResults;
    wxButton *btnOk;
    wxButton *btnOk2;
    wxButton *btnCancel;
    wxPanel *panel;
    wxStatusBar *status;

  protected:
    void set_properties();
    void do_layout();

  private:
    wxSize m_requested_size;
};
