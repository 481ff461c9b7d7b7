#pragma once

// The till sessions of the last months, from the cash menu's "Ir a Caja
// Antigua ": an interval list of the sessions (date, the stored cash total,
// the sum of the cash movements, id) whose OK button shows the chosen session
// read-only in a modal till closing window. The list stays open, so one
// session after another can be looked at.

#include "lists/list_ui_bean.h"

// The description of the sessions list titled `title`, from today back the
// months of the business setting "rpt-unsalable-products"; its tag is this
// function and its OK procedure proc_cash_menu_operation_on_ok_view_pos_terminals.
// Null when it cannot be made.
list_ui_bean_t cash_menu_fill_pos_terminals_4_interval_list_ui_bean(objects_t registry,
                                                                    const char *title);

// The OK procedure: loads the session chosen in the list registered under
// interval_list_ui_bean_free, keeps it under inv_pos_terminal_free while its
// modal till closing window, parented to the list, runs, then removes it. A
// session that cannot be loaded opens nothing.
void proc_cash_menu_operation_on_ok_view_pos_terminals(objects_s *registry);
