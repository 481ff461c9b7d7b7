/*
 * Maps debit-note line records onto the debit_note_line_items table by handing a column list and a
 * descriptor to the shared entity layer, which does the load, insert and delete. The column list
 * holds the rule that decides which reference columns a line writes. The descriptor holds the
 * select and delete statements. Four transient integers sit on each record beside the stored
 * columns, and a macro generates their null-tolerant accessors.
 */
#include "entities/buying/inv_debit_note_line.h"

// The PID placeholder stands for the line id, which suits the invRS_QUERY_REPLACE mode in the
// descriptor. The selected columns follow the enum order from id onward.
#define QUERY_FOR_SINGLE_DEBIT_NOTE_LINE                                                           \
    "Select id, debit_note_id, purchase_document_line_id, credit_note_line_id, "                   \
    "consigned_operation_line_id, store_product_detail_id, product_id, product_name, "             \
    "product_quantity, product_price, product_cost, item_discount, derived_vat_payable, "          \
    "derived_total, item_note From debit_note_line_items Where id =PID"

// The statement ends right after the equals sign, so the id has to be appended directly to it.
#define QUERY_FOR_DEBIT_NOTE_LINE_DELETION "Delete from debit_note_line_items Where id= "

namespace {

// This is the predicate for the consigned operation line column. It is true only when the record
// holds data for credit_note_line_id, so that column joins a line only on debit notes made from a
// credit note.
bool from_credit_note(const entity_record_s *rec) {
    return entity_get_data(rec, debtn_line_credit_note_line_id) != nullptr;
}

// A line names either the purchase line it returns or, for consigned goods,
// the credit-note line and the consigned operation line together.
const entity_column_s k_debit_note_line_columns[] = {
    entity_bare(debtn_line_debit_note_id, "debit_note_id"),
    entity_bare(debtn_line_purchase_document_line_id, "purchase_document_line_id", ENTITY_OPTIONAL),
    entity_bare(debtn_line_credit_note_line_id, "credit_note_line_id", ENTITY_OPTIONAL),
    entity_bare(debtn_line_consigned_operation_line_id, "consigned_operation_line_id")
        .when(from_credit_note),
    entity_bare(debtn_line_store_product_detail_id, "store_product_detail_id"),
    entity_bare(debtn_line_product_id, "product_id"),
    entity_text(debtn_line_product_name, "product_name"),
    entity_bare(debtn_line_product_quantity, "product_quantity"),
    entity_bare(debtn_line_product_price, "product_price"),
    entity_bare(debtn_line_product_cost, "product_cost"),
    entity_bare(debtn_line_item_discount, "item_discount"),
    entity_bare(debtn_line_derived_vat_payable, "derived_vat_payable"),
    entity_bare(debtn_line_derived_total, "derived_total"),
    entity_text(debtn_line_item_note, "item_note", ENTITY_OPTIONAL),
};

const entity_descriptor_s k_debit_note_line_descriptor = {
    .table = "debit_note_line_items",
    .num_items = debtn_line_num_items,
    .columns = k_debit_note_line_columns,
    .select_by_id = QUERY_FOR_SINGLE_DEBIT_NOTE_LINE,
    .select_mode = invRS_QUERY_REPLACE,
    .delete_by_id = QUERY_FOR_DEBIT_NOTE_LINE_DELETION,
    .save_failed = ENTITY_SAVE_FAILED,
    .update_notice = "no update option for debit_note_line\n",
};

} // namespace

ENTITY_RECORD_DEFINE(inv_debit_note_line, k_debit_note_line_descriptor)

int inv_debit_note_line_load(inv_debit_note_line_t rec, const char *entity_id) {
    return entity_load(rec, entity_id);
}

// Both save and delete take a user id and ignore it.
int inv_debit_note_line_save(inv_debit_note_line_t rec, const char *) {
    // The INSERT writes no audit column.
    return entity_save(rec, nullptr);
}

int inv_debit_note_line_delete(inv_debit_note_line_t rec, const char *) {
    return entity_delete(rec);
}

// A null record reads as 0 and ignores writes, so a result of 0 cannot tell a missing record from
// an unset value.
#define DEBIT_NOTE_LINE_TRANSIENT(name)                                                            \
    int inv_debit_note_line_get_transient_##name(inv_debit_note_line_t rec) {                      \
        return rec ? rec->transient_##name : 0;                                                    \
    }                                                                                              \
    void inv_debit_note_line_set_transient_##name(inv_debit_note_line_t rec, int value) {          \
        if (rec) rec->transient_##name = value;                                                    \
    }

// Each use yields inv_debit_note_line_get_transient_<name> and
// inv_debit_note_line_set_transient_<name>. None of these values is in the column list, so they
// are never loaded or saved.
DEBIT_NOTE_LINE_TRANSIENT(kardex_id)
DEBIT_NOTE_LINE_TRANSIENT(sale_document_line_id)
DEBIT_NOTE_LINE_TRANSIENT(stock_transfer_quantity)
DEBIT_NOTE_LINE_TRANSIENT(low_stock_to_null)
