/*
 * Persists consigned operations together with three owned child lists (line items, unnoticed
 * credit-note lines, debit notes to reverse) and an attached consigned-issue receipt. Loading
 * reads the row, then its lines, then the credit-note lines when the row's flag is non-zero.
 * Saving a new operation inserts the row, then its lines, then the receipt; saving a stored one
 * updates the row alone. The payment helpers put negated cash-kind payments on the receipt: one
 * per debit note to reverse, and a main payment for the total, less the debit-notes total when
 * there are notes. The transient counters and the error code live only in memory.
 */
#include "entities/consignment/inv_consigned.h"

#include <cstdlib>
#include <string>

#include "entities/buying/buying_receipt.h"
#include "entities/money/money_cents.h"

#define QUERY_FOR_SINGLE_CONSIGNED                                                                 \
    "Select id, supplier_id, date, begin_point, end_point, reference, note, derived_vat, "         \
    "derived_total, debit_notes_total, has_credit_note_lines, status, type, created_by, "          \
    "updated_by, created_at, updated_at From consigned_operations Where id = PID;"

#define QUERY_FOR_CONSIGNED_LINES                                                                  \
    "select id  FROM consigned_operation_line_items WHERE consigned_operation_id = PID order by 1"

#define QUERY_FOR_CONSIGNED_CREDIT_NOTE_LINES                                                      \
    "select id  FROM credit_note_line_items WHERE consigned_operation_id = PID order by 1"

#define QUERY_FOR_CONSIGNED_ISSUE_RECEIPT_ID                                                       \
    "Select id From receipts Where type= CONSIGNED_ISSUE_TYPE_ID and document_id = DOC_ID"

namespace {

// Every data column except status is insert-only, so saving a stored operation changes only its
// status among the data columns.
const entity_column_s k_consigned_columns[] = {
    entity_bare(cons_oper_supplier_id, "supplier_id").insert_only(),
    entity_date(cons_oper_date, "date").insert_only(),
    entity_date(cons_oper_begin_point, "begin_point").insert_only(),
    entity_date(cons_oper_end_point, "end_point").insert_only(),
    entity_text(cons_oper_reference, "reference", ENTITY_OPTIONAL).insert_only(),
    entity_text(cons_oper_note, "note", ENTITY_OPTIONAL).insert_only(),
    entity_bare(cons_oper_derived_vat, "derived_vat").insert_only(),
    entity_bare(cons_oper_derived_total, "derived_total").insert_only(),
    entity_bare(cons_oper_debit_notes_total, "debit_notes_total").insert_only(),
    entity_bare(cons_oper_has_credit_note_lines, "has_credit_note_lines").insert_only(),
    entity_text(cons_oper_status, "status"),
    entity_text(cons_oper_type, "type").insert_only(),
    entity_created_by(),
    entity_created_at(),
    entity_updated_by(),
    entity_updated_at(),
};

// The descriptor has no delete statement, and this file has no delete function for operations.
const entity_descriptor_s k_consigned_descriptor = {
    .table = "consigned_operations",
    .num_items = cons_oper_num_items,
    .columns = k_consigned_columns,
    .select_by_id = QUERY_FOR_SINGLE_CONSIGNED,
    .select_mode = invRS_QUERY_REPLACE,
    .delete_by_id = nullptr,
    .save_failed = ENTITY_SAVE_FAILED,
};

const entity_lines_description<inv_consigned_line_s> k_consigned_lines = {
    QUERY_FOR_CONSIGNED_LINES, inv_consigned_line_alloc, inv_consigned_line_free,
    inv_consigned_line_load};

const entity_lines_description<inv_credit_note_line_s> k_unnoticed_credit_note_lines = {
    QUERY_FOR_CONSIGNED_CREDIT_NOTE_LINES, inv_credit_note_line_alloc, inv_credit_note_line_free,
    inv_credit_note_line_load};

// Positions are 1-based. Zero or a negative position returns null without searching, which also
// keeps a negative value from wrapping when cast to size_t.
template <typename T> T *item_at(lomi_list_t list, int position) {
    if (position <= 0) return nullptr;
    return static_cast<T *>(lomi_list_search_by_position(list, static_cast<size_t>(position)));
}

// A cash-kind payment of `type` for the operation's receipt, `total` paid out.
inv_payment_t paid_out(conn_t conn, const char *type, const char *total) {
    const auto negated = money_negate(total);
    if (!negated) return nullptr;
    inv_payment_t payment = inv_payment_alloc(conn);
    INV_PAYMENT_SET_TYPE(payment, type);
    INV_PAYMENT_SET_TOTAL(payment, negated->c_str());
    return payment;
}

} // namespace

