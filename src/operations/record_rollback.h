#pragma once

// Documents inserted inside an operation's transaction.

#include "entities/record/entity_record.h"

// Call before a new document is saved inside an open transaction: if that
// transaction rolls back, the record becomes new again without an id, so that
// it never names a row that does not exist and a retry inserts it afresh (its
// lines are saved new with every insert of the document). The record must
// outlive the transaction. Nothing for a stored record or outside a transaction.
void operation_forget_new_record_on_rollback(entity_record_s *record);
