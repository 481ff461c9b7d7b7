#pragma once

// A consigning document (a consignment fill-up): the goods one supplier left in
// the store on consignment, under the supplier's waybill, with one line per
// store product. Written once: saving a stored document writes nothing (it
// prints a notice) and succeeds; afterwards only its lines' counters change
// (inv_consigning_line.h).

#include "entities/consignment/inv_consigning_line.h"
#include "entities/record/entity_record.h"
#include "entities/record/entity_lines.h"
#include "foundation/list/lomi_list.h"

// Every consignment query takes only documents in this status.
#define CONSIGN_STATUS_CREATED "C"

enum tbl_cons_docs_e {
    cons_docs_ai_id = 1,
    cons_docs_supplier_id,
    cons_docs_supplier_natural_key,
    cons_docs_date,
    cons_docs_supplier_waybill_code,
    cons_docs_note,
    cons_docs_total,
    cons_docs_derived_vat,
    cons_docs_derived_total,
    cons_docs_status,
    cons_docs_created_by,
    cons_docs_updated_by,
    cons_docs_created_at,
    cons_docs_updated_at,
    cons_docs_num_items
};

struct inv_consigning_s : entity_record_s {
    lomi_list_t lines_l = nullptr; // inv_consigning_line_t, owned
    bool allocate_children();
    ~inv_consigning_s() override;
};
using inv_consigning_t = inv_consigning_s *;

ENTITY_RECORD_DECLARE(inv_consigning);
// Loads the row, then its lines. 1 only when the document has at least one
// line (a document without lines gives 0 with its columns loaded); 0 without
// touching anything when the row's query cannot run.
int inv_consigning_load(inv_consigning_t rec, const char *id);
// New document: inserts it, then its lines (each new, tied to the new id); the
// result is the lines'. Stored document: writes nothing and gives 1.
int inv_consigning_save(inv_consigning_t rec, const char *user_id);
// Deletes the lines' rows, then the document's row (stock is not touched).
int inv_consigning_delete(inv_consigning_t rec, const char *user_id);

int inv_consigning_load_lines(inv_consigning_t rec);
int inv_consigning_save_lines(inv_consigning_t rec, const char *user_id);
// Deletes the rows of the lines in list order; the first failure stops it.
int inv_consigning_delete_lines_from_store(inv_consigning_t rec, const char *user_id);
ENTITY_LINES_DECLARE(inv_consigning, inv_consigning_line);
// The first line of the store product (an unset store product counts as 0).
inv_consigning_line_t inv_consigning_get_line(inv_consigning_t rec, int store_product_detail_id);
int inv_consigning_line_cmp_key(const void *line, const void *key);

#define INV_CONSIGNING_ID(r) ENTITY_VALUE(inv_consigning, r, cons_docs_ai_id)
#define INV_CONSIGNING_GET_ID(r) ENTITY_GET_VALUE(inv_consigning, r, cons_docs_ai_id)
#define INV_CONSIGNING_SET_ID(r, v) ENTITY_SET_VALUE(inv_consigning, r, cons_docs_ai_id, v)
#define INV_CONSIGNING_SUPPLIER_ID(r) ENTITY_VALUE(inv_consigning, r, cons_docs_supplier_id)
#define INV_CONSIGNING_GET_SUPPLIER_ID(r) ENTITY_GET_VALUE(inv_consigning, r, cons_docs_supplier_id)
#define INV_CONSIGNING_SET_SUPPLIER_ID(r, v)                                                       \
    ENTITY_SET_VALUE(inv_consigning, r, cons_docs_supplier_id, v)
#define INV_CONSIGNING_SUPPLIER_NATURAL_KEY(r)                                                     \
    ENTITY_VALUE(inv_consigning, r, cons_docs_supplier_natural_key)
#define INV_CONSIGNING_GET_SUPPLIER_NATURAL_KEY(r)                                                 \
    ENTITY_GET_VALUE(inv_consigning, r, cons_docs_supplier_natural_key)
#define INV_CONSIGNING_SET_SUPPLIER_NATURAL_KEY(r, v)                                              \
    ENTITY_SET_VALUE(inv_consigning, r, cons_docs_supplier_natural_key, v)
#define INV_CONSIGNING_DATE(r) ENTITY_VALUE(inv_consigning, r, cons_docs_date)
#define INV_CONSIGNING_GET_DATE(r) ENTITY_GET_VALUE(inv_consigning, r, cons_docs_date)
#define INV_CONSIGNING_SET_DATE(r, v) ENTITY_SET_VALUE(inv_consigning, r, cons_docs_date, v)
#define INV_CONSIGNING_SUPPLIER_WAYBILL_CODE(r)                                                    \
    ENTITY_VALUE(inv_consigning, r, cons_docs_supplier_waybill_code)
