/*
 * Binds the customer debt ledger record to the customer_debt_balances table. Its column list,
 * by-id select, delete statement and save texts go into one descriptor, and the load, save and
 * delete calls only hand the record to the shared entity functions that work from it.
 */
#include "entities/parties/inv_customer_debt_balance.h"

// PID is where the id goes, and the columns are listed in the order of the column enum, with id
// first.
#define QUERY_FOR_SINGLE_CUSTOMER_DEBT_BALANCE_BY_ID                                               \
    "Select id, customer_id, receipt_id, payment_id, debt_amount, debt_balance, type, "            \
    "created_by, created_at From customer_debt_balances Where id = PID"

#define QUERY_CUSTOMER_DEBT_BALANCE_DELETION "Delete From \"customer_debt_balances\" Where id= "

namespace {

// Has no id entry, so the id is read by the load but is not among the columns a save writes.
const entity_column_s k_customer_debt_balance_columns[] = {
    entity_bare(cust_debt_bal_customer_id, "customer_id"),
    entity_bare(cust_debt_bal_receipt_id, "receipt_id"),
    entity_bare(cust_debt_bal_payment_id, "payment_id", ENTITY_OPTIONAL),
    entity_bare(cust_debt_bal_debt_amount, "debt_amount"),
    entity_bare(cust_debt_bal_debt_balance, "debt_balance"),
    entity_bare(cust_debt_bal_type, "type"),
    entity_created_by(),
    entity_created_at(),
};

const entity_descriptor_s k_customer_debt_balance_descriptor = {
    .table = "customer_debt_balances",
    .num_items = cust_debt_bal_num_items,
    .columns = k_customer_debt_balance_columns,
    .select_by_id = QUERY_FOR_SINGLE_CUSTOMER_DEBT_BALANCE_BY_ID,
    .select_mode = invRS_QUERY_REPLACE,
    .delete_by_id = QUERY_CUSTOMER_DEBT_BALANCE_DELETION,
    .save_failed = ENTITY_SAVE_FAILED,
    .update_notice = "customer_debt_balance has no update option\n",
};

} // namespace

ENTITY_RECORD_DEFINE(inv_customer_debt_balance, k_customer_debt_balance_descriptor)

int inv_customer_debt_balance_load(inv_customer_debt_balance_t rec, const char *id) {
    return entity_load(rec, id);
}

int inv_customer_debt_balance_save(inv_customer_debt_balance_t rec, const char *user_id) {
    return entity_save(rec, user_id);
}

// The user id is unnamed and unused because entity_delete takes the record alone.
int inv_customer_debt_balance_delete(inv_customer_debt_balance_t rec, const char *) {
    return entity_delete(rec);
}
