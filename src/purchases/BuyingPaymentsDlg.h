#pragma once

// The purchase payment dialog: how the store pays a supplier an amount, in
// cash, by cheque, by bank transfer or by card, in one or several payments.
// It works on a caller's purchase record: the amount is the purchase's
// derived total, and each payment entered is appended to the purchase's
// receipt as money paid out (a negative amount). Debit notes or advances the
// caller already put on the receipt (types "3" and "16") are deducted from
// what remains. The dialog ends with wxID_OK only when the payments on the
// receipt settle the amount to the cent; it writes nothing to the database
// and never takes back what it appended: a caller that does not accept the
// result drops the receipt.
//
// Enter confirms as OK does while OK is enabled, and does nothing otherwise
// (widgets/enter_key.h); only Cancel or Escape leave without confirming.
// Alt+1 to Alt+4 show the pages, Alt+A adds the page's payment
// (widgets/notebook_pages.h).
//
// The caller keeps the dialog as a local object, runs ShowModal and destroys
// it; the dialog never destroys itself.

#include "entities/buying/inv_purchase.h"
#include "foundation/registry/objects.h"
#include "purchases/BuyingPaymentsDlgDsgn.h"
#include "purchases/supplier_payment_rules.h"

class wxBookCtrlEvent;
class wxKeyEvent;

namespace purchases {
// The page numbers of the notebook, in their order.
enum inv_payment_dlg_notebook_enum {
    invPAYMENTDLG_NB_CASH = 0,
    invPAYMENTDLG_NB_CHECK = 1,
    invPAYMENTDLG_NB_BANK = 2,
    invPAYMENTDLG_NB_CARD = 3,
};
using inv_payment_dlg_notebook_enum_t = inv_payment_dlg_notebook_enum;
} // namespace purchases

class BuyingPaymentsDlg : public BuyingPaymentsDlgDsgn {
  public:
    // `purchase` is borrowed and must carry a receipt.
    BuyingPaymentsDlg(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                      const wxSize &size, long style, inv_purchase_t purchase);
    // Releases the ids the bank and card choices carry.
    ~BuyingPaymentsDlg() override;

  protected:
    void OnKeyUpTxtQty(wxKeyEvent &event);
    void OnAddPayment(wxCommandEvent &event);
    void OnRemovePayment(wxCommandEvent &event);
    void OnChangedNotebookPage(wxBookCtrlEvent &event);
    void OnOk(wxCommandEvent &event);
    void OnCancel(wxCommandEvent &event);

    void CleanPageUIData(supplier_payment_page page);
    void SetPageUIData();
    void SetPageUIFocus();

    objects_t m_app_objects;
    inv_purchase_t m_purchase;
    supplier_payment_page m_note_selected_page = supplier_payment_page::cash;

  private:
    void do_load_data();
    // Ends the modal run with `code` (outside one, only records it).
    void finish(int code);
    long long remaining() const;
    void set_remaining(long long cents);
    // Appends the payment of the page the user is on when its entry is
    // complete and, for cash, within what remains.
    void add_payment_of_current_page();
};