// Each list gets the matching free function, so a list frees its items when the list itself is
// freed. Returns false if any list failed to allocate, and the lists that did allocate stay set
// for the destructor to release.
bool inv_consigned_s::allocate_children() {
    lines_l = lomi_list_alloc(entity_killer<&inv_consigned_line_free>);
    unnoticed_credit_notes = lomi_list_alloc(entity_killer<&inv_credit_note_line_free>);
    reverse_debit_notes = lomi_list_alloc(entity_killer<&inv_debit_note_free>);
    return lines_l && unnoticed_credit_notes && reverse_debit_notes;
}

inv_consigned_s::~inv_consigned_s() {
    lomi_list_free(lines_l);
    lomi_list_free(unnoticed_credit_notes);
    lomi_list_free(reverse_debit_notes);
    inv_receipt_free(receipt);
}

ENTITY_RECORD_DEFINE(inv_consigned, k_consigned_descriptor)
ENTITY_LINES_DEFINE(inv_consigned, inv_consigned_line, lines_l)
ENTITY_RECEIPT_DEFINE(inv_consigned, receipt)

int inv_consigned_load(inv_consigned_t rec, const char *id) {
    if (!entity_load(rec, id)) return 0;
    int result = inv_consigned_load_lines(rec);
    // The flag text goes through atoi, so null, "0" or non-numeric text skip the credit-note load.
    // When the flag is set, that load's result replaces the lines result as the return value.
    const char *has_credit_note_lines = INV_CONSIGNED_HAS_CREDIT_NOTE_LINES(rec);
    if (has_credit_note_lines && std::atoi(has_credit_note_lines) != 0)
        result = inv_consigned_load_unnoticed_credit_notes(rec);
    return result;
}

int inv_consigned_save(inv_consigned_t rec, const char *user_id) {
    if (!rec) return 0;
    const bool inserting = rec->is_new_record != 0;
    // The insert clears the new-record flag, receipt or not.
    if (!entity_save(rec, user_id)) return 0;
    // A stored operation's save ends after the row UPDATE. Lines and receipt are written only
    // together with the insert.
    if (!inserting) return 1;
    // The lines are saved only after the row insert, so the operation already has its id at that
    // point.
    if (!inv_consigned_save_lines(rec, user_id)) return 0;
    // A failed line save has already returned 0 before this point, with the row inserted and no
    // receipt saved.
    if (!rec->receipt) return 1;
    const buying_receipt_fill fill = {RECEIPT_STATUS_CREATED, INV_CONSIGNED_SUPPLIER_ID(rec),
                                      DB_LUT_RECEIPT_TYPE_CONSIGNED_ISSUE, INV_CONSIGNED_ID(rec)};
    return buying_save_document_receipt(rec->receipt, fill, true, user_id);
}

int inv_consigned_load_lines(inv_consigned_t rec) {
    return rec ? entity_load_lines(rec, rec->lines_l, k_consigned_lines) : 0;
}

int inv_consigned_save_lines(inv_consigned_t rec, const char *user_id) {
    if (!rec) return 0;
    return entity_save_lines<inv_consigned_line_s>(
        rec, rec->lines_l, intrust_line_consigned_operation_id,
        [user_id](inv_consigned_line_t line) { return inv_consigned_line_save(line, user_id); });
}

int inv_consigned_load_unnoticed_credit_notes(inv_consigned_t rec) {
    return rec ? entity_load_lines(rec, rec->unnoticed_credit_notes, k_unnoticed_credit_note_lines)
               : 0;
}

line_e_t inv_consigned_add_unnoticed_credit_note_line(inv_consigned_t rec,
                                                      inv_credit_note_line_t line) {
    // The list takes ownership and frees the line along with the operation. A null record or line
    // returns null.
    return rec && line ? lomi_list_insert_tail(rec->unnoticed_credit_notes, line) : nullptr;
}

inv_credit_note_line_t inv_consigned_get_unnoticed_credit_note_line_by_position(inv_consigned_t rec,
                                                                                int position) {
    return rec ? item_at<inv_credit_note_line_s>(rec->unnoticed_credit_notes, position) : nullptr;
}

int inv_consigned_get_unnoticed_credit_notes_count(inv_consigned_t rec) {
    return rec ? lomi_list_get_size(rec->unnoticed_credit_notes) : 0;
}

line_e_t inv_consigned_add_reversed_debit_note(inv_consigned_t rec, inv_debit_note_t note) {
    return rec && note ? lomi_list_insert_tail(rec->reverse_debit_notes, note) : nullptr;
}

inv_debit_note_t inv_consigned_get_reverse_debit_note_by_position(inv_consigned_t rec,
                                                                  int position) {
    return rec ? item_at<inv_debit_note_s>(rec->reverse_debit_notes, position) : nullptr;
}

