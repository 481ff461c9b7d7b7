#pragma once

// A payment: one form in which money moved for a receipt (cash, cheque, card,
// a credit or debit note applied ...), with its amount. Money paid out is
// stored as a negative total. The receipt that owns a payment writes its own
// status into it on every save (inv_receipt.h).
//
// A stored payment changes only in its status and notes (its save) and in its
// linked document (inv_payment_update_document_id).

#include "entities/record/entity_record.h"
#include "foundation/list/lomi_list.h"
#include "foundation/text/buffer.h"

// Payment types (column type).
#define DB_LUT_PAYMENT_TYPE_CASH "1"
#define DB_LUT_PAYMENT_TYPE_DEBIT_NOTE_ISSUE "2"
#define DB_LUT_PAYMENT_TYPE_DEBIT_NOTE_REVERSE "3"
#define DB_LUT_PAYMENT_TYPE_CREDIT_NOTE_ISSUE "4"
#define DB_LUT_PAYMENT_TYPE_CREDIT_NOTE_REVERSE "5"
#define DB_LUT_PAYMENT_TYPE_CONSIGNED_DEBIT_NOTE_ISSUE "6"
#define DB_LUT_PAYMENT_TYPE_CONSIGNED_DEBIT_NOTE_REVERSE "7"
#define DB_LUT_PAYMENT_TYPE_CASHIN "8"
#define DB_LUT_PAYMENT_TYPE_CASHOUT "9"
#define DB_LUT_PAYMENT_TYPE_CASH_WITHDRAWAL "10"
#define DB_LUT_PAYMENT_TYPE_CASH_CHECK "11"
#define DB_LUT_PAYMENT_TYPE_CASH_BANK "12"
#define DB_LUT_PAYMENT_TYPE_INCREASE_DEBT "13"
#define DB_LUT_PAYMENT_TYPE_CASH_CARD "14"
#define DB_LUT_PAYMENT_TYPE_FORWARD_PAYMENT_ISSUE "15"
#define DB_LUT_PAYMENT_TYPE_FORWARD_PAYMENT_REVERSE "16"
#define DB_LUT_PAYMENT_TYPE_MERCHANT_RETURN "17"
#define DB_LUT_PAYMENT_TYPE_MERCHANT_DEVOLUTION "18"
#define DB_LUT_PAYMENT_TYPE_WIRETRANSFER_SEND "19"
#define DB_LUT_PAYMENT_TYPE_WIRETRANSFER_RECEIVE "20"

enum tbl_payment_e {
    pmt_ai_id = 1,
    pmt_receipt_id,
    pmt_type,
    pmt_document_id,
    pmt_total,
    pmt_tendered,
    pmt_biz_bank_account_id,
    pmt_biz_bank_credit_card_id,
    pmt_document_number,
    pmt_document_receiver,
    pmt_card_type_id,
    pmt_status,
    pmt_notes,
    pmt_num_items
};

struct inv_payment_s : entity_record_s {};
using inv_payment_t = inv_payment_s *;

ENTITY_RECORD_DECLARE(inv_payment);
int inv_payment_load(inv_payment_t rec, const char *entity_id);
// A new payment is inserted (then holds its id); a stored one has its status
// and, when set, its notes updated. `user_id` is not written.
int inv_payment_save(inv_payment_t rec, const char *user_id);
// Writes the payment's document_id (which must be set) into its row.
int inv_payment_update_document_id(inv_payment_t rec, const char *user_id);
int inv_payment_delete(inv_payment_t rec);
// A new payment on the same connection with the same new-record flag and
// copies of every column; null when it cannot be allocated.
inv_payment_t inv_payment_clone(inv_payment_t rec);
// "CASH" for cash with a total above 0, "CHECK" for a cheque, "BANK" for a
// bank payment, "1" for anything else; null for a null payment or no type.
const char *inv_payment_get_payment_name(inv_payment_t rec);
// Money paid out: the total is negated and written with two decimals ("25.00"
// becomes "-25.00"). A payment without a total, or whose total is not an
// amount, is left alone.
void inv_payment_convert_total_to_negative_helper(inv_payment_t rec);
// "name=value" lines of the set columns (entity_to_string); null when none is set.
char *inv_payment_to_string(inv_payment_t rec, const char *const *field_names, buffer_t buffer);

