/*
 * Drives the customer debt payment window and the pick list that chooses its customer.
 * choose_customer_with_credit leaves a list description in the registry; the constructor takes
 * that description, and each action reloads the selected customer through load_customer, so what
 * is shown and saved is the customer as stored at that moment. Pay builds an empty sale whose
 * derived total is the debt shown, lets PaymentDlg fill its receipt, then hands the receipt to the
 * debt payment operation. Closing removes the description from the registry, so a new one is
 * needed before the next window is built.
 */
#include "sales/CustomerPaymentFrm.h"

#include <wx/button.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "window_services/frm_mngr.h"
#include "entities/app_object_macros.h"
#include "entities/money/inv_receipt.h"
#include "entities/money/money_cents.h"
#include "entities/selling/inv_sale.h"
#include "foundation/registry/app_context.h"
#include "lists/ListUIFrame.h"
#include "operations/payments/contr_payment.h"
#include "sales/PaymentDlg.h"
#include "sales/customer_payment_labels.h"
#include "sales/customer_payment_rules.h"
#include "widgets/error_box.h"
#include "widgets/window_texts.h"

// The customers who may owe: a credit limit and enabled.
#define QUERY_CUSTOMERS_WITH_CREDIT "select name, id from customers where  max_debt > 0"
// Appended to both statements, so disabled customers stay out of the default list and out of
// searches alike.
#define QUERY_CUSTOMERS_ENABLED " AND enable = 1 "
#define QUERY_CUSTOMERS_BY_ID "order by id"
// The search variant puts PSEARCH_PARAM between wildcards in both like patterns, one against the
// name and one against the id cast to text. It ends with its own order by because it takes the
// place of QUERY_CUSTOMERS_BY_ID rather than following it.
#define QUERY_CUSTOMERS_SEARCH                                                                     \
    " and ( name like '%PSEARCH_PARAM%' or CAST (id AS VARCHAR) like '%PSEARCH_PARAM%' ) order "   \
    "by id"

namespace {

// The connection object held in the registry under connection_params_free.
conn_t connection(objects_t registry) {
    return objects_get<&connection_params_free>(registry);
}

} // namespace

// The customer description must already be in the registry under list_ui_bean_free. The fields are
// filled before the handlers are bound, and Cancel takes the first focus.
CustomerPaymentFrm::CustomerPaymentFrm(wxWindow *parent, wxWindowID id, const wxString &title,
                                       const wxPoint &pos, const wxSize &size, long)
    : CustomerPaymentFrmDsgn(parent, id, title, pos, size), m_app_objects(get_global_app_objects()),
      m_list_ui_bean(objects_get<&list_ui_bean_free>(m_app_objects)) {
    do_load_data();
    btnCancel->SetFocus();
    btnCancel->Bind(wxEVT_BUTTON, &CustomerPaymentFrm::OnCancel, this);
    // Cancel closes through Close(false), so both Cancel and the frame's own close button end in
    // OnBack.
    Bind(wxEVT_CLOSE_WINDOW, &CustomerPaymentFrm::OnBack, this);
    btnSave->Bind(wxEVT_BUTTON, &CustomerPaymentFrm::OnSave, this);
    btnPay->Bind(wxEVT_BUTTON, &CustomerPaymentFrm::OnPay, this);
}

// Reads the selected code afresh on each call. Returns null when the customer object can't be
// allocated, nothing is selected or the load fails.
CustomerPaymentFrm::customer_ptr CustomerPaymentFrm::load_customer() const {
    const char *id = list_ui_bean_get_selected_code(m_list_ui_bean);
    customer_ptr customer(inv_customer_alloc(connection(m_app_objects)));
    if (!customer || !id || !inv_customer_load(customer.get(), id)) return nullptr;
    return customer;
}

void CustomerPaymentFrm::do_load_data() {
    const customer_ptr customer = load_customer();
    if (!customer) return;
    txtId->ChangeValue(utf8(INV_CUSTOMER_ID(customer.get())));
    txtName->ChangeValue(utf8(INV_CUSTOMER_NAME(customer.get())));
    // The two amounts go through customer_debt_for_display, while the texts go through utf8.
    txtCreditLimit->ChangeValue(customer_debt_for_display(INV_CUSTOMER_MAX_DEBT(customer.get())));
    txtCurrentDebt->ChangeValue(
        customer_debt_for_display(INV_CUSTOMER_CURRENT_DEBT(customer.get())));
    txtLastPaymentDebt->ChangeValue(utf8(INV_CUSTOMER_CURRENT_DEBT_DATE(customer.get())));
    txtNote->ChangeValue(utf8(INV_CUSTOMER_NOTE(customer.get())));
}

// Reloads the customer so that only the note changes against what is stored now. The save records
// the logged-in user's id, and the status bar reports either outcome.
void CustomerPaymentFrm::OnSave(wxCommandEvent &event) {
    event.Skip();
    const customer_ptr customer = load_customer();
    bool saved = false;
    if (customer) {
        INV_CUSTOMER_SET_NOTE(customer.get(), txtNote->GetValue().utf8_string().c_str());
        saved = inv_customer_save(customer.get(),
                                  credentials_get_user_id(objects_get_credentials(m_app_objects)));
    }
    status->SetStatusText(utf8(saved ? MSG_CUSTOMER_NOTE_SAVED : MSG_CUSTOMER_NOTE_NOT_SAVED));
}

