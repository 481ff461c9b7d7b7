/*
 * Stores purchase documents together with their lines, their receipt and the debit notes applied
 * against them, using the shared entity layer. Load reads the row, then the lines, then counts the
 * debit notes made from the purchase. Save inserts or updates the row, writes lines only on
 * insert, and passes the status to the receipt on insert or on annulment. Delete removes the
 * lines, the receipt and the row, in that order. Debit notes that target the purchase are loaded
 * on request into a second list and summed in integer cents, which sizes the main payment and the
 * cached accumulated value.
 */
#include "entities/buying/inv_purchase.h"

#include <cstring>

#include "entities/buying/buying_receipt.h"
#include "entities/buying/inv_debit_note.h"
#include "entities/money/money_cents.h"
#include "foundation/records/sql_safe.h"

// The statement ends with "id = " and the descriptor uses invRS_QUERY_CONCAT, so the id is
// appended rather than substituted.
#define QUERY_FOR_SINGLE_PURCHASE                                                                  \
    "select id, supplier_id, supplier_natural_key, date, supplier_invoice_code, note, total, "     \
    "derived_vat, derived_total, is_available_credit_charged, emited_at, due_at, reception_at, "   \
    "payed_at, status, created_by, updated_by, created_at, updated_at  from purchase_documents "   \
    "where id = "

// Ordered by id, so line positions 1 to n follow id order.
#define QUERY_FOR_PURCHASE_LINES                                                                   \
    "select id  FROM purchase_document_line_items WHERE purchase_document_id = PID order by 1"

#define QUERY_FOR_PURCHASE_DELETION "delete from purchase_documents where id ="

// Counts the notes whose source document is this purchase. The reverse query below instead selects
// the notes whose target is this purchase.
#define QUERY_FOR_PURCHASE_DEBIT_NOTES_COUNT                                                       \
    "select count(id) From debit_notes Where purchase_source_document_id=PID"

// Both placeholders are filled inside load_document_receipt_of_type. The call gives it the token
// name PURCHASE_TYPE_ID and the purchase receipt type.
#define QUERY_FOR_PURCHASE_RECEIPT_ID                                                              \
    "Select id From receipts Where type= PURCHASE_TYPE_ID and document_id = DOC_ID"

// Selects only notes with status 'C' that target this purchase, ordered by id, so positions in the
// reverse list follow id order.
#define QUERY_FOR_REVERSE_DEBIT_NOTES                                                              \
    "select id  FROM debit_notes WHERE purchase_target_document_id = PID And Status = 'C' order "  \
    "by 1"

#define ERR_DELETING_LINES "Err deleting lines [file %s, line %d]: \nErr\n"

