#pragma once

// Layout of the till closing window: the session's sequence and times, its
// payments by type, its summary (transfers, sales, net, taxes, total and
// "Efectivo") and the buttons "Print", "Close Cash", "&Transfers" and
// "&Cancelar". The behaviour is CloseCashFrm's.

#include <wx/frame.h>

class wxButton;
class wxListCtrl;
class wxPanel;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;

enum { wxID_INV_CLOSE_CASH_BTN = 211 };

class CloseCashFrmDsgn : public wxFrame {
  public:
    CloseCashFrmDsgn(wxWindow *parent, wxWindowID id, const wxString &title);

    wxPanel *panel;
    wxStaticText *lblCloseCash;
    wxTextCtrl *txtSequence;
    wxTextCtrl *txtStart;
    wxTextCtrl *txtEnd;
    wxListCtrl *lstPayments;
    wxTextCtrl *txtTransfers;
    wxTextCtrl *txtSales;
    wxTextCtrl *txtNet;
    wxTextCtrl *txtTaxes;
    wxTextCtrl *txtTotal;
    wxTextCtrl *txtMoney;
    wxButton *btnPrint;
    wxButton *btnClose;
    wxButton *btnDoTransfers;
    wxButton *btnCancel;
    wxStatusBar *status;

  protected:
    // Lays the window out with the buttons shown at that moment.
    void do_layout();

  private:
    void set_properties();
    wxTextCtrl *summary_field(bool bold);

    wxStaticText *summary_labels[6];
};
