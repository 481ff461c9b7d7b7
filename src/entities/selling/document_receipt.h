#pragma once

// The receipt of a selling document (a sale, a credit note): the receipt row
// of the document's receipt type whose document_id is the document's id.

#include "entities/money/inv_receipt.h"
#include "entities/record/entity_record.h"

// Finds the receipt, replaces `slot` (released) by a new record loaded by
// its id and gives that load's result (1 only with payments). 0, with
// `not_found` printed on stderr and `slot` untouched, when there is no such
// row; 0 with `slot` untouched when the query cannot run.
int load_document_receipt(entity_record_s *doc, inv_receipt_t &slot, const char *receipt_type,
                          const char *not_found);
