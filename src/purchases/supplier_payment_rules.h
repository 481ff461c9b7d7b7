#pragma once

// The rules of the windows that pay suppliers, without the toolkit: the
// amounts typed in a payment dialog, the payments a page of it adds to a
// receipt (money paid out: negative totals), what a forward payment needs
// before it is saved, and the statements of the supplier's unpaid purchases
// and open forward payments. Both payment dialogs of the purchases (the one
// of a purchase and the one of a forward payment) take their payments from
// here. Money in whole cents.

#include <optional>
#include <string>
#include <vector>

#include "entities/money/inv_payment.h"
#include "entities/money/inv_receipt.h"

// What a window says to a user who may not.
inline constexpr const char *SUPPLIER_PAYMENTS_NOT_ALLOWED =
    "Usuario sin permiso para pagar a proveedores";

// A payment refused because another till paid a purchase or used a forward
// payment since the window listed it (273, 303): the window offers to list
// them again.
bool supplier_payment_refused_as_stale(int error);
inline constexpr const char *SUPPLIER_PAYMENT_LIST_AGAIN =
    "Lo marcado se conserva donde sigue pendiente. ¿Volver a listar las compras y los "
    "adelantos del proveedor?";

// The choices of the payment dialogs (id, text): the store's enabled bank
// accounts, and its enabled credit cards, each of an enabled bank.
inline constexpr const char *SUPPLIER_PAYMENT_BANK_ACCOUNTS_SQL =
    "select biz_bank_accounts.id, number || ' - ' || desc1 as name from biz_bank_accounts, "
    "biz_banks, banks where biz_bank_accounts.enable=1 and biz_bank_id = biz_banks.id and "
    "biz_banks.enable=1 and bank_id = banks.id and banks.enable=1";
inline constexpr const char *SUPPLIER_PAYMENT_CREDIT_CARDS_SQL =
    "select biz_bank_credit_cards.id, desc1  || ' - ' || number as mydesc from "
    "biz_bank_credit_cards, biz_banks, banks where biz_bank_credit_cards.enable=1 and "
    "biz_bank_id = biz_banks.id and biz_banks.enable=1 and bank_id = banks.id and "
    "banks.enable=1";

// The pages of the payment dialogs, in the order of their notebook.
enum class supplier_payment_page { cash, check, bank, card };

// What the user entered on one page: its amount field, the id of the bank
// account (or card) chosen (-1: none), and the cheque or operation number and
// the payee as typed.
struct supplier_payment_entry {
    std::string amount;
    int account_id = -1;
    std::string number;
    std::string payee;
};

// True when the page's entry may become a payment: an amount that is not
// blank and above zero; for a cheque also an account, a number and a payee
// that are not blank; for a bank transfer an account and an operation number;
// for a card the card.
bool supplier_payment_entry_complete(supplier_payment_page page,
                                     const supplier_payment_entry &entry);

// Appends to `receipt` the payment of the page's entry: its type ("1", "11",
// "12", "14"), its total the amount paid out (negative, two decimals), and
// for a cheque the account, number and payee, for a bank transfer the account
// and operation number, for a card the card, all as typed. The payment, owned
// by the receipt; null, the receipt unchanged, when none can be made.
inv_payment_t supplier_payment_add(inv_receipt_t receipt, supplier_payment_page page,
                                   const supplier_payment_entry &entry);

// Why a forward payment cannot be saved yet, with the control to go to; no
// refusal when it can.
enum class forward_payment_field { none, supplier, amount };
struct forward_payment_refusal {
    forward_payment_field field = forward_payment_field::none;
    std::string message;
};
forward_payment_refusal forward_payment_check(const std::string &supplier_id,
                                              const std::string &amount_text);

// The statement of the supplier's unpaid purchases (id, due date, total), in
// id order, those matching `search` (in their due date, total or id) when it
// is not empty. nullopt when the supplier id is not a number.
std::optional<std::string> outstanding_purchases_sql(const std::string &supplier_id,
                                                     const std::string &search);

// The two statements of the pick list of the supplier's open forward payments
// (date, amount, id): standing ("C") and used by no payment. The search one
// keeps the list's '%PSEARCH_PARAM%' pattern. nullopt when the supplier id is
// not a number.
struct supplier_list_sql {
    std::string default_sql;
    std::string search_sql;
};
std::optional<supplier_list_sql> open_forward_payments_sql(const std::string &supplier_id);

// The forward payments a payment of purchases uses: the document ids of the
// payments of type "16" among the receipt's first `picked` payments, in
// order. The dialog may have taken one off; it is then not used.
std::vector<std::string> applied_forward_payment_ids(inv_receipt_t receipt, int picked);
