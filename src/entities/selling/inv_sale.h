#pragma once

// A sale: one row of sale_documents (customer, business date, totals,
// status), its lines, its receipt of type "1" with the payments, and the
// credit notes of the customer applied to it as payment.
//
// Saving a new sale inserts the row, its lines and its receipt, whose
// payments are first merged per type; the record keeps counting as new after
// that save (the sale operation decides on printing by it). A stored sale
// changes only its status: annulling is load, load the receipt, set "A" and
// save, which writes "A" into the sale, its receipt and every payment.
//
// The sale also keeps a copy of the receipt taken before the merging (the
// payments as entered, which the printed receipt lists), the printed receipt
// number once composed and the last receipt document built.

#include <optional>
#include <string>

#include "entities/errors/inv_errno.h"
#include "entities/record/entity_record.h"
#include "entities/selling/inv_credit_note.h"
#include "entities/selling/inv_sale_line.h"
#include "foundation/list/lomi_list.h"
#include "foundation/text/buffer.h"

struct inv_receipt_s;
using inv_receipt_t = inv_receipt_s *;
struct inv_user_s;
using inv_user_t = inv_user_s *;

#define SALE_STATUS_CREATED "C"
#define SALE_STATUS_CANCELLED "A"

enum tbl_sale_documents_e {
    sale_ai_id = 1,
    sale_customer_id,
    sale_ticket_number,
    sale_date,
    sale_reference,
    sale_derived_vat,
    sale_derived_total,
    sale_is_customer_credit_charged,
    sale_status,
    sale_note,
    sale_created_by,
    sale_updated_by,
    sale_created_at,
    sale_updated_at,
    sale_num_items
};

struct inv_sale_s : entity_record_s {
    lomi_list_t lines = nullptr;         // inv_sale_line_t, owned
    int has_stock_transfers = 0;         // lines need goods moved from the back room first
    inv_receipt_t receipt = nullptr;     // owned
    inv_receipt_t raw_receipt = nullptr; // owned: the payments as entered, for printing
    int transient_receipt_has_debt_payment = 0;
    int transient_has_credit_notes = 0; // credit notes were made against this sale
    std::optional<std::string> transient_stock_transfer_id;
    std::optional<std::string> transient_all_junction;
    std::optional<std::string> transient_print_number;
    inv_user_t transient_sales_person = nullptr; // borrowed
    buffer_t data_as_json = nullptr;             // owned
    lomi_list_t reverse_credit_notes = nullptr;  // inv_credit_note_t applied as payment, owned
    std::optional<std::string> reverse_credit_notes_accumulated_value;
    bool allocate_children();
    ~inv_sale_s() override;
};
using inv_sale_t = inv_sale_s *;

ENTITY_RECORD_DECLARE(inv_sale);
// Loads the row and its lines (not the receipt nor the applied credit notes);
// 1 only when the sale has at least one line.
int inv_sale_load(inv_sale_t rec, const char *id_sale);
int inv_sale_save(inv_sale_t rec, const char *user_id);

int inv_sale_load_lines(inv_sale_t rec);
int inv_sale_save_lines(inv_sale_t rec);
line_e_t inv_sale_add_line(inv_sale_t rec, inv_sale_line_t line);
int inv_sale_get_lines_count(inv_sale_t rec);
inv_sale_line_t inv_sale_get_line_by_position(inv_sale_t rec, int position);
// The first line whose store product id text equals `spd_id`.
inv_sale_line_t inv_sale_get_line(inv_sale_t rec, const char *spd_id);
int inv_sale_line_cmp_key(const void *line, const void *key);

// Finds and loads the sale's receipt of type "1" (with its payments). 0 when
// the sale has no receipt, when the receipt has no payment, and when the
// query cannot run.
int inv_sale_load_receipt(inv_sale_t rec);
void inv_sale_set_receipt(inv_sale_t rec, inv_receipt_t receipt);
void inv_sale_set_receipt_cloned(inv_sale_t rec, inv_receipt_t receipt);
inv_receipt_t inv_sale_get_receipt(inv_sale_t rec);

