/*
 * Decides whether a supplier payment dialog's entry can become a payment, turns it into a receipt
 * payment with a negative total, checks a forward payment before saving, and builds the SQL that
 * lists a supplier's unpaid purchases and open forward payments. The page enum chooses both the
 * payment type and which of the entry's fields are required and copied. The SQL builders bind the
 * supplier id through sql_fill and return its nullopt unchanged. applied_forward_payment_ids reads
 * back the receipt that supplier_payment_add filled.
 */
#include "purchases/supplier_payment_rules.h"

#include <cctype>
#include <cstring>

#include "entities/errors/inv_errno.h"
#include "entities/money/money_cents.h"
#include "foundation/records/sql_safe.h"
#include "purchases/purchase_rules.h"

namespace {

// An empty string counts as blank, so an amount of "" or "   " is rejected the same way.
bool is_blank(const std::string &text) {
    // The cast to unsigned char keeps std::isspace defined for bytes above 127 when char is
    // signed.
    for (const char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}

// Cash needs no case of its own: it breaks out of the switch, and so would any value outside the
// enum, reaching the plain cash type.
const char *payment_type(supplier_payment_page page) {
    switch (page) {
    case supplier_payment_page::check:
        return DB_LUT_PAYMENT_TYPE_CASH_CHECK;
    case supplier_payment_page::bank:
        return DB_LUT_PAYMENT_TYPE_CASH_BANK;
    case supplier_payment_page::card:
        return DB_LUT_PAYMENT_TYPE_CASH_CARD;
    case supplier_payment_page::cash:
        break;
    }
    return DB_LUT_PAYMENT_TYPE_CASH;
}

// The text ends with a space, so both "order by id" and " and (...)" can be appended directly;
// PSUPPLIER_ID is a placeholder that sql_fill replaces.
constexpr const char *OUTSTANDING_BASE = "select id, Date(due_at), printf('%.2f', derived_total) "
                                         "from purchase_documents where supplier_id = "
                                         "PSUPPLIER_ID AND payed_at IS NULL and status='C' ";

// Only forward payments with status 'C' and no target_receipt_id are listed, which means ones not
// yet used by a payment.
constexpr const char *FORWARD_PAYMENTS_BASE =
    "select Date(created_at), printf('%.2f', amount), id from supplier_forward_payments Where "
    "supplier_id="
    "PSUPPLIER_ID AND status = 'C' and target_receipt_id Is NULL ";

} // namespace

// Only these two error codes are treated as stale; any other error is not.
bool supplier_payment_refused_as_stale(int error) {
    return error == contrPurchaseErrNotValidForwardPaymentForReversing ||
           error == contrPurchaseErrPurchaseNotPayable;
}

bool supplier_payment_entry_complete(supplier_payment_page page,
                                     const supplier_payment_entry &entry) {
    // The amount is tested first, on every page, so cash needs nothing else; "0" or "-5" gives at
    // most zero cents and is refused.
    if (is_blank(entry.amount) || purchase_leading_cents(entry.amount.c_str()) <= 0) return false;
    switch (page) {
    case supplier_payment_page::check:
        // An account_id of -1 means nothing was chosen, so any id of 0 or more is accepted as a
        // choice.
        return entry.account_id >= 0 && !is_blank(entry.number) && !is_blank(entry.payee);
    case supplier_payment_page::bank:
        return entry.account_id >= 0 && !is_blank(entry.number);
    case supplier_payment_page::card:
        // On the card page account_id holds the chosen card's id, and no number or payee is
        // required.
        return entry.account_id >= 0;
    case supplier_payment_page::cash:
        break;
    }
    return true;
}

inv_payment_t supplier_payment_add(inv_receipt_t receipt, supplier_payment_page page,
                                   const supplier_payment_entry &entry) {
    // A null receipt yields null before anything is allocated.
    if (!receipt) return nullptr;
    // The payment uses the receipt's connection, so it belongs to the same database as the receipt
    // it joins.
    inv_payment_t payment = inv_payment_alloc(inv_receipt_get_conn(receipt));
    if (!payment) return nullptr;
    INV_PAYMENT_SET_TYPE(payment, payment_type(page));
    // The amount is negated because the money is paid out: for "12.50", purchase_leading_cents
    // gives 1250 and the total is formatted from -1250.
    INV_PAYMENT_SET_TOTAL(
        payment, money_format_cents(-purchase_leading_cents(entry.amount.c_str())).c_str());
    // The id is converted on every page, but only the check, bank and card pages store it.
    const std::string account = std::to_string(entry.account_id);
    if (page == supplier_payment_page::check || page == supplier_payment_page::bank) {
        INV_PAYMENT_SET_BIZ_BANK_ACCOUNT_ID(payment, account.c_str());
        INV_PAYMENT_SET_DOCUMENT_NUMBER(payment, entry.number.c_str());
    }
    // Only a cheque has a payee; on the bank page the payee field is ignored even when filled.
    if (page == supplier_payment_page::check)
        INV_PAYMENT_SET_DOCUMENT_RECEIVER(payment, entry.payee.c_str());
    // The card page stores the same id as a credit card id, not as a bank account id.
    if (page == supplier_payment_page::card)
        INV_PAYMENT_SET_BIZ_BANK_CREDIT_CARD_ID(payment, account.c_str());
    if (!inv_receipt_add_payment(receipt, payment)) {
        // On refusal the payment is released here because the receipt never took it, so the
        // receipt is left as it was.
        inv_payment_free(payment);
        return nullptr;
    }
    // On success the receipt owns the payment; the pointer is returned for reading, not for
    // release.
    return payment;
}

forward_payment_refusal forward_payment_check(const std::string &supplier_id,
                                              const std::string &amount_text) {
    // The supplier is tested before the amount, so when both are wrong only the supplier is
    // reported.
    if (is_blank(supplier_id))
        return {forward_payment_field::supplier, "Proveedor no puede ser vacio"};
    // This tests for empty, not blank: an amount of spaces passes here and is left to the cents
    // test below.
    if (amount_text.empty()) return {forward_payment_field::amount, "Monto no puede ser vacio!"};
    if (money_cents_or_zero(amount_text.c_str()) <= 0)
        return {forward_payment_field::amount, "Monto debe ser mayor que cero"};
    // A default refusal has field none and an empty message, which means the forward payment can
    // be saved.
    return {};
}

std::optional<std::string> outstanding_purchases_sql(const std::string &supplier_id,
                                                     const std::string &search) {
    const std::string base = OUTSTANDING_BASE;
    // With no search text the statement lists every unpaid purchase of the supplier.
    if (search.empty())
        return sql_fill((base + "order by id").c_str(),
                        {{"PSUPPLIER_ID", SQL_INTEGER, supplier_id.c_str()}});
    // The same search text is bound under three names, one for each of due date, total and id,
    // each compared as a contains pattern.
    return sql_fill((base + " and ( CAST (Date(due_at) AS VARCHAR) like PSEARCH1 or CAST "
                            "(derived_total AS VARCHAR) like PSEARCH2 or CAST (id AS VARCHAR) "
                            "like PSEARCH3) order by id")
                        .c_str(),
                    {{"PSUPPLIER_ID", SQL_INTEGER, supplier_id.c_str()},
                     {"PSEARCH1", SQL_LIKE_CONTAINS, search.c_str()},
                     {"PSEARCH2", SQL_LIKE_CONTAINS, search.c_str()},
                     {"PSEARCH3", SQL_LIKE_CONTAINS, search.c_str()}});
}

std::optional<supplier_list_sql> open_forward_payments_sql(const std::string &supplier_id) {
    // The supplier id is bound once, and both returned statements are built from the filled text.
    const std::optional<std::string> base =
        sql_fill(FORWARD_PAYMENTS_BASE, {{"PSUPPLIER_ID", SQL_INTEGER, supplier_id.c_str()}});
    if (!base) return std::nullopt;
    // "order by 1" sorts on the first column, the creation date; the search statement keeps
    // '%PSEARCH_PARAM%' unfilled in three places for the pick list to replace.
    return supplier_list_sql{
        *base + "order by 1",
        *base + " and ( CAST (Date(created_at) AS VARCHAR) like '%PSEARCH_PARAM%' or CAST "
                "(amount AS VARCHAR) like '%PSEARCH_PARAM%' or CAST (id AS VARCHAR) like "
                "'%PSEARCH_PARAM%') order by 1"};
}

std::vector<std::string> applied_forward_payment_ids(inv_receipt_t receipt, int picked) {
    std::vector<std::string> ids;
    const int count = inv_receipt_get_payments_count(receipt);
    // Positions are 1-based, and the loop stops at whichever is smaller, picked or the receipt's
    // count, so a picked above the count reads no position past the end.
    for (int i = 1; i <= picked && i <= count; ++i) {
        inv_payment_t payment = inv_receipt_get_payment_by_position(receipt, i);
        const char *type = INV_PAYMENT_TYPE(payment);
        const char *document = INV_PAYMENT_DOCUMENT_ID(payment);
        // A payment without a type or a document id is skipped, so null is never passed to strcmp
        // or to the string constructor.
        if (type && std::strcmp(type, DB_LUT_PAYMENT_TYPE_FORWARD_PAYMENT_REVERSE) == 0 && document)
            ids.emplace_back(document);
    }
    return ids;
}
