/*
 * Declares the customer debt ledger record: its type codes, a column enum whose values are the
 * positions of the columns in the by-id select, the record type with its load, save and delete
 * calls, and a value, a get and a set macro for each column. A row is built through the set macros
 * and stored by the save with the acting user's id, and a stored row is read back by the load.
 */
#pragma once

// One row of the customer debt ledger: a change of a customer's debt, with
// the debt before (debt_amount) and after it (debt_balance), the receipt and,
// for a sale on credit and its annulment, the payment that caused it. Rows are
// only ever inserted: saving a stored row writes nothing and succeeds.

#include "entities/record/entity_record.h"

// Ledger types.
#define DB_LUT_CUSTOMER_DEBT_BALANCE_TYPE_SALE "1"                 // a sale on credit
// Each annulment code is the code of what it annuls plus one: 2 annuls 1, and 4 annuls 3.
#define DB_LUT_CUSTOMER_DEBT_BALANCE_TYPE_SALE_NULLING "2"         // its annulment
#define DB_LUT_CUSTOMER_DEBT_BALANCE_TYPE_DEBT_PAYMENT "3"         // a debt payment
#define DB_LUT_CUSTOMER_DEBT_BALANCE_TYPE_DEBT_PAYMENT_NULLING "4" // its annulment

// Values follow the select's column order from 1, with id at 1 through created_at at 9. A new
// column needs its place here, in the select and in the column list, all kept in step.
enum tbl_customer_debt_balance_e {
    cust_debt_bal_ai_id = 1,
    cust_debt_bal_customer_id,
    cust_debt_bal_receipt_id,
    // This is the only column the column list marks optional, so a row may be stored without a
    // payment.
    cust_debt_bal_payment_id,
    // Worked example: a debt of 100 lowered by a payment of 30 is stored as debt_amount 100 and
    // debt_balance 70.
    cust_debt_bal_debt_amount,
    cust_debt_bal_debt_balance,
    cust_debt_bal_type,
    cust_debt_bal_created_by,
    cust_debt_bal_created_at,
    // Is 10, one past created_at, and the descriptor passes it on as num_items, so it must stay
    // last.
    cust_debt_bal_num_items
};

// Adds no members because all its state is in entity_record_s; the distinct pointer type keeps the
// calls and macros below to this record.
struct inv_customer_debt_balance_s : entity_record_s {};
using inv_customer_debt_balance_t = inv_customer_debt_balance_s *;

ENTITY_RECORD_DECLARE(inv_customer_debt_balance);
// Reads the row whose id is `id` with the by-id select and returns entity_load's result.
int inv_customer_debt_balance_load(inv_customer_debt_balance_t rec, const char *id);
// Inserts a new row with `user_id` as its creator, while a row already stored gets only the
// no-update notice.
int inv_customer_debt_balance_save(inv_customer_debt_balance_t rec, const char *user_id);
// Deletes the row (`user_id` is not used). 1 or 0.
int inv_customer_debt_balance_delete(inv_customer_debt_balance_t rec, const char *user_id);

// Each column has three macros, built on ENTITY_VALUE, ENTITY_GET_VALUE and ENTITY_SET_VALUE. The
// enum value alone picks the column, so a macro given the wrong one reaches another column.
#define INV_CUSTOMER_DEBT_BALANCE_ID(r)                                                            \
    ENTITY_VALUE(inv_customer_debt_balance, r, cust_debt_bal_ai_id)
#define INV_CUSTOMER_DEBT_BALANCE_GET_ID(r)                                                        \
    ENTITY_GET_VALUE(inv_customer_debt_balance, r, cust_debt_bal_ai_id)
#define INV_CUSTOMER_DEBT_BALANCE_SET_ID(r, v)                                                     \
    ENTITY_SET_VALUE(inv_customer_debt_balance, r, cust_debt_bal_ai_id, v)
#define INV_CUSTOMER_DEBT_BALANCE_CUSTOMER_ID(r)                                                   \
    ENTITY_VALUE(inv_customer_debt_balance, r, cust_debt_bal_customer_id)
#define INV_CUSTOMER_DEBT_BALANCE_GET_CUSTOMER_ID(r)                                               \
    ENTITY_GET_VALUE(inv_customer_debt_balance, r, cust_debt_bal_customer_id)
#define INV_CUSTOMER_DEBT_BALANCE_SET_CUSTOMER_ID(r, v)                                            \
    ENTITY_SET_VALUE(inv_customer_debt_balance, r, cust_debt_bal_customer_id, v)
#define INV_CUSTOMER_DEBT_BALANCE_RECEIPT_ID(r)                                                    \
    ENTITY_VALUE(inv_customer_debt_balance, r, cust_debt_bal_receipt_id)