// ---- payments grouped by type, in memory --------------------------------------

struct inv_payment_type_bean_s {
    const char *payment_type = nullptr; // borrowed from the payment that opened the group
    long long qty_sum_cents = 0;        // the sum of the counted totals
    int payment_type_lines_count = 0;   // how many payments were counted
    lomi_list_t payments_l = nullptr;   // copies of the counted payments, owned
};
using inv_payment_type_bean_t = inv_payment_type_bean_s *;

// An empty group of `payment_type` (borrowed); null when the type is null.
inv_payment_type_bean_t inv_payment_type_bean_alloc(const char *payment_type);
void inv_payment_type_bean_free(inv_payment_type_bean_t bean);
const char *inv_payment_type_bean_get_payment_type(inv_payment_type_bean_t bean);
int inv_payment_type_bean_get_lines_count(inv_payment_type_bean_t bean);
// The sum of the counted totals (summed in cents); 0 for a null group.
double inv_payment_type_bean_get_quantity_sum(inv_payment_type_bean_t bean);
long long inv_payment_type_bean_get_quantity_sum_cents(inv_payment_type_bean_t bean);
int inv_payment_type_bean_get_payments_count(inv_payment_type_bean_t bean);
inv_payment_t inv_payment_type_bean_get_payment_by_position(inv_payment_type_bean_t bean,
                                                            int position);
// Counts `payment` into the first group of `groups` whose type text equals the
// payment's type (unset counts as ""), appending a new group when none does:
// a copy of the payment joins the group, whose count and sum grow. Nothing for
// a null list or payment.
void inv_payment_type_bean_count_payment(lomi_list_t groups, inv_payment_t payment);

#define INV_PAYMENT_ID(r) ENTITY_VALUE(inv_payment, r, pmt_ai_id)
#define INV_PAYMENT_GET_ID(r) ENTITY_GET_VALUE(inv_payment, r, pmt_ai_id)
#define INV_PAYMENT_SET_ID(r, v) ENTITY_SET_VALUE(inv_payment, r, pmt_ai_id, v)
#define INV_PAYMENT_RECEIPT_ID(r) ENTITY_VALUE(inv_payment, r, pmt_receipt_id)
#define INV_PAYMENT_GET_RECEIPT_ID(r) ENTITY_GET_VALUE(inv_payment, r, pmt_receipt_id)
#define INV_PAYMENT_SET_RECEIPT_ID(r, v) ENTITY_SET_VALUE(inv_payment, r, pmt_receipt_id, v)
#define INV_PAYMENT_TYPE(r) ENTITY_VALUE(inv_payment, r, pmt_type)
#define INV_PAYMENT_GET_TYPE(r) ENTITY_GET_VALUE(inv_payment, r, pmt_type)
#define INV_PAYMENT_SET_TYPE(r, v) ENTITY_SET_VALUE(inv_payment, r, pmt_type, v)
#define INV_PAYMENT_DOCUMENT_ID(r) ENTITY_VALUE(inv_payment, r, pmt_document_id)
#define INV_PAYMENT_GET_DOCUMENT_ID(r) ENTITY_GET_VALUE(inv_payment, r, pmt_document_id)
#define INV_PAYMENT_SET_DOCUMENT_ID(r, v) ENTITY_SET_VALUE(inv_payment, r, pmt_document_id, v)
#define INV_PAYMENT_TOTAL(r) ENTITY_VALUE(inv_payment, r, pmt_total)
#define INV_PAYMENT_GET_TOTAL(r) ENTITY_GET_VALUE(inv_payment, r, pmt_total)
#define INV_PAYMENT_SET_TOTAL(r, v) ENTITY_SET_VALUE(inv_payment, r, pmt_total, v)
#define INV_PAYMENT_TENDERED(r) ENTITY_VALUE(inv_payment, r, pmt_tendered)
#define INV_PAYMENT_GET_TENDERED(r) ENTITY_GET_VALUE(inv_payment, r, pmt_tendered)
#define INV_PAYMENT_SET_TENDERED(r, v) ENTITY_SET_VALUE(inv_payment, r, pmt_tendered, v)
#define INV_PAYMENT_BIZ_BANK_ACCOUNT_ID(r) ENTITY_VALUE(inv_payment, r, pmt_biz_bank_account_id)
#define INV_PAYMENT_GET_BIZ_BANK_ACCOUNT_ID(r)                                                     \
    ENTITY_GET_VALUE(inv_payment, r, pmt_biz_bank_account_id)
