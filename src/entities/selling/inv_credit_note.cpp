/*
 * Persists credit notes through the generic entity record layer. A column table and a descriptor
 * drive the select, insert, update and delete of the row, and a lines description drives loading
 * its line items. Load reads the row, then its lines, then counts the debit notes sourced from it
 * into a transient flag. Save inserts lines and a freshly filled receipt only for a new note.
 * Delete removes the lines, then the receipt, then the row, stopping at the first failure.
 * Separate calls load the receipt and the sourced debit note ids, and remove the ledger rows; the
 * other accessors hold state that no column maps to.
 */
#include "entities/selling/inv_credit_note.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "entities/money/inv_receipt.h"
#include "entities/record/entity_lines.h"
#include "entities/selling/document_receipt.h"
#include "entities/selling/inv_sale.h"
#include "entities/stock/inv_kardex.h"
#include "foundation/registry/app_context.h"
#include "foundation/settings/bizcfg.h"

// The selected columns follow the enum numbering, from credn_ai_id (1) to credn_updated_at (15);
// PID stands for the note's id.
#define QUERY_FOR_SINGLE_CREDIT_NOTE                                                               \
    "Select id, sale_source_document_id, sale_target_document_id, customer_id, date, "             \
    "derived_vat, derived_total, gift, has_debit_notes, status, note, created_by, updated_by, "    \
    "created_at, updated_at From credit_notes Where id =PID"

#define QUERY_FOR_CREDIT_NOTE_LINES                                                                \
    "select id FROM credit_note_line_items WHERE credit_note_id = PID order by 1"

// Run through recordset_single_select, with the note's id given for PID.
#define QUERY_FOR_CREDIT_NOTE_DEBIT_NOTE_DOCS_ID                                                   \
    "select id from debit_notes where credit_note_source_document_id=PID"

// Ends at "=" so the caller can append the PID placeholder, which sql_fill then binds as an
// integer.
#define QUERY_FOR_SOURCED_DEBIT_NOTES_COUNT                                                        \
    "select count(id) From debit_notes Where credit_note_source_document_id="

// The note id is appended after the trailing "=" when the call is made, so only a text that passes
// sql_is_integer may follow.
#define QUERY_FOR_CREDIT_NOTE_KARDEX_DELETION                                                      \
    "delete from kardex where transaction_type = '" KARDEX_TRANSACTION_TYPE_CLIENT_DEVOLUTION      \
    "' And source_document_id ="

#define ERR_DELETING_LINES "Err deleting lines [file %s, line %d]: \nErr\n"

