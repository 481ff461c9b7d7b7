/*
 * Binds the resources table to the generic entity record, whose load, save and delete are driven
 * by the column list and descriptor below.
 */
#include "entities/notes/inv_resource.h"

#include <cstdio>

#define QUERY_FOR_SINGLE_RESOURCE "Select id, name, type, value From resources Where id = PID"

namespace {

// Name and type are written only on insert, so a stored resource can change only its value.
const entity_column_s k_resource_columns[] = {
    entity_text(rsc_name, "name").insert_only(),
    entity_text(rsc_type, "type").insert_only(),
    entity_text(rsc_value, "value", ENTITY_OPTIONAL),
};

const entity_descriptor_s k_resource_descriptor = {
    .table = "resources",
    .num_items = rsc_num_items,
    .columns = k_resource_columns,
    .select_by_id = QUERY_FOR_SINGLE_RESOURCE,
    .select_mode = invRS_QUERY_REPLACE,
    .delete_by_id = "Delete From \"resources\" Where id= ",
    .save_failed = ENTITY_SAVE_FAILED,
};

} // namespace

ENTITY_RECORD_DEFINE(inv_resource, k_resource_descriptor)

int inv_resource_load(inv_resource_t rec, const char *id) {
    return entity_load(rec, id);
}

int inv_resource_save(inv_resource_t rec, const char * /*user_id*/) {
    // A stored resource without a value has no column left to update, so the save is reported as
    // done without touching the database.
    if (rec && !rec->is_new_record && !INV_RESOURCE_VALUE(rec)) {
        std::fputs("resource: nothing to update\n", stdout);
        return 1;
    }
    return entity_save(rec, nullptr);
}

int inv_resource_delete(inv_resource_t rec, const char * /*user_id*/) {
    return entity_delete(rec);
}
