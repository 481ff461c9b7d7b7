#include "purchases/BuyingPaymentsDlg.h"

#include <cstring>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include "window_services/commons.h"
#include "entities/app_object_macros.h"
#include "entities/money/money_cents.h"
#include "foundation/registry/app_context.h"
#include "purchases/purchase_labels.h"
#include "purchases/purchase_rules.h"

using namespace purchases;

namespace {

constexpr const char *QUERY_FOR_BIZ_BANK_ACCOUNTS_KIND_OF_LOOKUP =
    "select biz_bank_accounts.id, number || ' - ' || desc1 as name from biz_bank_accounts, "
    "biz_banks, banks where biz_bank_accounts.enable=1 and biz_bank_id = biz_banks.id and "
    "biz_banks.enable=1 and bank_id = banks.id and banks.enable=1";
constexpr const char *QUERY_FOR_BIZ_BANK_CREDIT_CARDS_KIND_OF_LOOKUP =
    "select biz_bank_credit_cards.id, desc1  || ' - ' || number as mydesc from "
    "biz_bank_credit_cards, biz_banks, banks where biz_bank_credit_cards.enable=1 and biz_bank_id "
    "= biz_banks.id and biz_banks.enable=1 and bank_id = banks.id and banks.enable=1";

wxString money_text(long long cents) {
    return wxString::FromUTF8(money_format_cents(cents));
}

long long typed_cents(const wxTextCtrl *field) {
    return purchase_leading_cents(field->GetValue().utf8_string().c_str());
}

bool is_blank(const wxTextCtrl *field) {
    return field->GetValue().Strip(wxString::trailing).IsEmpty();
}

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
    txtGivenCash->SetFocus();
}

BuyingPaymentsDlg::~BuyingPaymentsDlg() {
    for (wxChoice *choice : {bankNameCheck, bankNameBank, bankNameCard})
        RemoveClientData(choice);
}

void BuyingPaymentsDlg::do_load_data() {
    inv_receipt_t receipt = inv_purchase_get_receipt(m_purchase);
    const long long total =
        purchase_leading_cents(inv_purchase_get_data(m_purchase, purch_derived_total));
    txtTotal->ChangeValue(money_text(total));
    set_remaining(total - purchase_prepaid_cents(receipt));
    btnRemovePayment->Enable(inv_receipt_get_payments_count(receipt) > 0);
    txtGivenCash->ChangeValue(txtRemaining->GetValue());
    // The dialog's first transfer writes the validator's number back: the same amount.
    m_fp_val_match_value = static_cast<double>(remaining()) / 100.0;
    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    for (wxChoice *accounts : {bankNameCheck, bankNameBank})
        set_list_data(accounts, conn, QUERY_FOR_BIZ_BANK_ACCOUNTS_KIND_OF_LOOKUP);
    set_list_data(bankNameCard, conn, QUERY_FOR_BIZ_BANK_CREDIT_CARDS_KIND_OF_LOOKUP);
    for (wxChoice *choice : {bankNameCheck, bankNameBank, bankNameCard})
        choice->SetSelection(choice->GetCount() == 1 ? 0 : wxNOT_FOUND);
}

long long BuyingPaymentsDlg::remaining() const {
    return typed_cents(txtRemaining);
}

void BuyingPaymentsDlg::set_remaining(long long cents) {
    txtRemaining->ChangeValue(money_text(cents));
}

wxTextCtrl *BuyingPaymentsDlg::amount_field(inv_payment_dlg_notebook_enum page) const {
    switch (page) {
    case invPAYMENTDLG_NB_CHECK:
        return txtGivenCheck;
    case invPAYMENTDLG_NB_BANK:
        return txtGivenBank;
    case invPAYMENTDLG_NB_CARD:
        return txtGivenCard;
    case invPAYMENTDLG_NB_CASH:
        break;
    }
    return txtGivenCash;
}

void BuyingPaymentsDlg::OnKeyUpTxtQty(wxKeyEvent &event) {
    if (auto *field = dynamic_cast<wxTextCtrl *>(FindWindow(event.GetId()))) {
        if (field->IsEmpty()) {
            btnAddPayment->Disable();
            btnOk->Disable();
        } else {
            // Add serves part payments; the whole remaining is paid by OK.
            const long long amount = typed_cents(field);
            btnAddPayment->Enable(amount > 0 && amount < remaining());
            btnOk->Enable();
        }
    }
    event.Skip();
}

inv_payment_t BuyingPaymentsDlg::AddPurchasePaymentHelper(const char *type, long long amount) {
    inv_payment_t payment = inv_payment_alloc(inv_purchase_get_conn(m_purchase));
    if (!payment) return nullptr;
    inv_payment_set_data(payment, pmt_type, type);
    inv_payment_set_data(payment, pmt_total, money_format_cents(-amount).c_str());
    inv_receipt_add_payment(inv_purchase_get_receipt(m_purchase), payment);
    return payment;
}

