/*
 * Runs the modal payment dialog over a sale's receipt. Each notebook page (cash, check, bank,
 * debt, card) takes one kind of payment, which is added to the receipt and taken off the
 * remainder. txtRemaining holds the running remainder as text and remaining() reads it back, so
 * every add and every removal goes through that field. A sale with no lines is a customer debt
 * payment, whose derived total is the debt. Key-ups on the amount fields switch Add and OK on or
 * off; OnOk adds the current page's amount and ends with wxID_OK only when the receipt's positive
 * payments settle the total.
 */
#include "sales/PaymentDlg.h"

#include <cstdio>
#include <cstring>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "window_services/commons.h"
#include "entities/app_object_macros.h"
#include "entities/money/inv_receipt.h"
#include "entities/money/money_cents.h"
#include "entities/parties/inv_customer.h"
#include "entities/record/entity_ptr.h"
#include "foundation/config/properties.h"
#include "foundation/registry/app_context.h"
#include "sales/payment_rules.h"
#include "sales/sale_labels.h"
#include "widgets/enter_key.h"
#include "widgets/fsFloatingPointValidator.h"
#include "widgets/notebook_pages.h"
#include "widgets/window_texts.h"

namespace {

// Only accounts whose account, business bank and bank are all enabled; each row gives the id and
// then the number joined to the description.
constexpr const char *QUERY_BANK_ACCOUNTS =
    "select biz_bank_accounts.id, number || ' - ' || desc1 as name from biz_bank_accounts, "
    "biz_banks, banks where biz_bank_accounts.enable=1 and biz_bank_id = biz_banks.id and "
    "biz_banks.enable=1 and bank_id = banks.id and banks.enable=1";
constexpr const char *QUERY_CARD_TYPES = "select id, name from lut_income_card_types";
// Limits for the cash field's validator: 19 characters, 2 decimals.
constexpr int kCashFieldLength = 19;
constexpr int kCashPrecision = 2;

// Every amount field is read through payment_field_cents, so all arithmetic here is in cents.
long long cents_of(const wxTextCtrl *field) {
    return payment_field_cents(text_of(field).c_str());
}

// A stored amount shown with two decimals; as stored when it is no amount.
wxString stored_money(const char *stored) {
    return utf8(money_normalize(stored).value_or("").c_str());
}

// True when the property's value starts with prefix; a missing property gives false.
bool property_begins_with(objects_t objects, const char *key, const char *prefix) {
    const char *value = properties_list_get(objects_get<&properties_list_free>(objects), key);
    return value && std::strncmp(value, prefix, std::strlen(prefix)) == 0;
}

bool is_blank(const wxTextCtrl *field) {
    return field->GetValue().Trim().Trim(false).IsEmpty();
}

bool is_of_type(inv_payment_t payment, const char *type) {
    const char *stored = INV_PAYMENT_TYPE(payment);
    return stored && std::strcmp(stored, type) == 0;
}

} // namespace

// The debt-payment mode is fixed by the line count at construction. apply_properties must run
// before do_load_data, because the card type choice is filled only if apply_properties has shown
// it.
PaymentDlg::PaymentDlg(wxWindow *parent, wxWindowID id, const wxString &title, const wxPoint &pos,
                       const wxSize &size, long style, inv_sale_t sale)
    : PaymentDlgDsgn(parent, id, title, pos, size, style), m_app_objects(get_global_app_objects()),
      m_sale(sale), m_is_customer_debt_payment(inv_sale_get_lines_count(sale) <= 0) {
    apply_properties();
    do_load_data();
    do_layout();
    bind_handlers();
}

PaymentDlg::~PaymentDlg() {
    RemoveClientData(bankNameBank);
    RemoveClientData(btnCardType);
}

