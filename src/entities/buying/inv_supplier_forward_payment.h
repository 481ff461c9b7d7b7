#pragma once

// A supplier forward payment: money paid to a supplier ahead of the purchases
// it will pay for, with its own receipt of type "8" (source_receipt_id). A
// receipt of type "2" that pays purchases may use it once: the forward payment
// then names that receipt (target_receipt_id) and a link row ties the two.
//
// Saving a new forward payment inserts the row and then its attached receipt
// (filled here with the supplier, the type, the business date and the new id);
// inv_supplier_forward_payment_update_receipt_id then records the receipt's id.
// A stored forward payment changes only its status and its target receipt:
// using it, releasing it (target NULL) and annulling it (status "A", which also
// annuls an attached receipt and its payments) are each a change of those and
// a save.

#include "entities/money/inv_receipt.h"
#include "entities/record/entity_lines.h"

#define SUPPLIER_FORWARD_PAYMENT_STATUS_CREATED "C"
#define SUPPLIER_FORWARD_PAYMENT_STATUS_CANCELLED "A"

enum tbl_supplier_forward_payment_e {
    supp_fwd_pmt_ai_id = 1,
    supp_fwd_pmt_source_receipt_id,
    supp_fwd_pmt_target_receipt_id,
    supp_fwd_pmt_supplier_id,
    supp_fwd_pmt_amount,
    supp_fwd_pmt_status,
    supp_fwd_pmt_notes,
    supp_fwd_pmt_created_by,
    supp_fwd_pmt_created_at,
    supp_fwd_pmt_updated_by,
    supp_fwd_pmt_updated_at,
    supp_fwd_pmt_num_items
};

struct inv_supplier_forward_payment_s : entity_record_s {
    inv_receipt_t receipt = nullptr; // owned

    ~inv_supplier_forward_payment_s() override;
};
using inv_supplier_forward_payment_t = inv_supplier_forward_payment_s *;

ENTITY_RECORD_DECLARE(inv_supplier_forward_payment);

int inv_supplier_forward_payment_load(inv_supplier_forward_payment_t rec, const char *entity_id);
// See the top of the file. 1 or 0; a failed INSERT or UPDATE saves no receipt.
int inv_supplier_forward_payment_save(inv_supplier_forward_payment_t rec, const char *user_id);
// Writes source_receipt_id (which must be set) into the stored row.
int inv_supplier_forward_payment_update_receipt_id(inv_supplier_forward_payment_t rec,
                                                   const char *user_id);
// Deletes the row; the receipt is not touched.
int inv_supplier_forward_payment_delete(inv_supplier_forward_payment_t rec, const char *user_id);

ENTITY_RECEIPT_DECLARE(inv_supplier_forward_payment);
// Attaches the forward payment's receipt of type "8" from the database. 0 when
// there is none (with a message on stderr) or its statement cannot run (the
// attached receipt then stays).
int inv_supplier_forward_payment_load_receipt(inv_supplier_forward_payment_t rec);

#define INV_SUPPLIER_FORWARD_PAYMENT_ID(r)                                                         \
    ENTITY_VALUE(inv_supplier_forward_payment, r, supp_fwd_pmt_ai_id)
#define INV_SUPPLIER_FORWARD_PAYMENT_GET_ID(r)                                                     \
    ENTITY_GET_VALUE(inv_supplier_forward_payment, r, supp_fwd_pmt_ai_id)
#define INV_SUPPLIER_FORWARD_PAYMENT_SET_ID(r, v)                                                  \
    ENTITY_SET_VALUE(inv_supplier_forward_payment, r, supp_fwd_pmt_ai_id, v)
#define INV_SUPPLIER_FORWARD_PAYMENT_SOURCE_RECEIPT_ID(r)                                          \
    ENTITY_VALUE(inv_supplier_forward_payment, r, supp_fwd_pmt_source_receipt_id)
#define INV_SUPPLIER_FORWARD_PAYMENT_GET_SOURCE_RECEIPT_ID(r)                                      \
    ENTITY_GET_VALUE(inv_supplier_forward_payment, r, supp_fwd_pmt_source_receipt_id)
#define INV_SUPPLIER_FORWARD_PAYMENT_SET_SOURCE_RECEIPT_ID(r, v)                                   \
    ENTITY_SET_VALUE(inv_supplier_forward_payment, r, supp_fwd_pmt_source_receipt_id, v)
#define INV_SUPPLIER_FORWARD_PAYMENT_TARGET_RECEIPT_ID(r)                                          \
    ENTITY_VALUE(inv_supplier_forward_payment, r, supp_fwd_pmt_target_receipt_id)
#define INV_SUPPLIER_FORWARD_PAYMENT_GET_TARGET_RECEIPT_ID(r)                                      \
    ENTITY_GET_VALUE(inv_supplier_forward_payment, r, supp_fwd_pmt_target_receipt_id)
#define INV_SUPPLIER_FORWARD_PAYMENT_SET_TARGET_RECEIPT_ID(r, v)                                   \
    ENTITY_SET_VALUE(inv_supplier_forward_payment, r, supp_fwd_pmt_target_receipt_id, v)
#define INV_SUPPLIER_FORWARD_PAYMENT_SUPPLIER_ID(r)                                                \
    ENTITY_VALUE(inv_supplier_forward_payment, r, supp_fwd_pmt_supplier_id)
