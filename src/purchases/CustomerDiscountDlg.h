#pragma once

// The confirmation of the debit notes a purchase paid on delivery deducts: how
// many notes, their amount, the purchase total and the total left to pay. It
// only shows what the purchase window fills in; OK confirms, Cancel or the
// close box drop the save.

#include <wx/dialog.h>

class wxButton;
class wxPanel;
class wxStaticText;
class wxTextCtrl;

class CustomerDiscountDlg : public wxDialog {
  public:
    CustomerDiscountDlg(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                        const wxSize &size, long style);
    ~CustomerDiscountDlg() override = default;

    void SetDescriptionValue(const wxString &value);
    void SetAmountValue(const wxString &value);
    void SetSubtotalValue(const wxString &value);
    void SetTotalWithDiscountValue(const wxString &value);

    wxStaticText *lblDescription;
    wxTextCtrl *txtDescription;
    wxStaticText *lblNCAmount;
    wxTextCtrl *txtNCAmount;
    wxStaticText *lblSubtotal;
    wxTextCtrl *txtSubtotal;
    wxStaticText *lblTotalWithDiscount;
    wxTextCtrl *txtTotalWithDiscount;
    wxButton *btnOk;
    wxButton *btnCancel;
    wxPanel *panel;

  private:
    void set_properties();
    void do_layout();
};
