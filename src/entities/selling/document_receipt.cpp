/*
 * Looks up a selling document's receipt by receipt type and document id, using the shared loader
 * for typed receipts.
 */
#include "entities/selling/document_receipt.h"

#include "entities/money/document_receipt.h"

#define QUERY_FOR_DOCUMENT_RECEIPT_ID                                                              \
    "Select id From receipts Where type= RECEIPT_TYPE_ID and document_id = DOC_ID"

int load_document_receipt(entity_record_s *doc, inv_receipt_t &slot, const char *receipt_type,
                          const char *not_found) {
    // The placeholder named RECEIPT_TYPE_ID in the query is the one filled with receipt_type.
    return load_document_receipt_of_type(doc, QUERY_FOR_DOCUMENT_RECEIPT_ID, "RECEIPT_TYPE_ID",
                                         receipt_type, slot, not_found);
}
