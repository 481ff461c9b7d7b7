#pragma once

// Price and cost history of a store product: one row per value that held from
// effect_date until end_date. For one store product and one type ("P" price,
// "C" cost) at most one row is in force, the one whose end_date is NULL; each
// change closes it and opens a new one (inv_store_prod_detail_enver_record_changes).

#include <optional>
#include <string>

#include "entities/record/entity_record.h"

struct inv_store_product_detail_s;
using inv_store_product_detail_t = inv_store_product_detail_s *;

#define ENVER_TYPE_PRICE "P"
#define ENVER_TYPE_COST "C"

enum tbl_store_product_detail_enver_e {
    store_prod_detail_enver_ai_id = 1,
    store_prod_detail_enver_prod_det_id,
    store_prod_detail_enver_value,
    store_prod_detail_enver_effect_date,
    store_prod_detail_enver_end_date,
    store_prod_detail_enver_enable,
    store_prod_detail_enver_type,
    store_prod_detail_enver_created_by,
    store_prod_detail_enver_updated_by,
    store_prod_detail_enver_created_at,
    store_prod_detail_enver_updated_at,
    store_prod_detail_enver_num_items
};

struct inv_store_prod_detail_enver_s : entity_record_s {
    // The id of the record in force found by the last search.
    std::optional<std::string> previous_valid_record_id;
};
using inv_store_prod_detail_enver_t = inv_store_prod_detail_enver_s *;

ENTITY_RECORD_DECLARE(inv_store_prod_detail_enver);
int inv_store_prod_detail_enver_load(inv_store_prod_detail_enver_t rec, const char *id);
// A new record takes the time of its insert as effect_date; an UPDATE writes
// end_date (as the time of the update) only when column 5 is set to anything.
int inv_store_prod_detail_enver_save(inv_store_prod_detail_enver_t rec, const char *user_id);
int inv_store_prod_detail_enver_delete(inv_store_prod_detail_enver_t rec);
// Deletes every history row of the store product in column 2.
int inv_store_prod_detail_enver_delete_by_parent(inv_store_prod_detail_enver_t rec);

// Looks for the record in force of the store product in column 2 and `type`.
// 1 when exactly one row is in force (its id is kept); 0 when none is; 0 with
// "problem finding previous record count=%d" on stderr when several are; 0 when
// the search could not run (column 2 not an id, or the query failed).
int inv_store_prod_detail_enver_find_previous_valid_record(inv_store_prod_detail_enver_t rec,
                                                           const char *type);

// Closes the record in force (end_date = now). 1 when it was closed or when the
// search found none to close (none in force, or several); 0 when the search
// could not run or the UPDATE failed: the caller must then not open a new one.
int inv_store_prod_detail_enver_terminate_previous_value(inv_store_prod_detail_enver_t rec,
                                                         const char *user_id, const char *type);

// The history step of a saved store product: when its cost changed, closes
// the cost record in force and inserts one with the new cost; then the same for
// the price. 1 on success (also when nothing changed); 0 at the first failure,
// with nothing opened for that type.
int inv_store_prod_detail_enver_record_changes(inv_store_product_detail_t spd, const char *user_id);

#define INV_STORE_PROD_DETAIL_ENVER_ID(r)                                                          \
    ENTITY_VALUE(inv_store_prod_detail_enver, r, store_prod_detail_enver_ai_id)
#define INV_STORE_PROD_DETAIL_ENVER_GET_ID(r)                                                      \
    ENTITY_GET_VALUE(inv_store_prod_detail_enver, r, store_prod_detail_enver_ai_id)
#define INV_STORE_PROD_DETAIL_ENVER_SET_ID(r, v)                                                   \
    ENTITY_SET_VALUE(inv_store_prod_detail_enver, r, store_prod_detail_enver_ai_id, v)
#define INV_STORE_PROD_DETAIL_ENVER_PROD_DET_ID(r)                                                 \
    ENTITY_VALUE(inv_store_prod_detail_enver, r, store_prod_detail_enver_prod_det_id)
#define INV_STORE_PROD_DETAIL_ENVER_GET_PROD_DET_ID(r)                                             \
    ENTITY_GET_VALUE(inv_store_prod_detail_enver, r, store_prod_detail_enver_prod_det_id)
#define INV_STORE_PROD_DETAIL_ENVER_SET_PROD_DET_ID(r, v)                                          \
    ENTITY_SET_VALUE(inv_store_prod_detail_enver, r, store_prod_detail_enver_prod_det_id, v)
#define INV_STORE_PROD_DETAIL_ENVER_VALUE(r)                                                       \
    ENTITY_VALUE(inv_store_prod_detail_enver, r, store_prod_detail_enver_value)
#define INV_STORE_PROD_DETAIL_ENVER_GET_VALUE(r)                                                   \
    ENTITY_GET_VALUE(inv_store_prod_detail_enver, r, store_prod_detail_enver_value)
#define INV_STORE_PROD_DETAIL_ENVER_SET_VALUE(r, v)                                                \
    ENTITY_SET_VALUE(inv_store_prod_detail_enver, r, store_prod_detail_enver_value, v)