void PaymentDlg::apply_properties() {
    set_properties();
    // The card page is usable only when credit_card_payment begins with "true". With an
    // external-detailed gateway a card type is chosen; otherwise a message is shown in its place.
    panel_card->Enable(property_begins_with(m_app_objects, "credit_card_payment", "true"));
    if (panel_card->IsEnabled()) {
        const bool detailed =
            property_begins_with(m_app_objects, "payment_gateway", "external-detailed");
        btnCardType->Show(detailed);
        lblMessage->Show(!detailed);
    }
    // The validator gets the address of m_fp_val_match_value, which do_load_data then sets to the
    // remainder.
    txtGivenCash->SetValidator(fsFloatingPointValidator(fsNTV_FILTER_NONE, &m_fp_val_match_value,
                                                        kCashFieldLength, kCashPrecision));
    btnOk->SetDefault();
    // Escape acts as Cancel, which ends in OnBack.
    SetEscapeId(btnCancel->GetId());
    txtGivenCash->SetFocus();
}

void PaymentDlg::do_load_data() {
    // A total that doesn't parse counts as 0.
    const long long due = money_cents_or_zero(INV_SALE_DERIVED_TOTAL(m_sale));
    txtTotal->ChangeValue(stored_money(INV_SALE_DERIVED_TOTAL(m_sale)));
    inv_receipt_t receipt = inv_sale_get_receipt(m_sale);
    // When the receipt already holds payments, the remainder is the total less
    // payment_credit_notes_cents of the receipt: e.g. 100.00 less 30.00 leaves 70.00.
    if (inv_receipt_get_payments_count(receipt) > 0) {
        set_remaining(due - payment_credit_notes_cents(receipt));
        btnRemovePayment->Enable();
    } else {
        set_remaining(due);
    }
    // The cash field starts with the whole remainder, and the validator's value is that remainder
    // in units: e.g. 7000 cents gives 70.0.
    txtGivenCash->ChangeValue(txtRemaining->GetValue());
    m_fp_val_match_value = static_cast<double>(remaining()) / 100.0;

    // The debt page opens only for a sale whose customer loads and which payment_credit_for
    // allows, given the limit, the current debt and the remainder.
    if (const char *customer_id = INV_SALE_CUSTOMER_ID(m_sale)) {
        entity_ptr<inv_customer_s, inv_customer_free> customer(
            inv_customer_alloc(inv_sale_get_conn(m_sale)));
        if (customer && inv_customer_load(customer.get(), customer_id)) {
            const char *limit = INV_CUSTOMER_MAX_DEBT(customer.get());
            const char *current = INV_CUSTOMER_CURRENT_DEBT(customer.get());
            txtDebtName->ChangeValue(utf8(INV_CUSTOMER_NAME(customer.get())));
            txtDebtNotes->ChangeValue(utf8(INV_CUSTOMER_NOTE(customer.get())));
            txtCreditLimit->ChangeValue(stored_money(limit));
            txtCurrentDebt->ChangeValue(stored_money(current));
            txtDebtDate->ChangeValue(utf8(INV_CUSTOMER_CURRENT_DEBT_DATE(customer.get())));
            const payment_credit credit = payment_credit_for(
                money_cents_or_zero(limit), money_cents_or_zero(current), remaining());
            if (credit.offered) {
                txtGivenDebt->Enable();
                txtDebtNotes->Enable();
                // The bound later caps the debt amount in add_debt and prefills the debt field in
                // SetPageUIData.
                m_douMaxDebtPayment = credit.bound;
                txtCreditLimit->SetToolTip(money_text(credit.left));
                txtCurrentDebt->SetToolTip(money_text(credit.left));
            }
        }
    }

    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    set_list_data(bankNameBank, conn, QUERY_BANK_ACCOUNTS);
    // When there is a single bank account it is chosen for the user; with more, none is chosen and
    // a bank payment waits for a choice.
    if (bankNameBank->GetCount() == 1) bankNameBank->SetSelection(0);
    if (btnCardType->IsShown()) {
        set_list_data(btnCardType, conn, QUERY_CARD_TYPES);
        if (btnCardType->GetCount() > 0) btnCardType->SetSelection(0);
    }
}

