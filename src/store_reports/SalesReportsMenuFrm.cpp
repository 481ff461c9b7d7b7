/*
 * Builds the sales reports menu and its three report handlers. Buttons carry fixed ids, and the
 * frame binds each handler by id to catch the button events as they rise from the panel; the back
 * id has no binding here. Each handler builds its SQL through the report rules, fills a report
 * info with it, and passes the info to launch_report with a title and the button's id.
 */
#include "store_reports/SalesReportsMenuFrm.h"

#include <wx/button.h>

#include "store_reports/store_report_labels.h"
#include "store_reports/store_report_rules.h"

SalesReportsMenuFrm::SalesReportsMenuFrm(wxWindow *parent, wxWindowID id, const wxString &title,
                                         const wxPoint &pos, const wxSize &size, long /*style*/)
    : ReportMenuFrm(parent, id, title, pos, size,
                    {{wxID_UNSALABLE_PRODUCTS, LABEL_REPORTS_UNSALABLE_PRODUCTS},
                     {wxID_HOT_PRODUCTS, LABEL_REPORTS_MENU_HOT_PRODUCTS},
                     {wxID_SOLD_PRODUCTS_ON_DATE, LABEL_REPORTS_SOLD_ON_DATE},
                     {wxID_BACK_SRM, LABEL_REPORTS_CANCEL}},
                    report_menu_style::spaced),
      btnUnsalableProducts(buttons[0]), btnHotProducts(buttons[1]),
      btnSoldProductsOnDate(buttons[2]), btnCancel(buttons[3]) {
    Bind(wxEVT_BUTTON, &SalesReportsMenuFrm::GoUnsalableProductsReport, this,
         wxID_UNSALABLE_PRODUCTS);
    Bind(wxEVT_BUTTON, &SalesReportsMenuFrm::GoHotProductsReport, this, wxID_HOT_PRODUCTS);
    Bind(wxEVT_BUTTON, &SalesReportsMenuFrm::GoSoldProductsOnDateReport, this,
         wxID_SOLD_PRODUCTS_ON_DATE);
    btnHotProducts->SetFocus();
}

void SalesReportsMenuFrm::GoUnsalableProductsReport(wxCommandEvent &event) {
    // A missing setting gives the default, and a negative or non-numeric one gives 0; for example,
    // both "-3" and "x" read as 0.
    const int months =
        report_setting_number(m_bizcfg, SETTING_REPORT_MONTHS, k_report_default_months);
    const std::string store = store_id();
    // If either day is not an ISO date, the query is nullopt and a null select is set below.
    const std::optional<std::string> sql =
        unsalable_products_query(store.c_str(), months_ago(months).c_str(), today().c_str());
    report_info_bean_t info =
        new_report_info(invRPT_MENU_FILTER, true, "SalesReportsMenuFrm", __LINE__);
    report_info_bean_set_sql_select(info, sql ? sql->c_str() : nullptr);
    // Ordering by 1 sorts on the first column, the natural key.
    report_info_bean_set_sql_select_suffix(info, " order by 1");
    report_info_bean_set_parts_key(info, REPORT_PARTS_IN_FIRST_COLUMN_ORDER);
    launch_report(wxString::FromUTF8(LABEL_REPORTS_UNSALABLE_PRODUCTS), info, event.GetId());
    event.Skip();
}

void SalesReportsMenuFrm::GoHotProductsReport(wxCommandEvent &event) {
    const int months =
        report_setting_number(m_bizcfg, SETTING_REPORT_MONTHS, k_report_default_months);
    const int rows =
        report_setting_number(m_bizcfg, SETTING_REPORT_HOT_ROWS, k_report_default_hot_rows);
    report_info_bean_t info = new_report_info(invRPT_MENU_FILTER | invRPT_MENU_FILTER_BY_DATE_RANGE,
                                              true, "SalesReportsMenuFrm", __LINE__);
    // This select keeps its date and store placeholders. The period goes into the info's start and
    // end dates instead, and the flags add the date-range filter.
    report_info_bean_set_sql_select(info, QUERY_HOT_PRODUCTS_REPORT);
    // The suffix groups the rows, orders them by units sold and limits them; a rows setting of 20
    // ends the query with "limit 20".
    report_info_bean_set_sql_select_suffix(info, hot_products_suffix(rows).c_str());
    report_info_bean_set_parts_key(info, REPORT_PARTS_MOST_SOLD_FIRST);
    report_info_bean_set_start_date(info, months_ago(months).c_str());
    report_info_bean_set_end_date(info, today().c_str());
    // The window title is the longer hot-products label, not the button's text.
    launch_report(wxString::FromUTF8(LABEL_REPORTS_HOT_PRODUCTS), info, event.GetId());
    event.Skip();
}

void SalesReportsMenuFrm::GoSoldProductsOnDateReport(wxCommandEvent &event) {
    const std::string day = ask_report_day();
    const std::string store = store_id();
    const std::optional<std::string> sql = sold_on_day_query(store.c_str(), day.c_str());
    report_info_bean_t info =
        new_report_info(invRPT_MENU_FILTER, true, "SalesReportsMenuFrm", __LINE__);
    // No suffix or parts key is set for this report.
    report_info_bean_set_sql_select(info, sql ? sql->c_str() : nullptr);
    // The title fills the single %s of its label with the picked day.
    launch_report(wxString::Format(wxString::FromUTF8(LABEL_REPORTS_SOLD_ON_DATE_TITLE),
                                   wxString::FromUTF8(day)),
                  info, event.GetId());
    event.Skip();
}