#define INV_CUSTOMER_DEBT_BALANCE_GET_RECEIPT_ID(r)                                                \
    ENTITY_GET_VALUE(inv_customer_debt_balance, r, cust_debt_bal_receipt_id)
#define INV_CUSTOMER_DEBT_BALANCE_SET_RECEIPT_ID(r, v)                                             \
    ENTITY_SET_VALUE(inv_customer_debt_balance, r, cust_debt_bal_receipt_id, v)
#define INV_CUSTOMER_DEBT_BALANCE_PAYMENT_ID(r)                                                    \
    ENTITY_VALUE(inv_customer_debt_balance, r, cust_debt_bal_payment_id)
#define INV_CUSTOMER_DEBT_BALANCE_GET_PAYMENT_ID(r)                                                \
    ENTITY_GET_VALUE(inv_customer_debt_balance, r, cust_debt_bal_payment_id)
#define INV_CUSTOMER_DEBT_BALANCE_SET_PAYMENT_ID(r, v)                                             \
    ENTITY_SET_VALUE(inv_customer_debt_balance, r, cust_debt_bal_payment_id, v)
#define INV_CUSTOMER_DEBT_BALANCE_DEBT_AMOUNT(r)                                                   \
    ENTITY_VALUE(inv_customer_debt_balance, r, cust_debt_bal_debt_amount)
#define INV_CUSTOMER_DEBT_BALANCE_GET_DEBT_AMOUNT(r)                                               \
    ENTITY_GET_VALUE(inv_customer_debt_balance, r, cust_debt_bal_debt_amount)
#define INV_CUSTOMER_DEBT_BALANCE_SET_DEBT_AMOUNT(r, v)                                            \
    ENTITY_SET_VALUE(inv_customer_debt_balance, r, cust_debt_bal_debt_amount, v)
#define INV_CUSTOMER_DEBT_BALANCE_DEBT_BALANCE(r)                                                  \
    ENTITY_VALUE(inv_customer_debt_balance, r, cust_debt_bal_debt_balance)
#define INV_CUSTOMER_DEBT_BALANCE_GET_DEBT_BALANCE(r)                                              \
    ENTITY_GET_VALUE(inv_customer_debt_balance, r, cust_debt_bal_debt_balance)
#define INV_CUSTOMER_DEBT_BALANCE_SET_DEBT_BALANCE(r, v)                                           \
    ENTITY_SET_VALUE(inv_customer_debt_balance, r, cust_debt_bal_debt_balance, v)
// The type macros carry one of the DB_LUT_CUSTOMER_DEBT_BALANCE_TYPE_ codes above, as a string.
#define INV_CUSTOMER_DEBT_BALANCE_TYPE(r)                                                          \
    ENTITY_VALUE(inv_customer_debt_balance, r, cust_debt_bal_type)
#define INV_CUSTOMER_DEBT_BALANCE_GET_TYPE(r)                                                      \
    ENTITY_GET_VALUE(inv_customer_debt_balance, r, cust_debt_bal_type)
#define INV_CUSTOMER_DEBT_BALANCE_SET_TYPE(r, v)                                                   \
    ENTITY_SET_VALUE(inv_customer_debt_balance, r, cust_debt_bal_type, v)
// The load fills these two as well, since the by-id select lists created_by and created_at.
#define INV_CUSTOMER_DEBT_BALANCE_CREATED_BY(r)                                                    \
    ENTITY_VALUE(inv_customer_debt_balance, r, cust_debt_bal_created_by)
#define INV_CUSTOMER_DEBT_BALANCE_GET_CREATED_BY(r)                                                \
    ENTITY_GET_VALUE(inv_customer_debt_balance, r, cust_debt_bal_created_by)
#define INV_CUSTOMER_DEBT_BALANCE_SET_CREATED_BY(r, v)                                             \
    ENTITY_SET_VALUE(inv_customer_debt_balance, r, cust_debt_bal_created_by, v)
#define INV_CUSTOMER_DEBT_BALANCE_CREATED_AT(r)                                                    \
    ENTITY_VALUE(inv_customer_debt_balance, r, cust_debt_bal_created_at)
#define INV_CUSTOMER_DEBT_BALANCE_GET_CREATED_AT(r)                                                \
    ENTITY_GET_VALUE(inv_customer_debt_balance, r, cust_debt_bal_created_at)
#define INV_CUSTOMER_DEBT_BALANCE_SET_CREATED_AT(r, v)                                             \
    ENTITY_SET_VALUE(inv_customer_debt_balance, r, cust_debt_bal_created_at, v)
