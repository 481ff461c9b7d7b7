/*
 * Runs the two dialogs of paying a purchase on delivery: one that shows what the picked debit
 * notes deduct, and the payment dialog, opened on the purchase after any notes were applied to it.
 */
#include "purchases/purchase_payment.h"

#include "purchases/BuyingPaymentsDlg.h"
#include "purchases/CustomerDiscountDlg.h"
#include "purchases/purchase_debit_note_rules.h"

bool accept_debit_note_discount(wxWindow *parent, const wxString &title,
                                const purchase_debit_note_discount &discount) {
    CustomerDiscountDlg dialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                               wxDEFAULT_DIALOG_STYLE);
    // The count of picked notes goes into the description field as a whole number.
    dialog.SetDescriptionValue(wxString::Format("%d", discount.picked));
    dialog.SetAmountValue(discount.notes);
    dialog.SetSubtotalValue(discount.total);
    dialog.SetTotalWithDiscountValue(discount.rest);
    return dialog.ShowModal() == wxID_OK;
}

bool pay_on_delivery(wxWindow *parent, const wxString &title, inv_purchase_t purchase,
                     const std::vector<std::string> &note_ids, Err *error) {
    // With no notes, nothing is applied. A failed application returns false before the payment
    // dialog opens.
    if (!note_ids.empty() && !purchase_pay_with_debit_notes(purchase, note_ids, error))
        return false;
    BuyingPaymentsDlg payment(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                              wxDEFAULT_DIALOG_STYLE, purchase);
    return payment.ShowModal() == wxID_OK;
}