int inv_consigned_get_reverse_debit_notes_count(inv_consigned_t rec) {
    return rec ? lomi_list_get_size(rec->reverse_debit_notes) : 0;
}

int inv_consigned_load_receipt(inv_consigned_t rec) {
    if (!rec) return 0;
    return load_document_receipt_of_type(
        rec, QUERY_FOR_CONSIGNED_ISSUE_RECEIPT_ID, "CONSIGNED_ISSUE_TYPE_ID",
        DB_LUT_RECEIPT_TYPE_CONSIGNED_ISSUE, rec->receipt,
        "Err\ninv_consigned_load_receipt receipt id not found on DB\n");
}

void inv_consigned_fill_debit_notes_payments_for_reverse(inv_consigned_t rec) {
    if (!rec) return;
    const int count = inv_consigned_get_reverse_debit_notes_count(rec);
    for (int pos = 1; pos <= count; ++pos) {
        inv_debit_note_t note = inv_consigned_get_reverse_debit_note_by_position(rec, pos);
        const std::string id = INV_DEBIT_NOTE_GET_ID(note); // the load rewrites the note's id
        // The note is reloaded from the database by its own id. A note that fails to reload, or an
        // operation with no receipt, is skipped, and the loop moves on to the next position.
        if (!inv_debit_note_load(note, id.c_str()) || !rec->receipt) continue;
        inv_payment_t payment =
            paid_out(rec->conn, DB_LUT_PAYMENT_TYPE_CONSIGNED_DEBIT_NOTE_REVERSE,
                     INV_DEBIT_NOTE_DERIVED_TOTAL(note));
        if (!payment) continue;
        // The document id ties each reversing payment back to its debit note.
        INV_PAYMENT_SET_DOCUMENT_ID(payment, id.c_str());
        // The payment is freed here only when the receipt rejects it.
        if (!inv_receipt_add_payment(rec->receipt, payment)) inv_payment_free(payment);
    }
}

void inv_consigned_insert_main_payment(inv_consigned_t rec) {
    if (!rec || !rec->receipt) return;
    // With no debit notes to reverse, the whole derived total is paid out in cash.
    if (inv_consigned_get_reverse_debit_notes_count(rec) == 0) {
        inv_payment_t payment =
            paid_out(rec->conn, DB_LUT_PAYMENT_TYPE_CASH, INV_CONSIGNED_DERIVED_TOTAL(rec));
        if (payment && !inv_receipt_add_payment(rec->receipt, payment)) inv_payment_free(payment);
        return;
    }
    // Example: a derived total of 150.00 and a debit-notes total of 40.00 give 15000 - 4000 =
    // 11000 cents, which becomes a cash payment of the negated 110.00. The totals the other way
    // round give -11000, so no payment is made.
    const long long difference = money_cents_or_zero(INV_CONSIGNED_DERIVED_TOTAL(rec)) -
                                 money_cents_or_zero(INV_CONSIGNED_DEBIT_NOTES_TOTAL(rec));
    if (difference <= 0) return;
    inv_payment_t payment =
        paid_out(rec->conn, DB_LUT_PAYMENT_TYPE_CASH, money_format_cents(difference).c_str());
    // This case uses inv_receipt_insert_payment, while the other payments use
    // inv_receipt_add_payment.
    if (payment && !inv_receipt_insert_payment(rec->receipt, payment)) inv_payment_free(payment);
}

// These transient values are plain fields outside the column set, so they are never saved or
// loaded. A null record reads as 0 and ignores writes.
int inv_consigned_get_transient_total_sold_items(inv_consigned_t rec) {
    return rec ? rec->total_sold_items : 0;
}
void inv_consigned_set_transient_total_sold_items(inv_consigned_t rec, int total) {
    if (rec) rec->total_sold_items = total;
}
int inv_consigned_get_transient_total_consigned_items(inv_consigned_t rec) {
    return rec ? rec->total_consigned_items : 0;
}
void inv_consigned_set_transient_total_consigned_items(inv_consigned_t rec, int total) {
    if (rec) rec->total_consigned_items = total;
}
int inv_consigned_get_transient_stock_transfer_id(inv_consigned_t rec) {
    return rec ? rec->transient_stock_transfer_id : 0;
}
void inv_consigned_set_transient_stock_transfer_id(inv_consigned_t rec, int id) {
    if (rec) rec->transient_stock_transfer_id = id;
}
// The error code follows the same rules as the transient fields above: memory only, 0 for a null
// record.
int inv_consigned_get_error(inv_consigned_t rec) {
    return rec ? rec->error : 0;
}
void inv_consigned_set_error(inv_consigned_t rec, int error) {
    if (rec) rec->error = error;
}
