/*
 * Lets the user pay a purchase's total in one or several parts. do_load_data works out the total
 * and what remains once, and from then on the Remaining field's text is the only record of what is
 * left, read by remaining() and written by set_remaining(). Adding a payment appends it to the
 * receipt and lowers Remaining, and removing the last one raises it again. A change of amount,
 * page or payment list reruns the key-up handler, so Add and OK follow the current page's amount.
 * OK adds the page's payment first, then asks purchase_payments_settle whether the receipt's
 * payments settle the total.
 */
#include "purchases/BuyingPaymentsDlg.h"

#include <cstdio>
#include <cstring>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include "window_services/commons.h"
#include "entities/app_object_macros.h"
#include "entities/money/inv_payment.h"
#include "entities/money/money_cents.h"
#include "foundation/registry/app_context.h"
#include "purchases/payment_pages.h"
#include "purchases/purchase_labels.h"
#include "purchases/purchase_rules.h"
#include "widgets/enter_key.h"
#include "widgets/notebook_pages.h"
#include "widgets/window_texts.h"

namespace {

// The total, Remaining and every amount field are read through this one function, so they are all
// compared in the same unit.
long long typed_cents(const wxTextCtrl *field) {
    return purchase_leading_cents(field->GetValue().utf8_string().c_str());
}

// A payment with no stored type never matches, so it never counts as one of the reverse types.
bool is_type(inv_payment_t payment, const char *type) {
    const char *stored = inv_payment_get_data(payment, pmt_type);
    return stored && std::strcmp(stored, type) == 0;
}

} // namespace

BuyingPaymentsDlg::BuyingPaymentsDlg(wxWindow *parent, int id, const wxString &title,
                                     const wxPoint &pos, const wxSize &size, long style,
                                     inv_purchase_t purchase)
    : BuyingPaymentsDlgDsgn(parent, id, title, pos, size, style),
      m_app_objects(get_global_app_objects()), m_purchase(purchase) {
    // set_properties disables Remove and binds the cash validator before do_load_data runs. That
    // way the Remove state and the validator number that do_load_data sets are the ones that last.
    set_properties();
    do_load_data();
    do_layout();
    for (wxTextCtrl *amount : {txtGivenCash, txtGivenCheck, txtGivenBank, txtGivenCard})
        amount->Bind(wxEVT_KEY_UP, &BuyingPaymentsDlg::OnKeyUpTxtQty, this);
    btnAddPayment->Bind(wxEVT_BUTTON, &BuyingPaymentsDlg::OnAddPayment, this);
    btnRemovePayment->Bind(wxEVT_BUTTON, &BuyingPaymentsDlg::OnRemovePayment, this);
    note->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &BuyingPaymentsDlg::OnChangedNotebookPage, this);
    btnOk->Bind(wxEVT_BUTTON, &BuyingPaymentsDlg::OnOk, this);
    btnCancel->Bind(wxEVT_BUTTON, &BuyingPaymentsDlg::OnCancel, this);
    enter_confirms_through(this, btnOk);
    bind_payment_page_keys(this, note, btnAddPayment);
    SetEscapeId(btnCancel->GetId());
    txtGivenCash->SetFocus();
}

BuyingPaymentsDlg::~BuyingPaymentsDlg() {
    payment_pages_release_choices(*this);
}

void BuyingPaymentsDlg::do_load_data() {
    inv_receipt_t receipt = inv_purchase_get_receipt(m_purchase);
    const long long total =
        purchase_leading_cents(inv_purchase_get_data(m_purchase, purch_derived_total));
    txtTotal->ChangeValue(money_text(total));
    // Remaining starts as the total less what the receipt already carries. A total of 15000 cents
    // with 2000 prepaid gives 13000, and the cash field starts with that amount too.
    set_remaining(total - purchase_prepaid_cents(receipt));
    btnRemovePayment->Enable(inv_receipt_get_payments_count(receipt) > 0);
    txtGivenCash->ChangeValue(txtRemaining->GetValue());
    // The dialog's first transfer writes the validator's number back: the same amount.
    m_fp_val_match_value = static_cast<double>(remaining()) / 100.0;
    payment_pages_load_choices(*this, objects_get<&connection_params_free>(m_app_objects));
}

long long BuyingPaymentsDlg::remaining() const {
    return typed_cents(txtRemaining);
}

void BuyingPaymentsDlg::set_remaining(long long cents) {
    txtRemaining->ChangeValue(money_text(cents));
}

void BuyingPaymentsDlg::OnKeyUpTxtQty(wxKeyEvent &event) {
    if (auto *field = dynamic_cast<wxTextCtrl *>(FindWindow(event.GetId()))) {
        if (field->IsEmpty()) {
            btnAddPayment->Disable();
            btnOk->Disable();
        } else {
            // Add serves part payments; the whole remaining is paid by OK.
            const long long amount = typed_cents(field);
            // With 13000 remaining, typing 5000 enables Add. Typing 13000 or more leaves Add
            // disabled, and only OK can take that amount.
            btnAddPayment->Enable(amount > 0 && amount < remaining());
            btnOk->Enable();
        }
    }
    event.Skip();
}

