/*
 * Maps each supplier payment page to its controls. Cash has only an amount. Cheque adds an
 * account, a number and a payee. Bank adds an account and an operation number. Card adds the card
 * choice. account_choice and payment_page_amount hold that mapping, so reading an entry and
 * clearing it agree on the controls. The choices are filled from the connection with
 * payment_pages_load_choices and paired with payment_pages_release_choices.
 */
#include "purchases/payment_pages.h"

#include <string>

#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include "window_services/commons.h"
#include "widgets/window_texts.h"

namespace {

// The account (or card) choice of `page`; null for cash.
wxChoice *account_choice(const PaymentPagesDsgn &pages, supplier_payment_page page) {
    // Cash, and any value outside the four cases, reach the null return.
    switch (page) {
    case supplier_payment_page::check:
        return pages.bankNameCheck;
    case supplier_payment_page::bank:
        return pages.bankNameBank;
    case supplier_payment_page::card:
        return pages.bankNameCard;
    case supplier_payment_page::cash:
        break;
    }
    return nullptr;
}

} // namespace

void payment_pages_load_choices(const PaymentPagesDsgn &pages, conn_t conn) {
    // Both bank-account choices run the same statement, so they offer the same accounts.
    for (wxChoice *accounts : {pages.bankNameCheck, pages.bankNameBank})
        set_list_data(accounts, conn, SUPPLIER_PAYMENT_BANK_ACCOUNTS_SQL);
    set_list_data(pages.bankNameCard, conn, SUPPLIER_PAYMENT_CREDIT_CARDS_SQL);
    for (wxChoice *choice : {pages.bankNameCheck, pages.bankNameBank, pages.bankNameCard})
        choice->SetSelection(choice->GetCount() == 1 ? 0 : wxNOT_FOUND);
}

void payment_pages_release_choices(const PaymentPagesDsgn &pages) {
    // Pairs with payment_pages_load_choices on the same three choices.
    for (wxChoice *choice : {pages.bankNameCheck, pages.bankNameBank, pages.bankNameCard})
        RemoveClientData(choice);
}

std::optional<supplier_payment_page> payment_page_of(const PaymentPagesDsgn &pages,
                                                     const wxWindow *panel) {
    // Compares pointers, so `panel` must be the page panel itself, not one of its children.
    if (panel == pages.panel_cash) return supplier_payment_page::cash;
    if (panel == pages.panel_check) return supplier_payment_page::check;
    if (panel == pages.panel_bank) return supplier_payment_page::bank;
    if (panel == pages.panel_card) return supplier_payment_page::card;
    return std::nullopt;
}

wxTextCtrl *payment_page_amount(const PaymentPagesDsgn &pages, supplier_payment_page page) {
    switch (page) {
    case supplier_payment_page::check:
        return pages.txtGivenCheck;
    case supplier_payment_page::bank:
        return pages.txtGivenBank;
    case supplier_payment_page::card:
        return pages.txtGivenCard;
    case supplier_payment_page::cash:
        break;
    }
    // Cash, and anything outside the listed pages, falls back to the cash amount field.
    return pages.txtGivenCash;
}

supplier_payment_entry payment_page_entry(const PaymentPagesDsgn &pages,
                                          supplier_payment_page page) {
    supplier_payment_entry entry;
    // The amount is taken as raw text; it is parsed and checked only by the supplier payment
    // rules.
    entry.amount = text_of(payment_page_amount(pages, page));
    // Cash has no choice, so its account_id keeps the entry's default.
    if (wxChoice *choice = account_choice(pages, page))
        entry.account_id = listbox_get_selection(choice);
    // Card fills only the amount and the account; number and payee keep their defaults.
    if (page == supplier_payment_page::check) {
        entry.number = text_of(pages.checkNumber);
        entry.payee = text_of(pages.payToCheck);
    } else if (page == supplier_payment_page::bank) {
        entry.number = text_of(pages.operationNumberBank);
    }
    return entry;
}

void payment_page_clear_details(const PaymentPagesDsgn &pages, supplier_payment_page page) {
    // Only details are cleared; the amount field stays as typed.
    if (wxChoice *choice = account_choice(pages, page)) choice->SetSelection(wxNOT_FOUND);
    if (page == supplier_payment_page::check) {
        pages.checkNumber->ChangeValue(wxEmptyString);
        pages.payToCheck->ChangeValue(wxEmptyString);
    } else if (page == supplier_payment_page::bank) {
        pages.operationNumberBank->ChangeValue(wxEmptyString);
    }
}
