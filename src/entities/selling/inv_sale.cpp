/*
 * Implements the sale record. A column table and a descriptor tell the generic entity code how to
 * read and write a sale_documents row. The functions here add the lines, the receipt, the printed
 * number and the credit notes applied to the sale. Loading reads the row, then the lines, then
 * counts the credit notes made from the sale. Saving writes the row and then either the lines and
 * receipt of a new sale, or only the receipt of an annulled one. The application-wide objects
 * supply the business date and the till properties.
 */
#include "entities/selling/inv_sale.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "entities/money/inv_receipt.h"
#include "entities/money/money_cents.h"
#include "entities/record/entity_lines.h"
#include "entities/selling/document_receipt.h"
#include "foundation/config/properties.h"
#include "foundation/registry/app_context.h"
#include "foundation/settings/bizcfg.h"

// The select lists columns in tbl_sale_documents_e order with id first, so select position n lands
// on index n. The descriptor's CONCAT mode appends the id after the trailing "= ".
#define QUERY_FOR_SINGLE_SALE                                                                      \
    "select id, customer_id, ticket_number, date, reference, derived_vat, derived_total, "         \
    "is_customer_credit_charged, status, note, created_by, updated_by, created_at, updated_at  "   \
    "from sale_documents where id = "

// PID stands for the sale id. Rows come back in id order, and line positions follow that order.
#define QUERY_FOR_SALE_LINES                                                                       \
    "select id  FROM sale_document_line_items WHERE sale_document_id = PID order by 1"

// The query ends at "=" so the call in inv_sale_load can append the placeholder PID, which
// sql_fill replaces with the sale id as an integer.
#define QUERY_FOR_SALE_CREDIT_NOTES_COUNT                                                          \
    "select count(id) From credit_notes Where sale_source_document_id="

// Left open on purpose: the exchange helper appends the chosen ids and the closing parenthesis,
// and each id must first pass sql_is_integer.
#define QUERY_FOR_CHOSEN_SALE_LINES "select id FROM sale_document_line_items WHERE id In ( "

// Keyed by sale_target_document_id, unlike the count in inv_sale_load, which uses
// sale_source_document_id. PID is replaced by the sale id.
#define QUERY_FOR_REVERSE_CREDIT_NOTES                                                             \
    "select id  FROM credit_notes WHERE sale_target_document_id = PID And Status = 'C' order by 1"

