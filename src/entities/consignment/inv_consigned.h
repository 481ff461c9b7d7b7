#pragma once

// A consigned operation on the consignment stock of one supplier, over a
// period (begin_point to end_point):
//   - a settlement, type "I" ("Liquidacion"), pays the supplier for the
//     consigned units sold in the period, less the supplier's consigned debit
//     notes, and carries a receipt of type "5";
//   - a consigned return, type "R" ("Devolucion de Consignados"), hands unsold
//     units back to the supplier.
// Its lines say how many units of which consigning lines it operates. A
// settlement also keeps in memory the credit-note lines (customer returns of
// consigned goods already sold) and the debit notes it takes into account.
//
// Saving a new operation inserts it, its lines (with their sale links) and,
// when one is attached, its receipt, filled here: status "C", the supplier,
// type "5", the business date and the new id. The record is no longer new
// after its insert, with or without a receipt. A stored operation only ever
// changes its status.

#include "entities/buying/inv_debit_note.h"
#include "entities/consignment/inv_consigned_line.h"
#include "entities/money/inv_receipt.h"
#include "entities/record/entity_lines.h"
#include "entities/record/entity_record.h"
#include "entities/selling/inv_credit_note_line.h"
#include "foundation/list/lomi_list.h"

#define CONSIGNED_OPERATION_TYPE_ISSUE "I"
#define CONSIGNED_OPERATION_TYPE_RETURN "R"
#define CONSIGNED_OPERATION_STATUS_CREATED "C"

enum tbl_cons_oper_e {
    cons_oper_ai_id = 1,
    cons_oper_supplier_id,
    cons_oper_date,
    cons_oper_begin_point,
    cons_oper_end_point,
    cons_oper_reference,
    cons_oper_note,
    cons_oper_derived_vat,
    cons_oper_derived_total,
    cons_oper_debit_notes_total,
    cons_oper_has_credit_note_lines,
    cons_oper_status,
    cons_oper_type,
    cons_oper_created_by,
    cons_oper_updated_by,
    cons_oper_created_at,
    cons_oper_updated_at,
    cons_oper_num_items
};

struct inv_consigned_s : entity_record_s {
    lomi_list_t lines_l = nullptr;                // inv_consigned_line_t, owned
    lomi_list_t unnoticed_credit_notes = nullptr; // inv_credit_note_line_t, owned
    lomi_list_t reverse_debit_notes = nullptr;    // inv_debit_note_t, owned
    inv_receipt_t receipt = nullptr;              // owned
    int total_sold_items = 0;                     // sold units of the settlement draft
    int total_consigned_items = 0;                // consigned units the consignment window counted
    int transient_stock_transfer_id = 0;          // the stock transfer a return wrote
    int error = 0;                                // the error number a failed return left
    bool allocate_children();
    ~inv_consigned_s() override;
};
using inv_consigned_t = inv_consigned_s *;

ENTITY_RECORD_DECLARE(inv_consigned);
// Loads the row and its lines, and when has_credit_note_lines is not 0 its
// credit-note lines. The result is that of the lines, replaced by that of the
// credit-note lines when they are loaded; 0 without touching anything when
// the row's query cannot run, and 0 when there is no row. The receipt and the
// applied debit notes are not loaded.
int inv_consigned_load(inv_consigned_t rec, const char *id);
int inv_consigned_save(inv_consigned_t rec, const char *user_id);

int inv_consigned_load_lines(inv_consigned_t rec);
int inv_consigned_save_lines(inv_consigned_t rec, const char *user_id);
ENTITY_LINES_DECLARE(inv_consigned, inv_consigned_line);

// Refills the credit-note lines settled with this operation, in id order; 1
// when there is at least one.
int inv_consigned_load_unnoticed_credit_notes(inv_consigned_t rec);
line_e_t inv_consigned_add_unnoticed_credit_note_line(inv_consigned_t rec,
                                                      inv_credit_note_line_t line);
inv_credit_note_line_t inv_consigned_get_unnoticed_credit_note_line_by_position(inv_consigned_t rec,
                                                                                int position);
int inv_consigned_get_unnoticed_credit_notes_count(inv_consigned_t rec);

line_e_t inv_consigned_add_reversed_debit_note(inv_consigned_t rec, inv_debit_note_t note);
inv_debit_note_t inv_consigned_get_reverse_debit_note_by_position(inv_consigned_t rec,
                                                                  int position);
int inv_consigned_get_reverse_debit_notes_count(inv_consigned_t rec);

