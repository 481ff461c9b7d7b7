#pragma once

// One counted store product of a stock take: the units counted on the shop
// floor and in the back room (-1: not counted) beside the quantities the store
// product row held when the count was saved.
//
// The table stock_take_line_items also holds status, between
// backroom_quantity_real and created_by: NULL on the lines this record writes,
// "P" on the pending lines that closing a stock take inserts with a statement
// that names no columns (so the table's column order is binding). The record
// leaves status out: from created_by on, a column's number here is one less
// than its position in the table.

#include "entities/record/entity_record.h"

enum tbl_stock_take_line_e {
    stock_t_line_ai_id = 1,
    stock_t_line_stock_take_id,
    stock_t_line_store_product_detail_id,
    stock_t_line_frontshop_quantity,
    stock_t_line_backroom_quantity,
    stock_t_line_frontshop_quantity_real,
    stock_t_line_backroom_quantity_real,
    stock_t_line_created_by,
    stock_t_line_updated_by,
    stock_t_line_created_at,
    stock_t_line_updated_at,
    stock_t_line_num_items
};

struct inv_stock_take_line_s : entity_record_s {};
using inv_stock_take_line_t = inv_stock_take_line_s *;

ENTITY_RECORD_DECLARE(inv_stock_take_line);
int inv_stock_take_line_load(inv_stock_take_line_t rec, const char *id);
// Finds the line of a store product in a stock take: when the query runs the
// record's values are released, then the row, if any, is copied. 1 when found.
int inv_stock_take_line_find_by_stock_take(inv_stock_take_line_t rec, const char *stock_take_id,
                                           const char *store_product_detail_id);
// New line: the four quantities that are set (the others take the table's
// defaults). Stored line: frontshop_quantity (which must be set) and those of
// the other three that are set.
int inv_stock_take_line_save(inv_stock_take_line_t rec, const char *user_id);
int inv_stock_take_line_delete(inv_stock_take_line_t rec, const char *user_id);

#define INV_STOCK_TAKE_LINE_ID(r) ENTITY_VALUE(inv_stock_take_line, r, stock_t_line_ai_id)
#define INV_STOCK_TAKE_LINE_GET_ID(r) ENTITY_GET_VALUE(inv_stock_take_line, r, stock_t_line_ai_id)
#define INV_STOCK_TAKE_LINE_SET_ID(r, v)                                                           \
    ENTITY_SET_VALUE(inv_stock_take_line, r, stock_t_line_ai_id, v)
#define INV_STOCK_TAKE_LINE_STOCK_TAKE_ID(r)                                                       \
    ENTITY_VALUE(inv_stock_take_line, r, stock_t_line_stock_take_id)
#define INV_STOCK_TAKE_LINE_GET_STOCK_TAKE_ID(r)                                                   \
    ENTITY_GET_VALUE(inv_stock_take_line, r, stock_t_line_stock_take_id)
#define INV_STOCK_TAKE_LINE_SET_STOCK_TAKE_ID(r, v)                                                \
    ENTITY_SET_VALUE(inv_stock_take_line, r, stock_t_line_stock_take_id, v)
#define INV_STOCK_TAKE_LINE_STORE_PRODUCT_DETAIL_ID(r)                                             \
    ENTITY_VALUE(inv_stock_take_line, r, stock_t_line_store_product_detail_id)
#define INV_STOCK_TAKE_LINE_GET_STORE_PRODUCT_DETAIL_ID(r)                                         \
    ENTITY_GET_VALUE(inv_stock_take_line, r, stock_t_line_store_product_detail_id)
#define INV_STOCK_TAKE_LINE_SET_STORE_PRODUCT_DETAIL_ID(r, v)                                      \
    ENTITY_SET_VALUE(inv_stock_take_line, r, stock_t_line_store_product_detail_id, v)
#define INV_STOCK_TAKE_LINE_FRONTSHOP_QUANTITY(r)                                                  \
    ENTITY_VALUE(inv_stock_take_line, r, stock_t_line_frontshop_quantity)
#define INV_STOCK_TAKE_LINE_GET_FRONTSHOP_QUANTITY(r)                                              \
    ENTITY_GET_VALUE(inv_stock_take_line, r, stock_t_line_frontshop_quantity)
#define INV_STOCK_TAKE_LINE_SET_FRONTSHOP_QUANTITY(r, v)                                           \
    ENTITY_SET_VALUE(inv_stock_take_line, r, stock_t_line_frontshop_quantity, v)