namespace {

// The id column (credn_ai_id) has no entry here. Gift and note are optional, and the target sale
// is the one nullable column.
const entity_column_s k_credit_note_columns[] = {
    entity_bare(credn_sale_source_document_id, "sale_source_document_id").insert_only(),
    entity_bare(credn_customer_id, "customer_id").insert_only(),
    entity_date_smart(credn_date, "date").insert_only(),
    entity_bare(credn_derived_vat, "derived_vat").insert_only(),
    entity_bare(credn_derived_total, "derived_total").insert_only(),
    entity_bare(credn_has_debit_notes, "has_debit_notes").insert_only(),
    entity_text(credn_status, "status").insert_only(),
    entity_bare(credn_gift, "gift", ENTITY_OPTIONAL).insert_only(),
    entity_text(credn_note, "note", ENTITY_OPTIONAL).insert_only(),
    entity_created_by(),
    entity_created_at(),
    entity_bare(credn_sale_target_document_id, "sale_target_document_id", ENTITY_NULLABLE)
        .update_only(),
    entity_updated_by(),
    entity_updated_at(),
};

// delete_by_id ends at "= " so the id can follow it; loads replace the record's values
// (invRS_QUERY_REPLACE).
const entity_descriptor_s k_credit_note_descriptor = {
    .table = "credit_notes",
    .num_items = credn_num_items,
    .columns = k_credit_note_columns,
    .select_by_id = QUERY_FOR_SINGLE_CREDIT_NOTE,
    .select_mode = invRS_QUERY_REPLACE,
    .delete_by_id = "Delete From \"credit_notes\" Where id= ",
    .save_failed = ENTITY_SAVE_FAILED,
};

// Line ids are listed in ascending id order. Each line is allocated, loaded and freed with the
// credit note line functions.
const entity_lines_description<inv_credit_note_line_s> k_credit_note_lines = {
    QUERY_FOR_CREDIT_NOTE_LINES, inv_credit_note_line_alloc, inv_credit_note_line_free,
    inv_credit_note_line_load};

// Releases the strdup copies held in dn_ids.
void free_text(void *text) {
    std::free(text);
}

// Recomputed on every load: the flag is 1 when debit_notes has any row whose source is this note,
// else 0. A count of 2, for example, gives 1.
void find_sourced_debit_notes(inv_credit_note_t rec) {
    const long debit_notes =
        entity_query_count(rec->conn, sql_fill(QUERY_FOR_SOURCED_DEBIT_NOTES_COUNT "PID",
                                               {{"PID", SQL_INTEGER, INV_CREDIT_NOTE_ID(rec)}}));
    rec->transient_has_sourced_debit_notes = debit_notes > 0 ? 1 : 0;
}

// Gives nullptr when the global app objects hold no bizcfg.
const char *business_date() {
    bizcfg_t cfg = objects_get<&bizcfg_free>(get_global_app_objects());
    return cfg ? bizcfg_get_transaction_date_iso_dashes(cfg) : nullptr;
}

// Fills the attached receipt from the note, so it must run after entity_save has stored the row.
// The receipt date is the business date, not the note's own date.
int save_new_receipt(inv_credit_note_t rec, const char *user_id) {
    inv_receipt_t receipt = rec->receipt;
    INV_RECEIPT_SET_STATUS(receipt, INV_CREDIT_NOTE_STATUS(rec));
    INV_RECEIPT_SET_CUSTOMER_ID(receipt, INV_CREDIT_NOTE_CUSTOMER_ID(rec));
    INV_RECEIPT_SET_TYPE(receipt, DB_LUT_RECEIPT_TYPE_CREDIT_NOTE);
    INV_RECEIPT_SET_DATE(receipt, business_date());
    INV_RECEIPT_SET_DOCUMENT_ID(receipt, INV_CREDIT_NOTE_ID(rec));
    // Marks the receipt as new before saving it, whatever state it was in.
    inv_receipt_set_new_instance(receipt);
    return inv_receipt_save(receipt, user_id);
}

} // namespace

// Lines are freed through entity_killer with the line free function, and dn_ids texts with
// free_text. Returns false when either list could not be made.
bool inv_credit_note_s::allocate_children() {
    lines = lomi_list_alloc(entity_killer<&inv_credit_note_line_free>);
    dn_ids = lomi_list_alloc(free_text);
    return lines && dn_ids;
}

// Releases everything the note owns, including a sale handed over through
// inv_credit_note_set_transient_sale.
inv_credit_note_s::~inv_credit_note_s() {
    lomi_list_free(lines);
    lomi_list_free(dn_ids);
    inv_sale_free(transient_sale);
    inv_receipt_free(receipt);
}

ENTITY_RECORD_DEFINE(inv_credit_note, k_credit_note_descriptor)
ENTITY_LINES_DEFINE(inv_credit_note, inv_credit_note_line, lines)

int inv_credit_note_load(inv_credit_note_t rec, const char *entity_id) {
    if (!entity_load(rec, entity_id)) return 0;
    if (!inv_credit_note_load_lines(rec)) return 0;
    // Runs only after the row has loaded, because the count query uses the note's id.
    find_sourced_debit_notes(rec);
    return 1;
}

