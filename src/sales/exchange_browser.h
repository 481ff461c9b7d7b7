#pragma once

// The browser of product exchanges: the interval list of the exchanges of the
// last months, with the procedures it runs on its add button (a new exchange
// in the exchange window) and its OK button (the lines of the chosen exchange
// in a modal pick list), and the list of one exchange's lines.

#include <string>

#include "lists/list_ui_bean.h"

// The interval list of the exchanges from `start` to `today` (ISO dates), with
// the given title and no procedures; its tag is
// inventory_management_fill_sold_changes_4_interval_list_ui_bean. Null when it
// cannot be made.
list_ui_bean_t exchange_browser_fill_interval_bean(const char *title, const std::string &start,
                                                   const std::string &today);

// The interval list of the exchanges of the business settings' months up to
// today, with the insert and view procedures below. The caller stores it in
// the registry under interval_list_ui_bean_free.
list_ui_bean_t inventory_management_fill_sold_changes_4_interval_list_ui_bean(objects_t registry,
                                                                              const char *title);

// The add button's procedure: a new exchange window, shown.
void proc_inventory_management_operation_insert_sold_change(objects_s *registry);

// The OK button's procedure: lists, in a modal pick list, the lines of the
// exchange chosen in the interval list registered under
// interval_list_ui_bean_free. The lines list replaces the pick list's
// description in the registry.
void proc_inventory_management_operation_on_ok_view_sold_change(objects_s *registry);

// The list of the lines of exchange `exchange_id` (each the article brought
// back and the article taken, as colour/size/name, and the line id). Null when
// it cannot be made or the id is not a number.
list_ui_bean_t
inventory_management_fill_sold_change_lines_2_list_bean_for_ui(const char *exchange_id,
                                                               const char *title);
