/*
 * Collects forward payments to a supplier on a receipt the caller keeps. supplier_payment_add
 * appends each complete page entry, and the Total field is recomputed from the receipt after every
 * add or remove. OK ends with wxID_OK only when the receipt pays out more than zero. There is no
 * remaining amount: any positive amount can be added, and all four amount fields have validators
 * bound to the same m_fp_val_match_value.
 */
#include "purchases/ForwardPaymentDlg.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include "window_services/commons.h"
#include "entities/app_object_macros.h"
#include "foundation/registry/app_context.h"
#include "widgets/enter_key.h"
#include "widgets/fsFloatingPointValidator.h"
#include "widgets/notebook_pages.h"
#include "purchases/payment_pages.h"
#include "purchases/purchase_rules.h"
#include "widgets/window_texts.h"

namespace {

constexpr int kAmountLength = 19;
constexpr int kAmountPrecision = 2;

long long cents_of(const wxTextCtrl *field) {
    return purchase_leading_cents(field->GetValue().utf8_string().c_str());
}

} // namespace

ForwardPaymentDlg::ForwardPaymentDlg(wxWindow *parent, wxWindowID id, const wxString &title,
                                     inv_receipt_t receipt)
    : ForwardPaymentDlgDsgn(parent, id, title), m_app_objects(get_global_app_objects()),
      m_receipt(receipt) {
    set_properties();
    for (wxTextCtrl *amount : {txtGivenCash, txtGivenCheck, txtGivenBank, txtGivenCard})
        amount->SetValidator(fsFloatingPointValidator(fsNTV_FILTER_NONE, &m_fp_val_match_value,
                                                      kAmountLength, kAmountPrecision));
    btnOk->SetDefault();
    do_load_data();
    do_layout();
    txtGivenCash->SetFocus();
    bind_handlers();
}

ForwardPaymentDlg::~ForwardPaymentDlg() {
    payment_pages_release_choices(*this);
}

void ForwardPaymentDlg::do_load_data() {
    // Total and Remove are touched only when the receipt already holds payments; an empty receipt
    // leaves both as the layout set them.
    if (inv_receipt_get_payments_count(m_receipt) > 0) {
        show_total();
        btnRemovePayment->Enable();
    }
    payment_pages_load_choices(*this, objects_get<&connection_params_free>(m_app_objects));
}

void ForwardPaymentDlg::bind_handlers() {
    for (wxTextCtrl *field : {txtGivenCash, txtGivenCheck, txtGivenBank, txtGivenCard})
        field->Bind(wxEVT_KEY_UP, &ForwardPaymentDlg::OnKeyUpTxtQty, this);
    btnAddPayment->Bind(wxEVT_BUTTON, &ForwardPaymentDlg::OnAddPayment, this);
    btnRemovePayment->Bind(wxEVT_BUTTON, &ForwardPaymentDlg::OnRemovePayment, this);
    note->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &ForwardPaymentDlg::OnChangedNotebookPage, this);
    btnOk->Bind(wxEVT_BUTTON, &ForwardPaymentDlg::OnOk, this);
    btnCancel->Bind(wxEVT_BUTTON, &ForwardPaymentDlg::OnCancel, this);
    Bind(wxEVT_CLOSE_WINDOW, &ForwardPaymentDlg::OnBack, this);
    enter_confirms_through(this, btnOk);
    bind_payment_page_keys(this, note, btnAddPayment);
    SetEscapeId(btnCancel->GetId());
    // Showing the dialog gives the focus to its first control: the cash
    // amount takes it back.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent &event) {
        // Skipping lets the default init-dialog handling still run, including the validators'
        // transfer to the window.
        event.Skip();
        CallAfter([this] { SetPageUIFocus(); });
    });
}

// The total always follows the receipt: what its payments pay out.
void ForwardPaymentDlg::show_total() {
    txtTotal->ChangeValue(money_text(purchase_paid_cents(m_receipt)));
}