#define INV_PAYMENT_SET_BIZ_BANK_ACCOUNT_ID(r, v)                                                  \
    ENTITY_SET_VALUE(inv_payment, r, pmt_biz_bank_account_id, v)
#define INV_PAYMENT_BIZ_BANK_CREDIT_CARD_ID(r)                                                     \
    ENTITY_VALUE(inv_payment, r, pmt_biz_bank_credit_card_id)
#define INV_PAYMENT_GET_BIZ_BANK_CREDIT_CARD_ID(r)                                                 \
    ENTITY_GET_VALUE(inv_payment, r, pmt_biz_bank_credit_card_id)
#define INV_PAYMENT_SET_BIZ_BANK_CREDIT_CARD_ID(r, v)                                              \
    ENTITY_SET_VALUE(inv_payment, r, pmt_biz_bank_credit_card_id, v)
#define INV_PAYMENT_DOCUMENT_NUMBER(r) ENTITY_VALUE(inv_payment, r, pmt_document_number)
#define INV_PAYMENT_GET_DOCUMENT_NUMBER(r) ENTITY_GET_VALUE(inv_payment, r, pmt_document_number)
#define INV_PAYMENT_SET_DOCUMENT_NUMBER(r, v)                                                      \
    ENTITY_SET_VALUE(inv_payment, r, pmt_document_number, v)
#define INV_PAYMENT_DOCUMENT_RECEIVER(r) ENTITY_VALUE(inv_payment, r, pmt_document_receiver)
#define INV_PAYMENT_GET_DOCUMENT_RECEIVER(r) ENTITY_GET_VALUE(inv_payment, r, pmt_document_receiver)
#define INV_PAYMENT_SET_DOCUMENT_RECEIVER(r, v)                                                    \
    ENTITY_SET_VALUE(inv_payment, r, pmt_document_receiver, v)
#define INV_PAYMENT_CARD_TYPE_ID(r) ENTITY_VALUE(inv_payment, r, pmt_card_type_id)
#define INV_PAYMENT_GET_CARD_TYPE_ID(r) ENTITY_GET_VALUE(inv_payment, r, pmt_card_type_id)
#define INV_PAYMENT_SET_CARD_TYPE_ID(r, v) ENTITY_SET_VALUE(inv_payment, r, pmt_card_type_id, v)
#define INV_PAYMENT_STATUS(r) ENTITY_VALUE(inv_payment, r, pmt_status)
#define INV_PAYMENT_GET_STATUS(r) ENTITY_GET_VALUE(inv_payment, r, pmt_status)
#define INV_PAYMENT_SET_STATUS(r, v) ENTITY_SET_VALUE(inv_payment, r, pmt_status, v)
#define INV_PAYMENT_NOTES(r) ENTITY_VALUE(inv_payment, r, pmt_notes)
#define INV_PAYMENT_GET_NOTES(r) ENTITY_GET_VALUE(inv_payment, r, pmt_notes)
#define INV_PAYMENT_SET_NOTES(r, v) ENTITY_SET_VALUE(inv_payment, r, pmt_notes, v)