void PaymentDlg::bind_handlers() {
    // Each amount field rechecks the buttons on every key release.
    for (wxTextCtrl *field :
         {txtGivenCash, txtGivenCheck, txtGivenBank, txtGivenDebt, txtGivenCard})
        field->Bind(wxEVT_KEY_UP, &PaymentDlg::OnKeyUpTxtQty, this);
    btnAddPayment->Bind(wxEVT_BUTTON, &PaymentDlg::OnAddPayment, this);
    btnRemovePayment->Bind(wxEVT_BUTTON, &PaymentDlg::OnRemovePayment, this);
    note->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &PaymentDlg::OnChangedNotebookPage, this);
    btnOk->Bind(wxEVT_BUTTON, &PaymentDlg::OnOk, this);
    btnCancel->Bind(wxEVT_BUTTON, &PaymentDlg::OnCancel, this);
    Bind(wxEVT_CLOSE_WINDOW, &PaymentDlg::OnBack, this);
    enter_confirms_through(this, btnOk);
    bind_payment_page_keys(this, note, btnAddPayment);
    // Showing the dialog gives the focus to its first field: the amount field
    // of the page takes it back.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent &event) {
        event.Skip();
        CallAfter([this] { SetPageUIFocus(); });
    });
}

// txtRemaining is the only store of the remainder; this parses it back to cents.
long long PaymentDlg::remaining() const {
    return cents_of(txtRemaining);
}

void PaymentDlg::set_remaining(long long cents) {
    txtRemaining->ChangeValue(money_text(cents));
}

// Computed from the limit and debt as shown: e.g. 500.00 and 120.00 give 38000 cents.
long long PaymentDlg::credit_left() const {
    return cents_of(txtCreditLimit) - cents_of(txtCurrentDebt);
}

// True only for a sale, before any debt payment, when the remainder exceeds the credit left.
bool PaymentDlg::short_of_credit() const {
    return !m_is_customer_debt_payment && m_debt_payment_count == 0 && remaining() > credit_left();
}

// The text stays empty otherwise, so the message goes away once a debt payment is added or the
// remainder fits.
void PaymentDlg::say_credit_left() {
    txtDebtNoCustomer->ChangeValue(
        short_of_credit()
            ? wxString::Format(utf8(LABEL_PAYMENT_CREDIT_SHORT), money_text(credit_left()),
                               txtCreditLimit->GetValue(), txtCurrentDebt->GetValue())
            : wxString());
}

// Any panel not listed counts as the cash page.
inv_payment_dlg_notebook_enum PaymentDlg::page_of(wxWindow *panel) const {
    if (panel == panel_check) return invPAYMENTDLG_NB_CHECK;
    if (panel == panel_bank) return invPAYMENTDLG_NB_BANK;
    if (panel == panel_debt) return invPAYMENTDLG_NB_DEBT;
    if (panel == panel_card) return invPAYMENTDLG_NB_CARD;
    return invPAYMENTDLG_NB_CASH;
}

wxTextCtrl *PaymentDlg::amount_field(inv_payment_dlg_notebook_enum page) const {
    switch (page) {
    case invPAYMENTDLG_NB_CHECK:
        return txtGivenCheck;
    case invPAYMENTDLG_NB_BANK:
        return txtGivenBank;
    case invPAYMENTDLG_NB_DEBT:
        return txtGivenDebt;
    case invPAYMENTDLG_NB_CARD:
        return txtGivenCard;
    case invPAYMENTDLG_NB_CASH:
        break;
    }
    return txtGivenCash;
}

