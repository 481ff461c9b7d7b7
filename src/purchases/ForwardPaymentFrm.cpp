/*
 * Records a forward payment to a supplier. The constructor allocates an empty receipt that the
 * window owns. OnSupplier sets m_supplier_code and the supplier label, and OnPaymentsAmount lets
 * ForwardPaymentDlg fill a copy of that receipt and sets the amount label from it. OnSave checks
 * the rights and those two values, then builds an advance that carries the receipt plus one issue
 * payment and hands all of it to contr_purchase_save_forward_payment. Only a save that succeeds
 * gives up ownership of the receipt; closing the window in any way runs OnBack, which steps back
 * on the form stack.
 */
#include "purchases/ForwardPaymentFrm.h"

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "window_services/document_window.h"
#include "window_services/frm_mngr.h"
#include "entities/app_object_macros.h"
#include "entities/buying/inv_supplier_forward_payment.h"
#include "entities/parties/inv_supplier.h"
#include "entities/record/entity_ptr.h"
#include "foundation/registry/app_context.h"
#include "operations/purchases/contr_supplier_payment.h"
#include "purchases/ForwardPaymentDlg.h"
#include "purchases/supplier_payment_lists.h"
#include "purchases/purchase_rules.h"
#include "purchases/supplier_payment_rules.h"
#include "widgets/error_box.h"
#include "widgets/window_texts.h"

namespace {

// The tag of this window's supplier pick list.
void forward_payment_marker() {}

} // namespace

// m_receipt's allocation reads the connection out of m_app_objects; this works because the header
// declares m_app_objects first, so it is initialised first.
ForwardPaymentFrm::ForwardPaymentFrm(wxWindow *parent, wxWindowID id, const wxString &title,
                                     const wxPoint &pos, const wxSize &size)
    : ForwardPaymentFrmDsgn(parent, id, title, pos, size), m_app_objects(get_global_app_objects()),
      m_receipt(inv_receipt_alloc(objects_get<&connection_params_free>(m_app_objects))) {
    btnSave->Bind(wxEVT_BUTTON, &ForwardPaymentFrm::OnSave, this);
    btnCancel->Bind(wxEVT_BUTTON, &ForwardPaymentFrm::OnCancel, this);
    btnSupplier->Bind(wxEVT_BUTTON, &ForwardPaymentFrm::OnSupplier, this);
    btnPaymentsAmount->Bind(wxEVT_BUTTON, &ForwardPaymentFrm::OnPaymentsAmount, this);
    Bind(wxEVT_CLOSE_WINDOW, &ForwardPaymentFrm::OnBack, this);
    set_properties();
    do_layout();
}

// After a successful save m_receipt is nullptr here, because the advance has taken the receipt.
ForwardPaymentFrm::~ForwardPaymentFrm() {
    inv_receipt_free(m_receipt);
}

void ForwardPaymentFrm::OnSupplier(wxCommandEvent &event) {
    // If the pick is cancelled or the supplier fails to load, the supplier chosen before stays as
    // it is.
    event.Skip();
    const std::optional<std::string> chosen =
        pick_supplier(m_app_objects, &forward_payment_suppliers_bean,
                      reinterpret_cast<intptr_t>(&forward_payment_marker));
    if (!chosen) return;
    // entity_ptr frees the loaded supplier when it goes out of scope; only its code and name are
    // kept, as copies.
    entity_ptr<inv_supplier_s, inv_supplier_free> supplier(
        inv_supplier_alloc(objects_get<&connection_params_free>(m_app_objects)));
    if (!supplier || !inv_supplier_load(supplier.get(), chosen->c_str())) return;
    const char *id = INV_SUPPLIER_CODIGO(supplier.get());
    const char *name = INV_SUPPLIER_RAZON_SOCIAL(supplier.get());
    // A null code or name becomes an empty string. An empty code later makes isInputDataValid
    // point at the supplier button.
    m_supplier_code = wxString::FromUTF8(id ? id : "");
    lblSupplierInfo->SetLabel(wxString::FromUTF8(name ? name : ""));
    // This clears whatever isInputDataValid put in the status bar on an earlier save.
    status->SetStatusText(wxEmptyString, 0);
    Layout();
}

