/*
 * Persists supplier forward payments and keeps their attached receipt in step with them. A save
 * writes the row through the main column set. For an insert, or for a stored payment whose status
 * is the cancelled constant, it then saves the attached receipt with the payment's status,
 * supplier, receipt type and id. Writing source_receipt_id uses a second, narrower column set, so
 * it is a separate call made once the receipt has an id. The record owns its receipt and frees it
 * on destruction.
 */
#include "entities/buying/inv_supplier_forward_payment.h"

#include <cstring>

#include "entities/buying/buying_receipt.h"

#define QUERY_FOR_SINGLE_SUPPLIER_FORWARD_PAYMENT                                                  \
    "Select id, source_receipt_id, target_receipt_id, supplier_id, amount, status, notes, "        \
    "created_by, created_at, updated_by, updated_at From supplier_forward_payments Where id = PID"

#define QUERY_FOR_SUPPLIER_FORWARD_PAYMENT_RECEIPT_ID                                              \
    "Select id From receipts Where type= SUPPLIER_FORWARD_PAYMENT_TYPE_ID and document_id = "      \
    "DOC_ID"

namespace {

// The INSERT writes neither receipt; a stored forward payment changes only its
// status and the receipt that used it.
const entity_column_s k_forward_payment_columns[] = {
    entity_bare(supp_fwd_pmt_supplier_id, "supplier_id").insert_only(),
    entity_bare(supp_fwd_pmt_amount, "amount").insert_only(),
    entity_text(supp_fwd_pmt_status, "status"),
    entity_text(supp_fwd_pmt_notes, "notes", ENTITY_OPTIONAL).insert_only(),
    entity_created_by(),
    entity_created_at(),
    entity_bare(supp_fwd_pmt_target_receipt_id, "target_receipt_id", ENTITY_NULLABLE).update_only(),
    entity_updated_by(),
    entity_updated_at(),
};

// Only inv_supplier_forward_payment_update_receipt_id uses this set, so its UPDATE touches
// source_receipt_id and the update audit columns and leaves status and target_receipt_id as
// stored.
const entity_column_s k_source_receipt_columns[] = {
    entity_bare(supp_fwd_pmt_source_receipt_id, "source_receipt_id"),
    entity_updated_by(),
    entity_updated_at(),
};

const entity_descriptor_s k_forward_payment_descriptor = {
    .table = "supplier_forward_payments",
    .num_items = supp_fwd_pmt_num_items,
    .columns = k_forward_payment_columns,
    .select_by_id = QUERY_FOR_SINGLE_SUPPLIER_FORWARD_PAYMENT,
    .select_mode = invRS_QUERY_REPLACE,
    .delete_by_id = "Delete From \"supplier_forward_payments\" Where id= ",
    .save_failed = ENTITY_SAVE_FAILED,
};

// Exact, case-sensitive comparison with the cancelled status text.
bool is_annulled(inv_supplier_forward_payment_t rec) {
    return std::strcmp(INV_SUPPLIER_FORWARD_PAYMENT_GET_STATUS(rec),
                       SUPPLIER_FORWARD_PAYMENT_STATUS_CANCELLED) == 0;
}

} // namespace

inv_supplier_forward_payment_s::~inv_supplier_forward_payment_s() {
    inv_receipt_free(receipt);
}

ENTITY_RECORD_DEFINE(inv_supplier_forward_payment, k_forward_payment_descriptor)
ENTITY_RECEIPT_DEFINE(inv_supplier_forward_payment, receipt)

int inv_supplier_forward_payment_load(inv_supplier_forward_payment_t rec, const char *entity_id) {
    return entity_load(rec, entity_id);
}

int inv_supplier_forward_payment_save(inv_supplier_forward_payment_t rec, const char *user_id) {
    if (!rec) return 0;
    // Read before entity_save, because a successful insert clears is_new_record and the receipt
    // step below needs to know which kind of save ran.
    const bool inserting = rec->is_new_record != 0;
    if (!entity_save(rec, user_id)) return 0;
    if (!rec->receipt) return 1;
    // A stored forward payment passes its status on to its receipt only when annulled.
    if (!inserting && !is_annulled(rec)) return 1;
    // Example: a stored payment saved with status "C" stops after the row UPDATE, while the same
    // payment saved with "A" also saves its receipt, as an update carrying "A".
    return buying_save_document_receipt(
        rec->receipt,
        {INV_SUPPLIER_FORWARD_PAYMENT_STATUS(rec), INV_SUPPLIER_FORWARD_PAYMENT_SUPPLIER_ID(rec),
         DB_LUT_RECEIPT_TYPE_SUPPLIER_FORWARD_PAYMENT, INV_SUPPLIER_FORWARD_PAYMENT_ID(rec)},
        inserting, user_id);
}

int inv_supplier_forward_payment_update_receipt_id(inv_supplier_forward_payment_t rec,
                                                   const char *user_id) {
    return entity_update_columns(rec, user_id, k_source_receipt_columns);
}

int inv_supplier_forward_payment_delete(inv_supplier_forward_payment_t rec, const char *) {
    return entity_delete(rec);
}

int inv_supplier_forward_payment_load_receipt(inv_supplier_forward_payment_t rec) {
    if (!rec) return 0;
    // The placeholder name that appears in the query text is passed beside the receipt type value.
    return load_document_receipt_of_type(
        rec, QUERY_FOR_SUPPLIER_FORWARD_PAYMENT_RECEIPT_ID, "SUPPLIER_FORWARD_PAYMENT_TYPE_ID",
        DB_LUT_RECEIPT_TYPE_SUPPLIER_FORWARD_PAYMENT, rec->receipt,
        "Err\ninv_supplier_forward_payment_load_receipt id not found on DB\n");
}