void PaymentDlg::OnKeyUpTxtQty(wxKeyEvent &event) {
    // The field is found by the event's id; events from any other window pass on untouched.
    auto *field = dynamic_cast<wxTextCtrl *>(FindWindow(event.GetId()));
    if (!field) {
        event.Skip();
        return;
    }
    const bool on_debt_page = field->GetParent() == panel_debt;
    if (on_debt_page) say_credit_left();
    // An empty field can pay nothing, so Add and OK stay off until it has text.
    if (field->GetValue().IsEmpty()) {
        btnAddPayment->Disable();
        btnOk->Disable();
        event.Skip();
        return;
    }
    const long long amount = cents_of(field);
    const long long left = remaining();
    // A positive partial amount, or any positive debt amount while short of credit, is meant for
    // Add; OK on a partial amount is allowed only when paying a debt. An amount that covers the
    // remainder, or one of zero or less, turns Add off and OK on, so OK adds it. E.g. with 100.00
    // remaining, 60.00 in cash enables Add only, and 100.00 enables OK only.
    if (amount > 0 && (left > amount || (on_debt_page && short_of_credit()))) {
        btnOk->Enable(m_is_customer_debt_payment);
        btnAddPayment->Enable();
        // A second debt payment is never taken, so once one is in, both buttons go off on the debt
        // page.
        if (on_debt_page && m_debt_payment_count > 0) {
            btnOk->Disable();
            btnAddPayment->Disable();
        } else if (on_debt_page && m_douMaxDebtPayment > 0) {
            field->SetBackgroundColour(*wxLIGHT_GREY);
        }
    } else {
        btnAddPayment->Disable();
        btnOk->Enable();
    }
    // Change is shown only for the cash field, and only when payment_change_cents returns more
    // than zero.
    if (field == txtGivenCash) {
        const long long change = payment_change_cents(amount, left);
        txtChange->ChangeValue(change > 0 ? money_text(change) : wxString());
    }
    event.Skip();
}

// Amounts are stored as formatted cents text, and tendered only when positive. A payment the
// receipt refuses is freed and null is returned; one it accepts stays with the receipt until
// OnRemovePayment takes it out and frees it.
inv_payment_t PaymentDlg::AddPaymentHelper(const char *type, long long total, long long tendered) {
    inv_payment_t payment = inv_payment_alloc(inv_sale_get_conn(m_sale));
    if (!payment) return nullptr;
    INV_PAYMENT_SET_TYPE(payment, type);
    INV_PAYMENT_SET_TOTAL(payment, money_format_cents(total).c_str());
    if (tendered > 0) INV_PAYMENT_SET_TENDERED(payment, money_format_cents(tendered).c_str());
    if (!inv_receipt_add_payment(inv_sale_get_receipt(m_sale), payment)) {
        inv_payment_free(payment);
        return nullptr;
    }
    return payment;
}

// The field then offers the new remainder for the next payment, and Add stays off until the next
// key-up.
void PaymentDlg::take_from_remaining(wxTextCtrl *field, long long amount) {
    set_remaining(remaining() - amount);
    field->ChangeValue(txtRemaining->GetValue());
    btnRemovePayment->Enable();
    btnAddPayment->Disable();
}

bool PaymentDlg::add_cash() {
    const long long amount = cents_of(txtGivenCash);
    if (txtGivenCash->GetValue().IsEmpty() || amount <= 0) return false;
    bool added = false;
    // With no change shown, the payment's total and tendered are both the cash typed.
    if (txtChange->GetValue().IsEmpty()) {
        added = AddPaymentHelper(DB_LUT_PAYMENT_TYPE_CASH, amount, amount) != nullptr;
        if (added) take_from_remaining(txtGivenCash, amount);
    } else if (remaining() > 0) {
        // The cash exceeds what remains: the payment is what remains, the rest
        // goes back as change.
        added = AddPaymentHelper(DB_LUT_PAYMENT_TYPE_CASH, remaining(), amount) != nullptr;
    }
    // Focus returns to the cash field whether or not a payment was added.
    txtGivenCash->SetFocus();
    return added;
}

bool PaymentDlg::add_to_remaining(wxTextCtrl *field, const char *type) {
    const long long amount = cents_of(field);
    if (field->GetValue().IsEmpty() || amount <= 0) return false;
    // Tendered is 0, so these payments store only a total.
    if (!AddPaymentHelper(type, amount, 0)) return false;
    take_from_remaining(field, amount);
    field->SetFocus();
    return true;
}