namespace {

// A stored purchase changes only its status and payment date.
const entity_column_s k_purchase_columns[] = {
    entity_bare(purch_supplier_id, "supplier_id").insert_only(),
    entity_text(purch_supplier_natural_key, "supplier_natural_key").insert_only(),
    entity_date(purch_date, "date").insert_only(),
    entity_text(purch_supplier_invoice_code, "supplier_invoice_code", ENTITY_OPTIONAL)
        .insert_only(),
    entity_text(purch_note, "note", ENTITY_OPTIONAL).insert_only(),
    entity_bare(purch_total, "total").insert_only(),
    entity_bare(purch_derived_vat, "derived_vat").insert_only(),
    entity_bare(purch_derived_total, "derived_total").insert_only(),
    entity_bare(purch_is_available_credit_charged, "is_available_credit_charged", ENTITY_OPTIONAL)
        .insert_only(),
    entity_date(purch_emited_at, "emited_at", ENTITY_OPTIONAL).insert_only(),
    entity_date(purch_due_at, "due_at", ENTITY_OPTIONAL).insert_only(),
    entity_date(purch_reception_at, "reception_at", ENTITY_OPTIONAL).insert_only(),
    entity_date(purch_payed_at, "payed_at", ENTITY_OPTIONAL).insert_only(),
    entity_text(purch_status, "status"),
    // Marking a purchase unpaid again clears the date.
    entity_date(purch_payed_at, "payed_at", ENTITY_NULLABLE).update_only(),
    entity_created_by(),
    entity_created_at(),
    entity_updated_by(),
    entity_updated_at(),
};

// Unlike the debit-note line descriptor, this one uses concat mode, and its column list includes
// the audit columns.
const entity_descriptor_s k_purchase_descriptor = {
    .table = "purchase_documents",
    .num_items = purch_num_items,
    .columns = k_purchase_columns,
    .select_by_id = QUERY_FOR_SINGLE_PURCHASE,
    .select_mode = invRS_QUERY_CONCAT,
    .delete_by_id = QUERY_FOR_PURCHASE_DELETION,
    .save_failed = ENTITY_SAVE_FAILED,
};

// Bundles the line id query with the line type's alloc, free and load functions so
// entity_load_lines can build the lines.
const entity_lines_description<inv_purchase_line_s> k_purchase_lines = {
    QUERY_FOR_PURCHASE_LINES, inv_purchase_line_alloc, inv_purchase_line_free,
    inv_purchase_line_load};

// Has the same shape for debit notes, so the reverse notes load through the same template as the
// lines.
const entity_lines_description<inv_debit_note_s> k_reverse_debit_notes = {
    QUERY_FOR_REVERSE_DEBIT_NOTES, inv_debit_note_alloc, inv_debit_note_free, inv_debit_note_load};

// Whether debit notes were made from the purchase; false when the count cannot run.
bool find_debit_notes(inv_purchase_t rec) {
    // sql_fill binds the purchase id to PID as an integer.
    const auto count =
        entity_query_value(rec->conn, sql_fill(QUERY_FOR_PURCHASE_DEBIT_NOTES_COUNT,
                                               {{"PID", SQL_INTEGER, INV_PURCHASE_ID(rec)}}));
    // A failed count leaves transient_has_debit_notes unchanged and makes inv_purchase_load return
    // 0.
    if (!count) return false;
    // Any count above zero sets the flag to 1. A count of "0", or text that strtol cannot parse,
    // gives 0.
    rec->transient_has_debit_notes = std::strtol(count->c_str(), nullptr, 10) > 0 ? 1 : 0;
    return true;
}

bool is_annulled(inv_purchase_t rec) {
    // The status must be set, because it is passed to strcmp unchecked.
    return std::strcmp(INV_PURCHASE_GET_STATUS(rec), PURCHASE_STATUS_CANCELLED) == 0;
}

// Sums the derived totals of the reverse list in integer cents, so adding many amounts gathers no
// floating-point error. For notes of 12.50 and 7.25 it returns 1975.
long long reversed_debit_notes_cents(inv_purchase_t rec) {
    long long sum = 0;
    const int count = inv_purchase_get_reverse_debit_notes_count(rec);
    // Positions are 1-based, matching inv_purchase_get_reverse_debit_note_by_position.
    for (int pos = 1; pos <= count; ++pos)
        sum += money_cents_or_zero(INV_DEBIT_NOTE_DERIVED_TOTAL(
            inv_purchase_get_reverse_debit_note_by_position(rec, pos)));
    return sum;
}

} // namespace

// Each list is built with the free function of its own element type. If either allocation fails,
// the method returns false.
bool inv_purchase_s::allocate_children() {
    lines = lomi_list_alloc(entity_killer<&inv_purchase_line_free>);
    reverse_debit_notes = lomi_list_alloc(entity_killer<&inv_debit_note_free>);
    return lines && reverse_debit_notes;
}

// The receipt is freed together with the purchase, as are both lists and both cached texts.
inv_purchase_s::~inv_purchase_s() {
    lomi_list_free(lines);
    lomi_list_free(reverse_debit_notes);
    inv_receipt_free(receipt);
    entity_text_wipe(transient_all_junction);
    entity_text_wipe(reverse_debit_notes_accumulated_value);
}

ENTITY_RECORD_DEFINE(inv_purchase, k_purchase_descriptor)
ENTITY_LINES_DEFINE(inv_purchase, inv_purchase_line, lines)
ENTITY_RECEIPT_DEFINE(inv_purchase, receipt)

int inv_purchase_load(inv_purchase_t rec, const char *id_purchase) {
    // Stops at the first failing step. The reverse debit notes and the receipt are not read here
    // and need their own load calls.
    if (!entity_load(rec, id_purchase)) return 0;
    if (!inv_purchase_load_lines(rec)) return 0;
    return find_debit_notes(rec) ? 1 : 0;
}

int inv_purchase_save(inv_purchase_t rec, const char *user_id) {
    if (!rec) return 0;
    // Read before entity_save, so the branches below follow the state the record had when the call
    // began.
    const bool inserting = rec->is_new_record != 0;
    if (!entity_save(rec, user_id)) return 0;
    // Lines are written only with a new purchase; saving a stored purchase leaves its lines as
    // they are.
    if (inserting && !inv_purchase_save_lines(rec, user_id)) return 0;
    // Without a receipt, the save succeeds once the row, and on insert the lines, are written.
    if (!rec->receipt) return 1;
    // A stored purchase passes its status on to its receipt only when annulled.
    if (!inserting && !is_annulled(rec)) return 1;
    // On insert this runs whatever the status is. The inserting flag tells the receipt save which
    // of the two cases it is handling.
    return buying_save_document_receipt(rec->receipt,
                                        {INV_PURCHASE_STATUS(rec), INV_PURCHASE_SUPPLIER_ID(rec),
                                         DB_LUT_RECEIPT_TYPE_PURCHASE, INV_PURCHASE_ID(rec)},
                                        inserting, user_id);
}

