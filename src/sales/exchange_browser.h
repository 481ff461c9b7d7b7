#pragma once

// The browser of product exchanges: the interval list of the exchanges, the
// list of one exchange's lines, and the procedures the interval list runs on
// its add and OK buttons.

#include <string>

#include "lists/list_ui_bean.h"

// The interval list of the exchanges from `start` to `today` (ISO dates), with
// the given title; its tag is this function. The procedures of insert and view
// are set by the caller, which owns the windows they open. Null when it cannot
// be made.
list_ui_bean_t exchange_browser_fill_interval_bean(const char *title, const std::string &start,
                                                   const std::string &today);

// The list of the lines of exchange `exchange_id` (each the article brought
// back and the article taken, as colour/size/name, and the line id). Null when
// it cannot be made or the id is not a number.
list_ui_bean_t exchange_browser_fill_lines_bean(const char *exchange_id, const char *title);

// The interval list of the exchanges of the last months of the business
// settings up to today, with the view procedure of the OK button.
list_ui_bean_t exchange_browser_make_interval_bean(objects_t registry, const char *title);

// The OK button's procedure: lists, in a modal pick list, the lines of the
// exchange chosen in the interval list registered under
// interval_list_ui_bean_free. The lines list replaces the pick list's
// description in the registry.
void exchange_browser_view_lines(objects_s *registry);