void CustomerPaymentFrm::OnPay(wxCommandEvent &event) {
    event.Skip();
    conn_t conn = connection(m_app_objects);
    entity_ptr<inv_sale_s, inv_sale_free> sale(inv_sale_alloc(conn));
    inv_receipt_t receipt = sale ? inv_receipt_alloc(conn) : nullptr;
    // Without a sale the receipt is never allocated, so this one check covers both failures.
    if (!receipt) return;
    inv_sale_set_new_instance(sale.get());
    inv_sale_set_receipt(sale.get(), receipt);
    // A sale without lines: the dialog takes the debt as the amount due.
    INV_SALE_SET_DERIVED_TOTAL(sale.get(), txtCurrentDebt->GetValue().utf8_string().c_str());
    {
        // The dialog lives only in this block; any result other than OK leaves the debt untouched
        // and stores nothing.
        PaymentDlg payment(this, wxID_ANY, utf8(LABEL_CUSTOMER_PAYMENT_DIALOG_TITLE),
                           wxDefaultPosition, wxDefaultSize,
                           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, sale.get());
        if (payment.ShowModal() != wxID_OK) return;
    }
    // The debt of a customer gone since the window opened can't be lowered:
    // nothing is stored.
    const customer_ptr customer = load_customer();
    bool paid = false;
    Err error = errNone;
    if (customer) {
        // The receipt takes the id of the customer as just reloaded, right before storing.
        INV_RECEIPT_SET_CUSTOMER_ID(receipt, INV_CUSTOMER_ID(customer.get()));
        paid = contr_payment_save_customer_debt_payment(
            receipt, objects_get_credentials(m_app_objects), &error);
    }
    if (!paid) {
        status->SetStatusText(utf8(MSG_CUSTOMER_PAYMENT_NOT_SAVED));
        return;
    }
    // The payment is stored; a receipt that did not print says why, as a sale's does.
    if (error != errNone) {
        show_last_error(this);
        inv_error_bean_clear(objects_get_error_bean(m_app_objects));
    }
    // Refreshes from the store so the debt shown is what the payment left. A debt of zero or less
    // (e.g. 0.00 after paying 250.00 of 250.00), or one that doesn't parse, leaves Cancel as the
    // only action.
    do_load_data();
    if (money_cents_or_zero(txtCurrentDebt->GetValue().utf8_string().c_str()) <= 0) {
        btnPay->Disable();
        btnSave->Disable();
        btnCancel->SetFocus();
    }
    // Clears any earlier message from the status bar.
    status->SetStatusText(wxEmptyString);
}

void CustomerPaymentFrm::OnCancel(wxCommandEvent &) {
    Close(false);
}

// Destroy on a top-level frame defers the deletion, so the members can still be read in the two
// steps after it.
void CustomerPaymentFrm::OnBack(wxCloseEvent &) {
    Destroy();
    frm_mngr_back();
    // The menu builds a new description for the next customer.
    objects_delete(m_app_objects, &list_ui_bean_free);
}

// Builds a fresh description on each call. Once objects_set has run, the registry holds it, and
// the list frame, given the registry, reads it from there.
std::optional<std::string> choose_customer_with_credit(objects_t registry) {
    const std::string title = std::string(LABEL_CUSTOMER_PAYMENT_LIST_TITLE) + " ";
    list_ui_bean_t bean = list_ui_bean_alloc(title.c_str());
    if (!bean) return std::nullopt;
    // Column widths in the order of names: customer name, then id.
    const int sizes[] = {260, 40};
    const char *const names[] = {LABEL_CUSTOMER_PAYMENT_LIST_CUSTOMER,
                                 LABEL_CUSTOMER_PAYMENT_LIST_ID};
    list_ui_bean_set_columns_count(bean, 2);
    list_ui_bean_set_column_sizes(bean, sizes);
    list_ui_bean_set_column_names(bean, names);
    list_ui_bean_set_min_size(bean, 350, 350);
    list_ui_bean_set_button_ok_label(bean, LABEL_CUSTOMER_PAYMENT_LIST_OK);
    // The default statement lists every enabled customer with a credit limit, ordered by id; the
    // search statement narrows the same set.
    list_ui_bean_set_select_sql_default_string(
        bean, QUERY_CUSTOMERS_WITH_CREDIT QUERY_CUSTOMERS_ENABLED QUERY_CUSTOMERS_BY_ID);
    list_ui_bean_set_select_sql_search_string(
        bean, QUERY_CUSTOMERS_WITH_CREDIT QUERY_CUSTOMERS_ENABLED QUERY_CUSTOMERS_SEARCH);
    objects_set<&list_ui_bean_free>(registry, bean);

    auto *pick =
        new ListUIFrame(nullptr, wxID_ANY, utf8(list_ui_bean_get_title(bean)), wxDefaultPosition,
                        wxDefaultSize, wxDEFAULT_FRAME_STYLE, registry, false, false, true);
    std::optional<std::string> chosen;
    // An empty selected code counts as no choice, as does any result other than OK.
    if (pick->ShowModal() == wxID_OK)
        if (const char *code = list_ui_bean_get_selected_code(bean); code && *code) chosen = code;
    // Only the frame is deleted here; the description stays in the registry for the payment
    // window.
    delete pick;
    return chosen;
}