// The dialog works on a copy, which replaces the payments entered only when
// the user accepts it.
void ForwardPaymentFrm::OnPaymentsAmount(wxCommandEvent &event) {
    event.Skip();
    // If the clone fails, no dialog opens and nothing changes.
    inv_receipt_t copy = inv_receipt_clone(m_receipt);
    if (!copy) return;
    const wxString supplier = lblSupplierInfo->GetLabel();
    const wxString title =
        supplier.IsEmpty() ? wxString("Adelantar Monto") : "Adelantar a " + supplier;
    ForwardPaymentDlg dialog(this, wxID_ANY, title, copy);
    // On a cancel the copy is freed and m_receipt keeps the payments from before, including
    // anything the dialog appended to the copy.
    if (dialog.ShowModal() != wxID_OK) {
        inv_receipt_free(copy);
        return;
    }
    inv_receipt_free(m_receipt);
    m_receipt = copy;
    // This label's text is what isInputDataValid checks and what OnSave stores as the advance's
    // amount and the issue payment's total.
    lblAmountData->SetLabel(money_text(purchase_paid_cents(m_receipt)));
    status->SetStatusText(wxEmptyString, 0);
    Layout();
}

bool ForwardPaymentFrm::isInputDataValid() {
    // forward_payment_check decides which field, if any, is refused; that field's button gets the
    // focus, and only the none case returns true.
    const forward_payment_refusal refusal = forward_payment_check(
        m_supplier_code.utf8_string(), lblAmountData->GetLabel().utf8_string());
    status->SetStatusText(wxString::FromUTF8(refusal.message), 0);
    if (refusal.field == forward_payment_field::supplier) btnSupplier->SetFocus();
    if (refusal.field == forward_payment_field::amount) btnPaymentsAmount->SetFocus();
    return refusal.field == forward_payment_field::none;
}

void ForwardPaymentFrm::OnSave(wxCommandEvent &event) {
    event.Skip();
    // The rights are checked before the inputs, so a user without them never sees a message about
    // the fields.
    credentials_t credentials = objects_get_credentials(m_app_objects);
    if (!credentials_is_supervisor_or_cashier_executive(credentials)) {
        status->SetStatusText(wxString::FromUTF8(SUPPLIER_PAYMENTS_NOT_ALLOWED), 0);
        return;
    }
    if (!isInputDataValid()) return;
    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    entity_ptr<inv_supplier_forward_payment_s, inv_supplier_forward_payment_free> advance(
        inv_supplier_forward_payment_alloc(conn));
    inv_payment_t issue = inv_payment_alloc(conn);
    // When an allocation fails, entity_ptr frees the advance, and the issue payment is freed here
    // by hand; m_receipt is left untouched.
    if (!advance || !issue) {
        inv_payment_free(issue);
        status->SetStatusText("No se pudo grabar", 0);
        return;
    }
    const std::string amount = lblAmountData->GetLabel().utf8_string();
    INV_SUPPLIER_FORWARD_PAYMENT_SET_SUPPLIER_ID(advance.get(), m_supplier_code.utf8_str());
    INV_SUPPLIER_FORWARD_PAYMENT_SET_AMOUNT(advance.get(), amount.c_str());
    INV_SUPPLIER_FORWARD_PAYMENT_SET_STATUS(advance.get(), SUPPLIER_FORWARD_PAYMENT_STATUS_CREATED);
    INV_SUPPLIER_FORWARD_PAYMENT_SET_NOTES(advance.get(), txtNote->GetValue().utf8_str());
    // The receipt is attached before the issue payment is appended, so the advance's receipt ends
    // with that payment.
    inv_supplier_forward_payment_set_receipt(advance.get(), m_receipt);
    // The operation names the advance in the receipt's last payment: this one.
    INV_PAYMENT_SET_TYPE(issue, DB_LUT_PAYMENT_TYPE_FORWARD_PAYMENT_ISSUE);
    INV_PAYMENT_SET_TOTAL(issue, amount.c_str());
    inv_receipt_add_payment(m_receipt, issue);
    inv_supplier_forward_payment_set_new_instance(advance.get());
    Err error = 0;
    // The steps run in reverse: the issue payment is taken off and freed first, then the receipt
    // is detached so that freeing the advance at scope exit does not take m_receipt with it.
    if (!contr_purchase_save_forward_payment(advance.get(), credentials, &error)) {
        // The receipt keeps exactly the payments entered, for another try.
        inv_payment_free(inv_receipt_remove_last_payment(m_receipt));
        inv_supplier_forward_payment_remove_receipt(advance.get());
        status->SetStatusText("No se pudo grabar", 0);
        show_last_error(this);
        return;
    }
    m_receipt = nullptr; // freed with the advance
    // The reload request goes out before the forced Close, which runs OnBack.
    ask_opener_to_reload(wxID_REDO);
    Close(true);
}

void ForwardPaymentFrm::OnCancel(wxCommandEvent &event) {
    // OnBack does not veto, so this close always goes through.
    Close(false);
    event.Skip();
}

void ForwardPaymentFrm::OnBack(wxCloseEvent &) {
    // Removes the list bean from the shared objects before the window goes. Destroy on a top-level
    // frame only schedules its deletion, so frm_mngr_back still runs after it.
    objects_delete(m_app_objects, &list_ui_bean_free);
    Destroy();
    frm_mngr_back();
}