#define INV_STOCK_TAKE_LINE_BACKROOM_QUANTITY(r)                                                   \
    ENTITY_VALUE(inv_stock_take_line, r, stock_t_line_backroom_quantity)
#define INV_STOCK_TAKE_LINE_GET_BACKROOM_QUANTITY(r)                                               \
    ENTITY_GET_VALUE(inv_stock_take_line, r, stock_t_line_backroom_quantity)
#define INV_STOCK_TAKE_LINE_SET_BACKROOM_QUANTITY(r, v)                                            \
    ENTITY_SET_VALUE(inv_stock_take_line, r, stock_t_line_backroom_quantity, v)
#define INV_STOCK_TAKE_LINE_FRONTSHOP_QUANTITY_REAL(r)                                             \
    ENTITY_VALUE(inv_stock_take_line, r, stock_t_line_frontshop_quantity_real)
#define INV_STOCK_TAKE_LINE_GET_FRONTSHOP_QUANTITY_REAL(r)                                         \
    ENTITY_GET_VALUE(inv_stock_take_line, r, stock_t_line_frontshop_quantity_real)
#define INV_STOCK_TAKE_LINE_SET_FRONTSHOP_QUANTITY_REAL(r, v)                                      \
    ENTITY_SET_VALUE(inv_stock_take_line, r, stock_t_line_frontshop_quantity_real, v)
#define INV_STOCK_TAKE_LINE_BACKROOM_QUANTITY_REAL(r)                                              \
    ENTITY_VALUE(inv_stock_take_line, r, stock_t_line_backroom_quantity_real)
#define INV_STOCK_TAKE_LINE_GET_BACKROOM_QUANTITY_REAL(r)                                          \
    ENTITY_GET_VALUE(inv_stock_take_line, r, stock_t_line_backroom_quantity_real)
#define INV_STOCK_TAKE_LINE_SET_BACKROOM_QUANTITY_REAL(r, v)                                       \
    ENTITY_SET_VALUE(inv_stock_take_line, r, stock_t_line_backroom_quantity_real, v)
#define INV_STOCK_TAKE_LINE_CREATED_BY(r)                                                          \
    ENTITY_VALUE(inv_stock_take_line, r, stock_t_line_created_by)
#define INV_STOCK_TAKE_LINE_GET_CREATED_BY(r)                                                      \
    ENTITY_GET_VALUE(inv_stock_take_line, r, stock_t_line_created_by)
#define INV_STOCK_TAKE_LINE_SET_CREATED_BY(r, v)                                                   \
    ENTITY_SET_VALUE(inv_stock_take_line, r, stock_t_line_created_by, v)
#define INV_STOCK_TAKE_LINE_UPDATED_BY(r)                                                          \
    ENTITY_VALUE(inv_stock_take_line, r, stock_t_line_updated_by)
#define INV_STOCK_TAKE_LINE_GET_UPDATED_BY(r)                                                      \
    ENTITY_GET_VALUE(inv_stock_take_line, r, stock_t_line_updated_by)
#define INV_STOCK_TAKE_LINE_SET_UPDATED_BY(r, v)                                                   \
    ENTITY_SET_VALUE(inv_stock_take_line, r, stock_t_line_updated_by, v)
#define INV_STOCK_TAKE_LINE_CREATED_AT(r)                                                          \
    ENTITY_VALUE(inv_stock_take_line, r, stock_t_line_created_at)
#define INV_STOCK_TAKE_LINE_GET_CREATED_AT(r)                                                      \
    ENTITY_GET_VALUE(inv_stock_take_line, r, stock_t_line_created_at)
#define INV_STOCK_TAKE_LINE_SET_CREATED_AT(r, v)                                                   \
    ENTITY_SET_VALUE(inv_stock_take_line, r, stock_t_line_created_at, v)
#define INV_STOCK_TAKE_LINE_UPDATED_AT(r)                                                          \
    ENTITY_VALUE(inv_stock_take_line, r, stock_t_line_updated_at)
#define INV_STOCK_TAKE_LINE_GET_UPDATED_AT(r)                                                      \
    ENTITY_GET_VALUE(inv_stock_take_line, r, stock_t_line_updated_at)
#define INV_STOCK_TAKE_LINE_SET_UPDATED_AT(r, v)                                                   \
    ENTITY_SET_VALUE(inv_stock_take_line, r, stock_t_line_updated_at, v)