#define INV_SUPPLIER_FORWARD_PAYMENT_GET_SUPPLIER_ID(r)                                            \
    ENTITY_GET_VALUE(inv_supplier_forward_payment, r, supp_fwd_pmt_supplier_id)
#define INV_SUPPLIER_FORWARD_PAYMENT_SET_SUPPLIER_ID(r, v)                                         \
    ENTITY_SET_VALUE(inv_supplier_forward_payment, r, supp_fwd_pmt_supplier_id, v)
#define INV_SUPPLIER_FORWARD_PAYMENT_AMOUNT(r)                                                     \
    ENTITY_VALUE(inv_supplier_forward_payment, r, supp_fwd_pmt_amount)
#define INV_SUPPLIER_FORWARD_PAYMENT_GET_AMOUNT(r)                                                 \
    ENTITY_GET_VALUE(inv_supplier_forward_payment, r, supp_fwd_pmt_amount)
#define INV_SUPPLIER_FORWARD_PAYMENT_SET_AMOUNT(r, v)                                              \
    ENTITY_SET_VALUE(inv_supplier_forward_payment, r, supp_fwd_pmt_amount, v)
#define INV_SUPPLIER_FORWARD_PAYMENT_STATUS(r)                                                     \
    ENTITY_VALUE(inv_supplier_forward_payment, r, supp_fwd_pmt_status)
#define INV_SUPPLIER_FORWARD_PAYMENT_GET_STATUS(r)                                                 \
    ENTITY_GET_VALUE(inv_supplier_forward_payment, r, supp_fwd_pmt_status)
#define INV_SUPPLIER_FORWARD_PAYMENT_SET_STATUS(r, v)                                              \
    ENTITY_SET_VALUE(inv_supplier_forward_payment, r, supp_fwd_pmt_status, v)
#define INV_SUPPLIER_FORWARD_PAYMENT_NOTES(r)                                                      \
    ENTITY_VALUE(inv_supplier_forward_payment, r, supp_fwd_pmt_notes)
#define INV_SUPPLIER_FORWARD_PAYMENT_GET_NOTES(r)                                                  \
    ENTITY_GET_VALUE(inv_supplier_forward_payment, r, supp_fwd_pmt_notes)
#define INV_SUPPLIER_FORWARD_PAYMENT_SET_NOTES(r, v)                                               \
    ENTITY_SET_VALUE(inv_supplier_forward_payment, r, supp_fwd_pmt_notes, v)
#define INV_SUPPLIER_FORWARD_PAYMENT_CREATED_BY(r)                                                 \
    ENTITY_VALUE(inv_supplier_forward_payment, r, supp_fwd_pmt_created_by)
#define INV_SUPPLIER_FORWARD_PAYMENT_GET_CREATED_BY(r)                                             \
    ENTITY_GET_VALUE(inv_supplier_forward_payment, r, supp_fwd_pmt_created_by)
#define INV_SUPPLIER_FORWARD_PAYMENT_SET_CREATED_BY(r, v)                                          \
    ENTITY_SET_VALUE(inv_supplier_forward_payment, r, supp_fwd_pmt_created_by, v)
#define INV_SUPPLIER_FORWARD_PAYMENT_CREATED_AT(r)                                                 \
    ENTITY_VALUE(inv_supplier_forward_payment, r, supp_fwd_pmt_created_at)
#define INV_SUPPLIER_FORWARD_PAYMENT_GET_CREATED_AT(r)                                             \
    ENTITY_GET_VALUE(inv_supplier_forward_payment, r, supp_fwd_pmt_created_at)
#define INV_SUPPLIER_FORWARD_PAYMENT_SET_CREATED_AT(r, v)                                          \
    ENTITY_SET_VALUE(inv_supplier_forward_payment, r, supp_fwd_pmt_created_at, v)
#define INV_SUPPLIER_FORWARD_PAYMENT_UPDATED_BY(r)                                                 \
    ENTITY_VALUE(inv_supplier_forward_payment, r, supp_fwd_pmt_updated_by)
#define INV_SUPPLIER_FORWARD_PAYMENT_GET_UPDATED_BY(r)                                             \
    ENTITY_GET_VALUE(inv_supplier_forward_payment, r, supp_fwd_pmt_updated_by)
#define INV_SUPPLIER_FORWARD_PAYMENT_SET_UPDATED_BY(r, v)                                          \
    ENTITY_SET_VALUE(inv_supplier_forward_payment, r, supp_fwd_pmt_updated_by, v)
#define INV_SUPPLIER_FORWARD_PAYMENT_UPDATED_AT(r)                                                 \
    ENTITY_VALUE(inv_supplier_forward_payment, r, supp_fwd_pmt_updated_at)
#define INV_SUPPLIER_FORWARD_PAYMENT_GET_UPDATED_AT(r)                                             \
    ENTITY_GET_VALUE(inv_supplier_forward_payment, r, supp_fwd_pmt_updated_at)
#define INV_SUPPLIER_FORWARD_PAYMENT_SET_UPDATED_AT(r, v)                                          \
    ENTITY_SET_VALUE(inv_supplier_forward_payment, r, supp_fwd_pmt_updated_at, v)
