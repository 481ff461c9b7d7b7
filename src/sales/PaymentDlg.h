#pragma once

// The payment dialog: settles the amount due of a sale (or of a customer's
// debt) by one or several payments in cash (with change), cheque, bank
// deposit, on the customer's credit and by card. Each accepted payment is
// appended to the receipt of the caller's sale record; the dialog ends with
// wxID_OK only when the positive payments add up to the amount due to the
// cent (a debt payment: to no more than it). It writes nothing to the database: the caller saves,
// or frees the sale record with the payments added.
//
// A sale record without lines is a customer's debt payment: its amount due is
// the whole debt, of which the payments may settle a part; OK is offered for
// part amounts too, and paying the whole debt asks for confirmation.
//
// The debt page bounds its amount by the customer's credit left; while that
// does not cover what remains to pay, the page says so, with the limit and the
// debt it was worked out from.
//
// Enter confirms as OK does while OK is enabled, and does nothing otherwise
// (widgets/enter_key.h); only Cancelar or Escape leave without confirming.
// Alt+1 to Alt+5 show the pages in the order of their tabs, every tab in
// view, and Alt+A adds the page's payment (widgets/notebook_pages.h).

#include "entities/money/inv_payment.h"
#include "entities/selling/inv_sale.h"
#include "foundation/registry/objects.h"
#include "sales/PaymentDlgDsgn.h"

class wxCloseEvent;
class wxBookCtrlEvent;
class wxKeyEvent;

enum inv_payment_dlg_notebook_enum {
    invPAYMENTDLG_NB_CASH = 0,
    invPAYMENTDLG_NB_CHECK,
    invPAYMENTDLG_NB_BANK,
    invPAYMENTDLG_NB_DEBT,
    invPAYMENTDLG_NB_CARD
};
using inv_payment_dlg_notebook_enum_t = inv_payment_dlg_notebook_enum;

class PaymentDlg : public PaymentDlgDsgn {
  public:
    // `sale` is borrowed: it must have a receipt, and its sale_derived_total
    // is the amount due.
    PaymentDlg(wxWindow *parent, wxWindowID id, const wxString &title, const wxPoint &pos,
               const wxSize &size, long style, inv_sale_t sale);
    // Releases the ids the bank and card choices carry.
    ~PaymentDlg() override;

  protected:
    void OnKeyUpTxtQty(wxKeyEvent &event);
    void OnAddPayment(wxCommandEvent &event);
    void OnRemovePayment(wxCommandEvent &event);
    void OnChangedNotebookPage(wxBookCtrlEvent &event);
    void OnOk(wxCommandEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnBack(wxCloseEvent &event);

    // Appends a new payment of `type` for `total` (and `tendered`, when above
    // 0) to the receipt; null, with the receipt unchanged, when none can be made.
    inv_payment_t AddPaymentHelper(const char *type, long long total, long long tendered);
    void CleanPageUIData(inv_payment_dlg_notebook_enum page);
    void SetPageUIData();
    void SetPageUIFocus();

    objects_t m_app_objects;
    inv_sale_t m_sale;
    // The value the cash field's validator is bound to: the remaining at opening,
    // so that the dialog's first transfer writes the same amount back.
    double m_fp_val_match_value = 0;
    long long m_douMaxDebtPayment = 0; // cents; 0: no bound on the debt payment
    int m_debt_payment_count = 0;
    bool m_is_customer_debt_payment;
    inv_payment_dlg_notebook_enum_t m_note_selected_page = invPAYMENTDLG_NB_CASH;

  private:
    void apply_properties();
    void do_load_data();
    void bind_handlers();

    // Runs the add step of the page the user is on; true when it added a payment.
    bool add_payment_of_current_page();
    bool add_cash();
    bool add_to_remaining(wxTextCtrl *field, const char *type);
    bool add_with_choice(wxTextCtrl *field, wxChoice *choice, const char *type, int column);
    bool add_debt();
    // Lowers the remaining by the payment just added and refills the page's field.
    void take_from_remaining(wxTextCtrl *field, long long amount);

    inv_payment_dlg_notebook_enum page_of(wxWindow *panel) const;
    wxTextCtrl *amount_field(inv_payment_dlg_notebook_enum page) const;
    long long remaining() const;
    void set_remaining(long long cents);
    long long credit_left() const;
    // In a sale, while no debt payment is added: the credit left does not
    // cover what remains to pay.
    bool short_of_credit() const;
    // The debt page says why its amount is bound while credit is short: the
    // credit left, the limit and the debt; nothing otherwise.
    void say_credit_left();
    // Ends the modal run with `code`; outside a modal run (tests) only keeps it
    // as the return code.
    void end_with(int code);
};