int inv_credit_note_save(inv_credit_note_t rec, const char *user_id) {
    if (!rec) return 0;
    // Read before entity_save, so the later steps follow the state the note had on entry.
    const bool inserting = rec->is_new_record != 0;
    if (!entity_save(rec, user_id)) return 0;
    // A stored note stops here; its lines and receipt are not rewritten.
    if (!inserting) return 1;
    // Without a lines list this step is skipped. Without an attached receipt the save ends with 1.
    if (rec->lines && !inv_credit_note_save_lines(rec, user_id)) return 0;
    if (!rec->receipt) return 1;
    return save_new_receipt(rec, user_id);
}

int inv_credit_note_delete(inv_credit_note_t rec, const char *user_id) {
    if (!rec) return 0;
    // The order is lines, receipt, row, and a failure stops at that step. For example, a note with
    // no receipt keeps its row and returns 0 after its lines are gone.
    if (!inv_credit_note_delete_lines(rec, user_id)) return 0;
    if (!rec->receipt || !inv_receipt_delete(rec->receipt, user_id)) return 0;
    return entity_delete(rec);
}

// The user id is not used.
int inv_credit_note_delete_kardex_records(inv_credit_note_t rec, const char *) {
    if (!rec) return 0;
    const char *id = INV_CREDIT_NOTE_ID(rec);
    // The id is pasted into the SQL text, so anything but an integer is refused with the same
    // diagnostic as a failed delete. A nonzero result from recordset_execute also counts as
    // failure.
    if (!sql_is_integer(id) ||
        recordset_execute(nullptr,
                          (std::string(QUERY_FOR_CREDIT_NOTE_KARDEX_DELETION) + id + ";").c_str(),
                          rec->conn) != 0) {
        entity_print_diagnostic(rec, ENTITY_DELETE_FAILED);
        return 0;
    }
    return 1;
}

int inv_credit_note_load_lines(inv_credit_note_t rec) {
    return rec ? entity_load_lines(rec, rec->lines, k_credit_note_lines) : 0;
}

int inv_credit_note_save_lines(inv_credit_note_t rec, const char *user_id) {
    if (!rec) return 0;
    // entity_save_lines is told which line column refers to the note, and each line is saved with
    // the caller's user id.
    return entity_save_lines<inv_credit_note_line_s>(
        rec, rec->lines, credn_line_credit_note_id, [user_id](inv_credit_note_line_t line) {
            return inv_credit_note_line_save(line, user_id);
        });
}

int inv_credit_note_delete_lines(inv_credit_note_t rec, const char *user_id) {
    if (!rec) return 0;
    const int count = inv_credit_note_get_lines_count(rec);
    // Positions are 1-based. The first line that fails stops the loop, and the lines before it
    // stay deleted.
    for (int pos = 1; pos <= count; ++pos) {
        if (!inv_credit_note_line_delete(inv_credit_note_get_line_by_position(rec, pos), user_id)) {
            entity_print_diagnostic(rec, ERR_DELETING_LINES);
            return 0;
        }
    }
    return 1;
}

// The int behind key (0 for a null key) is passed on as a value packed into a pointer, not as an
// address. For example, *key == 17 reaches entity_cmp_int_key as (void *)17.
int inv_credit_note_cmp_key(const void *line, const void *key) {
    const int wanted = key ? *static_cast<const int *>(key) : 0;
    return entity_cmp_int_key<inv_credit_note_line_s, credn_line_store_product_detail_id>(
        line, reinterpret_cast<const void *>(static_cast<intptr_t>(wanted)));
}

inv_credit_note_line_t inv_credit_note_get_line(inv_credit_note_t rec, const int *spd_id) {
    // A null id pointer gives nullptr without searching.
    if (!rec || !spd_id) return nullptr;
    return static_cast<inv_credit_note_line_t>(
        lomi_list_search(rec->lines, inv_credit_note_cmp_key, spd_id));
}