#define INV_STORE_PROD_DETAIL_ENVER_EFFECT_DATE(r)                                                 \
    ENTITY_VALUE(inv_store_prod_detail_enver, r, store_prod_detail_enver_effect_date)
#define INV_STORE_PROD_DETAIL_ENVER_GET_EFFECT_DATE(r)                                             \
    ENTITY_GET_VALUE(inv_store_prod_detail_enver, r, store_prod_detail_enver_effect_date)
#define INV_STORE_PROD_DETAIL_ENVER_SET_EFFECT_DATE(r, v)                                          \
    ENTITY_SET_VALUE(inv_store_prod_detail_enver, r, store_prod_detail_enver_effect_date, v)
#define INV_STORE_PROD_DETAIL_ENVER_END_DATE(r)                                                    \
    ENTITY_VALUE(inv_store_prod_detail_enver, r, store_prod_detail_enver_end_date)
#define INV_STORE_PROD_DETAIL_ENVER_GET_END_DATE(r)                                                \
    ENTITY_GET_VALUE(inv_store_prod_detail_enver, r, store_prod_detail_enver_end_date)
#define INV_STORE_PROD_DETAIL_ENVER_SET_END_DATE(r, v)                                             \
    ENTITY_SET_VALUE(inv_store_prod_detail_enver, r, store_prod_detail_enver_end_date, v)
#define INV_STORE_PROD_DETAIL_ENVER_ENABLE(r)                                                      \
    ENTITY_VALUE(inv_store_prod_detail_enver, r, store_prod_detail_enver_enable)
#define INV_STORE_PROD_DETAIL_ENVER_GET_ENABLE(r)                                                  \
    ENTITY_GET_VALUE(inv_store_prod_detail_enver, r, store_prod_detail_enver_enable)
#define INV_STORE_PROD_DETAIL_ENVER_SET_ENABLE(r, v)                                               \
    ENTITY_SET_VALUE(inv_store_prod_detail_enver, r, store_prod_detail_enver_enable, v)
#define INV_STORE_PROD_DETAIL_ENVER_TYPE(r)                                                        \
    ENTITY_VALUE(inv_store_prod_detail_enver, r, store_prod_detail_enver_type)
#define INV_STORE_PROD_DETAIL_ENVER_GET_TYPE(r)                                                    \
    ENTITY_GET_VALUE(inv_store_prod_detail_enver, r, store_prod_detail_enver_type)
#define INV_STORE_PROD_DETAIL_ENVER_SET_TYPE(r, v)                                                 \
    ENTITY_SET_VALUE(inv_store_prod_detail_enver, r, store_prod_detail_enver_type, v)
#define INV_STORE_PROD_DETAIL_ENVER_CREATED_BY(r)                                                  \
    ENTITY_VALUE(inv_store_prod_detail_enver, r, store_prod_detail_enver_created_by)
#define INV_STORE_PROD_DETAIL_ENVER_GET_CREATED_BY(r)                                              \
    ENTITY_GET_VALUE(inv_store_prod_detail_enver, r, store_prod_detail_enver_created_by)
#define INV_STORE_PROD_DETAIL_ENVER_SET_CREATED_BY(r, v)                                           \
    ENTITY_SET_VALUE(inv_store_prod_detail_enver, r, store_prod_detail_enver_created_by, v)
#define INV_STORE_PROD_DETAIL_ENVER_UPDATED_BY(r)                                                  \
    ENTITY_VALUE(inv_store_prod_detail_enver, r, store_prod_detail_enver_updated_by)
#define INV_STORE_PROD_DETAIL_ENVER_GET_UPDATED_BY(r)                                              \
    ENTITY_GET_VALUE(inv_store_prod_detail_enver, r, store_prod_detail_enver_updated_by)
#define INV_STORE_PROD_DETAIL_ENVER_SET_UPDATED_BY(r, v)                                           \
    ENTITY_SET_VALUE(inv_store_prod_detail_enver, r, store_prod_detail_enver_updated_by, v)
#define INV_STORE_PROD_DETAIL_ENVER_CREATED_AT(r)                                                  \
    ENTITY_VALUE(inv_store_prod_detail_enver, r, store_prod_detail_enver_created_at)
#define INV_STORE_PROD_DETAIL_ENVER_GET_CREATED_AT(r)                                              \
    ENTITY_GET_VALUE(inv_store_prod_detail_enver, r, store_prod_detail_enver_created_at)
#define INV_STORE_PROD_DETAIL_ENVER_SET_CREATED_AT(r, v)                                           \
    ENTITY_SET_VALUE(inv_store_prod_detail_enver, r, store_prod_detail_enver_created_at, v)
#define INV_STORE_PROD_DETAIL_ENVER_UPDATED_AT(r)                                                  \
    ENTITY_VALUE(inv_store_prod_detail_enver, r, store_prod_detail_enver_updated_at)
#define INV_STORE_PROD_DETAIL_ENVER_GET_UPDATED_AT(r)                                              \
    ENTITY_GET_VALUE(inv_store_prod_detail_enver, r, store_prod_detail_enver_updated_at)
#define INV_STORE_PROD_DETAIL_ENVER_SET_UPDATED_AT(r, v)                                           \
    ENTITY_SET_VALUE(inv_store_prod_detail_enver, r, store_prod_detail_enver_updated_at, v)
