/*
 * Ties a consigned-operation line to the consigned_operation_line_items table, and its sale links
 * to their own records, through the shared entity record and lines machinery, driven by the column
 * table and descriptors below. Loading reads the row and then refills the links. Saving a new line
 * inserts it, then saves every link with both this line's id and the operation id taken from the
 * line's own column. The transient accessors keep in-memory values that no column maps; each one
 * ignores a null record, and the getters give 0 or null for it.
 */
#include "entities/consignment/inv_consigned_line.h"

#include <string>

#define QUERY_FOR_SINGLE_CONSIGNED_LINE                                                            \
    "Select id, consigning_document_line_id, consigned_operation_id, product_id, "                 \
    "store_product_detail_id, product_name, operated_quantity, consigning_cost, "                  \
    "consigning_vat_payable, line_amount, item_note FROM consigned_operation_line_items Where "    \
    "id= PID;"

// "order by 1" sorts on the first selected column, the link id, so links come back in id order.
#define QUERY_FOR_CONSIGNED_LINE_ISSUE_LINES                                                       \
    "select id  FROM sale_docli_consigned_operli WHERE consigned_operation_line_id = PID order "   \
    "by 1"

namespace {

// The id has no entry here, so it is never among the columns this table lists; item_note is the
// only ENTITY_OPTIONAL column.
const entity_column_s k_consigned_line_columns[] = {
    entity_bare(intrust_line_consigned_operation_id, "consigned_operation_id"),
    entity_bare(intrust_line_consigning_document_line_id, "consigning_document_line_id"),
    entity_bare(intrust_line_product_id, "product_id"),
    entity_bare(intrust_line_store_product_detail_id, "store_product_detail_id"),
    entity_text(intrust_line_product_name, "product_name"),
    entity_bare(intrust_line_operated_quantity, "operated_quantity"),
    entity_bare(intrust_line_consigning_cost, "consigning_cost"),
    entity_bare(intrust_line_consigning_vat_payable, "consigning_vat_payable"),
    entity_bare(intrust_line_line_amount, "line_amount"),
    entity_text(intrust_line_item_note, "item_note", ENTITY_OPTIONAL),
};

// There is no delete statement for a line, and update_notice is the text printed when a stored
// line is saved, since a line has nothing to update.
const entity_descriptor_s k_consigned_line_descriptor = {
    .table = "consigned_operation_line_items",
    .num_items = intrust_line_num_items,
    .columns = k_consigned_line_columns,
    .select_by_id = QUERY_FOR_SINGLE_CONSIGNED_LINE,
    .select_mode = invRS_QUERY_REPLACE,
    .delete_by_id = nullptr,
    .save_failed = ENTITY_SAVE_FAILED,
    .update_notice = "consigned line has no update options\n",
};

// The query that lists a line's link ids, with the functions that allocate, free and load one
// link; inv_consigned_line_load_lines passes it to entity_load_lines to refill lines_l.
const entity_lines_description<inv_intrust_line_sold_s> k_sold_links = {
    QUERY_FOR_CONSIGNED_LINE_ISSUE_LINES, inv_intrust_line_sold_alloc, inv_intrust_line_sold_free,
    inv_intrust_line_sold_load};

} // namespace

bool inv_consigned_line_s::allocate_children() {
    // The killer frees each link as the list drops it, so the list owns its links; false tells the
    // caller the list could not be allocated.
    lines_l = lomi_list_alloc(entity_killer<&inv_intrust_line_sold_free>);
    return lines_l != nullptr;
}

inv_consigned_line_s::~inv_consigned_line_s() {
    // Freeing the list also frees every link still in it.
    lomi_list_free(lines_l);
    entity_text_wipe(consigning_date_str);
}

ENTITY_RECORD_DEFINE(inv_consigned_line, k_consigned_line_descriptor)
ENTITY_LINES_DEFINE(inv_consigned_line, inv_intrust_line_sold, lines_l)

