#pragma once

// A product as one store holds it: price, cost, discount limit, shop-floor
// ("frontshop") and back-room stock, reorder level and quantity. One row of
// store_product_details per store and product.
//
// Quantities are written back as absolute values: the operation that moves
// goods keeps the quantities before (_set_transient_frontshop_qty /
// _set_transient_backroom_qty), stores the new ones as integer text, saves and
// writes the stock-ledger row from both. An UPDATE writes the price and its
// date only when the price differs as a number from the one loaded (10 and
// 10.00 are equal), and the same for the cost; the change flags then stay set
// for the record's life.

#include <string>

#include "entities/record/entity_record.h"

enum tbl_store_product_detail_e {
    store_product_detail_ai_id = 1,
    store_product_detail_store_id,
    store_product_detail_product_id,
    store_product_detail_price_date,
    store_product_detail_cost_date,
    store_product_detail_product_natural_key,
    store_product_detail_product_price,
    store_product_detail_product_cost,
    store_product_detail_discount_limit,
    store_product_detail_frontshop_quantity,
    store_product_detail_backroom_quantity,
    store_product_detail_reorder_level,
    store_product_detail_reorder_quantity,
    store_product_detail_enable,
    store_product_detail_num_items
};

struct inv_product_s;
using inv_product_t = inv_product_s *;

struct inv_store_product_detail_s : entity_record_s {
    long long old_price_cents = 0; // price and cost in cents as the last load read them
    long long old_cost_cents = 0;
    int transient_fs_qty = 0; // quantities before the movement being recorded
    int transient_br_qty = 0;
    int transient_cost_change = 0; // set by an UPDATE that found the cost changed
    int transient_price_change = 0;
    std::optional<std::string> transient_last_consigning_doc_date; // cached by its getter
};
using inv_store_product_detail_t = inv_store_product_detail_s *;

ENTITY_RECORD_DECLARE(inv_store_product_detail);
int inv_store_product_detail_load(inv_store_product_detail_t rec, const char *id);
int inv_store_product_detail_save(inv_store_product_detail_t rec, const char *user_id);
int inv_store_product_detail_delete(inv_store_product_detail_t rec, const char *user_id);

// Loads the row of that store and product; 1 found, 0 not (or an id that is
// not a number).
int inv_store_product_detail_find_by_store(inv_store_product_detail_t rec, const char *store_id,
                                           const char *product_id);

// Loads the product of column 3 into `product`; 0 when either record is null.
int inv_store_product_detail_get_product(inv_store_product_detail_t rec, inv_product_t product);

// Finds the one store product of the store whose product has these attributes
// and whose price is `price`, and loads it. 0 for no match, several matches, or
// a value that does not fit its column (an empty id, for instance).
int inv_store_product_detail_find_by_product_size_and_color_helper(
    inv_store_product_detail_t rec, const char *store_id, const char *supplier_id,
    const char *product_code, const char *category_id, const char *subcategory_id,
    const char *price, const char *size_id, const char *color_id);

// Date of the newest confirmed consignment document holding this store
// product; cached once found, queried again while nothing is cached.
const char *
inv_store_product_detail_get_transient_last_consigning_doc_date(inv_store_product_detail_t rec);

int inv_store_product_detail_get_transient_frontshop_qty(inv_store_product_detail_t rec);
void inv_store_product_detail_set_transient_frontshop_qty(inv_store_product_detail_t rec, int qty);
int inv_store_product_detail_get_transient_backroom_qty(inv_store_product_detail_t rec);
void inv_store_product_detail_set_transient_backroom_qty(inv_store_product_detail_t rec, int qty);
int inv_store_product_detail_has_price_changed(inv_store_product_detail_t rec);
int inv_store_product_detail_has_cost_changed(inv_store_product_detail_t rec);
double inv_store_product_detail_get_transient_old_price(inv_store_product_detail_t rec);

#define INV_STORE_PRODUCT_DETAIL_ID(r)                                                             \
    ENTITY_VALUE(inv_store_product_detail, r, store_product_detail_ai_id)
#define INV_STORE_PRODUCT_DETAIL_GET_ID(r)                                                         \
    ENTITY_GET_VALUE(inv_store_product_detail, r, store_product_detail_ai_id)
