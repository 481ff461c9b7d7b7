#pragma once

// The link between a receipt of type "2" and one of the outstanding purchases
// it pays. The row is written "C" when the receipt pays the purchase and only
// its status changes afterwards ("A" when the receipt is annulled).

#include "entities/money/inv_receipt.h"
#include "entities/record/entity_record.h"
#include "foundation/list/lomi_list.h"

enum tbl_receipts_purchase_documents_model_e {
    rpdm_ai_id = 1,
    rpdm_receipt_id,
    rpdm_purchase_document_id,
    rpdm_status,
    rpdm_num_items
};

struct inv_receipt_purchase_document_s : entity_record_s {};
using inv_receipt_purchase_document_t = inv_receipt_purchase_document_s *;

ENTITY_RECORD_DECLARE(inv_receipt_purchase_document);

int inv_receipt_purchase_document_load(inv_receipt_purchase_document_t rec, const char *entity_id);
// Inserts a new link, or writes a stored link's status. `user_id` is not written.
int inv_receipt_purchase_document_save(inv_receipt_purchase_document_t rec, const char *user_id);
int inv_receipt_purchase_document_delete(inv_receipt_purchase_document_t rec, const char *user_id);

// Refills `list` (the caller's, releasing with inv_receipt_purchase_document_free)
// with the purchase links of `receipt`, in id order. 1 when the list ends
// non-empty; 0 otherwise, also when the statement cannot run (the list then
// stays as it was).
int inv_receipt_load_receipt_purchase_documents(inv_receipt_t receipt, lomi_list_t list);

#define INV_RECEIPT_PURCHASE_DOCUMENT_ID(r)                                                        \
    ENTITY_VALUE(inv_receipt_purchase_document, r, rpdm_ai_id)
#define INV_RECEIPT_PURCHASE_DOCUMENT_GET_ID(r)                                                    \
    ENTITY_GET_VALUE(inv_receipt_purchase_document, r, rpdm_ai_id)
#define INV_RECEIPT_PURCHASE_DOCUMENT_SET_ID(r, v)                                                 \
    ENTITY_SET_VALUE(inv_receipt_purchase_document, r, rpdm_ai_id, v)
#define INV_RECEIPT_PURCHASE_DOCUMENT_RECEIPT_ID(r)                                                \
    ENTITY_VALUE(inv_receipt_purchase_document, r, rpdm_receipt_id)
#define INV_RECEIPT_PURCHASE_DOCUMENT_GET_RECEIPT_ID(r)                                            \
    ENTITY_GET_VALUE(inv_receipt_purchase_document, r, rpdm_receipt_id)
#define INV_RECEIPT_PURCHASE_DOCUMENT_SET_RECEIPT_ID(r, v)                                         \
    ENTITY_SET_VALUE(inv_receipt_purchase_document, r, rpdm_receipt_id, v)
#define INV_RECEIPT_PURCHASE_DOCUMENT_PURCHASE_DOCUMENT_ID(r)                                      \
    ENTITY_VALUE(inv_receipt_purchase_document, r, rpdm_purchase_document_id)
#define INV_RECEIPT_PURCHASE_DOCUMENT_GET_PURCHASE_DOCUMENT_ID(r)                                  \
    ENTITY_GET_VALUE(inv_receipt_purchase_document, r, rpdm_purchase_document_id)
#define INV_RECEIPT_PURCHASE_DOCUMENT_SET_PURCHASE_DOCUMENT_ID(r, v)                               \
    ENTITY_SET_VALUE(inv_receipt_purchase_document, r, rpdm_purchase_document_id, v)
#define INV_RECEIPT_PURCHASE_DOCUMENT_STATUS(r)                                                    \
    ENTITY_VALUE(inv_receipt_purchase_document, r, rpdm_status)
#define INV_RECEIPT_PURCHASE_DOCUMENT_GET_STATUS(r)                                                \
    ENTITY_GET_VALUE(inv_receipt_purchase_document, r, rpdm_status)
#define INV_RECEIPT_PURCHASE_DOCUMENT_SET_STATUS(r, v)                                             \
    ENTITY_SET_VALUE(inv_receipt_purchase_document, r, rpdm_status, v)
