#pragma once

// A purchase: goods bought from one supplier, with its lines and, when it is
// paid on the spot, its own receipt of type "2" with the payments.
//
// Saving a new purchase inserts the row, then its lines (in list order), then
// its receipt (filled here with the supplier, the type, the business date and
// the new id). A stored purchase only ever changes its status and payment
// date: annulling it is setting status "A" and saving, which also annuls an
// attached receipt and its payments; paying it later is setting payed_at.
//
// The debit notes applied to a purchase as payment are kept in their own list
// (reverse debit notes), which the purchase owns.

#include <optional>
#include <string>

#include "entities/buying/inv_purchase_line.h"
#include "entities/money/inv_receipt.h"
#include "entities/record/entity_lines.h"
#include "foundation/list/lomi_list.h"

#define PURCHASE_STATUS_CREATED "C"
#define PURCHASE_STATUS_CANCELLED "A"

enum tbl_purch_e {
    purch_ai_id = 1,
    purch_supplier_id,
    purch_supplier_natural_key,
    purch_date,
    purch_supplier_invoice_code,
    purch_note,
    purch_total,
    purch_derived_vat,
    purch_derived_total,
    purch_is_available_credit_charged,
    purch_emited_at,
    purch_due_at,
    purch_reception_at,
    purch_payed_at,
    purch_status,
    purch_created_by,
    purch_updated_by,
    purch_created_at,
    purch_updated_at,
    purch_num_items
};

struct inv_debit_note_s;
using inv_debit_note_t = inv_debit_note_s *;

struct inv_purchase_s : entity_record_s {
    lomi_list_t lines = nullptr; // of inv_purchase_line_t, owned
    int is_consignee = 0;
    inv_receipt_t receipt = nullptr;                   // owned
    std::optional<std::string> transient_all_junction; // product ids, comma-separated
    int transient_stock_transfer_type = 0;
    int transient_stock_transfer_id = 0;
    int transient_stock_transfer_id2 = 0;
    int transient_has_debit_notes = 0;         // debit notes were made from this purchase
    lomi_list_t reverse_debit_notes = nullptr; // of inv_debit_note_t applied as payment, owned
    std::optional<std::string> reverse_debit_notes_accumulated_value; // "%.2f", once computed

    bool allocate_children();
    ~inv_purchase_s() override;
};
using inv_purchase_t = inv_purchase_s *;

ENTITY_RECORD_DECLARE(inv_purchase);

// Loads the row and its lines; 1 only when the purchase has lines (a purchase
// without lines gives 0 with its values copied). Then tells whether debit
// notes were made from it; a load whose statements cannot run gives 0.
int inv_purchase_load(inv_purchase_t rec, const char *id_purchase);
// See the top of the file. 1 or 0; a failed INSERT writes neither lines nor
// receipt, a failed line writes no receipt.
int inv_purchase_save(inv_purchase_t rec, const char *user_id);
// Deletes the lines, the attached receipt (required) and the row.
int inv_purchase_delete(inv_purchase_t rec, const char *user_id);
int inv_purchase_is_consignee(inv_purchase_t rec);

ENTITY_LINES_DECLARE(inv_purchase, inv_purchase_line);
int inv_purchase_load_lines(inv_purchase_t rec);
int inv_purchase_save_lines(inv_purchase_t rec, const char *user_id);
int inv_purchase_delete_lines(inv_purchase_t rec, const char *user_id);
// The first line whose store product detail is `spd_id`, or null.
inv_purchase_line_t inv_purchase_get_line(inv_purchase_t rec, int spd_id);
int inv_purchase_line_cmp_key(const void *line, const void *key);

ENTITY_RECEIPT_DECLARE(inv_purchase);
// Attaches the purchase's receipt of type "2" from the database. 0 when there
// is none (with a message on stderr) or its statement cannot run (the attached
// receipt then stays).
int inv_purchase_load_receipt(inv_purchase_t rec);

const char *inv_purchase_get_transient_all_junction(inv_purchase_t rec);
void inv_purchase_set_transient_all_junction(inv_purchase_t rec, const char *text);
int inv_purchase_get_transient_stock_transfer_type(inv_purchase_t rec);
void inv_purchase_set_transient_stock_transfer_type(inv_purchase_t rec, int value);
int inv_purchase_get_transient_stock_transfer_id(inv_purchase_t rec);
void inv_purchase_set_transient_stock_transfer_id(inv_purchase_t rec, int value);
int inv_purchase_get_transient_stock_transfer_id2(inv_purchase_t rec);
void inv_purchase_set_transient_stock_transfer_id2(inv_purchase_t rec, int value);
int inv_purchase_get_transient_has_debit_notes(inv_purchase_t rec);

// ---- debit notes applied to the purchase as payment --------------------------

