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
// The caller keeps the dialog as a local object, runs ShowModal and destroys
// it; the dialog never destroys itself.

#include "entities/buying/inv_purchase.h"
#include "entities/money/inv_payment.h"
#include "foundation/registry/objects.h"
#include "purchases/BuyingPaymentsDlgDsgn.h"

class wxBookCtrlEvent;
class wxChoice;
class wxKeyEvent;

namespace purchases {
// The pages of the notebook, in their order.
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

    // Appends a payment of `type` paying out `amount` cents to the receipt;
    // null, the receipt unchanged, when none can be made.
    inv_payment_t AddPurchasePaymentHelper(const char *type, long long amount);
    void CleanPageUIData(purchases::inv_payment_dlg_notebook_enum page);
    void SetPageUIData();
    void SetPageUIFocus();

    objects_t m_app_objects;
    inv_purchase_t m_purchase;
    purchases::inv_payment_dlg_notebook_enum_t m_note_selected_page =
        purchases::invPAYMENTDLG_NB_CASH;

  private:
    void do_load_data();
    // Ends the modal run with `code` (outside one, only records it).
    void finish(int code);
    wxTextCtrl *amount_field(purchases::inv_payment_dlg_notebook_enum page) const;
    long long remaining() const;
    void set_remaining(long long cents);
    void add_payment_of_current_page();
    void add_cash();
    // The cheque, bank and card pages: the amount, the chosen account or card
    // and the texts the page asks for, all given.
    void add_with_choice(wxTextCtrl *amount, wxChoice *choice, const char *type, int choice_column,
                         std::initializer_list<wxTextCtrl *> required);
};