void BuyingPaymentsDlg::add_cash() {
    if (txtGivenCash->IsEmpty()) return;
    const long long amount = typed_cents(txtGivenCash);
    const long long left = remaining();
    // No change is given: a cash amount above what remains pays nothing.
    if (amount <= 0 || amount > left) return;
    if (!AddPurchasePaymentHelper(DB_LUT_PAYMENT_TYPE_CASH, amount)) return;
    btnRemovePayment->Enable();
    if (left > amount) {
        set_remaining(left - amount);
        txtGivenCash->ChangeValue(txtRemaining->GetValue());
        btnAddPayment->Disable();
    }
    txtGivenCash->SetFocus();
}

void BuyingPaymentsDlg::add_with_choice(wxTextCtrl *amount_field, wxChoice *choice,
                                        const char *type, int choice_column,
                                        std::initializer_list<wxTextCtrl *> required) {
    if (is_blank(amount_field) || choice->GetSelection() == wxNOT_FOUND) return;
    for (wxTextCtrl *text : required)
        if (is_blank(text)) return;
    const long long amount = typed_cents(amount_field);
    if (amount <= 0) return;
    inv_payment_t payment = AddPurchasePaymentHelper(type, amount);
    if (!payment) return;
    set_remaining(remaining() - amount);
    amount_field->ChangeValue(txtRemaining->GetValue());
    btnRemovePayment->Enable();
    btnAddPayment->Disable();
    inv_payment_set_data(payment, choice_column,
                         std::to_string(listbox_get_selection(choice)).c_str());
    if (choice == bankNameCheck) {
        inv_payment_set_data(payment, pmt_document_number,
                             checkNumber->GetValue().utf8_string().c_str());
        inv_payment_set_data(payment, pmt_document_receiver,
                             payToCheck->GetValue().utf8_string().c_str());
    } else if (choice == bankNameBank) {
        inv_payment_set_data(payment, pmt_document_number,
                             operationNumberBank->GetValue().utf8_string().c_str());
    }
    choice->SetSelection(wxNOT_FOUND);
    for (wxTextCtrl *text : required)
        text->ChangeValue(wxEmptyString);
    amount_field->SetFocus();
}

void BuyingPaymentsDlg::add_payment_of_current_page() {
    switch (m_note_selected_page) {
    case invPAYMENTDLG_NB_CASH:
        add_cash();
        break;
    case invPAYMENTDLG_NB_CHECK:
        add_with_choice(txtGivenCheck, bankNameCheck, DB_LUT_PAYMENT_TYPE_CASH_CHECK,
                        pmt_biz_bank_account_id, {checkNumber, payToCheck});
        break;
    case invPAYMENTDLG_NB_BANK:
        add_with_choice(txtGivenBank, bankNameBank, DB_LUT_PAYMENT_TYPE_CASH_BANK,
                        pmt_biz_bank_account_id, {operationNumberBank});
        break;
    case invPAYMENTDLG_NB_CARD:
        add_with_choice(txtGivenCard, bankNameCard, DB_LUT_PAYMENT_TYPE_CASH_CARD,
                        pmt_biz_bank_credit_card_id, {});
        break;
    }
}

void BuyingPaymentsDlg::OnAddPayment(wxCommandEvent &event) {
    add_payment_of_current_page();
    event.Skip();
}

void BuyingPaymentsDlg::OnRemovePayment(wxCommandEvent &event) {
    inv_receipt_t receipt = inv_purchase_get_receipt(m_purchase);
    inv_payment_t last = inv_receipt_remove_last_payment(receipt);
    const long long amount = last ? money_cents_or_zero(inv_payment_get_data(last, pmt_total)) : 0;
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
    set_remaining(remaining() - amount);
    inv_payment_free(last);
    if (inv_receipt_get_payments_count(receipt) == 0) btnRemovePayment->Disable();
    SetPageUIData();
    event.Skip();
}

void BuyingPaymentsDlg::OnChangedNotebookPage(wxBookCtrlEvent &event) {
    const inv_payment_dlg_notebook_enum left = m_note_selected_page;
    wxWindow *page = note->GetCurrentPage();
    if (page == panel_cash)
        m_note_selected_page = invPAYMENTDLG_NB_CASH;
    else if (page == panel_check)
        m_note_selected_page = invPAYMENTDLG_NB_CHECK;
    else if (page == panel_bank)
        m_note_selected_page = invPAYMENTDLG_NB_BANK;
    else if (page == panel_card)
        m_note_selected_page = invPAYMENTDLG_NB_CARD;
    else
        std::fprintf(stderr, "OnChangedNotebookPage unrecognized page\n");
    CleanPageUIData(left);
    SetPageUIData();
    SetPageUIFocus();
    event.Skip();
}

void BuyingPaymentsDlg::CleanPageUIData(inv_payment_dlg_notebook_enum page) {
    amount_field(page)->ChangeValue(wxEmptyString);
}

void BuyingPaymentsDlg::SetPageUIData() {
    wxTextCtrl *field = amount_field(m_note_selected_page);
    field->ChangeValue(txtRemaining->GetValue());
    // The buttons follow the new amount as they follow a typed one.
    wxKeyEvent typed(wxEVT_KEY_UP);
    typed.SetId(field->GetId());
    typed.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(typed);
}

void BuyingPaymentsDlg::SetPageUIFocus() {
    amount_field(m_note_selected_page)->SetFocus();
}

void BuyingPaymentsDlg::OnOk(wxCommandEvent &event) {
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
