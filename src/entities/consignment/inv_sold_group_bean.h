#pragma once

// The sold, not yet settled lines of one store product while a settlement
// draft is built: their links (one per sale line), the summed sold quantity,
// the quantity already assigned to consigning lines and the number of sale
// lines. Kept only in memory.

#include <optional>
#include <string>

#include "entities/consignment/inv_intrust_line_sold.h"
#include "foundation/list/lomi_list.h"
#include "foundation/records/connection_params.h"

struct inv_sold_group_bean_s {
    std::optional<std::string> store_product_detail_id;
    int qty_sum = 0;
    int applied_qty = 0;
    int sold_lines_count = 0;
    conn_t conn = nullptr;
    lomi_list_t lines_l = nullptr; // inv_intrust_line_sold_t, owned
};
using inv_sold_group_bean_t = inv_sold_group_bean_s *;

// An empty group on `conn`; null when memory runs out.
inv_sold_group_bean_t inv_sold_group_bean_alloc(conn_t conn);
// Wipes the store product id, releases the links and the group; null accepted.
void inv_sold_group_bean_free(inv_sold_group_bean_t group);

const char *inv_sold_group_bean_get_store_product_detail_id(inv_sold_group_bean_t group);
// Stores a copy (null clears), wiping the old text; a null group is ignored.
void inv_sold_group_bean_set_store_product_detail_id(inv_sold_group_bean_t group, const char *id);
int inv_sold_group_bean_get_qty_sum(inv_sold_group_bean_t group);
void inv_sold_group_bean_set_qty_sum(inv_sold_group_bean_t group, int qty);
int inv_sold_group_bean_get_applied_qty(inv_sold_group_bean_t group);
void inv_sold_group_bean_set_applied_qty(inv_sold_group_bean_t group, int qty);
int inv_sold_group_bean_get_sold_lines_count(inv_sold_group_bean_t group);
void inv_sold_group_bean_set_sold_lines_count(inv_sold_group_bean_t group, int count);
conn_t inv_sold_group_bean_get_conn(inv_sold_group_bean_t group);

// The group owns an appended link; null (nothing appended) for a null group or link.
line_e_t inv_sold_group_bean_add_line(inv_sold_group_bean_t group, inv_intrust_line_sold_t link);
inv_intrust_line_sold_t inv_sold_group_bean_get_line_by_position(inv_sold_group_bean_t group,
                                                                 int position);
