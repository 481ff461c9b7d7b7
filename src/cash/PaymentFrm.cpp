/*
 * Handles the window for incomes, expenses and withdrawals. It checks the typed amount and fills
 * an inv_payment kept in the registry under inv_payment_free's key. It then passes that payment to
 * contr_payment_save_byz_payment with the logged credentials. Every close goes through OnBack,
 * which removes the registry payment, destroys the window and returns through frm_mngr_back. The
 * destructor removes the payment again when a registry exists. A failed save leaves the payment in
 * the registry, so the next try on the same window reuses and refills it.
 */
#include "cash/PaymentFrm.h"

#include <wx/button.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "window_services/frm_mngr.h"
#include "cash/cash_labels.h"
#include "cash/cash_rules.h"
#include "entities/app_object_macros.h"
#include "entities/money/inv_payment.h"
#include "foundation/registry/app_context.h"
#include "operations/payments/contr_payment.h"
#include "widgets/error_box.h"
#include "widgets/fsFloatingPointValidator.h"

namespace {

// Maps the window's kind to a payment type. The withdrawal case breaks out of the switch, so it
// and any value not listed fall through to the withdrawal type.
const char *payment_type_of(inv_payment_frm_enum kind) {
    switch (kind) {
    case invINPUT_PAYMENT_OPERATION:
        return DB_LUT_PAYMENT_TYPE_CASHIN;
    case invOUTPUT_PAYMENT_OPERATION:
        return DB_LUT_PAYMENT_TYPE_CASHOUT;
    case invWITHDRAWAL_PAYMENT_OPERATION:
        break;
    }
    return DB_LUT_PAYMENT_TYPE_CASH_WITHDRAWAL;
}

// The payment of this window, kept in the registry from the first save on.
inv_payment_t registry_payment(objects_t objs) {
    // An existing payment is reused, so a save retried after a failure overwrites the same object
    // rather than allocating another.
    if (auto payment = objects_get<&inv_payment_free>(objs)) return payment;
    inv_payment_t payment = inv_payment_alloc(objects_get<&connection_params_free>(objs));
    // When allocation fails, nothing is stored and null is returned, and OnSave then does nothing.
    if (payment)
        objects_change(objs, objects_key(&inv_payment_free), payment,
                       objects_killer<&inv_payment_free>);
    return payment;
}

} // namespace

PaymentFrm::PaymentFrm(wxWindow *parent, wxWindowID id, const wxString &title,
                       inv_payment_frm_enum kind)
    : PaymentFrmDsgn(parent, id, title), m_pmt_type(kind) {
    // Two decimals and no sign: the kind gives the sign (an expense or a
    // withdrawal is stored negative).
    txtAmount->SetValidator(
        fsFloatingPointValidator(fsNTV_NO_NEGATIVE, &m_fp_val_match_value, kAmountLength, 2));
    txtAmount->SetFocus();
    btnSave->Bind(wxEVT_BUTTON, &PaymentFrm::OnSave, this);
    btnCancel->Bind(wxEVT_BUTTON, &PaymentFrm::OnCancel, this);
    Bind(wxEVT_CLOSE_WINDOW, &PaymentFrm::OnBack, this);
}

PaymentFrm::~PaymentFrm() {
    if (objects_t objs = get_global_app_objects())
        objects_delete(objs, objects_key(&inv_payment_free));
}

bool PaymentFrm::isInputDataValid() {
    if (txtAmount->GetValue().empty()) {
        status->SetStatusText(wxString::Format(MSG_CASH_EMPTY_FIELD, LABEL_CASH_AMOUNT));
    } else if (!business_payment_amount(txtAmount->GetValue().utf8_str())) {
        status->SetStatusText(MSG_CASH_AMOUNT_ABOVE_ZERO);
    } else {
        status->SetStatusText(wxEmptyString);
        return true;
    }
    txtAmount->SetFocus();
    return false;
}

void PaymentFrm::OnSave(wxCommandEvent &event) {
    // Skipped first so that other handlers of the button still run, whatever the outcome below.
    event.Skip();
    if (!isInputDataValid()) return;
    objects_t objs = get_global_app_objects();
    inv_payment_t payment = registry_payment(objs);
    if (!payment) return;
    // Parsed again rather than kept from the check; isInputDataValid has just accepted the text,
    // so the optional holds a value.
    const auto amount = business_payment_amount(txtAmount->GetValue().utf8_str());
    INV_PAYMENT_SET_TYPE(payment, payment_type_of(m_pmt_type));
    INV_PAYMENT_SET_TOTAL(payment, amount->c_str());
    // A multi-line field takes no length limit under GTK: the note is cut here.
    INV_PAYMENT_SET_NOTES(payment, txtNote->GetValue().Left(255).utf8_str());
    Err error = 0;
    // On success, Close(true) raises the close event, and OnBack then clears the registry and
    // destroys the window.
    if (contr_payment_save_byz_payment(payment, objects_get_credentials(objs), &error)) {
        Close(true);
        return;
    }
    status->SetStatusText(MSG_CASH_NOT_SAVED);
    show_last_error(this);
}

void PaymentFrm::OnCancel(wxCommandEvent &event) {
    // Close(false) sends the close event; OnBack does not veto it, so the window is destroyed in
    // this case as well.
    Close(false);
    event.Skip();
}

void PaymentFrm::OnBack(wxCloseEvent &) {
    // Removing the payment here means the next window of this kind starts with a new one from
    // registry_payment.
    objects_delete(get_global_app_objects(), objects_key(&inv_payment_free));
    Destroy();
    frm_mngr_back();
}