// The printed receipt number: the property "till_receipt_prefix", then zeros
// up to "till_receipt_size" characters of number, then the receipt's number.
// Composed once per record; null while the receipt has no number.
const char *inv_sale_get_print_id(inv_sale_t rec);

// The sale receipt document that the "printer_ticket" template reads, built
// into the sale's buffer; sets *err (274, 275, 276) and the last-error record
// when a required member cannot be filled.
buffer_t inv_sale_to_json(inv_sale_t rec, Err *err);
buffer_t inv_sale_get_json_data(inv_sale_t rec);

void inv_sale_set_stock_transfers(inv_sale_t rec);
int inv_sale_has_stock_transfers(inv_sale_t rec);

// Fills `ids` (a list that releases its texts with free) with a copy of each
// line's id, in line order.
void inv_sale_get_sold_items_for_product_exchange_helper(inv_sale_t rec, lomi_list_t ids);
// Fills `lines` (releasing inv_sale_line_t) with the sale lines whose ids are
// in `ids`, in ascending id order. 1 when the query ran; 0 (nothing changed)
// when it did not or an id is not a number.
int inv_sale_get_chosen_sold_items_for_product_exchange_helper(conn_t conn, lomi_list_t ids,
                                                               lomi_list_t lines);

const char *inv_sale_get_transient_stock_transfer_id(inv_sale_t rec);
void inv_sale_set_transient_stock_transfer_id(inv_sale_t rec, const char *id);
const char *inv_sale_get_transient_all_junction(inv_sale_t rec);
void inv_sale_set_transient_all_junction(inv_sale_t rec, const char *text);
int inv_sale_get_transient_has_credit_notes(inv_sale_t rec);
void inv_sale_set_transient_has_credit_notes(inv_sale_t rec, int has);
int inv_sale_get_transient_receipt_has_debt_payment(inv_sale_t rec);
void inv_sale_set_transient_receipt_has_debt_payment(inv_sale_t rec, int has);
void inv_sale_set_sales_person(inv_sale_t rec, inv_user_t user);

// Credit notes applied to the sale as payment; the sale owns added ones.
line_e_t inv_sale_add_reverse_credit_note(inv_sale_t rec, inv_credit_note_t credit_note);
inv_credit_note_t inv_sale_get_reverse_credit_note_by_position(inv_sale_t rec, int position);
int inv_sale_get_reverse_credit_notes_count(inv_sale_t rec);
// Loads the stored credit notes ("C") whose target is this sale; 1 when any.
int inv_sale_load_reverse_credit_notes(inv_sale_t rec);
// Their total with two decimals, summed in cents; composed once per record.
const char *inv_sale_get_reversed_credit_notes_accumulated_value(inv_sale_t rec);
double inv_sale_get_reversed_credit_notes_total_helper(inv_sale_t rec);