// Refills the applied list with the standing debit notes ("C") whose target is
// this purchase, in id order. 1 when at least one was found; 0 otherwise, also
// when the statement cannot run (the list then stays as it was).
int inv_purchase_load_reverse_debit_notes(inv_purchase_t rec);
// The purchase owns an appended debit note; null (nothing appended) for a null note.
line_e_t inv_purchase_add_reverse_debit_note(inv_purchase_t rec, inv_debit_note_t note);
int inv_purchase_get_reverse_debit_notes_count(inv_purchase_t rec);
inv_debit_note_t inv_purchase_get_reverse_debit_note_by_position(inv_purchase_t rec, int position);
// The sum of the applied notes' derived_total (unset counts as 0), in cents.
double inv_purchase_get_reversed_debit_notes_total_helper(inv_purchase_t rec);
// That sum as "%.2f", composed on the first call and returned unchanged after.
const char *inv_purchase_get_reversed_debit_notes_accumulated_value(inv_purchase_t rec);
// Adds the cash payment that pays what the applied debit notes leave open
// (first in the receipt, nothing when they cover it all), or, without applied
// notes, the whole derived_total (last in the receipt); both negative. Then
// marks the purchase paid on its date. Nothing without a receipt.
void inv_purchase_insert_main_payment(inv_purchase_t rec);

#define INV_PURCHASE_ID(r) ENTITY_VALUE(inv_purchase, r, purch_ai_id)
#define INV_PURCHASE_GET_ID(r) ENTITY_GET_VALUE(inv_purchase, r, purch_ai_id)
#define INV_PURCHASE_SET_ID(r, v) ENTITY_SET_VALUE(inv_purchase, r, purch_ai_id, v)
#define INV_PURCHASE_SUPPLIER_ID(r) ENTITY_VALUE(inv_purchase, r, purch_supplier_id)
#define INV_PURCHASE_GET_SUPPLIER_ID(r) ENTITY_GET_VALUE(inv_purchase, r, purch_supplier_id)
#define INV_PURCHASE_SET_SUPPLIER_ID(r, v) ENTITY_SET_VALUE(inv_purchase, r, purch_supplier_id, v)
#define INV_PURCHASE_SUPPLIER_NATURAL_KEY(r)                                                       \
    ENTITY_VALUE(inv_purchase, r, purch_supplier_natural_key)
#define INV_PURCHASE_GET_SUPPLIER_NATURAL_KEY(r)                                                   \
    ENTITY_GET_VALUE(inv_purchase, r, purch_supplier_natural_key)
#define INV_PURCHASE_SET_SUPPLIER_NATURAL_KEY(r, v)                                                \
    ENTITY_SET_VALUE(inv_purchase, r, purch_supplier_natural_key, v)
#define INV_PURCHASE_TRANSACTION_DATE(r) ENTITY_VALUE(inv_purchase, r, purch_date)
#define INV_PURCHASE_GET_TRANSACTION_DATE(r) ENTITY_GET_VALUE(inv_purchase, r, purch_date)
#define INV_PURCHASE_SET_TRANSACTION_DATE(r, v) ENTITY_SET_VALUE(inv_purchase, r, purch_date, v)
#define INV_PURCHASE_SUPPLIER_INVOICE_CODE(r)                                                      \
    ENTITY_VALUE(inv_purchase, r, purch_supplier_invoice_code)
#define INV_PURCHASE_GET_SUPPLIER_INVOICE_CODE(r)                                                  \
    ENTITY_GET_VALUE(inv_purchase, r, purch_supplier_invoice_code)
#define INV_PURCHASE_SET_SUPPLIER_INVOICE_CODE(r, v)                                               \
    ENTITY_SET_VALUE(inv_purchase, r, purch_supplier_invoice_code, v)
#define INV_PURCHASE_NOTE(r) ENTITY_VALUE(inv_purchase, r, purch_note)
#define INV_PURCHASE_GET_NOTE(r) ENTITY_GET_VALUE(inv_purchase, r, purch_note)
#define INV_PURCHASE_SET_NOTE(r, v) ENTITY_SET_VALUE(inv_purchase, r, purch_note, v)
#define INV_PURCHASE_TOTAL(r) ENTITY_VALUE(inv_purchase, r, purch_total)
#define INV_PURCHASE_GET_TOTAL(r) ENTITY_GET_VALUE(inv_purchase, r, purch_total)
#define INV_PURCHASE_SET_TOTAL(r, v) ENTITY_SET_VALUE(inv_purchase, r, purch_total, v)
#define INV_PURCHASE_DERIVED_VAT(r) ENTITY_VALUE(inv_purchase, r, purch_derived_vat)
#define INV_PURCHASE_GET_DERIVED_VAT(r) ENTITY_GET_VALUE(inv_purchase, r, purch_derived_vat)
#define INV_PURCHASE_SET_DERIVED_VAT(r, v) ENTITY_SET_VALUE(inv_purchase, r, purch_derived_vat, v)
#define INV_PURCHASE_DERIVED_TOTAL(r) ENTITY_VALUE(inv_purchase, r, purch_derived_total)
#define INV_PURCHASE_GET_DERIVED_TOTAL(r) ENTITY_GET_VALUE(inv_purchase, r, purch_derived_total)
#define INV_PURCHASE_SET_DERIVED_TOTAL(r, v)                                                       \
    ENTITY_SET_VALUE(inv_purchase, r, purch_derived_total, v)
