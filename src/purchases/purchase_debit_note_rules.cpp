/*
 * Builds the SQL statements for the debit-note lists of the purchase window, each by filling one
 * integer placeholder through sql_fill. It also turns the notes a user picks into payments on the
 * purchase. The statements print every amount with two decimals. The remaining balance is worked
 * out in cents from strings as the window shows them, so no floating point is involved.
 */
#include "purchases/purchase_debit_note_rules.h"

#include <cstdlib>

#include "entities/buying/inv_debit_note.h"
#include "foundation/records/sql_safe.h"
#include "operations/purchases/contr_purchase.h"
#include "purchases/purchase_rules.h"

namespace {

// The debit notes of the supplier still free to pay a purchase with: neither
// a purchase nor a settlement has deducted them.
constexpr const char *QUERY_DEBIT_NOTES_TO_REVERSE =
    "select DATE (dn.date) as Date, printf('%.2f', dn.derived_total) as Amount, dn.status as "
    "Status, dn.id as Id from debit_notes dn where dn.supplier_id = PSUPPLIER "
    "AND " DEBIT_NOTE_UNUSED " order by dn.id";
// Only PSUPPLIER is filled here; PSEARCH_PARAM stays in the text for the list to fill later. It
// matches the date text, the two-decimal amount or the id.
constexpr const char *QUERY_DEBIT_NOTES_TO_REVERSE_SEARCH =
    "select DATE (dn.date) as Date, printf('%.2f', dn.derived_total) as Amount, dn.status as "
    "Status, dn.id as Id from debit_notes dn where dn.supplier_id = PSUPPLIER "
    "AND " DEBIT_NOTE_UNUSED
    " and ( CAST (Date(dn.date) AS VARCHAR) like '%PSEARCH_PARAM%' or printf('%.2f', "
    "dn.derived_total) like '%PSEARCH_PARAM%' or CAST (dn.id AS VARCHAR) like '%PSEARCH_PARAM%') "
    "order by dn.id";
// The debit notes a saved purchase took as payment.
constexpr const char *QUERY_DEBIT_NOTES_APPLIED =
    "select DATE (dn.date) as Date, printf('%.2f', dn.derived_total) as Amount, dn.status as "
    "Status, dn.id as Id from payments p , receipts r, debit_notes dn where p.receipt_id = r.id "
    "and p.type = 3 and p.document_id is not null and r.type=2 and r.document_id = PPURCHASEID "
    "and dn.id = p.document_id order by dn.id";
// The debit notes issued from a saved purchase (its goods returned).
constexpr const char *QUERY_DEBIT_NOTES_OF_PURCHASE =
    "Select date, id, printf('%.2f', derived_total) as derived_total From debit_notes dn Where "
    "purchase_source_document_id = PPURCHASEID";

std::optional<std::string> of_purchase(const char *query, const std::string &purchase_id) {
    // The id is bound as SQL_INTEGER, so a non-numeric purchase id gives none.
    return sql_fill(query, {{"PPURCHASEID", SQL_INTEGER, purchase_id.c_str()}});
}

} // namespace

std::optional<purchase_debit_note_queries>
purchase_free_debit_notes(const std::string &supplier_id) {
    const auto every =
        sql_fill(QUERY_DEBIT_NOTES_TO_REVERSE, {{"PSUPPLIER", SQL_INTEGER, supplier_id.c_str()}});
    const auto search = sql_fill(QUERY_DEBIT_NOTES_TO_REVERSE_SEARCH,
                                 {{"PSUPPLIER", SQL_INTEGER, supplier_id.c_str()}});
    // The pick list needs both statements, so either failing gives none.
    if (!every || !search) return std::nullopt;
    return purchase_debit_note_queries{*every, *search};
}

std::optional<std::string> purchase_applied_debit_notes(const std::string &purchase_id) {
    return of_purchase(QUERY_DEBIT_NOTES_APPLIED, purchase_id);
}

std::optional<std::string> purchase_issued_debit_notes(const std::string &purchase_id) {
    return of_purchase(QUERY_DEBIT_NOTES_OF_PURCHASE, purchase_id);
}

std::optional<std::string> purchase_applied_debit_notes_sum(inv_purchase_t purchase) {
    const char *charged = inv_purchase_get_data(purchase, purch_is_available_credit_charged);
    // Only a purchase whose flag parses to 1 counts as paid with notes. A missing flag, "0", or a
    // failed load gives none.
    if (!charged || std::atoi(charged) != 1 || !inv_purchase_load_reverse_debit_notes(purchase))
        return std::nullopt;
    const char *sum = inv_purchase_get_reversed_debit_notes_accumulated_value(purchase);
    // A null accumulated value becomes an empty string, telling "took notes, no sum" apart from
    // none.
    return sum ? sum : "";
}

bool purchase_pay_with_debit_notes(inv_purchase_t purchase,
                                   const std::vector<std::string> &note_ids, Err *error) {
    for (const std::string &id : note_ids) {
        // Each id becomes a fresh note record with only its id set. If an allocation fails, the
        // notes added before it stay on the purchase and `error` is untouched.
        inv_debit_note_t note = inv_debit_note_alloc(inv_purchase_get_conn(purchase));
        if (!note) return false;
        inv_debit_note_set_data(note, debtn_ai_id, id.c_str());
        inv_purchase_add_reverse_debit_note(purchase, note);
    }
    // The payments are built only once every note is on the purchase.
    if (!contr_purchase_fill_debit_notes_payments_for_reverse(purchase, error)) return false;
    // This is the same flag purchase_applied_debit_notes_sum checks. It is set only after the
    // payments succeed.
    inv_purchase_set_data(purchase, purch_is_available_credit_charged, "1");
    return true;
}

long long purchase_rest_after_debit_notes(const char *total, const char *notes) {
    // Both strings pass through purchase_leading_cents, so the rest is in cents. For example,
    // 10050 and 3000 give 7050, and notes larger than the total give a negative rest.
    return purchase_leading_cents(total) - purchase_leading_cents(notes);
}
