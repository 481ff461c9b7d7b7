/*
 * Stores asset disposal documents and their line items through the shared entity code. The
 * document row loads first, then its lines through a query for their ids. Lines are saved only
 * when the document itself was just inserted, and on delete each line is deleted before the
 * document. The lines live in a list the document owns, and a line can be found by its store
 * product detail id.
 */
#include "entities/stock_control/inv_asset_disposal.h"

// PID is replaced by the id because the descriptor uses invRS_QUERY_REPLACE, unlike the kardex and
// transfer statements, which append it.
#define QUERY_FOR_SINGLE_ASSET_DISPOSAL                                                            \
    "Select id, frontshop_type, date, derived_total, status, created_by, updated_by, created_at, " \
    "updated_at From asset_disposal_documents Where id = PID"

// Ordering by id keeps line positions in id order, so position 1 is the line with the lowest id.
#define QUERY_FOR_ASSET_DISPOSAL_LINES                                                             \
    "select id FROM asset_disposal_line_items WHERE asset_disposal_document_id = PID order by 1"

#define QUERY_FOR_ASSET_DISPOSAL_DELETION "Delete From \"asset_disposal_documents\" Where id= "

#define ERR_DELETING_LINES "Err deleting lines [file %s, line %d]: \nErr\n"

namespace {

// Only status can change once the document is stored.
const entity_column_s k_asset_disposal_columns[] = {
    entity_bare(asse_disp_frontshop_type, "frontshop_type").insert_only(),
    entity_date_smart(asse_disp_date, "date").insert_only(),
    entity_bare(asse_disp_derived_total, "derived_total").insert_only(),
    entity_text(asse_disp_status, "status"),
    entity_created_by(),
    entity_created_at(),
    entity_updated_by(),
    entity_updated_at(),
};

const entity_descriptor_s k_asset_disposal_descriptor = {
    .table = "asset_disposal_documents",
    .num_items = asse_disp_num_items,
    .columns = k_asset_disposal_columns,
    .select_by_id = QUERY_FOR_SINGLE_ASSET_DISPOSAL,
    .select_mode = invRS_QUERY_REPLACE,
    .delete_by_id = QUERY_FOR_ASSET_DISPOSAL_DELETION,
    .save_failed = ENTITY_SAVE_FAILED,
};

// Gives entity_load_lines the id query and the functions to allocate, load and free each line.
const entity_lines_description<inv_asset_disposal_line_s> k_asset_disposal_lines = {
    QUERY_FOR_ASSET_DISPOSAL_LINES, inv_asset_disposal_line_alloc, inv_asset_disposal_line_free,
    inv_asset_disposal_line_load};

} // namespace

// When the list is freed, it frees each line with inv_asset_disposal_line_free. A false return
// means the list could not be allocated.
bool inv_asset_disposal_s::allocate_children() {
    lines = lomi_list_alloc(entity_killer<&inv_asset_disposal_line_free>);
    return lines != nullptr;
}

inv_asset_disposal_s::~inv_asset_disposal_s() {
    lomi_list_free(lines);
}

ENTITY_RECORD_DEFINE(inv_asset_disposal, k_asset_disposal_descriptor)
ENTITY_LINES_DEFINE(inv_asset_disposal, inv_asset_disposal_line, lines)

int inv_asset_disposal_load(inv_asset_disposal_t rec, const char *id) {
    // Lines load only after the document loads, so a failed document load returns 0 with no lines
    // loaded.
    if (!entity_load(rec, id)) return 0;
    return inv_asset_disposal_load_lines(rec);
}

int inv_asset_disposal_save(inv_asset_disposal_t rec, const char *user_id) {
    if (!rec) return 0;
    // Read before entity_save so the choice rests on the state before saving. Lines are saved only
    // after an insert, and saving a stored document leaves its lines untouched.
    const bool inserting = rec->is_new_record != 0;
    if (!entity_save(rec, user_id)) return 0;
    return inserting ? inv_asset_disposal_save_lines(rec) : 1;
}

int inv_asset_disposal_delete(inv_asset_disposal_t rec, const char *user_id) {
    if (!inv_asset_disposal_delete_lines(rec, user_id)) return 0;
    return entity_delete(rec);
}

int inv_asset_disposal_load_lines(inv_asset_disposal_t rec) {
    return rec ? entity_load_lines(rec, rec->lines, k_asset_disposal_lines) : 0;
}

int inv_asset_disposal_save_lines(inv_asset_disposal_t rec) {
    if (!rec) return 0;
    // Passes the line column that refers to the document, along with a save function applied to
    // each line.
    return entity_save_lines<inv_asset_disposal_line_s>(
        rec, rec->lines, asse_disp_line_asset_disposal_document_id,
        [](inv_asset_disposal_line_t line) { return inv_asset_disposal_line_save(line); });
}

int inv_asset_disposal_delete_lines(inv_asset_disposal_t rec, const char *user_id) {
    if (!rec) return 0;
    // Lines are deleted from position 1 up to the count taken here. The first failure prints a
    // diagnostic and returns 0, leaving earlier lines deleted and the document in place.
    const int count = inv_asset_disposal_get_lines_count(rec);
    for (int pos = 1; pos <= count; ++pos) {
        if (!inv_asset_disposal_line_delete(inv_asset_disposal_get_line_by_position(rec, pos),
                                            user_id)) {
            entity_print_diagnostic(rec, ERR_DELETING_LINES);
            return 0;
        }
    }
    return 1;
}

int inv_asset_disposal_cmp_key(const void *line, const void *key) {
    // Compares a line's store product detail id with an integer key.
    return entity_cmp_int_key<inv_asset_disposal_line_s, asse_disp_line_store_product_detail_id>(
        line, key);
}

inv_asset_disposal_line_t inv_asset_disposal_get_line(inv_asset_disposal_t rec,
                                                      int store_product_detail_id) {
    if (!rec) return nullptr;
    // The integer id travels to the comparison above as an intptr_t key.
    return entity_find_line<inv_asset_disposal_line_s>(
        rec->lines, inv_asset_disposal_cmp_key, static_cast<intptr_t>(store_product_detail_id));
}