void ForwardPaymentDlg::OnKeyUpTxtQty(wxKeyEvent &event) {
    event.Skip();
    auto *field = dynamic_cast<wxTextCtrl *>(FindWindow(event.GetId()));
    if (!field) return;
    // An empty field disables Add, but it disables OK only while the Total is zero, so payments
    // already on the receipt can still be confirmed.
    if (field->GetValue().IsEmpty()) {
        btnAddPayment->Disable();
        if (cents_of(txtTotal) == 0) btnOk->Disable();
        return;
    }
    // Any positive amount enables Add; there is no upper limit here.
    btnAddPayment->Enable(cents_of(field) > 0);
    btnOk->Enable();
}

bool ForwardPaymentDlg::add_payment_of_current_page() {
    const supplier_payment_page page = m_note_selected_page;
    wxTextCtrl *amount = payment_page_amount(*this, page);
    const supplier_payment_entry entry = payment_page_entry(*this, page);
    // An incomplete entry returns false and leaves the amount and the buttons untouched.
    if (!supplier_payment_entry_complete(page, entry)) return false;
    const bool added = supplier_payment_add(m_receipt, page, entry) != nullptr;
    // Once the entry is complete, the amount is reset to zero and Add is disabled even if the
    // receipt refused the payment. The details are cleared only on success.
    amount->ChangeValue(money_text(0));
    btnAddPayment->Disable();
    amount->SetFocus();
    if (!added) return false;
    btnRemovePayment->Enable();
    payment_page_clear_details(*this, page);
    show_total();
    return true;
}

void ForwardPaymentDlg::OnAddPayment(wxCommandEvent &event) {
    add_payment_of_current_page();
    event.Skip();
}

void ForwardPaymentDlg::OnRemovePayment(wxCommandEvent &event) {
    event.Skip();
    inv_payment_free(inv_receipt_remove_last_payment(m_receipt));
    show_total();
    if (inv_receipt_get_payments_count(m_receipt) == 0) btnRemovePayment->Disable();
    // Reruns the key-up rules on the current amount, which is not refilled. OK therefore turns off
    // when that field is empty and nothing is paid.
    SetPageUIData();
}

void ForwardPaymentDlg::CleanPageUIData(supplier_payment_page page) {
    payment_page_amount(*this, page)->ChangeValue(wxEmptyString);
}

void ForwardPaymentDlg::SetPageUIData() {
    wxTextCtrl *field = payment_page_amount(*this, m_note_selected_page);
    wxKeyEvent key_up(wxEVT_KEY_UP);
    key_up.SetId(field->GetId());
    key_up.SetEventObject(field);
    field->ProcessWindowEvent(key_up);
}

void ForwardPaymentDlg::SetPageUIFocus() {
    payment_page_amount(*this, m_note_selected_page)->SetFocus();
}

void ForwardPaymentDlg::OnChangedNotebookPage(wxBookCtrlEvent &event) {
    const supplier_payment_page left = m_note_selected_page;
    // A page that is not found among the payment pages counts as the cash page.
    m_note_selected_page =
        payment_page_of(*this, note->GetCurrentPage()).value_or(supplier_payment_page::cash);
    CleanPageUIData(left);
    SetPageUIData();
    SetPageUIFocus();
    event.Skip();
}

void ForwardPaymentDlg::OnOk(wxCommandEvent &) {
    add_payment_of_current_page();
    // The page's payment is appended first; while nothing is paid out, the dialog stays open.
    if (purchase_paid_cents(m_receipt) > 0) end_with(wxID_OK);
}

void ForwardPaymentDlg::OnCancel(wxCommandEvent &event) {
    // Close raises wxEVT_CLOSE_WINDOW, which OnBack handles, so Cancel, Escape and the close box
    // all end with wxID_CANCEL.
    Close();
    event.Skip();
}

void ForwardPaymentDlg::OnBack(wxCloseEvent &) {
    // The dialog belongs to its caller, which destroys it once ShowModal returns.
    end_with(wxID_CANCEL);
}

void ForwardPaymentDlg::end_with(int code) {
    if (IsModal())
        EndModal(code);
    else
        SetReturnCode(code);
}