bool PaymentDlg::add_with_choice(wxTextCtrl *field, wxChoice *choice, const char *type,
                                 int column) {
    // A choice is required. The value listbox_get_selection returns is stored as decimal text in
    // the payment's column, and the choice is then cleared so the next payment needs its own.
    const int chosen = listbox_get_selection(choice);
    if (is_blank(field) || chosen < 0 || cents_of(field) <= 0) return false;
    if (!add_to_remaining(field, type)) return false;
    inv_payment_t payment = inv_receipt_get_last_payment(inv_sale_get_receipt(m_sale));
    inv_payment_set_data(payment, column, std::to_string(chosen).c_str());
    choice->SetSelection(wxNOT_FOUND);
    return true;
}

bool PaymentDlg::add_debt() {
    const long long amount = cents_of(txtGivenDebt);
    if (txtGivenDebt->GetValue().IsEmpty() || amount <= 0) return false;
    // A receipt takes at most one debt payment; a second is refused with a message on stderr.
    if (m_debt_payment_count != 0) {
        std::fprintf(stderr, "Err\ntrying to add more than one debt payment\n");
        return false;
    }
    // A positive bound caps the amount; with a bound of 0, no cap is applied here.
    if (m_douMaxDebtPayment > 0 && amount > m_douMaxDebtPayment) return false;
    if (!add_to_remaining(txtGivenDebt, DB_LUT_PAYMENT_TYPE_INCREASE_DEBT)) return false;
    m_debt_payment_count = 1;
    say_credit_left();
    // The notes go on the payment just added, which is the receipt's last.
    INV_PAYMENT_SET_NOTES(inv_receipt_get_last_payment(inv_sale_get_receipt(m_sale)),
                          text_of(txtDebtNotes).c_str());
    return true;
}

bool PaymentDlg::add_payment_of_current_page() {
    // m_note_selected_page is kept up to date by OnChangedNotebookPage, and each page adds through
    // its own rule.
    switch (m_note_selected_page) {
    case invPAYMENTDLG_NB_CASH:
        return add_cash();
    case invPAYMENTDLG_NB_CHECK:
        return add_to_remaining(txtGivenCheck, DB_LUT_PAYMENT_TYPE_CASH_CHECK);
    case invPAYMENTDLG_NB_BANK:
        return add_with_choice(txtGivenBank, bankNameBank, DB_LUT_PAYMENT_TYPE_CASH_BANK,
                               pmt_biz_bank_account_id);
    case invPAYMENTDLG_NB_DEBT:
        return add_debt();
    case invPAYMENTDLG_NB_CARD:
        return add_with_choice(txtGivenCard, btnCardType, DB_LUT_PAYMENT_TYPE_CASH_CARD,
                               pmt_card_type_id);
    }
    return false;
}

void PaymentDlg::OnAddPayment(wxCommandEvent &event) {
    add_payment_of_current_page();
    event.Skip();
}

void PaymentDlg::OnRemovePayment(wxCommandEvent &event) {
    inv_receipt_t receipt = inv_sale_get_receipt(m_sale);
    inv_payment_t payment = inv_receipt_remove_last_payment(receipt);
    if (!payment) return;
    const int left = inv_receipt_get_payments_count(receipt);
    const long long value = money_cents_or_zero(INV_PAYMENT_TOTAL(payment));
    // Removing a positive credit note reversal needs a yes. A no puts it back as the last payment
    // and changes nothing else.
    if (is_of_type(payment, DB_LUT_PAYMENT_TYPE_CREDIT_NOTE_REVERSE) && value > 0) {
        const int answer =
            wxMessageBox(utf8(LABEL_PAYMENT_REMOVE_CREDIT_NOTE), utf8(LABEL_PAYMENT_CONFIRMATION),
                         wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this);
        if (answer != wxYES) {
            inv_receipt_add_payment(receipt, payment);
            return;
        }
    }
    // The removed payment's total goes back to the remainder, and removing a debt payment lets
    // another one be added.
    set_remaining(remaining() + value);
    if (is_of_type(payment, DB_LUT_PAYMENT_TYPE_INCREASE_DEBT)) --m_debt_payment_count;
    inv_payment_free(payment);
    // left is counted after the removal, so Remove goes off once the receipt is empty.
    if (left == 0) btnRemovePayment->Disable();
    // Refills the current page's field and reruns its key-up checks.
    SetPageUIData();
    event.Skip();
}

