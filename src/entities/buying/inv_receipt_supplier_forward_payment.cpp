/*
 * Maps the link rows between a receipt and a supplier forward payment onto the generic entity
 * record helpers, so load, save and delete are thin calls driven by one column descriptor. Loading
 * a receipt's links runs the id query and turns each returned id into a record through the alloc,
 * free and load functions bundled in the lines description.
 */
#include "entities/buying/inv_receipt_supplier_forward_payment.h"

#include "entities/record/entity_lines.h"

#define QUERY_FOR_SINGLE_RECEIPTS_SUPPLIER_FORWARD_PAYMENT                                         \
    "Select id, supplier_forward_payment_id, receipt_id, status From "                             \
    "receipts_supplier_forward_payment Where id = PID"

#define QUERY_FOR_RECEIPTS_FORWARD_PAYMENTS                                                        \
    "Select id FROM receipts_supplier_forward_payment where receipt_id = PID order by 1"

namespace {

// The id is not listed, and both foreign keys go only into the INSERT, so saving a stored link can
// change nothing but status.
const entity_column_s k_receipt_forward_payment_columns[] = {
    entity_bare(rsfp_supplier_forward_payment_id, "supplier_forward_payment_id").insert_only(),
    entity_bare(rsfp_receipt_id, "receipt_id").insert_only(),
    entity_text(rsfp_status, "status"),
};

const entity_descriptor_s k_receipt_forward_payment_descriptor = {
    .table = "receipts_supplier_forward_payment",
    .num_items = rsfp_num_items,
    .columns = k_receipt_forward_payment_columns,
    .select_by_id = QUERY_FOR_SINGLE_RECEIPTS_SUPPLIER_FORWARD_PAYMENT,
    .select_mode = invRS_QUERY_REPLACE,
    .delete_by_id = "Delete From \"receipts_supplier_forward_payment\" Where id= ",
    .save_failed = ENTITY_SAVE_FAILED,
};

const entity_lines_description<inv_receipt_supplier_forward_payment_s> k_receipt_links = {
    QUERY_FOR_RECEIPTS_FORWARD_PAYMENTS, inv_receipt_supplier_forward_payment_alloc,
    inv_receipt_supplier_forward_payment_free, inv_receipt_supplier_forward_payment_load};

} // namespace

ENTITY_RECORD_DEFINE(inv_receipt_supplier_forward_payment, k_receipt_forward_payment_descriptor)

int inv_receipt_supplier_forward_payment_load(inv_receipt_supplier_forward_payment_t rec,
                                              const char *entity_id) {
    return entity_load(rec, entity_id);
}

int inv_receipt_supplier_forward_payment_save(inv_receipt_supplier_forward_payment_t rec,
                                              const char *) {
    // No user is passed because none of the listed columns records one.
    return entity_save(rec, nullptr);
}

int inv_receipt_supplier_forward_payment_delete(inv_receipt_supplier_forward_payment_t rec,
                                                const char *) {
    return entity_delete(rec);
}

int inv_receipt_load_forward_payments(inv_receipt_t receipt, lomi_list_t list) {
    // A null receipt returns 0 without running the query or touching the list.
    return receipt ? entity_load_lines(receipt, list, k_receipt_links) : 0;
}
