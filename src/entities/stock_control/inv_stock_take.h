#pragma once

// A stock take: a physical count of the goods of one store, limited to all
// products, one subcategory, one supplier, or one supplier within one
// subcategory (stock_take_type_id). Open ("O") while its agents count, finished
// ("F") once closed. The agents -- the users who count it -- are ascribed to it
// in stock_take_ascribes; the counted lines are inv_stock_take_line_t.
//
// A stored stock take updates only its status, note (an unset note is written
// as '') and enable flag.

#include "entities/record/entity_record.h"
#include "entities/users/inv_user.h"
#include "foundation/list/lomi_list.h"
#include "foundation/text/buffer.h"

#define STOCK_TAKE_STATUS_OPENED "O"
#define STOCK_TAKE_STATUS_FINISHED "F"

// The kinds of scope (ids of stock_take_types).
#define wxINV_ST_ALL 1
#define wxINV_ST_SUBCATEGORY 2
#define wxINV_ST_SUPPLIER 3
#define wxINV_ST_SUPPLIER_AND_SUBCATEGORY 4

// Agent ids in the text given to inv_stock_take_save_stock_agents: "4|7|9".
#define DB_STORED_SEPARATOR "|"

enum tbl_stock_take_e {
    stock_t_ai_id = 1,
    stock_t_stock_take_type_id,
    stock_t_subcategory_id,
    stock_t_supplier_id,
    stock_t_store_id,
    stock_t_date,
    stock_t_name,
    stock_t_note,
    stock_t_status,
    stock_t_enable,
    stock_t_created_by,
    stock_t_updated_by,
    stock_t_created_at,
    stock_t_updated_at,
    stock_t_num_items
};

// An agent of a stock take: the user's id and full name ("first, last").
using inv_agent_bean_t = map_item_s *;

// An agent item with a copy of `full_name` (null counts as ""); null when
// memory runs out.
inv_agent_bean_t agent_item_bean_alloc(int user_id, const char *full_name);
// Wipes the name and releases the item; null accepted.
void agent_item_bean_free(inv_agent_bean_t item);

struct inv_stock_take_s : entity_record_s {
    lomi_list_t agents_l = nullptr; // inv_agent_bean_t, owned
    bool allocate_children();
    ~inv_stock_take_s() override;
};
using inv_stock_take_t = inv_stock_take_s *;

ENTITY_RECORD_DECLARE(inv_stock_take);
// Loads the row (not the agents).
int inv_stock_take_load(inv_stock_take_t rec, const char *id);
int inv_stock_take_save(inv_stock_take_t rec, const char *user_id);
// Deletes the row only: its lines and ascriptions stay.
int inv_stock_take_delete(inv_stock_take_t rec, const char *user_id);

// Appends an agent; the item, or null when the record has no list or no item
// could be made.
inv_agent_bean_t inv_stock_take_add_agent(inv_stock_take_t rec, int user_id, const char *full_name);
// Appends the agents ascribed to the stored stock take (the list is not
// emptied first). 1 when at least one agent was read; 0 otherwise, also when
// the query cannot run.
int inv_stock_take_load_agents(inv_stock_take_t rec);
int inv_stock_take_get_agents_count(inv_stock_take_t rec);
inv_agent_bean_t inv_stock_take_get_agent_by_position(inv_stock_take_t rec, int position);
// Appends the agents' user ids in list order, separated by ",", ends the text
// with a zero byte and gives it; null (nothing appended) without agents.
char *inv_stock_take_get_ascribed_agent_ids(inv_stock_take_t rec, buffer_t buffer);
// Ascribes one agent (a user id) to the stored stock take. 1 or 0.
int inv_stock_take_ascribe_agent(inv_stock_take_t rec, const char *agent_user_id,
                                 const char *user_id);
// Replaces the stock take's agents with the ids of `agent_ids` ("4|7|9"; null
// or "" leaves it without agents). All or nothing: 1 when every ascription was
// written; 0, with the stored ascriptions as they were, when an id is not a
// number or any statement fails.
int inv_stock_take_save_stock_agents(inv_stock_take_t rec, const char *agent_ids,
                                     const char *user_id);

#define INV_STOCK_TAKE_ID(r) ENTITY_VALUE(inv_stock_take, r, stock_t_ai_id)
#define INV_STOCK_TAKE_GET_ID(r) ENTITY_GET_VALUE(inv_stock_take, r, stock_t_ai_id)
#define INV_STOCK_TAKE_SET_ID(r, v) ENTITY_SET_VALUE(inv_stock_take, r, stock_t_ai_id, v)
#define INV_STOCK_TAKE_STOCK_TAKE_TYPE_ID(r)                                                       \
    ENTITY_VALUE(inv_stock_take, r, stock_t_stock_take_type_id)
#define INV_STOCK_TAKE_GET_STOCK_TAKE_TYPE_ID(r)                                                   \
    ENTITY_GET_VALUE(inv_stock_take, r, stock_t_stock_take_type_id)
#define INV_STOCK_TAKE_SET_STOCK_TAKE_TYPE_ID(r, v)                                                \
    ENTITY_SET_VALUE(inv_stock_take, r, stock_t_stock_take_type_id, v)
#define INV_STOCK_TAKE_SUBCATEGORY_ID(r) ENTITY_VALUE(inv_stock_take, r, stock_t_subcategory_id)
#define INV_STOCK_TAKE_GET_SUBCATEGORY_ID(r)                                                       \
    ENTITY_GET_VALUE(inv_stock_take, r, stock_t_subcategory_id)
