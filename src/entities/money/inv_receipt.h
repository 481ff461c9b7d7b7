#pragma once

// A receipt: one movement of money -- on which cash session, on which business
// date, for which kind of operation and document -- and the payments it owns.
//
// Saving a new receipt inserts it and then its payments, each tied to the new
// id. A stored receipt only ever changes its status; saving it with status "A"
// (annulled) writes "A" into the receipt row and into every payment row, so an
// annulment is: load, set the status to "A", save.
//
// A new sale merges its payments per type before it is saved
// (inv_receipt_consolidate_payments_before_saving_sale).

#include <optional>
#include <string>

#include "entities/money/inv_payment.h"
#include "entities/record/entity_record.h"
#include "foundation/list/lomi_list.h"
#include "foundation/text/buffer.h"

struct inv_user_s;
using inv_user_t = inv_user_s *;

#define RECEIPT_STATUS_CREATED "C"
#define RECEIPT_STATUS_CANCELLED "A"

// Receipt types (column type).
#define DB_LUT_RECEIPT_TYPE_SALE "1"
#define DB_LUT_RECEIPT_TYPE_PURCHASE "2"
#define DB_LUT_RECEIPT_TYPE_DEBIT_NOTE "3"
#define DB_LUT_RECEIPT_TYPE_CREDIT_NOTE "4"
#define DB_LUT_RECEIPT_TYPE_CONSIGNED_ISSUE "5"
#define DB_LUT_RECEIPT_TYPE_PAYMENT "6"
#define DB_LUT_RECEIPT_TYPE_DEBT_PAYMENT "7"
#define DB_LUT_RECEIPT_TYPE_SUPPLIER_FORWARD_PAYMENT "8"
#define DB_LUT_RECEIPT_TYPE_WIRETRANSFER "9"

enum tbl_receipt_e {
    rcpt_ai_id = 1,
    rcpt_cash_id,
    rcpt_type,
    rcpt_date,
    rcpt_document_id,
    rcpt_customer_id,
    rcpt_person_id,
    rcpt_number,
    rcpt_complete_number,
    rcpt_has_documents,
    rcpt_nulled_receipt_id,
    rcpt_is_biz_cash,
    rcpt_status,
    rcpt_created_by,
    rcpt_created_at,
    rcpt_num_items
};

struct inv_receipt_s : entity_record_s {
    lomi_list_t payments = nullptr;              // of inv_payment_t, owned
    buffer_t data_as_json = nullptr;             // the last customer-paid document built, owned
    inv_user_t transient_sales_person = nullptr; // borrowed, never stored
    std::optional<std::string> ransient_sql_function; // SQL expression of the print time
    std::optional<std::string> ransient_timestamp;    // the print time read with it

    bool allocate_children();
    ~inv_receipt_s() override;
};
using inv_receipt_t = inv_receipt_s *;

ENTITY_RECORD_DECLARE(inv_receipt);

// Loads the row and its payments. 1 only when the row was found and has at
// least one payment: a row without payments loads its columns but gives 0.
int inv_receipt_load(inv_receipt_t rec, const char *entity_id);
// New receipt: inserts it, then its payments (each marked new and given the
// receipt's id and status). Stored receipt: writes its status. Either way,
// with status "A" every payment is then saved with "A". 1 or 0; a failed
// insert saves no payment and leaves the receipt new.
int inv_receipt_save(inv_receipt_t rec, const char *user_id);
// Deletes the payments (in list order), then the row.
int inv_receipt_delete(inv_receipt_t rec, const char *user_id);

// Refills the payment list from the database, in ascending id order. 1 when at
// least one payment was loaded; 0 when none was, or when the query cannot run
// (the list is then left as it was).
int inv_receipt_load_payments(inv_receipt_t rec);
// Saves every payment with the receipt's status (a new receipt's payments are
// inserted with its id). Stops at the first failure with 0; 1 without payments.
int inv_receipt_save_payments(inv_receipt_t rec, const char *user_id);
int inv_receipt_delete_payments(inv_receipt_t rec, const char *user_id);

