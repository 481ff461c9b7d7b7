#pragma once

// A named text stored in the database. The receipt templates live here under
// "printer_ticket" and "customer_paid_ticket", of type RESOURCE_TYPE_TEMPLATE.
// The value travels as a bound parameter, so it is stored exactly as given.

#include "entities/record/entity_record.h"

#define RESOURCE_TYPE_TEMPLATE "T"

enum tbl_resource_e { rsc_ai_id = 1, rsc_name, rsc_type, rsc_value, rsc_num_items };

struct inv_resource_s : entity_record_s {};
using inv_resource_t = inv_resource_s *;

ENTITY_RECORD_DECLARE(inv_resource);

// 1 when the resource with this id was found.
int inv_resource_load(inv_resource_t rec, const char *id);
// A new resource inserts name, type and the value (when set). A stored one
// only ever changes its value; without a value nothing is written,
// "resource: nothing to update" goes to the standard output and the save
// succeeds. `user_id` is not used.
int inv_resource_save(inv_resource_t rec, const char *user_id);
int inv_resource_delete(inv_resource_t rec, const char *user_id);

#define INV_RESOURCE_ID(r) ENTITY_VALUE(inv_resource, r, rsc_ai_id)
#define INV_RESOURCE_GET_ID(r) ENTITY_GET_VALUE(inv_resource, r, rsc_ai_id)
#define INV_RESOURCE_SET_ID(r, v) ENTITY_SET_VALUE(inv_resource, r, rsc_ai_id, v)
#define INV_RESOURCE_NAME(r) ENTITY_VALUE(inv_resource, r, rsc_name)
#define INV_RESOURCE_GET_NAME(r) ENTITY_GET_VALUE(inv_resource, r, rsc_name)
#define INV_RESOURCE_SET_NAME(r, v) ENTITY_SET_VALUE(inv_resource, r, rsc_name, v)
#define INV_RESOURCE_TYPE(r) ENTITY_VALUE(inv_resource, r, rsc_type)
#define INV_RESOURCE_GET_TYPE(r) ENTITY_GET_VALUE(inv_resource, r, rsc_type)
#define INV_RESOURCE_SET_TYPE(r, v) ENTITY_SET_VALUE(inv_resource, r, rsc_type, v)
#define INV_RESOURCE_VALUE(r) ENTITY_VALUE(inv_resource, r, rsc_value)
#define INV_RESOURCE_GET_VALUE(r) ENTITY_GET_VALUE(inv_resource, r, rsc_value)
#define INV_RESOURCE_SET_VALUE(r, v) ENTITY_SET_VALUE(inv_resource, r, rsc_value, v)