#define INV_SALE_ID(r) ENTITY_VALUE(inv_sale, r, sale_ai_id)
#define INV_SALE_GET_ID(r) ENTITY_GET_VALUE(inv_sale, r, sale_ai_id)
#define INV_SALE_SET_ID(r, v) ENTITY_SET_VALUE(inv_sale, r, sale_ai_id, v)
#define INV_SALE_CUSTOMER_ID(r) ENTITY_VALUE(inv_sale, r, sale_customer_id)
#define INV_SALE_GET_CUSTOMER_ID(r) ENTITY_GET_VALUE(inv_sale, r, sale_customer_id)
#define INV_SALE_SET_CUSTOMER_ID(r, v) ENTITY_SET_VALUE(inv_sale, r, sale_customer_id, v)
#define INV_SALE_TICKET_NUMBER(r) ENTITY_VALUE(inv_sale, r, sale_ticket_number)
#define INV_SALE_GET_TICKET_NUMBER(r) ENTITY_GET_VALUE(inv_sale, r, sale_ticket_number)
#define INV_SALE_SET_TICKET_NUMBER(r, v) ENTITY_SET_VALUE(inv_sale, r, sale_ticket_number, v)
#define INV_SALE_DATE(r) ENTITY_VALUE(inv_sale, r, sale_date)
#define INV_SALE_GET_DATE(r) ENTITY_GET_VALUE(inv_sale, r, sale_date)
#define INV_SALE_SET_DATE(r, v) ENTITY_SET_VALUE(inv_sale, r, sale_date, v)
#define INV_SALE_REFERENCE(r) ENTITY_VALUE(inv_sale, r, sale_reference)
#define INV_SALE_GET_REFERENCE(r) ENTITY_GET_VALUE(inv_sale, r, sale_reference)
#define INV_SALE_SET_REFERENCE(r, v) ENTITY_SET_VALUE(inv_sale, r, sale_reference, v)
#define INV_SALE_DERIVED_VAT(r) ENTITY_VALUE(inv_sale, r, sale_derived_vat)
#define INV_SALE_GET_DERIVED_VAT(r) ENTITY_GET_VALUE(inv_sale, r, sale_derived_vat)
#define INV_SALE_SET_DERIVED_VAT(r, v) ENTITY_SET_VALUE(inv_sale, r, sale_derived_vat, v)
#define INV_SALE_DERIVED_TOTAL(r) ENTITY_VALUE(inv_sale, r, sale_derived_total)
#define INV_SALE_GET_DERIVED_TOTAL(r) ENTITY_GET_VALUE(inv_sale, r, sale_derived_total)
#define INV_SALE_SET_DERIVED_TOTAL(r, v) ENTITY_SET_VALUE(inv_sale, r, sale_derived_total, v)
#define INV_SALE_IS_CUSTOMER_CREDIT_CHARGED(r)                                                     \
    ENTITY_VALUE(inv_sale, r, sale_is_customer_credit_charged)
#define INV_SALE_GET_IS_CUSTOMER_CREDIT_CHARGED(r)                                                 \
    ENTITY_GET_VALUE(inv_sale, r, sale_is_customer_credit_charged)
#define INV_SALE_SET_IS_CUSTOMER_CREDIT_CHARGED(r, v)                                              \
    ENTITY_SET_VALUE(inv_sale, r, sale_is_customer_credit_charged, v)
#define INV_SALE_STATUS(r) ENTITY_VALUE(inv_sale, r, sale_status)
#define INV_SALE_GET_STATUS(r) ENTITY_GET_VALUE(inv_sale, r, sale_status)
#define INV_SALE_SET_STATUS(r, v) ENTITY_SET_VALUE(inv_sale, r, sale_status, v)
#define INV_SALE_NOTE(r) ENTITY_VALUE(inv_sale, r, sale_note)
#define INV_SALE_GET_NOTE(r) ENTITY_GET_VALUE(inv_sale, r, sale_note)
#define INV_SALE_SET_NOTE(r, v) ENTITY_SET_VALUE(inv_sale, r, sale_note, v)
#define INV_SALE_CREATED_BY(r) ENTITY_VALUE(inv_sale, r, sale_created_by)
#define INV_SALE_GET_CREATED_BY(r) ENTITY_GET_VALUE(inv_sale, r, sale_created_by)
#define INV_SALE_SET_CREATED_BY(r, v) ENTITY_SET_VALUE(inv_sale, r, sale_created_by, v)
#define INV_SALE_UPDATED_BY(r) ENTITY_VALUE(inv_sale, r, sale_updated_by)
#define INV_SALE_GET_UPDATED_BY(r) ENTITY_GET_VALUE(inv_sale, r, sale_updated_by)
#define INV_SALE_SET_UPDATED_BY(r, v) ENTITY_SET_VALUE(inv_sale, r, sale_updated_by, v)
#define INV_SALE_CREATED_AT(r) ENTITY_VALUE(inv_sale, r, sale_created_at)
#define INV_SALE_GET_CREATED_AT(r) ENTITY_GET_VALUE(inv_sale, r, sale_created_at)
#define INV_SALE_SET_CREATED_AT(r, v) ENTITY_SET_VALUE(inv_sale, r, sale_created_at, v)
#define INV_SALE_UPDATED_AT(r) ENTITY_VALUE(inv_sale, r, sale_updated_at)
#define INV_SALE_GET_UPDATED_AT(r) ENTITY_GET_VALUE(inv_sale, r, sale_updated_at)
#define INV_SALE_SET_UPDATED_AT(r, v) ENTITY_SET_VALUE(inv_sale, r, sale_updated_at, v)