// The receipt owns an added payment; null (nothing added) for a null payment.
line_e_t inv_receipt_add_payment(inv_receipt_t rec, inv_payment_t payment);
// As inv_receipt_add_payment, at the front of the list.
line_e_t inv_receipt_insert_payment(inv_receipt_t rec, inv_payment_t payment);
inv_payment_t inv_receipt_get_payment_by_position(inv_receipt_t rec, int position);
int inv_receipt_get_payments_count(inv_receipt_t rec);
inv_payment_t inv_receipt_get_last_payment(inv_receipt_t rec);
// Detaches the last payment; the caller owns it. Null for no payment.
inv_payment_t inv_receipt_remove_last_payment(inv_receipt_t rec);
// The sum of the payments' totals, summed in cents (an unset total counts as 0).
double inv_receipt_sum_all_payments(inv_receipt_t rec);
long long inv_receipt_sum_all_payments_cents(inv_receipt_t rec);
// A deep copy: columns, new-record flag and a copy of each payment. Neither the
// document, the sales person nor the print time is copied.
inv_receipt_t inv_receipt_clone(inv_receipt_t rec);
// Merges a new sale's payments: when a cash, cheque or bank type counts more
// than one payment and no credit note is applied (type "5"), each of those
// types becomes one payment (the first one, with total and tendered set to the
// group's sum and empty notes) and the other types keep all theirs; the list
// is then ordered by type, in the order the types first appear. Otherwise the
// payments stay as they are.
void inv_receipt_consolidate_payments_before_saving_sale(inv_receipt_t rec);
// The set columns as "name=value" lines, then "pmtN=" and the dump of each
// payment; null when nothing was written.
char *inv_receipt_to_string(inv_receipt_t rec, const char *const *field_names, buffer_t buffer);

// ---- the customer-paid document --------------------------------------------------
//
// The JSON document that the "customer_paid_ticket" template reads when the
// receipt of a customer's debt payment is printed. Every value is a string:
//   {"customer_paid":{
//      "info":{"print_date","print_id","print_total","print_user_id",
//              ["print_user_name",] "print_hostname"},
//      ["customer":{"print_id","print_name"[,"has_debt","print_current_debt"]},]
//      ["get_payments":[{"pmt_type","pmt_name","pmt_total"
//                        [,"pmt_tendered"[,"pmt_change"]]}, ...]]}}

// Attaches the user shown as print_user_name (borrowed); nothing for a null record.
void inv_receipt_set_sales_person(inv_receipt_t rec, inv_user_t user);
// Keeps a copy of the SQL expression that gives the print time (null clears it).
void inv_receipt_set_transient_sql_function(inv_receipt_t rec, const char *sql_function);
// Reads the print time: runs "select " and the stored expression and keeps the
// first value. Nothing for a null record or without an expression.
void inv_receipt_execute_timestamp_sql_function(inv_receipt_t rec);
const char *inv_receipt_get_transient_timestamp(inv_receipt_t rec);
void inv_receipt_set_transient_timestamp(inv_receipt_t rec, const char *timestamp);
// Builds the document into the receipt's buffer (emptied first, or created),
// ended by a zero byte, and gives the buffer, which the receipt owns. The print
// time is read from the database with the dialect's current-time expression;
// the host is the property "hostname". Money is summed in cents and written
// with two decimals; a missing number, print time or host name is written as "".
// Null for a null record or when memory runs out.
buffer_t inv_receipt_to_json(inv_receipt_t rec);
// The last document built; null for a null record or before the first build.
buffer_t inv_receipt_get_json_data(inv_receipt_t rec);

