#pragma once

// A product exchange: a customer brought back articles of an earlier sale and
// took other store products in their place (another size or colour). No
// money moves, so an exchange has no receipt. It is inserted once, with its
// lines, and never changed afterwards.

#include <optional>
#include <string>

#include "entities/record/entity_record.h"
#include "entities/selling/inv_sold_change_line.h"
#include "foundation/list/lomi_list.h"

enum tbl_sold_changes_e {
    sold_chg_ai_id = 1,
    sold_chg_sale_document_id,
    sold_chg_date,
    sold_chg_is_gift,
    sold_chg_customer_id,
    sold_chg_note,
    sold_chg_created_by,
    sold_chg_created_at,
    sold_chg_num_items
};

struct inv_sold_change_s : entity_record_s {
    lomi_list_t lines = nullptr; // inv_sold_change_line_t, owned
    int has_stock_transfers = 0; // goods move from the back room first
    std::optional<std::string> transient_stock_transfer_id;
    bool allocate_children();
    ~inv_sold_change_s() override;
};
using inv_sold_change_t = inv_sold_change_s *;

ENTITY_RECORD_DECLARE(inv_sold_change);
// Loads the row and its lines; 1 only when the exchange has at least one line.
int inv_sold_change_load(inv_sold_change_t rec, const char *id);
// Inserts a new exchange and then its lines; a stored exchange writes nothing
// and gives 1. An exchange whose INSERT fails takes no id and saves no line.
int inv_sold_change_save(inv_sold_change_t rec, const char *user_id);
// Deletes the exchange's row (not its lines).
int inv_sold_change_delete(inv_sold_change_t rec, const char *user_id);

int inv_sold_change_load_lines(inv_sold_change_t rec);
int inv_sold_change_save_lines(inv_sold_change_t rec);
line_e_t inv_sold_change_add_line(inv_sold_change_t rec, inv_sold_change_line_t line);
int inv_sold_change_get_lines_count(inv_sold_change_t rec);
inv_sold_change_line_t inv_sold_change_get_line_by_position(inv_sold_change_t rec, int position);
// The first line whose target store product id text equals `target_spd_id`.
inv_sold_change_line_t inv_sold_change_get_line(inv_sold_change_t rec, const char *target_spd_id);
int inv_sold_change_line_cmp_key(const void *line, const void *key);

void inv_sold_change_set_stock_transfers(inv_sold_change_t rec);
int inv_sold_change_has_stock_transfers(inv_sold_change_t rec);
const char *inv_sold_change_get_transient_stock_transfer_id(inv_sold_change_t rec);
void inv_sold_change_set_transient_stock_transfer_id(inv_sold_change_t rec, const char *id);

#define INV_SOLD_CHANGE_ID(r) ENTITY_VALUE(inv_sold_change, r, sold_chg_ai_id)
#define INV_SOLD_CHANGE_GET_ID(r) ENTITY_GET_VALUE(inv_sold_change, r, sold_chg_ai_id)
#define INV_SOLD_CHANGE_SET_ID(r, v) ENTITY_SET_VALUE(inv_sold_change, r, sold_chg_ai_id, v)
#define INV_SOLD_CHANGE_SALE_DOCUMENT_ID(r)                                                        \
    ENTITY_VALUE(inv_sold_change, r, sold_chg_sale_document_id)
#define INV_SOLD_CHANGE_GET_SALE_DOCUMENT_ID(r)                                                    \
    ENTITY_GET_VALUE(inv_sold_change, r, sold_chg_sale_document_id)
#define INV_SOLD_CHANGE_SET_SALE_DOCUMENT_ID(r, v)                                                 \
    ENTITY_SET_VALUE(inv_sold_change, r, sold_chg_sale_document_id, v)
#define INV_SOLD_CHANGE_DATE(r) ENTITY_VALUE(inv_sold_change, r, sold_chg_date)
#define INV_SOLD_CHANGE_GET_DATE(r) ENTITY_GET_VALUE(inv_sold_change, r, sold_chg_date)
#define INV_SOLD_CHANGE_SET_DATE(r, v) ENTITY_SET_VALUE(inv_sold_change, r, sold_chg_date, v)
#define INV_SOLD_CHANGE_IS_GIFT(r) ENTITY_VALUE(inv_sold_change, r, sold_chg_is_gift)
#define INV_SOLD_CHANGE_GET_IS_GIFT(r) ENTITY_GET_VALUE(inv_sold_change, r, sold_chg_is_gift)
#define INV_SOLD_CHANGE_SET_IS_GIFT(r, v) ENTITY_SET_VALUE(inv_sold_change, r, sold_chg_is_gift, v)
#define INV_SOLD_CHANGE_CUSTOMER_ID(r) ENTITY_VALUE(inv_sold_change, r, sold_chg_customer_id)
#define INV_SOLD_CHANGE_GET_CUSTOMER_ID(r)                                                         \
    ENTITY_GET_VALUE(inv_sold_change, r, sold_chg_customer_id)
#define INV_SOLD_CHANGE_SET_CUSTOMER_ID(r, v)                                                      \
    ENTITY_SET_VALUE(inv_sold_change, r, sold_chg_customer_id, v)
#define INV_SOLD_CHANGE_NOTE(r) ENTITY_VALUE(inv_sold_change, r, sold_chg_note)
#define INV_SOLD_CHANGE_GET_NOTE(r) ENTITY_GET_VALUE(inv_sold_change, r, sold_chg_note)
#define INV_SOLD_CHANGE_SET_NOTE(r, v) ENTITY_SET_VALUE(inv_sold_change, r, sold_chg_note, v)
#define INV_SOLD_CHANGE_CREATED_BY(r) ENTITY_VALUE(inv_sold_change, r, sold_chg_created_by)
#define INV_SOLD_CHANGE_GET_CREATED_BY(r) ENTITY_GET_VALUE(inv_sold_change, r, sold_chg_created_by)
#define INV_SOLD_CHANGE_SET_CREATED_BY(r, v)                                                       \
    ENTITY_SET_VALUE(inv_sold_change, r, sold_chg_created_by, v)
#define INV_SOLD_CHANGE_CREATED_AT(r) ENTITY_VALUE(inv_sold_change, r, sold_chg_created_at)
#define INV_SOLD_CHANGE_GET_CREATED_AT(r) ENTITY_GET_VALUE(inv_sold_change, r, sold_chg_created_at)
#define INV_SOLD_CHANGE_SET_CREATED_AT(r, v)                                                       \
    ENTITY_SET_VALUE(inv_sold_change, r, sold_chg_created_at, v)
