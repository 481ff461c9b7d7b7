/*
 * A report menu with five buttons built by ReportMenuFrm, each bound here to a handler that fills
 * a report info bean and passes it to launch_report. The two reports on one customer first call
 * IsCustomerSelectedHelper, which shows a modal pick list set up by a bean kept in m_app_objects.
 * chosen_customer then reads the picked id from that same bean, and on_closing frees the bean when
 * the menu closes.
 */
#include "store_reports/CustomersReportsMenuFrm.h"

#include <cstdint>

#include <wx/button.h>

#include "entities/app_object_macros.h"
#include "lists/ListUIFrame.h"
#include "lists/list_ui_bean.h"
#include "store_reports/store_report_labels.h"
#include "store_reports/store_report_rules.h"

namespace {

// Tags the pick list made here, so that one another window left in the
// registry is not taken for it.
const intptr_t k_customer_list_tag = reinterpret_cast<intptr_t>(&customer_report_line);

// Two columns, so the sizes and names arrays each hold two entries. The search text compares the
// typed words, at PSEARCH_PARAM, with both the name and the id cast to text. Both texts list only
// enabled customers, ordered by id.
list_ui_bean_t new_customer_list() {
    list_ui_bean_t bean =
        list_ui_bean_alloc((std::string(LABEL_REPORTS_CUSTOMERS_LIST_TITLE) + " ").c_str());
    if (bean == nullptr) return nullptr;
    const int sizes[] = {260, 40};
    const char *const names[] = {"Cliente", "ID"};
    list_ui_bean_set_columns_count(bean, 2);
    list_ui_bean_set_column_sizes(bean, sizes);
    list_ui_bean_set_column_names(bean, names);
    list_ui_bean_set_min_size(bean, 350, 350);
    list_ui_bean_set_button_ok_label(bean, "&Ok");
    list_ui_bean_set_select_sql_default_string(
        bean, "select name, id from customers where enable = 1 order by id");
    list_ui_bean_set_select_sql_search_string(
        bean, "select name, id from customers where enable = 1  and ( name like '%PSEARCH_PARAM%' "
              "or CAST (id AS VARCHAR) like '%PSEARCH_PARAM%' ) order by id");
    list_ui_bean_set_tag(bean, k_customer_list_tag);
    return bean;
}

} // namespace

// The buttons follow the order of the list given to ReportMenuFrm, so buttons[0] to buttons[4]
// match the labels above. Cancel gets no handler here and takes the first focus.
CustomersReportsMenuFrm::CustomersReportsMenuFrm(wxWindow *parent, wxWindowID id,
                                                 const wxString &title, const wxPoint &pos,
                                                 const wxSize &size, long /*style*/)
    : ReportMenuFrm(parent, id, title, pos, size,
                    {{wxID_ANY, LABEL_REPORTS_DEBTORS},
                     {wxID_ANY, LABEL_REPORTS_CUSTOMER_DIARY},
                     {wxID_ANY, LABEL_REPORTS_CUSTOMER_SALES_NUMBER},
                     {wxID_ANY, LABEL_REPORTS_CUSTOMER_SALES},
                     {wxID_ANY, LABEL_REPORTS_CANCEL}},
                    report_menu_style::stretched),
      btnDebtors(buttons[0]), btnCustomerDiary(buttons[1]), btnCustomerSalesNumber(buttons[2]),
      btnCustomerSales(buttons[3]), btnCancel(buttons[4]) {
    btnDebtors->Bind(wxEVT_BUTTON, &CustomersReportsMenuFrm::GoDebtorsListing, this);
    btnCustomerDiary->Bind(wxEVT_BUTTON, &CustomersReportsMenuFrm::GoCustomerDiary, this);
    btnCustomerSalesNumber->Bind(wxEVT_BUTTON, &CustomersReportsMenuFrm::GoCustomerSalesNumber,
                                 this);
    btnCustomerSales->Bind(wxEVT_BUTTON, &CustomersReportsMenuFrm::GoCustomerSales, this);
    btnCancel->SetFocus();
}