int inv_consigned_line_load(inv_consigned_line_t rec, const char *id) {
    // A row that fails to load returns here, so lines_l keeps whatever links it already held.
    if (!entity_load(rec, id)) return 0;
    return inv_consigned_line_load_lines(rec);
}

int inv_consigned_line_save(inv_consigned_line_t rec, const char *user_id) {
    if (!rec) return 0;
    // Taken before entity_save, so that links are saved only after an insert and never after a
    // save of a stored line.
    const bool inserting = rec->is_new_record != 0;
    if (!entity_save(rec, user_id)) return 0;
    if (!inserting) return 1;
    // Every link is tied to the same operation as this line, read back from the line's own column.
    const std::string operation_id = INV_CONSIGNED_LINE_GET_CONSIGNED_OPERATION_ID(rec);
    return inv_consigned_line_save_lines(rec, user_id, operation_id.c_str());
}

int inv_consigned_line_load_lines(inv_consigned_line_t rec) {
    return rec ? entity_load_lines(rec, rec->lines_l, k_sold_links) : 0;
}

int inv_consigned_line_save_lines(inv_consigned_line_t rec, const char *user_id,
                                  const char *operation_id) {
    if (!rec) return 0;
    // entity_save_lines gets the link column that refers to this line; the callback also stamps
    // the operation id on each link before saving it, so a link carries both ids.
    return entity_save_lines<inv_intrust_line_sold_s>(
        rec, rec->lines_l, intrust_line_sold_consigned_operation_line_id,
        [user_id, operation_id](inv_intrust_line_sold_t link) {
            INV_INTRUST_LINE_SOLD_SET_CONSIGNED_OPERATION_ID(link, operation_id);
            return inv_intrust_line_sold_save(link, user_id);
        });
}

const char *inv_consigned_line_get_transient_consigning_date_str(inv_consigned_line_t rec) {
    // The pointer refers to the stored copy and stays valid only until the text is replaced or the
    // line is freed.
    return rec && rec->consigning_date_str ? rec->consigning_date_str->c_str() : nullptr;
}
void inv_consigned_line_set_transient_consigning_date_str(inv_consigned_line_t rec,
                                                          const char *date) {
    if (rec) entity_text_replace(rec->consigning_date_str, date);
}
// None of these transient fields is in the column table, so no save writes them, and a load does
// not refill them.
int inv_consigned_line_get_transient_consigning_document_id(inv_consigned_line_t rec) {
    return rec ? rec->consigning_doc_id : 0;
}
void inv_consigned_line_set_transient_consigning_document_id(inv_consigned_line_t rec, int id) {
    if (rec) rec->consigning_doc_id = id;
}
int inv_consigned_line_get_transient_consigning_quantity(inv_consigned_line_t rec) {
    return rec ? rec->consigning_qty : 0;
}
void inv_consigned_line_set_transient_consigning_quantity(inv_consigned_line_t rec, int qty) {
    if (rec) rec->consigning_qty = qty;
}
int inv_consigned_line_get_transient_consigning_balance(inv_consigned_line_t rec) {
    return rec ? rec->consigning_blc : 0;
}
void inv_consigned_line_set_transient_consigning_balance(inv_consigned_line_t rec, int balance) {
    if (rec) rec->consigning_blc = balance;
}
int inv_consigned_line_get_transient_error_code(inv_consigned_line_t rec) {
    return rec ? rec->error_code : 0;
}
void inv_consigned_line_set_transient_error_code(inv_consigned_line_t rec, int code) {
    if (rec) rec->error_code = code;
}
int inv_consigned_line_get_transient_kardex_id(inv_consigned_line_t rec) {
    return rec ? rec->kardex_id : 0;
}
void inv_consigned_line_set_transient_kardex_id(inv_consigned_line_t rec, int id) {
    if (rec) rec->kardex_id = id;
}