#define INV_STORE_PRODUCT_DETAIL_SET_ID(r, v)                                                      \
    ENTITY_SET_VALUE(inv_store_product_detail, r, store_product_detail_ai_id, v)
#define INV_STORE_PRODUCT_DETAIL_STORE_ID(r)                                                       \
    ENTITY_VALUE(inv_store_product_detail, r, store_product_detail_store_id)
#define INV_STORE_PRODUCT_DETAIL_GET_STORE_ID(r)                                                   \
    ENTITY_GET_VALUE(inv_store_product_detail, r, store_product_detail_store_id)
#define INV_STORE_PRODUCT_DETAIL_SET_STORE_ID(r, v)                                                \
    ENTITY_SET_VALUE(inv_store_product_detail, r, store_product_detail_store_id, v)
#define INV_STORE_PRODUCT_DETAIL_PRODUCT_ID(r)                                                     \
    ENTITY_VALUE(inv_store_product_detail, r, store_product_detail_product_id)
#define INV_STORE_PRODUCT_DETAIL_GET_PRODUCT_ID(r)                                                 \
    ENTITY_GET_VALUE(inv_store_product_detail, r, store_product_detail_product_id)
#define INV_STORE_PRODUCT_DETAIL_SET_PRODUCT_ID(r, v)                                              \
    ENTITY_SET_VALUE(inv_store_product_detail, r, store_product_detail_product_id, v)
#define INV_STORE_PRODUCT_DETAIL_PRICE_DATE(r)                                                     \
    ENTITY_VALUE(inv_store_product_detail, r, store_product_detail_price_date)
#define INV_STORE_PRODUCT_DETAIL_GET_PRICE_DATE(r)                                                 \
    ENTITY_GET_VALUE(inv_store_product_detail, r, store_product_detail_price_date)
#define INV_STORE_PRODUCT_DETAIL_SET_PRICE_DATE(r, v)                                              \
    ENTITY_SET_VALUE(inv_store_product_detail, r, store_product_detail_price_date, v)
#define INV_STORE_PRODUCT_DETAIL_COST_DATE(r)                                                      \
    ENTITY_VALUE(inv_store_product_detail, r, store_product_detail_cost_date)
#define INV_STORE_PRODUCT_DETAIL_GET_COST_DATE(r)                                                  \
    ENTITY_GET_VALUE(inv_store_product_detail, r, store_product_detail_cost_date)
#define INV_STORE_PRODUCT_DETAIL_SET_COST_DATE(r, v)                                               \
    ENTITY_SET_VALUE(inv_store_product_detail, r, store_product_detail_cost_date, v)
#define INV_STORE_PRODUCT_DETAIL_PRODUCT_NATURAL_KEY(r)                                            \
    ENTITY_VALUE(inv_store_product_detail, r, store_product_detail_product_natural_key)
#define INV_STORE_PRODUCT_DETAIL_GET_PRODUCT_NATURAL_KEY(r)                                        \
    ENTITY_GET_VALUE(inv_store_product_detail, r, store_product_detail_product_natural_key)
#define INV_STORE_PRODUCT_DETAIL_SET_PRODUCT_NATURAL_KEY(r, v)                                     \
    ENTITY_SET_VALUE(inv_store_product_detail, r, store_product_detail_product_natural_key, v)
#define INV_STORE_PRODUCT_DETAIL_PRODUCT_PRICE(r)                                                  \
    ENTITY_VALUE(inv_store_product_detail, r, store_product_detail_product_price)
#define INV_STORE_PRODUCT_DETAIL_GET_PRODUCT_PRICE(r)                                              \
    ENTITY_GET_VALUE(inv_store_product_detail, r, store_product_detail_product_price)
#define INV_STORE_PRODUCT_DETAIL_SET_PRODUCT_PRICE(r, v)                                           \
    ENTITY_SET_VALUE(inv_store_product_detail, r, store_product_detail_product_price, v)
#define INV_STORE_PRODUCT_DETAIL_PRODUCT_COST(r)                                                   \
    ENTITY_VALUE(inv_store_product_detail, r, store_product_detail_product_cost)