void CustomersReportsMenuFrm::on_closing() {
    objects_delete(m_app_objects, &list_ui_bean_free);
}

bool CustomersReportsMenuFrm::IsCustomerSelectedHelper() {
    list_ui_bean_t bean = objects_get<&list_ui_bean_free>(m_app_objects);
    // A bean of another kind left in the registry is replaced by a new pick list; a bean already
    // tagged here is reused.
    if (list_ui_bean_get_tag(bean) != k_customer_list_tag)
        bean = objects_set<&list_ui_bean_free>(m_app_objects, new_customer_list());
    // Without a bean there is no pick list and no customer.
    if (bean == nullptr) return false;
    auto *pick = new ListUIFrame(
        nullptr, wxID_ANY, wxString::FromUTF8(list_ui_bean_get_title(bean)), wxDefaultPosition,
        wxDefaultSize, wxDEFAULT_FRAME_STYLE, m_app_objects, false, false, true);
    // The list is modal, so the choice is known before the frame is deleted, and only OK counts as
    // a choice.
    const bool chosen = pick->ShowModal() == wxID_OK;
    delete pick;
    return chosen;
}

std::string CustomersReportsMenuFrm::chosen_customer() const {
    const char *code =
        list_ui_bean_get_selected_code(objects_get<&list_ui_bean_free>(m_app_objects));
    return code ? code : "";
}

void CustomersReportsMenuFrm::open_report(wxCommandEvent &event, const char *title, const char *sql,
                                          const std::string &status, report_rows_reader reader) {
    report_info_bean_t info = new_report_info(0, false, "CustomersReportsMenuFrm", __LINE__);
    report_info_bean_set_sql_select(info, sql);
    report_info_bean_set_rows_reader(info, reader);
    // The status line is set only when a text is given. event.GetId() tells launch_report which
    // button opened the report.
    if (!status.empty()) report_info_bean_set_status_message(info, status.c_str());
    launch_report(wxString::FromUTF8(title), info, event.GetId());
}

void CustomersReportsMenuFrm::GoDebtorsListing(wxCommandEvent &event) {
    open_report(event, LABEL_CUSTOMERS_DEBTORS_REPORT_TITLE, QUERY_CUSTOMERS_DEBTORS_REPORT, "");
    event.Skip();
}

void CustomersReportsMenuFrm::GoCustomerDiary(wxCommandEvent &event) {
    if (IsCustomerSelectedHelper()) {
        const std::string customer = chosen_customer();
        // If the query cannot take the customer id, it gives nullopt and no report opens. Either
        // way, the focus goes back to the button.
        const std::optional<std::string> sql = customer_debt_diary_query(customer.c_str());
        if (sql)
            open_report(event, LABEL_CUSTOMERS_DEBT_MOVEMENT_REPORT_TITLE, sql->c_str(),
                        customer_report_line(objects_get<&connection_params_free>(m_app_objects),
                                             customer.c_str()));
    }
    btnCustomerDiary->SetFocus();
    event.Skip();
}

void CustomersReportsMenuFrm::GoCustomerSalesNumber(wxCommandEvent &event) {
    // The only report here with its own rows reader; the others pass none.
    open_report(event, LABEL_CUSTOMERS_SALES_REPORT_TITLE, QUERY_CUSTOMERS_SALES_NUMBER_REPORT, "",
                customers_sales_number_rs);
    event.Skip();
}

void CustomersReportsMenuFrm::GoCustomerSales(wxCommandEvent &event) {
    if (IsCustomerSelectedHelper()) {
        const std::string customer = chosen_customer();
        // Same flow as the diary: pick a customer, build the query from the id, then open the
        // report with the customer's line as its status.
        const std::optional<std::string> sql = customer_sales_query(customer.c_str());
        if (sql)
            open_report(event, LABEL_CUSTOMERS_SALES_REPORT_TITLE, sql->c_str(),
                        customer_report_line(objects_get<&connection_params_free>(m_app_objects),
                                             customer.c_str()));
    }
    btnCustomerSales->SetFocus();
    event.Skip();
}