#define INV_PURCHASE_IS_AVAILABLE_CREDIT_CHARGED(r)                                                \
    ENTITY_VALUE(inv_purchase, r, purch_is_available_credit_charged)
#define INV_PURCHASE_GET_IS_AVAILABLE_CREDIT_CHARGED(r)                                            \
    ENTITY_GET_VALUE(inv_purchase, r, purch_is_available_credit_charged)
#define INV_PURCHASE_SET_IS_AVAILABLE_CREDIT_CHARGED(r, v)                                         \
    ENTITY_SET_VALUE(inv_purchase, r, purch_is_available_credit_charged, v)
#define INV_PURCHASE_EMITED_AT(r) ENTITY_VALUE(inv_purchase, r, purch_emited_at)
#define INV_PURCHASE_GET_EMITED_AT(r) ENTITY_GET_VALUE(inv_purchase, r, purch_emited_at)
#define INV_PURCHASE_SET_EMITED_AT(r, v) ENTITY_SET_VALUE(inv_purchase, r, purch_emited_at, v)
#define INV_PURCHASE_DUE_AT(r) ENTITY_VALUE(inv_purchase, r, purch_due_at)
#define INV_PURCHASE_GET_DUE_AT(r) ENTITY_GET_VALUE(inv_purchase, r, purch_due_at)
#define INV_PURCHASE_SET_DUE_AT(r, v) ENTITY_SET_VALUE(inv_purchase, r, purch_due_at, v)
#define INV_PURCHASE_RECEPTION_AT(r) ENTITY_VALUE(inv_purchase, r, purch_reception_at)
#define INV_PURCHASE_GET_RECEPTION_AT(r) ENTITY_GET_VALUE(inv_purchase, r, purch_reception_at)
#define INV_PURCHASE_SET_RECEPTION_AT(r, v) ENTITY_SET_VALUE(inv_purchase, r, purch_reception_at, v)
#define INV_PURCHASE_PAYED_AT(r) ENTITY_VALUE(inv_purchase, r, purch_payed_at)
#define INV_PURCHASE_GET_PAYED_AT(r) ENTITY_GET_VALUE(inv_purchase, r, purch_payed_at)
#define INV_PURCHASE_SET_PAYED_AT(r, v) ENTITY_SET_VALUE(inv_purchase, r, purch_payed_at, v)
#define INV_PURCHASE_STATUS(r) ENTITY_VALUE(inv_purchase, r, purch_status)
#define INV_PURCHASE_GET_STATUS(r) ENTITY_GET_VALUE(inv_purchase, r, purch_status)
#define INV_PURCHASE_SET_STATUS(r, v) ENTITY_SET_VALUE(inv_purchase, r, purch_status, v)
#define INV_PURCHASE_CREATED_BY(r) ENTITY_VALUE(inv_purchase, r, purch_created_by)
#define INV_PURCHASE_GET_CREATED_BY(r) ENTITY_GET_VALUE(inv_purchase, r, purch_created_by)
#define INV_PURCHASE_SET_CREATED_BY(r, v) ENTITY_SET_VALUE(inv_purchase, r, purch_created_by, v)
#define INV_PURCHASE_UPDATED_BY(r) ENTITY_VALUE(inv_purchase, r, purch_updated_by)
#define INV_PURCHASE_GET_UPDATED_BY(r) ENTITY_GET_VALUE(inv_purchase, r, purch_updated_by)
#define INV_PURCHASE_SET_UPDATED_BY(r, v) ENTITY_SET_VALUE(inv_purchase, r, purch_updated_by, v)
#define INV_PURCHASE_CREATED_AT(r) ENTITY_VALUE(inv_purchase, r, purch_created_at)
#define INV_PURCHASE_GET_CREATED_AT(r) ENTITY_GET_VALUE(inv_purchase, r, purch_created_at)
#define INV_PURCHASE_SET_CREATED_AT(r, v) ENTITY_SET_VALUE(inv_purchase, r, purch_created_at, v)
#define INV_PURCHASE_UPDATED_AT(r) ENTITY_VALUE(inv_purchase, r, purch_updated_at)
#define INV_PURCHASE_GET_UPDATED_AT(r) ENTITY_GET_VALUE(inv_purchase, r, purch_updated_at)
#define INV_PURCHASE_SET_UPDATED_AT(r, v) ENTITY_SET_VALUE(inv_purchase, r, purch_updated_at, v)
