/*
 * Registers a rollback action for a new record that clears its data and makes it new again.
 */
#include "operations/record_rollback.h"

#include "operations/transaction.h"

void operation_forget_new_record_on_rollback(entity_record_s *record) {
    if (!record || !record->is_new_record) return;
    operation_transaction_on_rollback(entity_get_conn(record), [record] {
        entity_set_data(record, 1, nullptr);
        entity_set_new_instance(record);
    });
}
