#pragma once

// The receipt a document owns: the receipts row of the document's receipt
// type whose document_id is the document's id.

#include "entities/money/inv_receipt.h"
#include "entities/record/entity_record.h"

// Finds the id of the receipt of `type` whose document is `doc` with `query`
// ("... Where type= <type_placeholder> and document_id = DOC_ID") and loads
// that receipt into `slot` (releasing what it held): the result is that load's.
// No receipt row: prints `not_found` on stderr and gives 0. A statement that
// cannot run (a document without an id included) gives 0 and leaves `slot`.
int load_document_receipt_of_type(entity_record_s *doc, const char *query,
                                  const char *type_placeholder, const char *type,
                                  inv_receipt_t &slot, const char *not_found);
