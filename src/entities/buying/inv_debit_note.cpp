/*
 * Stores debit notes through the generic entity record layer: a column table and a descriptor
 * drive the row's load, save and delete, and the lines helper handles the line items. A new note
 * is written as row, then lines, then receipt, each step only when the one before it worked.
 * Deductions do not go through save: inv_debit_note_take and inv_debit_note_release_from_purchase
 * each run one conditional update with bound parameters and report how many rows it changed. The
 * lines, the addendum ids, the receipt and the source purchase hang off the record, and its
 * destructor releases them.
 */
#include "entities/buying/inv_debit_note.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "entities/buying/buying_receipt.h"
#include "entities/buying/inv_purchase.h"
#include "foundation/records/sql_safe.h"
#include "foundation/records/statement.h"

// The selected columns follow the order of tbl_debtn_e, with id first, so column n is field n;
// keep the two in step.
#define QUERY_FOR_SINGLE_DEBIT_NOTE                                                                \
    "Select id, supplier_id, purchase_source_document_id, purchase_target_document_id, "           \
    "credit_note_source_document_id, consigned_operation_target_document_id, derived_vat, date, "  \
    "derived_total, consigned, status, note, created_by, updated_by, created_at, updated_at From " \
    "debit_notes Where id = PID"

#define QUERY_FOR_DEBIT_NOTE_LINES                                                                 \
    "select id FROM debit_note_line_items WHERE debit_note_id = PID order by 1"

// Ends at "id= " so that the id can follow.
#define QUERY_FOR_DEBIT_NOTE_DELETION "Delete from debit_notes Where id= "

// DEBIT_NOTE_TYPE_ID and DOC_ID are tokens in the text; the first is handed by name, with the
// receipt type value, to load_document_receipt_of_type.
#define QUERY_FOR_DEBIT_NOTE_RECEIPT_ID                                                            \
    "Select id From receipts Where type= DEBIT_NOTE_TYPE_ID and document_id = DOC_ID"

#define QUERY_FOR_DEBIT_NOTE_ADDENDUM_DOCS_ID                                                      \
    "select id from debit_docli_intrust where debit_note_id=PID"

// The stock ledger rows of a return to the supplier carry the movement type "B".
#define QUERY_FOR_DEBIT_NOTE_KARDEX_DELETION                                                       \
    "delete from kardex where transaction_type = 'B' And source_document_id ="

// A printf format that takes the file and the line.
#define ERR_DELETING_LINES "Err deleting lines [file %s, line %d]: \nErr\n"