#define INV_STOCK_TAKE_SET_SUBCATEGORY_ID(r, v)                                                    \
    ENTITY_SET_VALUE(inv_stock_take, r, stock_t_subcategory_id, v)
#define INV_STOCK_TAKE_SUPPLIER_ID(r) ENTITY_VALUE(inv_stock_take, r, stock_t_supplier_id)
#define INV_STOCK_TAKE_GET_SUPPLIER_ID(r) ENTITY_GET_VALUE(inv_stock_take, r, stock_t_supplier_id)
#define INV_STOCK_TAKE_SET_SUPPLIER_ID(r, v)                                                       \
    ENTITY_SET_VALUE(inv_stock_take, r, stock_t_supplier_id, v)
#define INV_STOCK_TAKE_STORE_ID(r) ENTITY_VALUE(inv_stock_take, r, stock_t_store_id)
#define INV_STOCK_TAKE_GET_STORE_ID(r) ENTITY_GET_VALUE(inv_stock_take, r, stock_t_store_id)
#define INV_STOCK_TAKE_SET_STORE_ID(r, v) ENTITY_SET_VALUE(inv_stock_take, r, stock_t_store_id, v)
#define INV_STOCK_TAKE_DATE(r) ENTITY_VALUE(inv_stock_take, r, stock_t_date)
#define INV_STOCK_TAKE_GET_DATE(r) ENTITY_GET_VALUE(inv_stock_take, r, stock_t_date)
#define INV_STOCK_TAKE_SET_DATE(r, v) ENTITY_SET_VALUE(inv_stock_take, r, stock_t_date, v)
#define INV_STOCK_TAKE_NAME(r) ENTITY_VALUE(inv_stock_take, r, stock_t_name)
#define INV_STOCK_TAKE_GET_NAME(r) ENTITY_GET_VALUE(inv_stock_take, r, stock_t_name)
#define INV_STOCK_TAKE_SET_NAME(r, v) ENTITY_SET_VALUE(inv_stock_take, r, stock_t_name, v)
#define INV_STOCK_TAKE_NOTE(r) ENTITY_VALUE(inv_stock_take, r, stock_t_note)
#define INV_STOCK_TAKE_GET_NOTE(r) ENTITY_GET_VALUE(inv_stock_take, r, stock_t_note)
#define INV_STOCK_TAKE_SET_NOTE(r, v) ENTITY_SET_VALUE(inv_stock_take, r, stock_t_note, v)
#define INV_STOCK_TAKE_STATUS(r) ENTITY_VALUE(inv_stock_take, r, stock_t_status)
#define INV_STOCK_TAKE_GET_STATUS(r) ENTITY_GET_VALUE(inv_stock_take, r, stock_t_status)
#define INV_STOCK_TAKE_SET_STATUS(r, v) ENTITY_SET_VALUE(inv_stock_take, r, stock_t_status, v)
#define INV_STOCK_TAKE_ENABLE(r) ENTITY_VALUE(inv_stock_take, r, stock_t_enable)
#define INV_STOCK_TAKE_GET_ENABLE(r) ENTITY_GET_VALUE(inv_stock_take, r, stock_t_enable)
#define INV_STOCK_TAKE_SET_ENABLE(r, v) ENTITY_SET_VALUE(inv_stock_take, r, stock_t_enable, v)
#define INV_STOCK_TAKE_CREATED_BY(r) ENTITY_VALUE(inv_stock_take, r, stock_t_created_by)
#define INV_STOCK_TAKE_GET_CREATED_BY(r) ENTITY_GET_VALUE(inv_stock_take, r, stock_t_created_by)
#define INV_STOCK_TAKE_SET_CREATED_BY(r, v)                                                        \
    ENTITY_SET_VALUE(inv_stock_take, r, stock_t_created_by, v)
#define INV_STOCK_TAKE_UPDATED_BY(r) ENTITY_VALUE(inv_stock_take, r, stock_t_updated_by)
#define INV_STOCK_TAKE_GET_UPDATED_BY(r) ENTITY_GET_VALUE(inv_stock_take, r, stock_t_updated_by)
#define INV_STOCK_TAKE_SET_UPDATED_BY(r, v)                                                        \
    ENTITY_SET_VALUE(inv_stock_take, r, stock_t_updated_by, v)
#define INV_STOCK_TAKE_CREATED_AT(r) ENTITY_VALUE(inv_stock_take, r, stock_t_created_at)
#define INV_STOCK_TAKE_GET_CREATED_AT(r) ENTITY_GET_VALUE(inv_stock_take, r, stock_t_created_at)
#define INV_STOCK_TAKE_SET_CREATED_AT(r, v)                                                        \
    ENTITY_SET_VALUE(inv_stock_take, r, stock_t_created_at, v)
#define INV_STOCK_TAKE_UPDATED_AT(r) ENTITY_VALUE(inv_stock_take, r, stock_t_updated_at)
#define INV_STOCK_TAKE_GET_UPDATED_AT(r) ENTITY_GET_VALUE(inv_stock_take, r, stock_t_updated_at)
#define INV_STOCK_TAKE_SET_UPDATED_AT(r, v)                                                        \
    ENTITY_SET_VALUE(inv_stock_take, r, stock_t_updated_at, v)