ENTITY_RECEIPT_DECLARE(inv_consigned);
// Attaches the operation's receipt of type "5" from the database (releasing
// the one attached). 0 when there is none (with a message on stderr), and 0,
// the attached receipt kept, when the statement cannot run.
int inv_consigned_load_receipt(inv_consigned_t rec);
// For every applied debit note that reloads, appends to the receipt a payment
// of type "7" for the note, of its derived total paid out (negated).
void inv_consigned_fill_debit_notes_payments_for_reverse(inv_consigned_t rec);
// The cash payment of the settlement: without applied debit notes, the
// derived total paid out, appended; with them, the derived total less the
// debit notes' total paid out, put first, and only when that is above 0.
void inv_consigned_insert_main_payment(inv_consigned_t rec);

int inv_consigned_get_transient_total_sold_items(inv_consigned_t rec);
void inv_consigned_set_transient_total_sold_items(inv_consigned_t rec, int total);
int inv_consigned_get_transient_total_consigned_items(inv_consigned_t rec);
void inv_consigned_set_transient_total_consigned_items(inv_consigned_t rec, int total);
int inv_consigned_get_transient_stock_transfer_id(inv_consigned_t rec);
void inv_consigned_set_transient_stock_transfer_id(inv_consigned_t rec, int id);
int inv_consigned_get_error(inv_consigned_t rec);
void inv_consigned_set_error(inv_consigned_t rec, int error);

#define INV_CONSIGNED_ID(r) ENTITY_VALUE(inv_consigned, r, cons_oper_ai_id)
#define INV_CONSIGNED_GET_ID(r) ENTITY_GET_VALUE(inv_consigned, r, cons_oper_ai_id)
#define INV_CONSIGNED_SET_ID(r, v) ENTITY_SET_VALUE(inv_consigned, r, cons_oper_ai_id, v)
#define INV_CONSIGNED_SUPPLIER_ID(r) ENTITY_VALUE(inv_consigned, r, cons_oper_supplier_id)
#define INV_CONSIGNED_GET_SUPPLIER_ID(r) ENTITY_GET_VALUE(inv_consigned, r, cons_oper_supplier_id)
#define INV_CONSIGNED_SET_SUPPLIER_ID(r, v)                                                        \
    ENTITY_SET_VALUE(inv_consigned, r, cons_oper_supplier_id, v)
#define INV_CONSIGNED_DATE(r) ENTITY_VALUE(inv_consigned, r, cons_oper_date)
#define INV_CONSIGNED_GET_DATE(r) ENTITY_GET_VALUE(inv_consigned, r, cons_oper_date)
#define INV_CONSIGNED_SET_DATE(r, v) ENTITY_SET_VALUE(inv_consigned, r, cons_oper_date, v)
#define INV_CONSIGNED_BEGIN_POINT(r) ENTITY_VALUE(inv_consigned, r, cons_oper_begin_point)
#define INV_CONSIGNED_GET_BEGIN_POINT(r) ENTITY_GET_VALUE(inv_consigned, r, cons_oper_begin_point)
#define INV_CONSIGNED_SET_BEGIN_POINT(r, v)                                                        \
    ENTITY_SET_VALUE(inv_consigned, r, cons_oper_begin_point, v)
#define INV_CONSIGNED_END_POINT(r) ENTITY_VALUE(inv_consigned, r, cons_oper_end_point)
#define INV_CONSIGNED_GET_END_POINT(r) ENTITY_GET_VALUE(inv_consigned, r, cons_oper_end_point)
#define INV_CONSIGNED_SET_END_POINT(r, v) ENTITY_SET_VALUE(inv_consigned, r, cons_oper_end_point, v)
#define INV_CONSIGNED_REFERENCE(r) ENTITY_VALUE(inv_consigned, r, cons_oper_reference)
#define INV_CONSIGNED_GET_REFERENCE(r) ENTITY_GET_VALUE(inv_consigned, r, cons_oper_reference)
#define INV_CONSIGNED_SET_REFERENCE(r, v) ENTITY_SET_VALUE(inv_consigned, r, cons_oper_reference, v)
#define INV_CONSIGNED_NOTE(r) ENTITY_VALUE(inv_consigned, r, cons_oper_note)
#define INV_CONSIGNED_GET_NOTE(r) ENTITY_GET_VALUE(inv_consigned, r, cons_oper_note)
#define INV_CONSIGNED_SET_NOTE(r, v) ENTITY_SET_VALUE(inv_consigned, r, cons_oper_note, v)
#define INV_CONSIGNED_DERIVED_VAT(r) ENTITY_VALUE(inv_consigned, r, cons_oper_derived_vat)
#define INV_CONSIGNED_GET_DERIVED_VAT(r) ENTITY_GET_VALUE(inv_consigned, r, cons_oper_derived_vat)
#define INV_CONSIGNED_SET_DERIVED_VAT(r, v)                                                        \
    ENTITY_SET_VALUE(inv_consigned, r, cons_oper_derived_vat, v)
