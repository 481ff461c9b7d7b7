#pragma once

// The link between a receipt of type "2" and a supplier forward payment it
// used. Written with the using receipt's status; only the status changes
// afterwards ("A" once that receipt was annulled).

#include "entities/money/inv_receipt.h"
#include "entities/record/entity_record.h"
#include "foundation/list/lomi_list.h"

enum tbl_receipts_supplier_forward_payment_e {
    rsfp_ai_id = 1,
    rsfp_supplier_forward_payment_id,
    rsfp_receipt_id,
    rsfp_status,
    rsfp_num_items
};

struct inv_receipt_supplier_forward_payment_s : entity_record_s {};
using inv_receipt_supplier_forward_payment_t = inv_receipt_supplier_forward_payment_s *;

ENTITY_RECORD_DECLARE(inv_receipt_supplier_forward_payment);

int inv_receipt_supplier_forward_payment_load(inv_receipt_supplier_forward_payment_t rec,
                                              const char *entity_id);
// Inserts a new link, or writes a stored link's status. `user_id` is not written.
int inv_receipt_supplier_forward_payment_save(inv_receipt_supplier_forward_payment_t rec,
                                              const char *user_id);
int inv_receipt_supplier_forward_payment_delete(inv_receipt_supplier_forward_payment_t rec,
                                                const char *user_id);

// Refills `list` (the caller's, releasing with
// inv_receipt_supplier_forward_payment_free) with the forward-payment links of
// `receipt`, in id order. 1 when the list ends non-empty; 0 otherwise, also
// when the statement cannot run (the list then stays as it was).
int inv_receipt_load_forward_payments(inv_receipt_t receipt, lomi_list_t list);

#define INV_RECEIPT_SUPPLIER_FORWARD_PAYMENT_ID(r)                                                 \
    ENTITY_VALUE(inv_receipt_supplier_forward_payment, r, rsfp_ai_id)
#define INV_RECEIPT_SUPPLIER_FORWARD_PAYMENT_GET_ID(r)                                             \
    ENTITY_GET_VALUE(inv_receipt_supplier_forward_payment, r, rsfp_ai_id)
#define INV_RECEIPT_SUPPLIER_FORWARD_PAYMENT_SET_ID(r, v)                                          \
    ENTITY_SET_VALUE(inv_receipt_supplier_forward_payment, r, rsfp_ai_id, v)
#define INV_RECEIPT_SUPPLIER_FORWARD_PAYMENT_SUPPLIER_FORWARD_PAYMENT_ID(r)                        \
    ENTITY_VALUE(inv_receipt_supplier_forward_payment, r, rsfp_supplier_forward_payment_id)
#define INV_RECEIPT_SUPPLIER_FORWARD_PAYMENT_GET_SUPPLIER_FORWARD_PAYMENT_ID(r)                    \
    ENTITY_GET_VALUE(inv_receipt_supplier_forward_payment, r, rsfp_supplier_forward_payment_id)
#define INV_RECEIPT_SUPPLIER_FORWARD_PAYMENT_SET_SUPPLIER_FORWARD_PAYMENT_ID(r, v)                 \
    ENTITY_SET_VALUE(inv_receipt_supplier_forward_payment, r, rsfp_supplier_forward_payment_id, v)
#define INV_RECEIPT_SUPPLIER_FORWARD_PAYMENT_RECEIPT_ID(r)                                         \
    ENTITY_VALUE(inv_receipt_supplier_forward_payment, r, rsfp_receipt_id)
#define INV_RECEIPT_SUPPLIER_FORWARD_PAYMENT_GET_RECEIPT_ID(r)                                     \
    ENTITY_GET_VALUE(inv_receipt_supplier_forward_payment, r, rsfp_receipt_id)
#define INV_RECEIPT_SUPPLIER_FORWARD_PAYMENT_SET_RECEIPT_ID(r, v)                                  \
    ENTITY_SET_VALUE(inv_receipt_supplier_forward_payment, r, rsfp_receipt_id, v)
#define INV_RECEIPT_SUPPLIER_FORWARD_PAYMENT_STATUS(r)                                             \
    ENTITY_VALUE(inv_receipt_supplier_forward_payment, r, rsfp_status)
#define INV_RECEIPT_SUPPLIER_FORWARD_PAYMENT_GET_STATUS(r)                                         \
    ENTITY_GET_VALUE(inv_receipt_supplier_forward_payment, r, rsfp_status)
#define INV_RECEIPT_SUPPLIER_FORWARD_PAYMENT_SET_STATUS(r, v)                                      \
    ENTITY_SET_VALUE(inv_receipt_supplier_forward_payment, r, rsfp_status, v)