namespace {

// Maps enum indexes to column names for the generic code. Only status and the four audit entries
// lack insert_only, which is what limits a stored sale to status changes. The index inside each
// entry, not its position in this table, ties the entry to its column.
const entity_column_s k_sale_columns[] = {
    entity_date(sale_date, "date").insert_only(),
    entity_bare(sale_derived_vat, "derived_vat").insert_only(),
    entity_bare(sale_derived_total, "derived_total").insert_only(),
    entity_text(sale_status, "status"),
    entity_created_by(),
    entity_created_at(),
    entity_bare(sale_customer_id, "customer_id", ENTITY_OPTIONAL).insert_only(),
    entity_bare(sale_ticket_number, "ticket_number", ENTITY_OPTIONAL).insert_only(),
    entity_text(sale_reference, "reference", ENTITY_OPTIONAL).insert_only(),
    entity_text(sale_note, "note", ENTITY_OPTIONAL).insert_only(),
    entity_bare(sale_is_customer_credit_charged, "is_customer_credit_charged", ENTITY_OPTIONAL)
        .insert_only(),
    entity_updated_by(),
    entity_updated_at(),
};

// delete_by_id is null, so the generic code has no delete statement for a sale.
const entity_descriptor_s k_sale_descriptor = {
    .table = "sale_documents",
    .num_items = sale_num_items,
    .columns = k_sale_columns,
    .select_by_id = QUERY_FOR_SINGLE_SALE,
    .select_mode = invRS_QUERY_CONCAT,
    .delete_by_id = nullptr,
    .save_failed = ENTITY_SAVE_FAILED,
    .keeps_new_after_insert = true,
};

// Tells entity_load_lines how to list the line ids and how to allocate, free and load each
// inv_sale_line.
const entity_lines_description<inv_sale_line_s> k_sale_lines = {
    QUERY_FOR_SALE_LINES, inv_sale_line_alloc, inv_sale_line_free, inv_sale_line_load};

// Returns null when no bizcfg object is registered, and the receipt then gets a null date.
const char *business_date() {
    bizcfg_t cfg = objects_get<&bizcfg_free>(get_global_app_objects());
    return cfg ? bizcfg_get_transaction_date_iso_dashes(cfg) : nullptr;
}

// Looks up a till setting in the application's properties list; callers treat null as unset.
const char *property(const char *key) {
    return properties_list_get(objects_get<&properties_list_free>(get_global_app_objects()), key);
}

// Compares against "A". The status text must not be null, since strcmp needs two strings.
bool is_annulled(inv_sale_t rec) {
    return std::strcmp(INV_SALE_GET_STATUS(rec), SALE_STATUS_CANCELLED) == 0;
}

// A new sale's receipt: its customer, type, business date and the new id;
// its payments merged per type.
void prepare_new_receipt(inv_sale_t rec) {
    inv_receipt_t receipt = rec->receipt;
    INV_RECEIPT_SET_CUSTOMER_ID(receipt, INV_SALE_CUSTOMER_ID(rec));
    INV_RECEIPT_SET_TYPE(receipt, DB_LUT_RECEIPT_TYPE_SALE);
    INV_RECEIPT_SET_DATE(receipt, business_date());
    // Reads the sale id at this point, which comes after the row was saved, so the receipt links
    // to the stored sale.
    INV_RECEIPT_SET_DOCUMENT_ID(receipt, INV_SALE_ID(rec));
    inv_receipt_set_new_instance(receipt);
    inv_receipt_consolidate_payments_before_saving_sale(receipt);
}

} // namespace

// Each list frees its members with the matching record free function, which makes the sale own its
// lines and its reverse credit notes. Returns false if either list could not be made.
bool inv_sale_s::allocate_children() {
    lines = lomi_list_alloc(entity_killer<&inv_sale_line_free>);
    reverse_credit_notes = lomi_list_alloc(entity_killer<&inv_credit_note_free>);
    return lines && reverse_credit_notes;
}

// Frees both receipts, so a receipt handed over through inv_sale_set_receipt or
// inv_sale_set_receipt_cloned must not also be freed by the caller.
inv_sale_s::~inv_sale_s() {
    lomi_list_free(lines);
    lomi_list_free(reverse_credit_notes);
    inv_receipt_free(receipt);
    inv_receipt_free(raw_receipt);
    entity_text_wipe(transient_stock_transfer_id);
    entity_text_wipe(transient_all_junction);
    entity_text_wipe(transient_print_number);
    entity_text_wipe(reverse_credit_notes_accumulated_value);
    buffer_free(data_as_json);
}

// The next line provides inv_sale_add_line, inv_sale_get_lines_count and
// inv_sale_get_line_by_position over the lines member.
ENTITY_RECORD_DEFINE(inv_sale, k_sale_descriptor)
ENTITY_LINES_DEFINE(inv_sale, inv_sale_line, lines)

int inv_sale_load(inv_sale_t rec, const char *id_sale) {
    if (!entity_load(rec, id_sale)) return 0;
    if (!inv_sale_load_lines(rec)) return 0;
    // Counts the credit notes made from this sale; any count above zero sets the flag.
    const long credit_notes =
        entity_query_count(rec->conn, sql_fill(QUERY_FOR_SALE_CREDIT_NOTES_COUNT "PID",
                                               {{"PID", SQL_INTEGER, INV_SALE_ID(rec)}}));
    rec->transient_has_credit_notes = credit_notes > 0 ? 1 : 0;
    return 1;
}

