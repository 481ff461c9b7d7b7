/*
 * Ties a consigning document (supplier, date, waybill code, totals, status) to
 * consigning_documents, and its lines to consigning_document_line_items, through the shared entity
 * record and lines machinery. Loading reads the row and then refills the lines; saving a new
 * document inserts it and then its lines, while a stored one is only passed to entity_save.
 * Deleting removes each line through the line's own delete before the document row, and stops at
 * the first line that fails. Lines can be looked up by store product detail id.
 */
#include "entities/consignment/inv_consigning.h"

#define QUERY_FOR_SINGLE_CONSIGNING                                                                \
    "Select id, supplier_id, supplier_natural_key, date, supplier_waybill_code, note, total, "     \
    "derived_vat, derived_total, status, created_by, updated_by, created_at, updated_at From "     \
    "consigning_documents Where id = PID;"

// "order by 1" sorts on the line id, so lines load in id order.
#define QUERY_FOR_CONSIGNING_LINES                                                                 \
    "select id  FROM consigning_document_line_items WHERE consigning_document_id = PID order by 1"

#define QUERY_FOR_CONSIGNING_DELETION "delete from consigning_documents where id ="

#define ERR_DELETING_LINES "Err deleting lines [file %s, line %d]: \nErr\n"

namespace {

// The note is the last column of the INSERT, and only when it is set.
const entity_column_s k_consigning_columns[] = {
    entity_bare(cons_docs_supplier_id, "supplier_id"),
    entity_text(cons_docs_supplier_natural_key, "supplier_natural_key"),
    entity_date(cons_docs_date, "date"),
    entity_text(cons_docs_supplier_waybill_code, "supplier_waybill_code"),
    entity_bare(cons_docs_total, "total"),
    entity_bare(cons_docs_derived_vat, "derived_vat"),
    entity_bare(cons_docs_derived_total, "derived_total"),
    entity_text(cons_docs_status, "status"),
    entity_created_by(),
    entity_created_at(),
    entity_text(cons_docs_note, "note", ENTITY_OPTIONAL),
};

// Unlike the consigned line, a document has a delete statement, which inv_consigning_delete relies
// on through entity_delete.
const entity_descriptor_s k_consigning_descriptor = {
    .table = "consigning_documents",
    .num_items = cons_docs_num_items,
    .columns = k_consigning_columns,
    .select_by_id = QUERY_FOR_SINGLE_CONSIGNING,
    .select_mode = invRS_QUERY_REPLACE,
    .delete_by_id = QUERY_FOR_CONSIGNING_DELETION,
    .save_failed = ENTITY_SAVE_FAILED,
    .update_notice = "consigning  has no update option\n",
};

const entity_lines_description<inv_consigning_line_s> k_consigning_lines = {
    QUERY_FOR_CONSIGNING_LINES, inv_consigning_line_alloc, inv_consigning_line_free,
    inv_consigning_line_load};

} // namespace

bool inv_consigning_s::allocate_children() {
    // The killer frees each line as the list drops it, so the list owns its lines.
    lines_l = lomi_list_alloc(entity_killer<&inv_consigning_line_free>);
    return lines_l != nullptr;
}

inv_consigning_s::~inv_consigning_s() {
    lomi_list_free(lines_l);
}

ENTITY_RECORD_DEFINE(inv_consigning, k_consigning_descriptor)
ENTITY_LINES_DEFINE(inv_consigning, inv_consigning_line, lines_l)

int inv_consigning_load(inv_consigning_t rec, const char *id) {
    // A row that fails to load returns here, leaving lines_l as it was.
    if (!entity_load(rec, id)) return 0;
    return inv_consigning_load_lines(rec);
}

int inv_consigning_save(inv_consigning_t rec, const char *user_id) {
    if (!rec) return 0;
    // Read before entity_save, so that lines are saved only after an insert.
    const bool inserting = rec->is_new_record != 0;
    if (!entity_save(rec, user_id)) return 0;
    return inserting ? inv_consigning_save_lines(rec, user_id) : 1;
}

int inv_consigning_delete(inv_consigning_t rec, const char *user_id) {
    // The document row is deleted only once every line is deleted; a line that fails leaves the
    // row in place.
    if (!inv_consigning_delete_lines_from_store(rec, user_id)) return 0;
    return entity_delete(rec);
}

int inv_consigning_load_lines(inv_consigning_t rec) {
    return rec ? entity_load_lines(rec, rec->lines_l, k_consigning_lines) : 0;
}

int inv_consigning_save_lines(inv_consigning_t rec, const char *user_id) {
    if (!rec) return 0;
    return entity_save_lines<inv_consigning_line_s>(
        rec, rec->lines_l, cons_line_consigning_document_id,
        [user_id](inv_consigning_line_t line) { return inv_consigning_line_save(line, user_id); });
}

int inv_consigning_delete_lines_from_store(inv_consigning_t rec, const char *user_id) {
    if (!rec) return 0;
    const int count = inv_consigning_get_lines_count(rec);
    // Positions run from 1 to the count; an empty list deletes nothing and gives 1.
    for (int pos = 1; pos <= count; ++pos) {
        // The first failure prints a diagnostic and returns 0, and lines deleted before it stay
        // deleted, because nothing here restores them.
        if (!inv_consigning_line_delete(inv_consigning_get_line_by_position(rec, pos), user_id)) {
            entity_print_diagnostic(rec, ERR_DELETING_LINES);
            return 0;
        }
    }
    return 1;
}

int inv_consigning_line_cmp_key(const void *line, const void *key) {
    // Compares the line's store_product_detail_id with the integer that the key pointer carries.
    return entity_cmp_int_key<inv_consigning_line_s, cons_line_store_product_detail_id>(line, key);
}

inv_consigning_line_t inv_consigning_get_line(inv_consigning_t rec, int store_product_detail_id) {
    if (!rec) return nullptr;
    // The id travels as a pointer-sized integer rather than a pointer to an int, which is how
    // inv_consigning_line_cmp_key reads it back.
    return entity_find_line<inv_consigning_line_s>(rec->lines_l, inv_consigning_line_cmp_key,
                                                   static_cast<intptr_t>(store_product_detail_id));
}