namespace {

// A note counts as coming from a credit note when that source column holds data. The descriptor
// uses this test so that only such notes write the settlement target.
bool from_credit_note(const entity_record_s *rec) {
    return entity_get_data(rec, debtn_credit_note_source_document_id) != nullptr;
}

// The INSERT writes the source and never a target; a stored debit note changes
// only the documents that deducted it: a purchase, whatever the note's source,
// or a settlement, for a note from a credit note.
const entity_column_s k_debit_note_columns[] = {
    entity_bare(debtn_purchase_source_document_id, "purchase_source_document_id", ENTITY_OPTIONAL)
        .insert_only(),
    entity_bare(debtn_credit_note_source_document_id, "credit_note_source_document_id",
                ENTITY_OPTIONAL)
        .insert_only(),
    entity_bare(debtn_supplier_id, "supplier_id").insert_only(),
    entity_date_smart(debtn_date, "date").insert_only(),
    entity_bare(debtn_derived_vat, "derived_vat").insert_only(),
    entity_bare(debtn_derived_total, "derived_total").insert_only(),
    entity_bare(debtn_consigned, "consigned").insert_only(),
    entity_text(debtn_status, "status").insert_only(),
    entity_text(debtn_note, "note", ENTITY_OPTIONAL).insert_only(),
    entity_created_by(),
    entity_created_at(),
    entity_bare(debtn_purchase_target_document_id, "purchase_target_document_id", ENTITY_NULLABLE)
        .update_only(),
    entity_bare(debtn_consigned_operation_target_document_id,
                "consigned_operation_target_document_id", ENTITY_NULLABLE)
        .update_only()
        .when(from_credit_note),
    entity_updated_by(),
    entity_updated_at(),
};

// Load, save and delete of the row are all driven by this table and these statements.
const entity_descriptor_s k_debit_note_descriptor = {
    .table = "debit_notes",
    .num_items = debtn_num_items,
    .columns = k_debit_note_columns,
    .select_by_id = QUERY_FOR_SINGLE_DEBIT_NOTE,
    .select_mode = invRS_QUERY_REPLACE,
    .delete_by_id = QUERY_FOR_DEBIT_NOTE_DELETION,
    .save_failed = ENTITY_SAVE_FAILED,
};

// Line ids come in id order, and each line is allocated, loaded and freed by the line functions
// given here.
const entity_lines_description<inv_debit_note_line_s> k_debit_note_lines = {
    QUERY_FOR_DEBIT_NOTE_LINES, inv_debit_note_line_alloc, inv_debit_note_line_free,
    inv_debit_note_line_load};

// The addendum ids are copies made by strdup, so the list frees them with free.
void free_text(void *text) {
    std::free(text);
}

// The column of the document that deducts a note, and what else such a
// document asks of the note.
const char *target_column(debit_note_deduction by) {
    return by == debit_note_deduction::purchase ? "purchase_target_document_id"
                                                : "consigned_operation_target_document_id";
}

const char *deduction_condition(debit_note_deduction by) {
    return by == debit_note_deduction::purchase ? "" : " and consigned = 1";
}

// The engine's count of the rows the last statement changed (0 or 1 here), or
// -1 when the statement failed.
int changed_row(conn_t conn, const std::string &sql, const std::vector<sql_param> &params) {
    // A null recordset: only the success of the statement and the engine's changed-row count are
    // used.
    if (recordset_execute_params(nullptr, sql.c_str(), conn, params) != 0) return -1;
    return recordset_changed_rows(conn) == 1 ? 1 : 0;
}

} // namespace

bool inv_debit_note_s::allocate_children() {
    // When the lines list fails, no id list is made and false is returned.
    lines = lomi_list_alloc(entity_killer<&inv_debit_note_line_free>);
    if (!lines) return false;
    doc_ids = lomi_list_alloc(free_text);
    return doc_ids != nullptr;
}

// The record owns all four children, including the transient purchase.
inv_debit_note_s::~inv_debit_note_s() {
    lomi_list_free(lines);
    lomi_list_free(doc_ids);
    inv_receipt_free(receipt);
    inv_purchase_free(transient_purchase);
}

ENTITY_RECORD_DEFINE(inv_debit_note, k_debit_note_descriptor)
ENTITY_LINES_DEFINE(inv_debit_note, inv_debit_note_line, lines)

int inv_debit_note_load(inv_debit_note_t rec, const char *entity_id) {
    // A row that fails to load skips the lines, and the result then depends only on loading the
    // lines.
    if (!entity_load(rec, entity_id)) return 0;
    return inv_debit_note_load_lines(rec);
}

int inv_debit_note_save(inv_debit_note_t rec, const char *user_id) {
    if (!rec) return 0;
    // Read before entity_save, which may change the new-record flag.
    const bool inserting = rec->is_new_record != 0;
    if (!entity_save(rec, user_id)) return 0;
    // An update writes only the row; lines and receipt are written only for a new note.
    if (!inserting) return 1;
    if (!inv_debit_note_save_lines(rec, user_id)) return 0;
    // A new note without an attached receipt still counts as saved.
    if (!rec->receipt) return 1;
    return buying_save_document_receipt(rec->receipt,
                                        {INV_DEBIT_NOTE_STATUS(rec),
                                         INV_DEBIT_NOTE_SUPPLIER_ID(rec),
                                         DB_LUT_RECEIPT_TYPE_DEBIT_NOTE, INV_DEBIT_NOTE_ID(rec)},
                                        true, user_id);
}

bool inv_debit_note_is_unused(inv_debit_note_t rec) {
    const char *status = INV_DEBIT_NOTE_STATUS(rec);
    return rec && status && std::strcmp(status, RETURN_STATUS_CREATED) == 0 &&
           !INV_DEBIT_NOTE_PURCHASE_TARGET_DOCUMENT_ID(rec) &&
           !INV_DEBIT_NOTE_CONSIGNED_OPERATION_TARGET_DOCUMENT_ID(rec);
}