int inv_purchase_delete(inv_purchase_t rec, const char *user_id) {
    if (!rec) return 0;
    // Children go first: the lines, then the receipt, then the row. The receipt must already be
    // loaded with inv_purchase_load_receipt; otherwise the call returns 0 after the lines are gone
    // but before the row is deleted.
    if (!inv_purchase_delete_lines(rec, user_id)) return 0;
    if (!rec->receipt || !inv_receipt_delete(rec->receipt, user_id)) return 0;
    return entity_delete(rec);
}

int inv_purchase_is_consignee(inv_purchase_t rec) {
    return rec ? rec->is_consignee : 0;
}

int inv_purchase_load_lines(inv_purchase_t rec) {
    // A null record gives 0 without calling the template.
    return rec ? entity_load_lines(rec, rec->lines, k_purchase_lines) : 0;
}

int inv_purchase_save_lines(inv_purchase_t rec, const char *) {
    if (!rec) return 0;
    // The user id is not used. purch_line_purchase_document_id names the line column that refers
    // back to the purchase.
    return entity_save_lines<inv_purchase_line_s>(rec, rec->lines, purch_line_purchase_document_id,
                                                  inv_purchase_line_save);
}

int inv_purchase_delete_lines(inv_purchase_t rec, const char *user_id) {
    if (!rec) return 0;
    const int count = inv_purchase_get_lines_count(rec);
    // Stops at the first failure, and the lines before it stay deleted.
    for (int pos = 1; pos <= count; ++pos) {
        if (!inv_purchase_line_delete(inv_purchase_get_line_by_position(rec, pos), user_id)) {
            entity_print_diagnostic(rec, ERR_DELETING_LINES);
            return 0;
        }
    }
    return 1;
}

int inv_purchase_line_cmp_key(const void *line, const void *key) {
    // Compares a line's store_product_detail_id with an int key, the comparator form that
    // entity_find_line takes.
    return entity_cmp_int_key<inv_purchase_line_s, purch_line_store_product_detail_id>(line, key);
}

inv_purchase_line_t inv_purchase_get_line(inv_purchase_t rec, int spd_id) {
    if (!rec) return nullptr;
    // Looks lines up by store product detail id, not by line id.
    return entity_find_line<inv_purchase_line_s>(rec->lines, inv_purchase_line_cmp_key, spd_id);
}

int inv_purchase_load_receipt(inv_purchase_t rec) {
    if (!rec) return 0;
    // The token name and the type value fill QUERY_FOR_PURCHASE_RECEIPT_ID. The message text is
    // what gets reported when no receipt id is found.
    return load_document_receipt_of_type(
        rec, QUERY_FOR_PURCHASE_RECEIPT_ID, "PURCHASE_TYPE_ID", DB_LUT_RECEIPT_TYPE_PURCHASE,
        rec->receipt, "Err\ninv_purchase_load_receipt receipt id not found on DB\n");
}

const char *inv_purchase_get_transient_all_junction(inv_purchase_t rec) {
    // Returns null when the text is unset. Otherwise it points into the record's own text, and the
    // next set call or freeing the record can invalidate it.
    return rec && rec->transient_all_junction ? rec->transient_all_junction->c_str() : nullptr;
}

void inv_purchase_set_transient_all_junction(inv_purchase_t rec, const char *text) {
    if (rec) entity_text_replace(rec->transient_all_junction, text);
}

#define PURCHASE_TRANSIENT(name, member)                                                           \
    int inv_purchase_get_transient_##name(inv_purchase_t rec) {                                    \
        return rec ? rec->member : 0;                                                              \
    }                                                                                              \
    void inv_purchase_set_transient_##name(inv_purchase_t rec, int value) {                        \
        if (rec) rec->member = value;                                                              \
    }

// Each line generates a get and set pair over the named member, and the getter gives 0 for a null
// record.
PURCHASE_TRANSIENT(stock_transfer_type, transient_stock_transfer_type)
PURCHASE_TRANSIENT(stock_transfer_id, transient_stock_transfer_id)
PURCHASE_TRANSIENT(stock_transfer_id2, transient_stock_transfer_id2)

