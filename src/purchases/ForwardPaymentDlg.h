#pragma once

// The forward payment dialog: the money handed to a supplier ahead of its
// invoices, in one or several payments in cash, by cheque, bank transfer or
// card. Each payment is appended to the caller's receipt as money paid out (a
// negative total); the dialog accepts (wxID_OK) as soon as the payments add
// up to more than zero. It writes nothing to the database and never undoes
// what it appended: a caller that does not accept the result discards the
// receipt, best a copy it passed.
//
// Its keys are the purchase payment dialog's: Enter confirms through an
// enabled OK, Escape cancels, Alt+1 to Alt+4 show the pages and Alt+A adds.

#include "entities/money/inv_receipt.h"
#include "foundation/registry/objects.h"
#include "purchases/ForwardPaymentDlgDsgn.h"
#include "purchases/supplier_payment_rules.h"

class wxBookCtrlEvent;
class wxCloseEvent;
class wxKeyEvent;

class ForwardPaymentDlg : public ForwardPaymentDlgDsgn {
  public:
    // `receipt` is borrowed.
    ForwardPaymentDlg(wxWindow *parent, wxWindowID id, const wxString &title,
                      inv_receipt_t receipt);
    // Releases the ids the choices carry.
    ~ForwardPaymentDlg() override;

    void OnKeyUpTxtQty(wxKeyEvent &event);
    void OnAddPayment(wxCommandEvent &event);
    void OnRemovePayment(wxCommandEvent &event);
    void OnChangedNotebookPage(wxBookCtrlEvent &event);
    void OnOk(wxCommandEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnBack(wxCloseEvent &event);

  private:
    void do_load_data();
    void bind_handlers();
    // Appends the payment of the page the user is on when its entry is
    // complete; true when one was appended.
    bool add_payment_of_current_page();
    // Empties the amount (and the other fields) of `page`.
    void CleanPageUIData(supplier_payment_page page);
    // Sets the buttons for the amount of the page the user is on, as a key
    // released there does.
    void SetPageUIData();
    void SetPageUIFocus();
    void show_total();
    void end_with(int code);

    objects_t m_app_objects;
    inv_receipt_t m_receipt;
    double m_fp_val_match_value = 0; // the amount fields' validators are bound to it; unread
    supplier_payment_page m_note_selected_page = supplier_payment_page::cash;
};