int inv_sale_save(inv_sale_t rec, const char *user_id) {
    if (!rec) return 0;
    // Captured before entity_save, so every later step uses the state the record had on entry.
    const bool is_new = rec->is_new_record != 0;
    // created_by is set only on the first insert, so a stored sale keeps its original creator.
    if (is_new) INV_SALE_SET_CREATED_BY(rec, user_id);
    int result = entity_save(rec, user_id);
    // Lines are written only with a new sale; saving a stored sale never rewrites them.
    if (result && is_new && rec->lines) result = inv_sale_save_lines(rec);
    // A failure stops before the receipt is touched, and a sale without a receipt returns the row
    // result.
    if (!result || !rec->receipt) return result;
    // The receipt of a stored sale is written only when the sale is annulled.
    if (!is_new && !is_annulled(rec)) return result;
    // The receipt takes the sale's status text, for example "A" when the sale is annulled.
    INV_RECEIPT_SET_STATUS(rec->receipt, INV_SALE_STATUS(rec));
    // Only a new sale's receipt gets its customer, type, date, sale id and merged payments. An
    // annulled stored receipt keeps what was loaded.
    if (is_new) prepare_new_receipt(rec);
    return inv_receipt_save(rec->receipt, user_id);
}

int inv_sale_load_lines(inv_sale_t rec) {
    return rec ? entity_load_lines(rec, rec->lines, k_sale_lines) : 0;
}

// Names sale_line_sale_document_id as the column that ties each line to this sale, and saves each
// line with inv_sale_line_save.
int inv_sale_save_lines(inv_sale_t rec) {
    if (!rec) return 0;
    return entity_save_lines<inv_sale_line_s>(
        rec, rec->lines, sale_line_sale_document_id,
        [](inv_sale_line_t line) { return inv_sale_line_save(line); });
}

// Compares a line's store product id text with the key text, in the form the list search expects.
int inv_sale_line_cmp_key(const void *line, const void *key) {
    return entity_cmp_text_key<inv_sale_line_s, sale_line_store_product_id>(line, key);
}

inv_sale_line_t inv_sale_get_line(inv_sale_t rec, const char *spd_id) {
    if (!rec) return nullptr;
    return entity_find_line<inv_sale_line_s>(rec->lines, inv_sale_line_cmp_key, spd_id);
}

int inv_sale_load_receipt(inv_sale_t rec) {
    if (!rec) return 0;
    return load_document_receipt(rec, rec->receipt, DB_LUT_RECEIPT_TYPE_SALE,
                                 "Err\ninv_sale_load_receipt receipt id not found on DB\n");
}

// The sale takes ownership here, and its destructor frees whatever receipt is attached.
void inv_sale_set_receipt(inv_sale_t rec, inv_receipt_t receipt) {
    if (rec) entity_attach_owned(rec->receipt, receipt, inv_receipt_free);
}

// Attaches to raw_receipt, not receipt; inv_sale_save never writes this copy.
void inv_sale_set_receipt_cloned(inv_sale_t rec, inv_receipt_t receipt) {
    if (rec) entity_attach_owned(rec->raw_receipt, receipt, inv_receipt_free);
}

inv_receipt_t inv_sale_get_receipt(inv_sale_t rec) {
    return rec ? rec->receipt : nullptr;
}

const char *inv_sale_get_print_id(inv_sale_t rec) {
    if (!rec) return nullptr;
    // Once composed, the number is reused even if the properties or the receipt number change
    // later.
    if (rec->transient_print_number) return rec->transient_print_number->c_str();
    const char *number = INV_RECEIPT_NUMBER(rec->receipt);
    if (!number) return nullptr;
    const char *size = property("till_receipt_size");
    const char *prefix = property("till_receipt_prefix");
    const long length = static_cast<long>(std::strlen(number));
    // A missing size means no padding, and a size that is not a number parses as 0.
    const long wanted = size ? std::strtol(size, nullptr, 10) : 0;
    std::string text = prefix ? prefix : "";
    // Example: prefix "T", size "6" and number "42" give wanted 6 > length 2, so four zeros go in
    // and the result is "T000042". A number longer than the size is kept whole.
    if (size && wanted > length) text.append(static_cast<size_t>(wanted - length), '0');
    text += number;
    // Empty only when both the prefix and the number are empty. Nothing is stored then, so a later
    // call composes again.
    if (text.empty()) return nullptr;
    return entity_text_replace(rec->transient_print_number, text.c_str());
}