int inv_credit_note_load_receipt(inv_credit_note_t rec) {
    if (!rec) return 0;
    // Looks the receipt up by the credit note receipt type; the message is printed when no such
    // row exists.
    return load_document_receipt(rec, rec->receipt, DB_LUT_RECEIPT_TYPE_CREDIT_NOTE,
                                 "Err\ninv_credit_note_load_receipt receipt id not found on DB\n");
}

void inv_credit_note_set_receipt(inv_credit_note_t rec, inv_receipt_t receipt) {
    // The receipt goes to entity_attach_owned with inv_receipt_free as its releaser, and the
    // destructor frees whatever receipt is held at the end.
    if (rec) entity_attach_owned(rec->receipt, receipt, inv_receipt_free);
}

inv_receipt_t inv_credit_note_get_receipt(inv_credit_note_t rec) {
    return rec ? rec->receipt : nullptr;
}

int inv_credit_note_load_debit_note_docs_id(inv_credit_note_t rec) {
    if (!rec) return 0;
    const char *id = INV_CREDIT_NOTE_ID(rec);
    // The id must read as an integer before it is used in the query.
    if (!sql_is_integer(id)) return 0;
    recordset_t rs = nullptr;
    if (!recordset_single_select(&rs, rec->conn, QUERY_FOR_CREDIT_NOTE_DEBIT_NOTE_DOCS_ID, id,
                                 invRS_QUERY_REPLACE))
        return 0;
    // Flushed only after the query ran, so a failed select leaves the ids from an earlier load in
    // place.
    lomi_list_flush(rec->dn_ids);
    for (record_t row = recordset_first(rs); row; row = recordset_movenext(rs)) {
        const char *dn_id = record_column_value(row, 1);
        // A NULL column is stored as an empty text. A copy that fails to allocate drops the row,
        // and a copy the list refuses is freed at once.
        char *copy = strdup(dn_id ? dn_id : "");
        if (copy && !lomi_list_insert_tail(rec->dn_ids, copy)) std::free(copy);
    }
    recordset_free(rs);
    return lomi_list_get_size(rec->dn_ids) > 0 ? 1 : 0;
}

int inv_credit_note_get_docs_count(inv_credit_note_t rec) {
    return rec ? lomi_list_get_size(rec->dn_ids) : 0;
}

const char *inv_credit_note_get_doc_id_by_position(inv_credit_note_t rec, int position) {
    // Positions are 1-based; 0 or below gives nullptr.
    if (!rec || position <= 0) return nullptr;
    return static_cast<const char *>(
        lomi_list_search_by_position(rec->dn_ids, static_cast<size_t>(position)));
}

void inv_credit_note_set_transient_has_consigned_products(inv_credit_note_t rec) {
    // The flag only ever goes to 1; nothing in this file clears it.
    if (rec) rec->has_consigned_products |= 1;
}

int inv_credit_note_get_transient_has_consigned_products(inv_credit_note_t rec) {
    return rec ? rec->has_consigned_products : 0;
}

void inv_credit_note_set_transient_sale(inv_credit_note_t rec, inv_sale_t sale) {
    // Stores the pointer as given; the destructor frees whatever sale is held at that point.
    if (rec) rec->transient_sale = sale;
}

inv_sale_t inv_credit_note_get_transient_sale(inv_credit_note_t rec) {
    return rec ? rec->transient_sale : nullptr;
}

void inv_credit_note_set_transient_has_sourced_debit_notes(inv_credit_note_t rec) {
    // Load also sets this flag, recomputing it to 0 or 1 from the database count.
    if (rec) rec->transient_has_sourced_debit_notes |= 1;
}

int inv_credit_note_get_transient_has_sourced_debit_notes(inv_credit_note_t rec) {
    return rec ? rec->transient_has_sourced_debit_notes : 0;
}

char *inv_credit_note_to_string(inv_credit_note_t rec, const char *const *field_names,
                                buffer_t buffer) {
    // Gives nullptr when either the note or the buffer is missing; otherwise
    // entity_record_to_string builds the text.
    if (!rec || !buffer) return nullptr;
    return entity_record_to_string(rec, field_names, buffer);
}