#define INV_CONSIGNING_GET_SUPPLIER_WAYBILL_CODE(r)                                                \
    ENTITY_GET_VALUE(inv_consigning, r, cons_docs_supplier_waybill_code)
#define INV_CONSIGNING_SET_SUPPLIER_WAYBILL_CODE(r, v)                                             \
    ENTITY_SET_VALUE(inv_consigning, r, cons_docs_supplier_waybill_code, v)
#define INV_CONSIGNING_NOTE(r) ENTITY_VALUE(inv_consigning, r, cons_docs_note)
#define INV_CONSIGNING_GET_NOTE(r) ENTITY_GET_VALUE(inv_consigning, r, cons_docs_note)
#define INV_CONSIGNING_SET_NOTE(r, v) ENTITY_SET_VALUE(inv_consigning, r, cons_docs_note, v)
#define INV_CONSIGNING_TOTAL(r) ENTITY_VALUE(inv_consigning, r, cons_docs_total)
#define INV_CONSIGNING_GET_TOTAL(r) ENTITY_GET_VALUE(inv_consigning, r, cons_docs_total)
#define INV_CONSIGNING_SET_TOTAL(r, v) ENTITY_SET_VALUE(inv_consigning, r, cons_docs_total, v)
#define INV_CONSIGNING_DERIVED_VAT(r) ENTITY_VALUE(inv_consigning, r, cons_docs_derived_vat)
#define INV_CONSIGNING_GET_DERIVED_VAT(r) ENTITY_GET_VALUE(inv_consigning, r, cons_docs_derived_vat)
#define INV_CONSIGNING_SET_DERIVED_VAT(r, v)                                                       \
    ENTITY_SET_VALUE(inv_consigning, r, cons_docs_derived_vat, v)
#define INV_CONSIGNING_DERIVED_TOTAL(r) ENTITY_VALUE(inv_consigning, r, cons_docs_derived_total)
#define INV_CONSIGNING_GET_DERIVED_TOTAL(r)                                                        \
    ENTITY_GET_VALUE(inv_consigning, r, cons_docs_derived_total)
#define INV_CONSIGNING_SET_DERIVED_TOTAL(r, v)                                                     \
    ENTITY_SET_VALUE(inv_consigning, r, cons_docs_derived_total, v)
#define INV_CONSIGNING_STATUS(r) ENTITY_VALUE(inv_consigning, r, cons_docs_status)
#define INV_CONSIGNING_GET_STATUS(r) ENTITY_GET_VALUE(inv_consigning, r, cons_docs_status)
#define INV_CONSIGNING_SET_STATUS(r, v) ENTITY_SET_VALUE(inv_consigning, r, cons_docs_status, v)
#define INV_CONSIGNING_CREATED_BY(r) ENTITY_VALUE(inv_consigning, r, cons_docs_created_by)
#define INV_CONSIGNING_GET_CREATED_BY(r) ENTITY_GET_VALUE(inv_consigning, r, cons_docs_created_by)
#define INV_CONSIGNING_SET_CREATED_BY(r, v)                                                        \
    ENTITY_SET_VALUE(inv_consigning, r, cons_docs_created_by, v)
#define INV_CONSIGNING_UPDATED_BY(r) ENTITY_VALUE(inv_consigning, r, cons_docs_updated_by)
#define INV_CONSIGNING_GET_UPDATED_BY(r) ENTITY_GET_VALUE(inv_consigning, r, cons_docs_updated_by)
#define INV_CONSIGNING_SET_UPDATED_BY(r, v)                                                        \
    ENTITY_SET_VALUE(inv_consigning, r, cons_docs_updated_by, v)
#define INV_CONSIGNING_CREATED_AT(r) ENTITY_VALUE(inv_consigning, r, cons_docs_created_at)
#define INV_CONSIGNING_GET_CREATED_AT(r) ENTITY_GET_VALUE(inv_consigning, r, cons_docs_created_at)
#define INV_CONSIGNING_SET_CREATED_AT(r, v)                                                        \
    ENTITY_SET_VALUE(inv_consigning, r, cons_docs_created_at, v)
#define INV_CONSIGNING_UPDATED_AT(r) ENTITY_VALUE(inv_consigning, r, cons_docs_updated_at)
#define INV_CONSIGNING_GET_UPDATED_AT(r) ENTITY_GET_VALUE(inv_consigning, r, cons_docs_updated_at)
#define INV_CONSIGNING_SET_UPDATED_AT(r, v)                                                        \
    ENTITY_SET_VALUE(inv_consigning, r, cons_docs_updated_at, v)