int inv_debit_note_take(conn_t conn, const char *id, debit_note_deduction by,
                        const char *document_id, const char *supplier_id, const char *user_id) {
    // Without a timestamp expression no statement is built, and the result is -1, the same as a
    // failed statement.
    const char *now = entity_timestamp_expression();
    if (!now) return -1;
    // For a settlement the statement reads "update debit_notes set
    // consigned_operation_target_document_id = ?, updated_by = ?, updated_at = <now> where id = ?
    // and supplier_id = ? and status = 'C' and … is null and consigned = 1"; the parameters below
    // bind in that order.
    const std::string sql = std::string("update debit_notes set ") + target_column(by) +
                            " = ?, updated_by = ?, updated_at = " + now +
                            " where id = ? and supplier_id = ? and " DEBIT_NOTE_UNUSED +
                            deduction_condition(by);
    return changed_row(conn, sql,
                       {sql_param::number(document_id), sql_param::number(user_id),
                        sql_param::number(id), sql_param::number(supplier_id)});
}

int inv_debit_note_release_from_purchase(conn_t conn, const char *id, const char *purchase_id,
                                         const char *user_id) {
    const char *now = entity_timestamp_expression();
    if (!now) return -1;
    // The target must still be this purchase, so a note that another purchase now holds is left
    // alone and gives 0.
    const std::string sql = std::string("update debit_notes set purchase_target_document_id = "
                                        "NULL, updated_by = ?, updated_at = ") +
                            now + " where id = ? and purchase_target_document_id = ?";
    return changed_row(
        conn, sql,
        {sql_param::number(user_id), sql_param::number(id), sql_param::number(purchase_id)});
}

int inv_debit_note_delete(inv_debit_note_t rec, const char *user_id) {
    if (!rec) return 0;
    // Steps run as lines, receipt, row. A failed line or a missing or failed receipt stops the
    // delete before the row, and lines already deleted stay deleted.
    if (!inv_debit_note_delete_lines(rec, user_id)) return 0;
    if (!rec->receipt || !inv_receipt_delete(rec->receipt, user_id)) return 0;
    return entity_delete(rec);
}

// The user id is not used here.
int inv_debit_note_delete_kardex_records(inv_debit_note_t rec, const char *) {
    if (!rec) return 0;
    const char *id = INV_DEBIT_NOTE_ID(rec);
    // The id is checked as an integer before it is pasted into the statement; a bad id and a
    // failed statement both print the delete diagnostic.
    if (!sql_is_integer(id) ||
        recordset_execute(nullptr,
                          (std::string(QUERY_FOR_DEBIT_NOTE_KARDEX_DELETION) + id + ";").c_str(),
                          rec->conn) != 0) {
        entity_print_diagnostic(rec, ENTITY_DELETE_FAILED);
        return 0;
    }
    return 1;
}

int inv_debit_note_load_lines(inv_debit_note_t rec) {
    return rec ? entity_load_lines(rec, rec->lines, k_debit_note_lines) : 0;
}

int inv_debit_note_save_lines(inv_debit_note_t rec, const char *user_id) {
    if (!rec) return 0;
    // Each line is saved with the same user id; debtn_line_debit_note_id names the line field that
    // ties the line to this note.
    return entity_save_lines<inv_debit_note_line_s>(
        rec, rec->lines, debtn_line_debit_note_id,
        [user_id](inv_debit_note_line_t line) { return inv_debit_note_line_save(line, user_id); });
}

int inv_debit_note_delete_lines(inv_debit_note_t rec, const char *user_id) {
    if (!rec) return 0;
    const int count = inv_debit_note_get_lines_count(rec);
    // Positions count from 1 and the walk stops at the first failure.
    for (int pos = 1; pos <= count; ++pos) {
        if (!inv_debit_note_line_delete(inv_debit_note_get_line_by_position(rec, pos), user_id)) {
            entity_print_diagnostic(rec, ERR_DELETING_LINES);
            return 0;
        }
    }
    return 1;
}

int inv_debit_note_cmp_key(const void *line, const void *key) {
    // Compares the line's store product detail id, as an integer, with the key.
    return entity_cmp_int_key<inv_debit_note_line_s, debtn_line_store_product_detail_id>(line, key);
}

