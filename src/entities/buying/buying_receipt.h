#pragma once

// The receipt steps that purchases, debit notes and supplier forward payments
// share: finding a document's own receipt and filling a new one from the
// document before it is saved.

#include "entities/money/inv_receipt.h"
#include "entities/record/entity_record.h"

// The business transaction date ("YYYY-MM-DD") of the settings in the
// registry, or null when none is registered or no date was chosen.
const char *buying_business_date();

// Finds the id of the receipt of `type` whose document is `doc` with `query`
// ("... Where type= <type_placeholder> and document_id = DOC_ID") and loads
// that receipt into `slot` (releasing what it held): the result is that load's.
// No receipt row: prints `not_found` on stderr and gives 0. A statement that
// cannot run (a document without an id included) gives 0 and leaves `slot`.
int buying_load_document_receipt(entity_record_s *doc, const char *query,
                                 const char *type_placeholder, const char *type,
                                 inv_receipt_t &slot, const char *not_found);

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