void BuyingPaymentsDlg::add_payment_of_current_page() {
    const supplier_payment_page page = m_note_selected_page;
    const supplier_payment_entry entry = payment_page_entry(*this, page);
    // An incomplete entry adds nothing and leaves every field as typed.
    if (!supplier_payment_entry_complete(page, entry)) return;
    const long long amount = purchase_leading_cents(entry.amount.c_str());
    const long long left = remaining();
    // No change is given: a cash amount above what remains pays nothing.
    if (page == supplier_payment_page::cash && amount > left) return;
    if (!supplier_payment_add(inv_purchase_get_receipt(m_purchase), page, entry)) return;
    btnRemovePayment->Enable();
    wxTextCtrl *amount_field = payment_page_amount(*this, page);
    // Cash paying all that remains leaves Remaining and the buttons as they
    // are; any other payment lowers Remaining, below zero for a cheque,
    // transfer or card above it.
    if (page != supplier_payment_page::cash || left > amount) {
        set_remaining(left - amount);
        // The amount field is refilled with the new Remaining; for example, a 15000 cheque against
        // 13000 leaves -2000. Because the field then equals remaining(), the key-up rule keeps Add
        // disabled.
        amount_field->ChangeValue(txtRemaining->GetValue());
        btnAddPayment->Disable();
    }
    payment_page_clear_details(*this, page);
    amount_field->SetFocus();
}

void BuyingPaymentsDlg::OnAddPayment(wxCommandEvent &event) {
    add_payment_of_current_page();
    event.Skip();
}

void BuyingPaymentsDlg::OnRemovePayment(wxCommandEvent &event) {
    inv_receipt_t receipt = inv_purchase_get_receipt(m_purchase);
    // The last payment is taken off first. If the user declines, it is appended again, so it stays
    // the last payment on the receipt.
    inv_payment_t last = inv_receipt_remove_last_payment(receipt);
    const long long amount = last ? money_cents_or_zero(inv_payment_get_data(last, pmt_total)) : 0;
    // Only a negative payment of one of the two reverse types asks for confirmation; any other
    // payment is removed at once.
    const bool is_credit = last && amount < 0 &&
                           (is_type(last, DB_LUT_PAYMENT_TYPE_DEBIT_NOTE_REVERSE) ||
                            is_type(last, DB_LUT_PAYMENT_TYPE_FORWARD_PAYMENT_REVERSE));
    if (is_credit && wxMessageBox(wxString::FromUTF8(LABEL_BUYING_REMOVE_DEBIT_NOTE_QUESTION),
                                  wxString::FromUTF8(LABEL_BUYING_CONFIRMATION),
                                  wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) != wxYES) {
        inv_receipt_add_payment(receipt, last);
        event.Skip();
        return;
    }
    // Payments are stored negative, so subtracting gives back what they paid. A Remaining of -2000
    // less a payment of -15000 becomes 13000.
    set_remaining(remaining() - amount);
    inv_payment_free(last);
    if (inv_receipt_get_payments_count(receipt) == 0) btnRemovePayment->Disable();
    // Refills the current page's amount with the new Remaining and reruns the Add and OK rules on
    // it.
    SetPageUIData();
    event.Skip();
}

void BuyingPaymentsDlg::OnChangedNotebookPage(wxBookCtrlEvent &event) {
    // The page being left is noted before m_note_selected_page moves, so that page's amount can be
    // emptied. For an unrecognized page the selection stays put, and that same page is emptied and
    // then refilled.
    const supplier_payment_page left = m_note_selected_page;
    if (const auto shown = payment_page_of(*this, note->GetCurrentPage()))
        m_note_selected_page = *shown;
    else
        std::fprintf(stderr, "OnChangedNotebookPage unrecognized page\n");
    CleanPageUIData(left);
    SetPageUIData();
    SetPageUIFocus();
    event.Skip();
}

void BuyingPaymentsDlg::CleanPageUIData(supplier_payment_page page) {
    payment_page_amount(*this, page)->ChangeValue(wxEmptyString);
}

void BuyingPaymentsDlg::SetPageUIData() {
    wxTextCtrl *field = payment_page_amount(*this, m_note_selected_page);
    field->ChangeValue(txtRemaining->GetValue());
    // The buttons follow the new amount as they follow a typed one.
    wxKeyEvent typed(wxEVT_KEY_UP);
    typed.SetId(field->GetId());
    typed.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(typed);
}

void BuyingPaymentsDlg::SetPageUIFocus() {
    payment_page_amount(*this, m_note_selected_page)->SetFocus();
}

void BuyingPaymentsDlg::OnOk(wxCommandEvent &event) {
    // The page's payment is appended first, so a complete entry still on screen counts. It stays
    // on the receipt even when the payments do not settle and the dialog stays open.
    add_payment_of_current_page();
    const long long total = typed_cents(txtTotal);
    if (purchase_payments_settle(total, inv_purchase_get_receipt(m_purchase))) finish(wxID_OK);
    event.Skip();
}

void BuyingPaymentsDlg::OnCancel(wxCommandEvent &event) {
    finish(wxID_CANCEL);
    event.Skip();
}

void BuyingPaymentsDlg::finish(int code) {
    if (IsModal())
        EndModal(code);
    else
        SetReturnCode(code);
}