#define INV_STORE_PRODUCT_DETAIL_GET_PRODUCT_COST(r)                                               \
    ENTITY_GET_VALUE(inv_store_product_detail, r, store_product_detail_product_cost)
#define INV_STORE_PRODUCT_DETAIL_SET_PRODUCT_COST(r, v)                                            \
    ENTITY_SET_VALUE(inv_store_product_detail, r, store_product_detail_product_cost, v)
#define INV_STORE_PRODUCT_DETAIL_DISCOUNT_LIMIT(r)                                                 \
    ENTITY_VALUE(inv_store_product_detail, r, store_product_detail_discount_limit)
#define INV_STORE_PRODUCT_DETAIL_GET_DISCOUNT_LIMIT(r)                                             \
    ENTITY_GET_VALUE(inv_store_product_detail, r, store_product_detail_discount_limit)
#define INV_STORE_PRODUCT_DETAIL_SET_DISCOUNT_LIMIT(r, v)                                          \
    ENTITY_SET_VALUE(inv_store_product_detail, r, store_product_detail_discount_limit, v)
#define INV_STORE_PRODUCT_DETAIL_FRONTSHOP_QUANTITY(r)                                             \
    ENTITY_VALUE(inv_store_product_detail, r, store_product_detail_frontshop_quantity)
#define INV_STORE_PRODUCT_DETAIL_GET_FRONTSHOP_QUANTITY(r)                                         \
    ENTITY_GET_VALUE(inv_store_product_detail, r, store_product_detail_frontshop_quantity)
#define INV_STORE_PRODUCT_DETAIL_SET_FRONTSHOP_QUANTITY(r, v)                                      \
    ENTITY_SET_VALUE(inv_store_product_detail, r, store_product_detail_frontshop_quantity, v)
#define INV_STORE_PRODUCT_DETAIL_BACKROOM_QUANTITY(r)                                              \
    ENTITY_VALUE(inv_store_product_detail, r, store_product_detail_backroom_quantity)
#define INV_STORE_PRODUCT_DETAIL_GET_BACKROOM_QUANTITY(r)                                          \
    ENTITY_GET_VALUE(inv_store_product_detail, r, store_product_detail_backroom_quantity)
#define INV_STORE_PRODUCT_DETAIL_SET_BACKROOM_QUANTITY(r, v)                                       \
    ENTITY_SET_VALUE(inv_store_product_detail, r, store_product_detail_backroom_quantity, v)
#define INV_STORE_PRODUCT_DETAIL_REORDER_LEVEL(r)                                                  \
    ENTITY_VALUE(inv_store_product_detail, r, store_product_detail_reorder_level)
#define INV_STORE_PRODUCT_DETAIL_GET_REORDER_LEVEL(r)                                              \
    ENTITY_GET_VALUE(inv_store_product_detail, r, store_product_detail_reorder_level)
#define INV_STORE_PRODUCT_DETAIL_SET_REORDER_LEVEL(r, v)                                           \
    ENTITY_SET_VALUE(inv_store_product_detail, r, store_product_detail_reorder_level, v)
#define INV_STORE_PRODUCT_DETAIL_REORDER_QUANTITY(r)                                               \
    ENTITY_VALUE(inv_store_product_detail, r, store_product_detail_reorder_quantity)
#define INV_STORE_PRODUCT_DETAIL_GET_REORDER_QUANTITY(r)                                           \
    ENTITY_GET_VALUE(inv_store_product_detail, r, store_product_detail_reorder_quantity)
#define INV_STORE_PRODUCT_DETAIL_SET_REORDER_QUANTITY(r, v)                                        \
    ENTITY_SET_VALUE(inv_store_product_detail, r, store_product_detail_reorder_quantity, v)
#define INV_STORE_PRODUCT_DETAIL_ENABLE(r)                                                         \
    ENTITY_VALUE(inv_store_product_detail, r, store_product_detail_enable)
#define INV_STORE_PRODUCT_DETAIL_GET_ENABLE(r)                                                     \
    ENTITY_GET_VALUE(inv_store_product_detail, r, store_product_detail_enable)
#define INV_STORE_PRODUCT_DETAIL_SET_ENABLE(r, v)                                                  \
    ENTITY_SET_VALUE(inv_store_product_detail, r, store_product_detail_enable, v)
