/*
 * Builds and releases the in-memory group of one store product's sale-line links and gives
 * null-tolerant access to its counters. The group owns its list of links: the list is created with
 * a destructor that frees each link, so freeing the group also frees every link added to it. Links
 * are appended at the tail and read back by position. The counters are plain fields that callers
 * set; nothing here keeps qty_sum or sold_lines_count in step with the links in the list.
 */
#include "entities/consignment/inv_sold_group_bean.h"

#include <new>

#include "entities/record/entity_lines.h"

inv_sold_group_bean_t inv_sold_group_bean_alloc(conn_t conn) {
    // nothrow new, so running out of memory gives null instead of throwing.
    inv_sold_group_bean_t group = new (std::nothrow) inv_sold_group_bean_s();
    if (!group) return nullptr;
    group->conn = conn;
    // Each entry is released through inv_intrust_line_sold_free when the list is freed.
    group->lines_l = lomi_list_alloc(entity_killer<&inv_intrust_line_sold_free>);
    // A group without its list is never handed out: it is deleted and null is returned.
    if (!group->lines_l) {
        delete group;
        return nullptr;
    }
    return group;
}

void inv_sold_group_bean_free(inv_sold_group_bean_t group) {
    if (!group) return;
    // The product id is wiped before its memory goes back, as the setter does with replaced text.
    entity_text_wipe(group->store_product_detail_id);
    lomi_list_free(group->lines_l);
    delete group;
}

const char *inv_sold_group_bean_get_store_product_detail_id(inv_sold_group_bean_t group) {
    return group && group->store_product_detail_id ? group->store_product_detail_id->c_str()
                                                   : nullptr;
}

void inv_sold_group_bean_set_store_product_detail_id(inv_sold_group_bean_t group, const char *id) {
    if (group) entity_text_replace(group->store_product_detail_id, id);
}

int inv_sold_group_bean_get_qty_sum(inv_sold_group_bean_t group) {
    // Like every getter below, a null group reads as 0 (or a null connection).
    return group ? group->qty_sum : 0;
}
void inv_sold_group_bean_set_qty_sum(inv_sold_group_bean_t group, int qty) {
    if (group) group->qty_sum = qty;
}
int inv_sold_group_bean_get_applied_qty(inv_sold_group_bean_t group) {
    return group ? group->applied_qty : 0;
}
void inv_sold_group_bean_set_applied_qty(inv_sold_group_bean_t group, int qty) {
    if (group) group->applied_qty = qty;
}
int inv_sold_group_bean_get_sold_lines_count(inv_sold_group_bean_t group) {
    return group ? group->sold_lines_count : 0;
}
void inv_sold_group_bean_set_sold_lines_count(inv_sold_group_bean_t group, int count) {
    if (group) group->sold_lines_count = count;
}
conn_t inv_sold_group_bean_get_conn(inv_sold_group_bean_t group) {
    return group ? group->conn : nullptr;
}

line_e_t inv_sold_group_bean_add_line(inv_sold_group_bean_t group, inv_intrust_line_sold_t link) {
    return group && link ? lomi_list_insert_tail(group->lines_l, link) : nullptr;
}

inv_intrust_line_sold_t inv_sold_group_bean_get_line_by_position(inv_sold_group_bean_t group,
                                                                 int position) {
    // Positions below 1 give null without reaching the list.
    if (!group || position <= 0) return nullptr;
    // The list holds untyped entries; add_line only ever puts links in it, which makes the cast
    // hold.
    return static_cast<inv_intrust_line_sold_t>(
        lomi_list_search_by_position(group->lines_l, static_cast<size_t>(position)));
}