int inv_purchase_get_transient_has_debit_notes(inv_purchase_t rec) {
    // Only inv_purchase_load sets this, through the debit-note count, so it reads 0 until then.
    return rec ? rec->transient_has_debit_notes : 0;
}

// ---- debit notes applied to the purchase --------------------------------------

int inv_purchase_load_reverse_debit_notes(inv_purchase_t rec) {
    // Fills the list with notes of status 'C' that target this purchase. The accumulated value
    // text is computed from this list the first time it is requested.
    return rec ? entity_load_lines(rec, rec->reverse_debit_notes, k_reverse_debit_notes) : 0;
}

line_e_t inv_purchase_add_reverse_debit_note(inv_purchase_t rec, inv_debit_note_t note) {
    // Appends to the list that was built with inv_debit_note_free. Returns null if either argument
    // is null.
    return rec && note ? lomi_list_insert_tail(rec->reverse_debit_notes, note) : nullptr;
}

int inv_purchase_get_reverse_debit_notes_count(inv_purchase_t rec) {
    return rec ? lomi_list_get_size(rec->reverse_debit_notes) : 0;
}

inv_debit_note_t inv_purchase_get_reverse_debit_note_by_position(inv_purchase_t rec, int position) {
    // Positions start at 1; a position of 0 or below gives null without touching the list.
    if (!rec || position <= 0) return nullptr;
    return static_cast<inv_debit_note_t>(
        lomi_list_search_by_position(rec->reverse_debit_notes, static_cast<size_t>(position)));
}

double inv_purchase_get_reversed_debit_notes_total_helper(inv_purchase_t rec) {
    // Converts the cent sum to a double, so 1975 cents becomes 19.75.
    return static_cast<double>(reversed_debit_notes_cents(rec)) / 100.0;
}

const char *inv_purchase_get_reversed_debit_notes_accumulated_value(inv_purchase_t rec) {
    if (!rec) return nullptr;
    // The text is computed on the first call and kept. Notes added to the reverse list afterwards
    // do not change the returned text while the record lives.
    if (!rec->reverse_debit_notes_accumulated_value)
        entity_text_replace(rec->reverse_debit_notes_accumulated_value,
                            money_format_cents(reversed_debit_notes_cents(rec)).c_str());
    return rec->reverse_debit_notes_accumulated_value
               ? rec->reverse_debit_notes_accumulated_value->c_str()
               : nullptr;
}

void inv_purchase_insert_main_payment(inv_purchase_t rec) {
    if (!rec || !rec->receipt) return;
    // When there are reverse debit notes, only the part of the total they leave open becomes a
    // payment.
    if (inv_purchase_get_reverse_debit_notes_count(rec) > 0) {
        // For example, a derived total of 100.00 and notes worth 30.00 give 10000 - 3000 = 7000
        // cents open.
        const long long open =
            money_cents_or_zero(INV_PURCHASE_DERIVED_TOTAL(rec)) - reversed_debit_notes_cents(rec);
        // Notes that cover the whole total, or more, add no payment.
        if (open > 0) {
            inv_payment_t payment = inv_payment_alloc(rec->conn);
            INV_PAYMENT_SET_TYPE(payment, DB_LUT_PAYMENT_TYPE_CASH);
            // The payment is handed to the receipt before its total is set. If the receipt refuses
            // it, the payment is freed here instead.
            if (!inv_receipt_insert_payment(rec->receipt, payment)) {
                inv_payment_free(payment);
            } else {
                // The total is formatted from the open cent amount and then turned negative.
                INV_PAYMENT_SET_TOTAL(payment, money_format_cents(open).c_str());
                inv_payment_convert_total_to_negative_helper(payment);
            }
        }
    } else {
        // Without reverse notes, the payment covers the full derived total, copied straight from
        // the purchase's value.
        inv_payment_t payment = inv_payment_alloc(rec->conn);
        INV_PAYMENT_SET_TYPE(payment, DB_LUT_PAYMENT_TYPE_CASH);
        if (!inv_receipt_add_payment(rec->receipt, payment)) {
            inv_payment_free(payment);
        } else {
            INV_PAYMENT_SET_TOTAL(payment, INV_PURCHASE_DERIVED_TOTAL(rec));
            inv_payment_convert_total_to_negative_helper(payment);
        }
    }
    // This runs in every branch once a receipt exists, even when no payment was added.
    INV_PURCHASE_SET_PAYED_AT(rec, INV_PURCHASE_TRANSACTION_DATE(rec));
}