buffer_t inv_sale_get_json_data(inv_sale_t rec) {
    return rec ? rec->data_as_json : nullptr;
}

// Only ever turns the flag on; no function here clears it.
void inv_sale_set_stock_transfers(inv_sale_t rec) {
    if (rec) rec->has_stock_transfers |= 1;
}

int inv_sale_has_stock_transfers(inv_sale_t rec) {
    return rec ? rec->has_stock_transfers : 0;
}

void inv_sale_get_sold_items_for_product_exchange_helper(inv_sale_t rec, lomi_list_t ids) {
    if (!rec || !rec->lines || !ids) return;
    // Flushes ids first, so old entries are released by the list's own free function.
    lomi_list_flush(ids);
    const int count = inv_sale_get_lines_count(rec);
    for (int pos = 1; pos <= count; ++pos) {
        char *copy = strdup(INV_SALE_LINE_GET_ID(inv_sale_get_line_by_position(rec, pos)));
        // On a failed copy or insert, the function stops and leaves ids holding the copies made so
        // far. The copy that was not inserted is freed here because the list never took it.
        if (!copy || !lomi_list_insert_tail(ids, copy)) {
            std::free(copy);
            return;
        }
    }
}

int inv_sale_get_chosen_sold_items_for_product_exchange_helper(conn_t conn, lomi_list_t ids,
                                                               lomi_list_t lines) {
    if (!ids || !lines) return 0;
    std::string sql = QUERY_FOR_CHOSEN_SALE_LINES;
    const int count = lomi_list_get_size(ids);
    for (int pos = 1; pos <= count; ++pos) {
        const char *id =
            static_cast<const char *>(lomi_list_search_by_position(ids, static_cast<size_t>(pos)));
        // Every id must be integer text before it is spliced into the SQL. One bad id returns 0
        // before any query runs or lines changes.
        if (!sql_is_integer(id)) return 0;
        // Example: ids "7" and "9" build "... In ( 7, 9) order by 1".
        if (pos > 1) sql += ", ";
        sql += id;
    }
    sql += ") order by 1";
    recordset_t rs = nullptr;
    if (!recordset_single_select(&rs, conn, sql.c_str(), nullptr, invRS_QUERY_CONCAT)) return 0;
    // lines is flushed only after the query ran, so a failed query leaves it untouched.
    lomi_list_flush(lines);
    for (record_t row = recordset_first(rs); row; row = recordset_movenext(rs)) {
        inv_sale_line_t line = inv_sale_line_alloc(conn);
        // A failed allocation stops reading, but the call still returns 1 with the lines made so
        // far.
        if (!line) break;
        inv_sale_line_load(line, record_column_value(row, 1));
        // If the list refuses the line, the line is freed here; otherwise the list owns it.
        if (!lomi_list_insert_tail(lines, line)) inv_sale_line_free(line);
    }
    recordset_free(rs);
    return 1;
}

const char *inv_sale_get_transient_stock_transfer_id(inv_sale_t rec) {
    return rec && rec->transient_stock_transfer_id ? rec->transient_stock_transfer_id->c_str()
                                                   : nullptr;
}

void inv_sale_set_transient_stock_transfer_id(inv_sale_t rec, const char *id) {
    if (rec) entity_text_replace(rec->transient_stock_transfer_id, id);
}

const char *inv_sale_get_transient_all_junction(inv_sale_t rec) {
    return rec && rec->transient_all_junction ? rec->transient_all_junction->c_str() : nullptr;
}

void inv_sale_set_transient_all_junction(inv_sale_t rec, const char *text) {
    if (rec) entity_text_replace(rec->transient_all_junction, text);
}

int inv_sale_get_transient_has_credit_notes(inv_sale_t rec) {
    return rec ? rec->transient_has_credit_notes : 0;
}

void inv_sale_set_transient_has_credit_notes(inv_sale_t rec, int has) {
    if (rec) rec->transient_has_credit_notes = has;
}

int inv_sale_get_transient_receipt_has_debt_payment(inv_sale_t rec) {
    return rec ? rec->transient_receipt_has_debt_payment : 0;
}