// Clears the page being left; the cash page also loses its change.
void PaymentDlg::CleanPageUIData(inv_payment_dlg_notebook_enum page) {
    amount_field(page)->ChangeValue(wxEmptyString);
    if (page == invPAYMENTDLG_NB_CASH) txtChange->ChangeValue(wxEmptyString);
}

void PaymentDlg::SetPageUIData() {
    wxTextCtrl *field = amount_field(m_note_selected_page);
    // The debt page offers its bound when it has one; every other page offers the remainder.
    if (m_note_selected_page == invPAYMENTDLG_NB_DEBT && m_douMaxDebtPayment > 0)
        field->ChangeValue(money_text(m_douMaxDebtPayment));
    else
        field->ChangeValue(txtRemaining->GetValue());
    // A synthetic key-up runs OnKeyUpTxtQty as if the user had typed, so the buttons match the new
    // value.
    wxKeyEvent key_up(wxEVT_KEY_UP);
    key_up.SetId(field->GetId());
    key_up.SetEventObject(field);
    field->ProcessWindowEvent(key_up);
}

void PaymentDlg::SetPageUIFocus() {
    amount_field(m_note_selected_page)->SetFocus();
    // Add starts off on the card page, and the key-up rules turn it back on.
    if (m_note_selected_page == invPAYMENTDLG_NB_CARD) btnAddPayment->Disable();
}

void PaymentDlg::OnChangedNotebookPage(wxBookCtrlEvent &event) {
    const inv_payment_dlg_notebook_enum old_page = m_note_selected_page;
    m_note_selected_page = page_of(note->GetCurrentPage());
    // OK is turned on first; the key-up that SetPageUIData sends then sets it by the usual rules.
    if (m_note_selected_page == invPAYMENTDLG_NB_CARD) btnOk->Enable();
    // The old page is cleared before the new one is filled, so only the current page shows an
    // amount.
    CleanPageUIData(old_page);
    SetPageUIData();
    SetPageUIFocus();
    event.Skip();
}

void PaymentDlg::OnOk(wxCommandEvent &) {
    // Once a debt payment is in, OK does nothing on the debt page.
    if (m_note_selected_page == invPAYMENTDLG_NB_DEBT && m_debt_payment_count > 0) return;
    add_payment_of_current_page();
    // The sale is marked when the receipt holds a debt payment.
    if (m_debt_payment_count > 0) inv_sale_set_transient_receipt_has_debt_payment(m_sale, 1);
    // Paying a debt down to 0 asks for confirmation; a no keeps the dialog open.
    if (m_is_customer_debt_payment && remaining() == 0 &&
        wxMessageBox(utf8(LABEL_PAYMENT_WHOLE_DEBT), utf8(LABEL_PAYMENT_CONFIRM),
                     wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) != wxYES)
        return;
    // Whether the sale is settled is judged from the shown total against the receipt's positive
    // payments, using the debt rule when paying a debt and the sale rule otherwise.
    const long long due = cents_of(txtTotal);
    const long long paid = payment_positive_total_cents(inv_sale_get_receipt(m_sale));
    if (m_is_customer_debt_payment ? payment_settles_debt(due, paid) : payment_settles(due, paid))
        end_with(wxID_OK);
}

void PaymentDlg::OnCancel(wxCommandEvent &event) {
    Close();
    event.Skip();
}

void PaymentDlg::OnBack(wxCloseEvent &) {
    // The dialog belongs to its caller, which destroys it once ShowModal returns.
    end_with(wxID_CANCEL);
}

// Outside a modal loop, the code is only recorded as the return code.
void PaymentDlg::end_with(int code) {
    if (IsModal())
        EndModal(code);
    else
        SetReturnCode(code);
}
