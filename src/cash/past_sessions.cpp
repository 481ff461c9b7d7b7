/*
 * Describes the interval list of past till sessions and runs its OK procedure. The builder sets
 * the list's columns, its default and search SQL, its date range and its tag. The OK procedure
 * reads that list back from the registry, loads the chosen session, puts it in the registry while
 * a modal till closing window shows it, then takes it out again.
 */
#include "cash/past_sessions.h"

#include <cstdio>
#include <string>

#include <wx/datetime.h>
#include <wx/frame.h>

#include "cash/CloseCashFrm.h"
#include "cash/cash_rules.h"
#include "entities/app_object_macros.h"
#include "entities/money/inv_pos_terminal.h"
#include "foundation/settings/bizcfg.h"
#include "sales/exchange_rules.h"

list_ui_bean_t cash_menu_fill_pos_terminals_4_interval_list_ui_bean(objects_t registry,
                                                                    const char *title) {
    list_ui_bean_t bean = list_ui_bean_alloc(title);
    // Nothing is set up when the bean cannot be made; the caller gets null.
    if (!bean) return nullptr;
    const int sizes[] = {100, 100, 100, 100};
    // The two "Monto" columns are the stored cash total and the sum of the cash movements, in the
    // order the select returns them.
    const char *const names[] = {"Fecha", "Monto", "Monto", "ID"};
    list_ui_bean_set_columns_count(bean, 4);
    list_ui_bean_set_column_sizes(bean, sizes);
    list_ui_bean_set_column_names(bean, names);
    list_ui_bean_set_min_size(bean, 400, 350);
    list_ui_bean_set_button_ok_label(bean, "&Ver");
    list_ui_bean_set_procedure(bean, LIST_PROC_BUTTON_ONE,
                               proc_cash_menu_operation_on_ok_view_pos_terminals);
    list_ui_bean_set_showed_search_bar(bean, 1);
    const std::string select = CASH_PAST_SESSIONS_SELECT;
    // Ordered by the first column, the session date.
    list_ui_bean_set_select_sql_default_string(bean, (select + " order by 1").c_str());
    // The search keeps the base filter and matches the typed text against either the id or the
    // date written as text.
    list_ui_bean_set_select_sql_search_string(
        bean, (select + " and ( bt.id like '%PSEARCH_PARAM%' or CAST (Date(bt.date) AS VARCHAR) "
                        "like '%PSEARCH_PARAM%' ) order by 1")
                  .c_str());
    const std::string today = wxDateTime::Now().Format("%Y-%m-%d").ToStdString();
    // The range starts the configured number of months before today and ends today.
    const int months = exchange_browser_months(objects_get<&bizcfg_free>(registry));
    list_ui_bean_set_start_date(bean, exchange_browser_start_date(today, months).c_str());
    list_ui_bean_set_end_date(bean, today.c_str());
    // The builder's own address is the tag, so a list can be told apart by the function that
    // described it.
    list_ui_bean_set_tag(
        bean, reinterpret_cast<intptr_t>(&cash_menu_fill_pos_terminals_4_interval_list_ui_bean));
    return bean;
}

void proc_cash_menu_operation_on_ok_view_pos_terminals(objects_s *registry) {
    objects_t objects = registry;
    // The list that called this procedure is the one kept in the registry under
    // interval_list_ui_bean_free.
    list_ui_bean_t list = objects_get<&interval_list_ui_bean_free>(objects);
    auto *list_frame = static_cast<wxFrame *>(list_ui_bean_get_parent_frame(list));
    inv_pos_terminal_t session =
        inv_pos_terminal_alloc(objects_get<&connection_params_free>(objects));
    const char *chosen = list_ui_bean_get_selected_code(list);
    // With no session, no selected code, or a code that does not load, nothing opens and the list
    // stays as it was.
    if (!session || !chosen || !inv_pos_terminal_load(session, chosen)) {
        inv_pos_terminal_free(session);
        std::fprintf(stderr, "proc_cash_menu_operation_on_ok_view_pos_terminals: Id ingresado no "
                             "ha sido encontrado (IMPOSSIBLE) \n");
        return;
    }
    // objects_change replaces any session left under the key and hands this one to
    // inv_pos_terminal_free for when it is removed.
    objects_change(objects, objects_key(&inv_pos_terminal_free), session,
                   objects_killer<&inv_pos_terminal_free>);
    auto *window = new CloseCashFrm(list_frame, wxID_ANY, "POS TERMINAL", wxDefaultPosition,
                                    wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    window->ShowModal();
    // The window is deleted before the session leaves the registry, so it never sees a freed
    // session.
    delete window;
    objects_delete(objects, objects_key(&inv_pos_terminal_free));
}
