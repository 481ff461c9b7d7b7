/*
 * Stores the rows that link a receipt to a purchase document, each with a status, through the
 * shared entity record code. It also loads all the links of one receipt into a list. Single rows
 * are read, saved and deleted by id through the descriptor. The list load runs the id query for
 * one receipt in id order and fills each entry with the alloc and load functions given in
 * k_receipt_links.
 */
#include "entities/buying/inv_receipt_purchase_document.h"

#include "entities/record/entity_lines.h"

#define QUERY_FOR_SINGLE_RECEIPT_PURCHASE_DOCUMENT                                                 \
    "Select id, receipt_id, purchase_document_id, status From receipts_purchase_documents Where "  \
    "id = PID"

#define QUERY_FOR_RECEIPTS_PURCHASE_DOCUMENTS                                                      \
    "Select id FROM receipts_purchase_documents where receipt_id = PID order by 1"

namespace {

// Both ids are insert-only, so saving a stored link can change only its status.
const entity_column_s k_receipt_purchase_document_columns[] = {
    entity_bare(rpdm_receipt_id, "receipt_id").insert_only(),
    entity_bare(rpdm_purchase_document_id, "purchase_document_id").insert_only(),
    entity_text(rpdm_status, "status"),
};

const entity_descriptor_s k_receipt_purchase_document_descriptor = {
    .table = "receipts_purchase_documents",
    .num_items = rpdm_num_items,
    .columns = k_receipt_purchase_document_columns,
    .select_by_id = QUERY_FOR_SINGLE_RECEIPT_PURCHASE_DOCUMENT,
    .select_mode = invRS_QUERY_REPLACE,
    .delete_by_id = "Delete From \"receipts_purchase_documents\" Where id= ",
    .save_failed = ENTITY_SAVE_FAILED,
};

// Pairs the id list query with the functions that allocate, free and load one link row for each id
// found.
const entity_lines_description<inv_receipt_purchase_document_s> k_receipt_links = {
    QUERY_FOR_RECEIPTS_PURCHASE_DOCUMENTS, inv_receipt_purchase_document_alloc,
    inv_receipt_purchase_document_free, inv_receipt_purchase_document_load};

} // namespace

ENTITY_RECORD_DEFINE(inv_receipt_purchase_document, k_receipt_purchase_document_descriptor)

int inv_receipt_purchase_document_load(inv_receipt_purchase_document_t rec, const char *entity_id) {
    return entity_load(rec, entity_id);
}

// The user id is ignored, as it is for delete.
int inv_receipt_purchase_document_save(inv_receipt_purchase_document_t rec, const char *) {
    return entity_save(rec, nullptr);
}

int inv_receipt_purchase_document_delete(inv_receipt_purchase_document_t rec, const char *) {
    return entity_delete(rec);
}

// A null receipt gives 0 and leaves the list untouched.
int inv_receipt_load_receipt_purchase_documents(inv_receipt_t receipt, lomi_list_t list) {
    return receipt ? entity_load_lines(receipt, list, k_receipt_links) : 0;
}
