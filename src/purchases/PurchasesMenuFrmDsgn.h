#pragma once

// Layout of the purchases menu: a column of large buttons over a one-field
// status bar. The behaviour is PurchasesMenuFrm's.

#include <wx/frame.h>

class wxButton;
class wxPanel;
class wxStatusBar;

class PurchasesMenuFrmDsgn : public wxFrame {
  public:
    PurchasesMenuFrmDsgn(wxWindow *parent, wxWindowID id, const wxString &title, const wxPoint &pos,
                         const wxSize &size);

    wxButton *btnRecordingPurchases;
    wxButton *btnPurchasesOperations;
    wxButton *btnForwardPayments;
    wxButton *btnCancel;
    wxPanel *panel;
    wxStatusBar *status;

  protected:
    void do_layout();
};
