#pragma once

// A link from a settlement line to a sale line whose sold units it pays. A
// sale line with a link is settled: later settlements do not offer it, and its
// sale cannot be annulled. quantity is the line's sold units (less what the
// customer returned) when the settlement draft was built.
//
// A stored link only ever changes its status.

#include "entities/record/entity_record.h"

#define INTRUST_STATUS_CREATED "C"

enum tbl_sale_docli_consigned_operli_e {
    intrust_line_sold_ai_id = 1,
    intrust_line_sold_consigned_operation_line_id,
    intrust_line_sold_sale_document_line_id,
    intrust_line_sold_consigned_operation_id,
    intrust_line_sold_sale_document_id,
    intrust_line_sold_quantity,
    intrust_line_sold_status,
    intrust_line_sold_num_items
};

struct inv_intrust_line_sold_s : entity_record_s {
    int applied_qty = 0; // units the settlement draft already assigned to consigning lines
};
using inv_intrust_line_sold_t = inv_intrust_line_sold_s *;

ENTITY_RECORD_DECLARE(inv_intrust_line_sold);
int inv_intrust_line_sold_load(inv_intrust_line_sold_t rec, const char *id);
int inv_intrust_line_sold_save(inv_intrust_line_sold_t rec, const char *user_id);
int inv_intrust_line_sold_get_applied_qty(inv_intrust_line_sold_t rec);
void inv_intrust_line_sold_set_applied_qty(inv_intrust_line_sold_t rec, int qty);
// A record on the same connection with copies of the set columns and the same
// applied quantity, not new; null for a null record or when memory runs out.
inv_intrust_line_sold_t inv_intrust_line_sold_clone(inv_intrust_line_sold_t rec);

#define INV_INTRUST_LINE_SOLD_ID(r) ENTITY_VALUE(inv_intrust_line_sold, r, intrust_line_sold_ai_id)
#define INV_INTRUST_LINE_SOLD_GET_ID(r)                                                            \
    ENTITY_GET_VALUE(inv_intrust_line_sold, r, intrust_line_sold_ai_id)
#define INV_INTRUST_LINE_SOLD_SET_ID(r, v)                                                         \
    ENTITY_SET_VALUE(inv_intrust_line_sold, r, intrust_line_sold_ai_id, v)
#define INV_INTRUST_LINE_SOLD_CONSIGNED_OPERATION_LINE_ID(r)                                       \
    ENTITY_VALUE(inv_intrust_line_sold, r, intrust_line_sold_consigned_operation_line_id)
#define INV_INTRUST_LINE_SOLD_GET_CONSIGNED_OPERATION_LINE_ID(r)                                   \
    ENTITY_GET_VALUE(inv_intrust_line_sold, r, intrust_line_sold_consigned_operation_line_id)
#define INV_INTRUST_LINE_SOLD_SET_CONSIGNED_OPERATION_LINE_ID(r, v)                                \
    ENTITY_SET_VALUE(inv_intrust_line_sold, r, intrust_line_sold_consigned_operation_line_id, v)
#define INV_INTRUST_LINE_SOLD_SALE_DOCUMENT_LINE_ID(r)                                             \
    ENTITY_VALUE(inv_intrust_line_sold, r, intrust_line_sold_sale_document_line_id)
#define INV_INTRUST_LINE_SOLD_GET_SALE_DOCUMENT_LINE_ID(r)                                         \
    ENTITY_GET_VALUE(inv_intrust_line_sold, r, intrust_line_sold_sale_document_line_id)
#define INV_INTRUST_LINE_SOLD_SET_SALE_DOCUMENT_LINE_ID(r, v)                                      \
    ENTITY_SET_VALUE(inv_intrust_line_sold, r, intrust_line_sold_sale_document_line_id, v)
#define INV_INTRUST_LINE_SOLD_CONSIGNED_OPERATION_ID(r)                                            \
    ENTITY_VALUE(inv_intrust_line_sold, r, intrust_line_sold_consigned_operation_id)
#define INV_INTRUST_LINE_SOLD_GET_CONSIGNED_OPERATION_ID(r)                                        \
    ENTITY_GET_VALUE(inv_intrust_line_sold, r, intrust_line_sold_consigned_operation_id)
#define INV_INTRUST_LINE_SOLD_SET_CONSIGNED_OPERATION_ID(r, v)                                     \
    ENTITY_SET_VALUE(inv_intrust_line_sold, r, intrust_line_sold_consigned_operation_id, v)
#define INV_INTRUST_LINE_SOLD_SALE_DOCUMENT_ID(r)                                                  \
    ENTITY_VALUE(inv_intrust_line_sold, r, intrust_line_sold_sale_document_id)
#define INV_INTRUST_LINE_SOLD_GET_SALE_DOCUMENT_ID(r)                                              \
    ENTITY_GET_VALUE(inv_intrust_line_sold, r, intrust_line_sold_sale_document_id)
#define INV_INTRUST_LINE_SOLD_SET_SALE_DOCUMENT_ID(r, v)                                           \
    ENTITY_SET_VALUE(inv_intrust_line_sold, r, intrust_line_sold_sale_document_id, v)
#define INV_INTRUST_LINE_SOLD_QUANTITY(r)                                                          \
    ENTITY_VALUE(inv_intrust_line_sold, r, intrust_line_sold_quantity)
#define INV_INTRUST_LINE_SOLD_GET_QUANTITY(r)                                                      \
    ENTITY_GET_VALUE(inv_intrust_line_sold, r, intrust_line_sold_quantity)
#define INV_INTRUST_LINE_SOLD_SET_QUANTITY(r, v)                                                   \
    ENTITY_SET_VALUE(inv_intrust_line_sold, r, intrust_line_sold_quantity, v)
#define INV_INTRUST_LINE_SOLD_STATUS(r)                                                            \
    ENTITY_VALUE(inv_intrust_line_sold, r, intrust_line_sold_status)
#define INV_INTRUST_LINE_SOLD_GET_STATUS(r)                                                        \
    ENTITY_GET_VALUE(inv_intrust_line_sold, r, intrust_line_sold_status)
#define INV_INTRUST_LINE_SOLD_SET_STATUS(r, v)                                                     \
    ENTITY_SET_VALUE(inv_intrust_line_sold, r, intrust_line_sold_status, v)