#define INV_RECEIPT_ID(r) ENTITY_VALUE(inv_receipt, r, rcpt_ai_id)
#define INV_RECEIPT_GET_ID(r) ENTITY_GET_VALUE(inv_receipt, r, rcpt_ai_id)
#define INV_RECEIPT_SET_ID(r, v) ENTITY_SET_VALUE(inv_receipt, r, rcpt_ai_id, v)
#define INV_RECEIPT_CASH_ID(r) ENTITY_VALUE(inv_receipt, r, rcpt_cash_id)
#define INV_RECEIPT_GET_CASH_ID(r) ENTITY_GET_VALUE(inv_receipt, r, rcpt_cash_id)
#define INV_RECEIPT_SET_CASH_ID(r, v) ENTITY_SET_VALUE(inv_receipt, r, rcpt_cash_id, v)
#define INV_RECEIPT_TYPE(r) ENTITY_VALUE(inv_receipt, r, rcpt_type)
#define INV_RECEIPT_GET_TYPE(r) ENTITY_GET_VALUE(inv_receipt, r, rcpt_type)
#define INV_RECEIPT_SET_TYPE(r, v) ENTITY_SET_VALUE(inv_receipt, r, rcpt_type, v)
#define INV_RECEIPT_DATE(r) ENTITY_VALUE(inv_receipt, r, rcpt_date)
#define INV_RECEIPT_GET_DATE(r) ENTITY_GET_VALUE(inv_receipt, r, rcpt_date)
#define INV_RECEIPT_SET_DATE(r, v) ENTITY_SET_VALUE(inv_receipt, r, rcpt_date, v)
#define INV_RECEIPT_DOCUMENT_ID(r) ENTITY_VALUE(inv_receipt, r, rcpt_document_id)
#define INV_RECEIPT_GET_DOCUMENT_ID(r) ENTITY_GET_VALUE(inv_receipt, r, rcpt_document_id)
#define INV_RECEIPT_SET_DOCUMENT_ID(r, v) ENTITY_SET_VALUE(inv_receipt, r, rcpt_document_id, v)
#define INV_RECEIPT_CUSTOMER_ID(r) ENTITY_VALUE(inv_receipt, r, rcpt_customer_id)
#define INV_RECEIPT_GET_CUSTOMER_ID(r) ENTITY_GET_VALUE(inv_receipt, r, rcpt_customer_id)
#define INV_RECEIPT_SET_CUSTOMER_ID(r, v) ENTITY_SET_VALUE(inv_receipt, r, rcpt_customer_id, v)
#define INV_RECEIPT_PERSON_ID(r) ENTITY_VALUE(inv_receipt, r, rcpt_person_id)
#define INV_RECEIPT_GET_PERSON_ID(r) ENTITY_GET_VALUE(inv_receipt, r, rcpt_person_id)
#define INV_RECEIPT_SET_PERSON_ID(r, v) ENTITY_SET_VALUE(inv_receipt, r, rcpt_person_id, v)
#define INV_RECEIPT_NUMBER(r) ENTITY_VALUE(inv_receipt, r, rcpt_number)
#define INV_RECEIPT_GET_NUMBER(r) ENTITY_GET_VALUE(inv_receipt, r, rcpt_number)
#define INV_RECEIPT_SET_NUMBER(r, v) ENTITY_SET_VALUE(inv_receipt, r, rcpt_number, v)
#define INV_RECEIPT_COMPLETE_NUMBER(r) ENTITY_VALUE(inv_receipt, r, rcpt_complete_number)
#define INV_RECEIPT_GET_COMPLETE_NUMBER(r) ENTITY_GET_VALUE(inv_receipt, r, rcpt_complete_number)
#define INV_RECEIPT_SET_COMPLETE_NUMBER(r, v)                                                      \
    ENTITY_SET_VALUE(inv_receipt, r, rcpt_complete_number, v)
#define INV_RECEIPT_HAS_DOCUMENTS(r) ENTITY_VALUE(inv_receipt, r, rcpt_has_documents)
#define INV_RECEIPT_GET_HAS_DOCUMENTS(r) ENTITY_GET_VALUE(inv_receipt, r, rcpt_has_documents)
#define INV_RECEIPT_SET_HAS_DOCUMENTS(r, v) ENTITY_SET_VALUE(inv_receipt, r, rcpt_has_documents, v)
#define INV_RECEIPT_NULLED_RECEIPT_ID(r) ENTITY_VALUE(inv_receipt, r, rcpt_nulled_receipt_id)
#define INV_RECEIPT_GET_NULLED_RECEIPT_ID(r)                                                       \
    ENTITY_GET_VALUE(inv_receipt, r, rcpt_nulled_receipt_id)
#define INV_RECEIPT_SET_NULLED_RECEIPT_ID(r, v)                                                    \
    ENTITY_SET_VALUE(inv_receipt, r, rcpt_nulled_receipt_id, v)
#define INV_RECEIPT_IS_BIZ_CASH(r) ENTITY_VALUE(inv_receipt, r, rcpt_is_biz_cash)
#define INV_RECEIPT_GET_IS_BIZ_CASH(r) ENTITY_GET_VALUE(inv_receipt, r, rcpt_is_biz_cash)
#define INV_RECEIPT_SET_IS_BIZ_CASH(r, v) ENTITY_SET_VALUE(inv_receipt, r, rcpt_is_biz_cash, v)
#define INV_RECEIPT_STATUS(r) ENTITY_VALUE(inv_receipt, r, rcpt_status)
#define INV_RECEIPT_GET_STATUS(r) ENTITY_GET_VALUE(inv_receipt, r, rcpt_status)
#define INV_RECEIPT_SET_STATUS(r, v) ENTITY_SET_VALUE(inv_receipt, r, rcpt_status, v)
#define INV_RECEIPT_CREATED_BY(r) ENTITY_VALUE(inv_receipt, r, rcpt_created_by)
#define INV_RECEIPT_GET_CREATED_BY(r) ENTITY_GET_VALUE(inv_receipt, r, rcpt_created_by)
#define INV_RECEIPT_SET_CREATED_BY(r, v) ENTITY_SET_VALUE(inv_receipt, r, rcpt_created_by, v)
#define INV_RECEIPT_CREATED_AT(r) ENTITY_VALUE(inv_receipt, r, rcpt_created_at)
#define INV_RECEIPT_GET_CREATED_AT(r) ENTITY_GET_VALUE(inv_receipt, r, rcpt_created_at)
#define INV_RECEIPT_SET_CREATED_AT(r, v) ENTITY_SET_VALUE(inv_receipt, r, rcpt_created_at, v)
