#pragma once

// The receipt steps that purchases, debit notes and supplier forward payments
// share: finding a document's own receipt and filling a new one from the
// document before it is saved.

#include "entities/money/document_receipt.h"
#include "entities/money/inv_receipt.h"
#include "entities/record/entity_record.h"

// The business transaction date ("YYYY-MM-DD") of the settings in the
// registry, or null when none is registered or no date was chosen.
const char *buying_business_date();

// A document's receipt as the document's own save fills it: the document's
// status, and after the document's INSERT (`inserted`) also the party, the
// receipt type, the business date and the new document's id, marked new.
// The result is the receipt's save.
struct buying_receipt_fill {
    const char *status;
    const char *person_id;
    const char *type;
    const char *document_id;
};
int buying_save_document_receipt(inv_receipt_t receipt, const buying_receipt_fill &fill,
                                 bool inserted, const char *user_id);