inv_debit_note_line_t inv_debit_note_get_line(inv_debit_note_t rec, int spd_id) {
    if (!rec) return nullptr;
    return entity_find_line<inv_debit_note_line_s>(rec->lines, inv_debit_note_cmp_key, spd_id);
}

void inv_debit_note_set_receipt(inv_debit_note_t rec, inv_receipt_t receipt) {
    if (rec) entity_attach_owned(rec->receipt, receipt, inv_receipt_free);
}

inv_receipt_t inv_debit_note_get_receipt(inv_debit_note_t rec) {
    return rec ? rec->receipt : nullptr;
}

int inv_debit_note_load_receipt(inv_debit_note_t rec) {
    if (!rec) return 0;
    // The receipt type value goes where the statement names DEBIT_NOTE_TYPE_ID; the message is the
    // one printed when no receipt row is found.
    return load_document_receipt_of_type(
        rec, QUERY_FOR_DEBIT_NOTE_RECEIPT_ID, "DEBIT_NOTE_TYPE_ID", DB_LUT_RECEIPT_TYPE_DEBIT_NOTE,
        rec->receipt, "Err\ninv_debit_note_load_receipt receipt id not found on DB\n");
}

int inv_debit_note_load_addendum_docs_id(inv_debit_note_t rec) {
    if (!rec) return 0;
    const char *id = INV_DEBIT_NOTE_ID(rec);
    if (!sql_is_integer(id)) return 0;
    recordset_t rs = nullptr;
    if (!recordset_single_select(&rs, rec->conn, QUERY_FOR_DEBIT_NOTE_ADDENDUM_DOCS_ID, id,
                                 invRS_QUERY_REPLACE))
        return 0;
    // The old ids are flushed only once the select has worked, so a failed select leaves them.
    lomi_list_flush(rec->doc_ids);
    for (record_t row = recordset_first(rs); row; row = recordset_movenext(rs)) {
        const char *doc_id = record_column_value(row, 1);
        // A null column is kept as an empty text, so the positions stay in step with the rows.
        // When the insert fails the copy is freed here.
        char *copy = strdup(doc_id ? doc_id : "");
        if (copy && !lomi_list_insert_tail(rec->doc_ids, copy)) std::free(copy);
    }
    recordset_free(rs);
    return lomi_list_get_size(rec->doc_ids) > 0 ? 1 : 0;
}

int inv_debit_note_get_docs_count(inv_debit_note_t rec) {
    return rec ? lomi_list_get_size(rec->doc_ids) : 0;
}

const char *inv_debit_note_get_doc_id_by_position(inv_debit_note_t rec, int position) {
    // Positions start at 1; 0 and negatives give null without asking the list.
    if (!rec || position <= 0) return nullptr;
    return static_cast<const char *>(
        lomi_list_search_by_position(rec->doc_ids, static_cast<size_t>(position)));
}

inv_purchase_t inv_debit_note_get_transient_purchase(inv_debit_note_t rec) {
    return rec ? rec->transient_purchase : nullptr;
}

void inv_debit_note_set_transient_purchase(inv_debit_note_t rec, inv_purchase_t purchase) {
    if (rec) rec->transient_purchase = purchase;
}

// Defines a getter (0 for a null record) and a setter (ignored for a null record) for one int
// transient field; the three uses follow.
#define DEBIT_NOTE_TRANSIENT(name)                                                                 \
    int inv_debit_note_get_transient_##name(inv_debit_note_t rec) {                                \
        return rec ? rec->transient_##name : 0;                                                    \
    }                                                                                              \
    void inv_debit_note_set_transient_##name(inv_debit_note_t rec, int value) {                    \
        if (rec) rec->transient_##name = value;                                                    \
    }

DEBIT_NOTE_TRANSIENT(has_stock_movement)
DEBIT_NOTE_TRANSIENT(stock_transfer_id)
DEBIT_NOTE_TRANSIENT(low_stock_to_null)

char *inv_debit_note_to_string(inv_debit_note_t rec, const char *const *field_names,
                               buffer_t buffer) {
    // Null record or buffer gives null before the record layer is called.
    if (!rec || !buffer) return nullptr;
    return entity_record_to_string(rec, field_names, buffer);
}