#define INV_CONSIGNED_DERIVED_TOTAL(r) ENTITY_VALUE(inv_consigned, r, cons_oper_derived_total)
#define INV_CONSIGNED_GET_DERIVED_TOTAL(r)                                                         \
    ENTITY_GET_VALUE(inv_consigned, r, cons_oper_derived_total)
#define INV_CONSIGNED_SET_DERIVED_TOTAL(r, v)                                                      \
    ENTITY_SET_VALUE(inv_consigned, r, cons_oper_derived_total, v)
#define INV_CONSIGNED_DEBIT_NOTES_TOTAL(r)                                                         \
    ENTITY_VALUE(inv_consigned, r, cons_oper_debit_notes_total)
#define INV_CONSIGNED_GET_DEBIT_NOTES_TOTAL(r)                                                     \
    ENTITY_GET_VALUE(inv_consigned, r, cons_oper_debit_notes_total)
#define INV_CONSIGNED_SET_DEBIT_NOTES_TOTAL(r, v)                                                  \
    ENTITY_SET_VALUE(inv_consigned, r, cons_oper_debit_notes_total, v)
#define INV_CONSIGNED_HAS_CREDIT_NOTE_LINES(r)                                                     \
    ENTITY_VALUE(inv_consigned, r, cons_oper_has_credit_note_lines)
#define INV_CONSIGNED_GET_HAS_CREDIT_NOTE_LINES(r)                                                 \
    ENTITY_GET_VALUE(inv_consigned, r, cons_oper_has_credit_note_lines)
#define INV_CONSIGNED_SET_HAS_CREDIT_NOTE_LINES(r, v)                                              \
    ENTITY_SET_VALUE(inv_consigned, r, cons_oper_has_credit_note_lines, v)
#define INV_CONSIGNED_STATUS(r) ENTITY_VALUE(inv_consigned, r, cons_oper_status)
#define INV_CONSIGNED_GET_STATUS(r) ENTITY_GET_VALUE(inv_consigned, r, cons_oper_status)
#define INV_CONSIGNED_SET_STATUS(r, v) ENTITY_SET_VALUE(inv_consigned, r, cons_oper_status, v)
#define INV_CONSIGNED_TYPE(r) ENTITY_VALUE(inv_consigned, r, cons_oper_type)
#define INV_CONSIGNED_GET_TYPE(r) ENTITY_GET_VALUE(inv_consigned, r, cons_oper_type)
#define INV_CONSIGNED_SET_TYPE(r, v) ENTITY_SET_VALUE(inv_consigned, r, cons_oper_type, v)
#define INV_CONSIGNED_CREATED_BY(r) ENTITY_VALUE(inv_consigned, r, cons_oper_created_by)
#define INV_CONSIGNED_GET_CREATED_BY(r) ENTITY_GET_VALUE(inv_consigned, r, cons_oper_created_by)
#define INV_CONSIGNED_SET_CREATED_BY(r, v)                                                         \
    ENTITY_SET_VALUE(inv_consigned, r, cons_oper_created_by, v)
#define INV_CONSIGNED_UPDATED_BY(r) ENTITY_VALUE(inv_consigned, r, cons_oper_updated_by)
#define INV_CONSIGNED_GET_UPDATED_BY(r) ENTITY_GET_VALUE(inv_consigned, r, cons_oper_updated_by)
#define INV_CONSIGNED_SET_UPDATED_BY(r, v)                                                         \
    ENTITY_SET_VALUE(inv_consigned, r, cons_oper_updated_by, v)
#define INV_CONSIGNED_CREATED_AT(r) ENTITY_VALUE(inv_consigned, r, cons_oper_created_at)
#define INV_CONSIGNED_GET_CREATED_AT(r) ENTITY_GET_VALUE(inv_consigned, r, cons_oper_created_at)
#define INV_CONSIGNED_SET_CREATED_AT(r, v)                                                         \
    ENTITY_SET_VALUE(inv_consigned, r, cons_oper_created_at, v)
#define INV_CONSIGNED_UPDATED_AT(r) ENTITY_VALUE(inv_consigned, r, cons_oper_updated_at)
#define INV_CONSIGNED_GET_UPDATED_AT(r) ENTITY_GET_VALUE(inv_consigned, r, cons_oper_updated_at)
#define INV_CONSIGNED_SET_UPDATED_AT(r, v)                                                         \
    ENTITY_SET_VALUE(inv_consigned, r, cons_oper_updated_at, v)