void inv_sale_set_transient_receipt_has_debt_payment(inv_sale_t rec, int has) {
    if (rec) rec->transient_receipt_has_debt_payment = has;
}

void inv_sale_set_sales_person(inv_sale_t rec, inv_user_t user) {
    if (rec) rec->transient_sales_person = user;
}

// Returns null when either argument is null. Adding does not reset the accumulated value text, so
// a total composed earlier stays as it was.
line_e_t inv_sale_add_reverse_credit_note(inv_sale_t rec, inv_credit_note_t credit_note) {
    return rec && credit_note ? lomi_list_insert_tail(rec->reverse_credit_notes, credit_note)
                              : nullptr;
}

// Positions start at 1; zero and negative positions give null.
inv_credit_note_t inv_sale_get_reverse_credit_note_by_position(inv_sale_t rec, int position) {
    if (!rec || position <= 0) return nullptr;
    return static_cast<inv_credit_note_t>(
        lomi_list_search_by_position(rec->reverse_credit_notes, static_cast<size_t>(position)));
}

int inv_sale_get_reverse_credit_notes_count(inv_sale_t rec) {
    return rec ? lomi_list_get_size(rec->reverse_credit_notes) : 0;
}

int inv_sale_load_reverse_credit_notes(inv_sale_t rec) {
    if (!rec) return 0;
    // Flushes first, so existing notes, including ones added by hand, are freed even if the id
    // check or the query then fails.
    lomi_list_flush(rec->reverse_credit_notes);
    const char *id = INV_SALE_ID(rec);
    // The id must be integer text because REPLACE mode substitutes it for PID in the query.
    if (!sql_is_integer(id)) return 0;
    recordset_t rs = nullptr;
    if (!recordset_single_select(&rs, rec->conn, QUERY_FOR_REVERSE_CREDIT_NOTES, id,
                                 invRS_QUERY_REPLACE))
        return 0;
    for (record_t row = recordset_first(rs); row; row = recordset_movenext(rs)) {
        inv_credit_note_t note = inv_credit_note_alloc(rec->conn);
        if (!note) break;
        inv_credit_note_load(note, record_column_value(row, 1));
        // If the list refuses the note, the note is freed here; otherwise the list owns it.
        if (!lomi_list_insert_tail(rec->reverse_credit_notes, note)) inv_credit_note_free(note);
    }
    recordset_free(rs);
    // Returns 1 only if at least one note reached the list. A query with no rows and one where
    // every allocation failed both give 0.
    return inv_sale_get_reverse_credit_notes_count(rec) > 0 ? 1 : 0;
}

namespace {

// Sums each note's derived total in whole cents, with a note that yields no amount counting as
// zero. Example: 10.50 and 4.25 give 1475.
long long reversed_credit_notes_cents(inv_sale_t rec) {
    long long cents = 0;
    const int count = inv_sale_get_reverse_credit_notes_count(rec);
    for (int pos = 1; pos <= count; ++pos)
        cents += money_cents_or_zero(
            INV_CREDIT_NOTE_DERIVED_TOTAL(inv_sale_get_reverse_credit_note_by_position(rec, pos)));
    return cents;
}

} // namespace

const char *inv_sale_get_reversed_credit_notes_accumulated_value(inv_sale_t rec) {
    if (!rec) return nullptr;
    // Composed only on the first call, so reloading or adding notes later does not change the
    // stored text.
    if (!rec->reverse_credit_notes_accumulated_value)
        entity_text_replace(rec->reverse_credit_notes_accumulated_value,
                            money_format_cents(reversed_credit_notes_cents(rec)).c_str());
    return rec->reverse_credit_notes_accumulated_value
               ? rec->reverse_credit_notes_accumulated_value->c_str()
               : nullptr;
}

double inv_sale_get_reversed_credit_notes_total_helper(inv_sale_t rec) {
    // Divides the cent sum by 100 only at the end, so 1475 cents gives 14.75. A null rec gives
    // 0.0.
    return rec ? static_cast<double>(reversed_credit_notes_cents(rec)) / 100.0 : 0.0;
}
