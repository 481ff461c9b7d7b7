/*
 * Stores a product exchange and its lines. The header row goes through k_sold_change_descriptor;
 * the lines go through the entity_lines helpers driven by k_sold_change_lines, which selects the
 * line ids of one exchange. Loading reads the row and then the lines. Saving inserts the row and
 * then the lines, and only for a new record. Deleting removes the row alone. The record owns its
 * line list, which frees each line when the list is freed, and keeps the stock transfer id only in
 * memory.
 */
#include "entities/selling/inv_sold_change.h"

#include "entities/record/entity_lines.h"

#define QUERY_FOR_SINGLE_SOLD_CHANGE                                                               \
    "Select id, sale_document_id, date, is_gift, customer_id, note, created_by, created_at From "  \
    "sold_changes where id ="

// PID marks the place of the exchange id. Ordering by id puts the lines at positions in ascending
// id order.
#define QUERY_FOR_SOLD_CHANGE_LINES                                                                \
    "select id  FROM sold_change_line_items WHERE sold_change_id = PID order by 1"

namespace {

// created_by and created_at come from the shared helpers; the note is the one optional column.
const entity_column_s k_sold_change_columns[] = {
    entity_bare(sold_chg_sale_document_id, "sale_document_id"),
    entity_date(sold_chg_date, "date"),
    entity_bare(sold_chg_is_gift, "is_gift"),
    entity_bare(sold_chg_customer_id, "customer_id"),
    entity_created_by(),
    entity_created_at(),
    entity_text(sold_chg_note, "note", ENTITY_OPTIONAL),
};

// The delete text ends with "id= " so the record's id can follow it.
const entity_descriptor_s k_sold_change_descriptor = {
    .table = "sold_changes",
    .num_items = sold_chg_num_items,
    .columns = k_sold_change_columns,
    .select_by_id = QUERY_FOR_SINGLE_SOLD_CHANGE,
    .select_mode = invRS_QUERY_CONCAT,
    .delete_by_id = "Delete From \"sold_changes\" Where id= ",
    .save_failed = ENTITY_SAVE_FAILED,
};

const entity_lines_description<inv_sold_change_line_s> k_sold_change_lines = {
    QUERY_FOR_SOLD_CHANGE_LINES, inv_sold_change_line_alloc, inv_sold_change_line_free,
    inv_sold_change_line_load, false};

} // namespace

// Gives the list a killer that calls inv_sold_change_line_free on each element. Returns false when
// the list could not be allocated.
bool inv_sold_change_s::allocate_children() {
    lines = lomi_list_alloc(entity_killer<&inv_sold_change_line_free>);
    return lines != nullptr;
}

// Freeing the list also frees every line it holds.
inv_sold_change_s::~inv_sold_change_s() {
    lomi_list_free(lines);
    entity_text_wipe(transient_stock_transfer_id);
}

ENTITY_RECORD_DEFINE(inv_sold_change, k_sold_change_descriptor)
ENTITY_LINES_DEFINE(inv_sold_change, inv_sold_change_line, lines)

int inv_sold_change_load(inv_sold_change_t rec, const char *id) {
    // A missing row ends the load before any line query is made.
    if (!entity_load(rec, id)) return 0;
    return inv_sold_change_load_lines(rec);
}

int inv_sold_change_save(inv_sold_change_t rec, const char *user_id) {
    if (!rec) return 0;
    // A stored exchange returns 1 before any write, so saving twice inserts nothing the second
    // time.
    if (!rec->is_new_record) return 1;
    if (!entity_save(rec, user_id)) return 0;
    // A record without a line list counts as saved once its row is inserted.
    return rec->lines ? inv_sold_change_save_lines(rec) : 1;
}

int inv_sold_change_delete(inv_sold_change_t rec, const char *) {
    return entity_delete(rec);
}

int inv_sold_change_load_lines(inv_sold_change_t rec) {
    return rec ? entity_load_lines(rec, rec->lines, k_sold_change_lines) : 0;
}

int inv_sold_change_save_lines(inv_sold_change_t rec) {
    if (!rec) return 0;
    // Names the line slot that holds the exchange id and saves each line with
    // inv_sold_change_line_save.
    return entity_save_lines<inv_sold_change_line_s>(
        rec, rec->lines, sold_change_line_sold_change_id,
        [](inv_sold_change_line_t line) { return inv_sold_change_line_save(line); });
}

// Compares the line's target store product detail id text with key; inv_sold_change_get_line uses
// it.
int inv_sold_change_line_cmp_key(const void *line, const void *key) {
    return entity_cmp_text_key<inv_sold_change_line_s,
                               sold_change_line_target_store_product_detail_id>(line, key);
}

inv_sold_change_line_t inv_sold_change_get_line(inv_sold_change_t rec, const char *target_spd_id) {
    if (!rec) return nullptr;
    return entity_find_line<inv_sold_change_line_s>(rec->lines, inv_sold_change_line_cmp_key,
                                                    target_spd_id);
}

void inv_sold_change_set_stock_transfers(inv_sold_change_t rec) {
    // Only sets the flag; no function here clears it.
    if (rec) rec->has_stock_transfers |= 1;
}

int inv_sold_change_has_stock_transfers(inv_sold_change_t rec) {
    return rec ? rec->has_stock_transfers : 0;
}

const char *inv_sold_change_get_transient_stock_transfer_id(inv_sold_change_t rec) {
    // The pointer refers to the record's own string, so it lasts only until the id is replaced or
    // the record is destroyed.
    return rec && rec->transient_stock_transfer_id ? rec->transient_stock_transfer_id->c_str()
                                                   : nullptr;
}

void inv_sold_change_set_transient_stock_transfer_id(inv_sold_change_t rec, const char *id) {
    if (rec) entity_text_replace(rec->transient_stock_transfer_id, id);
}
