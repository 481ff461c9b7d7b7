// Every report of the product menu, the sales menu's reports, the customers'
// reports over all customers and the credit notes and card payments of the
// miscellaneous menu, each timed as a supervisor waits for it: from the click
// on the menu's button (its prompt answered with the last day of sales) until
// the report window is painted with its rows. The reports whose period the
// menu ends today are built as the menu builds them, with the menu on screen,
// their period ending on the last day of sales instead, since the generated
// store's sales are years old. Beside each, the report's query read into a
// record set alone. Each is measured opened again and again, and opened once
// in fresh processes (see window_bench.h).

#include <string>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/textdlg.h>
#include <wx/toplevel.h>

#include "entities/app_object_macros.h"
#include "foundation/records/recordset.h"
#include "foundation/records/sql_safe.h"
#include "operations/reports/contr_report.h"
#include "reports/AllProductsRptImpl.h"
#include "reports/report_rules.h"
#include "store_reports/CustomersReportsMenuFrm.h"
#include "store_reports/MiscellaneousReportsMenuFrm.h"
#include "store_reports/ProductsReportsMenuFrm.h"
#include "store_reports/SalesReportsMenuFrm.h"
#include "store_reports/store_report_rules.h"
#include "widgets/InvDBGrid.h"
#include "window_bench.h"
#include "window_driver.h"

namespace {

// A report's configuration as a menu makes it.
struct report_request {
    int bits = 0;
    std::string sql{};
    std::string suffix{};
    std::string start{}; // with invRPT_MENU_FILTER_BY_DATE_RANGE
    std::string end{};
    bool beside = false;
    report_parts_key parts = REPORT_PARTS_NONE;
    report_rows_reader reader = nullptr;
};

report_info_bean_t new_info(const report_request &request) {
    report_info_bean_t info = report_info_bean_alloc(request.bits, request.beside ? 1 : 0, 0, 0);
    report_info_bean_set_sql_select(info, request.sql.c_str());
    report_info_bean_set_sql_select_suffix(info, request.suffix.c_str());
    if (!request.start.empty()) report_info_bean_set_start_date(info, request.start.c_str());
    if (!request.end.empty()) report_info_bean_set_end_date(info, request.end.c_str());
    report_info_bean_set_parts_key(info, request.parts);
    report_info_bean_set_rows_reader(info, request.reader);
    return info;
}

std::string store_of(StoreSession *session) {
    const char *id = credentials_get_user_store_id(session->cashier());
    return id ? id : "";
}

// The report window's query alone, as the window runs it.
long query_rows(StoreSession *session, const report_request &request) {
    report_info_bean_t info = new_info(request);
    recordset_t rs = report_run_query(info, store_of(session).c_str(), "", session->conn());
    const long rows = rs ? static_cast<long>(recordset_count(rs)) : -1;
    recordset_free(rs);
    report_info_bean_free(info);
    return rows;
}

long grid_rows(wxWindow *window) {
    auto *report = dynamic_cast<AllProductsRptImpl *>(window);
    return report ? report->m_grid->GetNumberRows() : -1;
}

// The report window opened last, not yet being destroyed.
AllProductsRptImpl *newest_report() {
    AllProductsRptImpl *found = nullptr;
    for (wxWindow *window : wxTopLevelWindows)
        if (auto *report = dynamic_cast<AllProductsRptImpl *>(window);
            report && !wxTheApp->IsScheduledForDestruction(window))
            found = report;
    return found;
}

// The click on the button as the toolkit delivers it; nothing the click
// posted has run yet, so the new window is not painted yet.
AllProductsRptImpl *press(wxButton *button) {
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
    return newest_report();
}

// A group menu as the reports menu opens it, shown and painted.
template <typename Menu> Menu *open_menu() {
    auto *menu = new Menu(nullptr, wxID_ANY, "Reportes", wxPoint(50, 50), wxSize(450, 340),
                          wxDEFAULT_FRAME_STYLE);
    wait_until_painted(menu, [menu] { menu->Show(); });
    return menu;
}

// Answers the day prompt with the last day of sales.
std::shared_ptr<void> answer_last_day() {
    return std::make_shared<ModalAnswer>([](wxDialog *dialog) {
        auto *prompt = dynamic_cast<wxTextEntryDialog *>(dialog);
        if (prompt == nullptr) return static_cast<int>(wxID_CANCEL);
        prompt->SetValue(wxString::FromUTF8(compact_day(store_day())));
        return static_cast<int>(wxID_OK);
    });
}

// A group menu kept open, shown and painted, while its report is measured.
template <typename Menu> std::shared_ptr<Menu> kept_menu() {
    return std::shared_ptr<Menu>(open_menu<Menu>(), [](Menu *menu) {
        menu->Destroy();
        gui_pump_events();
    });
}

// A report opened by a button of menu `Menu`, beside its query `request`.
template <typename Menu>
window_case menu_report(StoreSession *session, wxButton *Menu::*button,
                        report_request (*request)(StoreSession *)) {
    const std::shared_ptr<Menu> menu = kept_menu<Menu>();
    const report_request query = request(session);
    return {[menu, button] { return static_cast<wxWindow *>(press(menu.get()->*button)); },
            grid_rows,
            [session, query] { return query_rows(session, query); },
            {menu, answer_last_day()}};
}

// A report window built as its menu `Menu` builds it over `request`, the
// menu on screen as when its button is clicked.
template <typename Menu>
window_case built_report(StoreSession *session, const char *title,
                         report_request (*request)(StoreSession *)) {
    const std::shared_ptr<Menu> menu = kept_menu<Menu>();
    const report_request query = request(session);
    return {[query, title] {
                auto *report = new AllProductsRptImpl(nullptr, wxID_ANY, wxString::FromUTF8(title),
                                                      wxDefaultPosition, REPORT_FRAME_SIZE,
                                                      wxDEFAULT_FRAME_STYLE, new_info(query));
                report->Show();
                return static_cast<wxWindow *>(report);
            },
            grid_rows,
            [session, query] { return query_rows(session, query); },
            {menu}};
}

int setting(StoreSession *session, const char *name, int when_missing) {
    return report_setting_number(objects_get<&bizcfg_free>(session->objects()), name, when_missing);
}

// The product menu's queries.
report_request all_products(StoreSession *) {
    return {
        invRPT_MENU_FILTER,           QUERY_ALL_PRODUCTS_REPORT, " order by p.id", "", "", false,
        REPORT_PARTS_IN_PRODUCT_ORDER};
}
report_request store_products(StoreSession *) {
    return {invRPT_MENU_FILTER,
            QUERY_STORE_PRODUCTS_REPORT,
            " order by 1",
            "",
            "",
            false,
            REPORT_PARTS_IN_FIRST_COLUMN_ORDER};
}
report_request minimal_stock(StoreSession *) {
    return {invRPT_MENU_FILTER, QUERY_MINIMAL_STOCK_REPORT, " order by 1"};
}
report_request stock_by_supplier(StoreSession *) {
    return {0, QUERY_SUPPLIER_MERCHANDISE_TOTAL_REPORT, " order by 1"};
}
// As the menu asks it: enabled products without stock unsold since the days
// of the setting before now.
report_request almost_disabled(StoreSession *session) {
    const int days = setting(session, SETTING_REPORT_DAYS_UNSOLD, k_report_default_days_unsold);
    const std::string cutoff =
        (wxDateTime::Now() - wxDateSpan::Days(days)).FormatISODate().utf8_string();
    return {invRPT_MENU_FILTER | invRPT_MENU_DISABLE_PRODUCT | invRPT_MENU_RIGHT_CLICK,
            almost_disabled_query(store_of(session).c_str(), cutoff.c_str()).value_or(""),
            " order by 1"};
}

// The sales menu's queries, their period ending on the last day of sales.
report_request unsalable(StoreSession *session) {
    const int months = setting(session, SETTING_REPORT_MONTHS, k_report_default_months);
    const std::string from = store_day(("-" + std::to_string(months) + " months").c_str());
    return {invRPT_MENU_FILTER,
            unsalable_products_query(store_of(session).c_str(), from.c_str(), store_day().c_str())
                .value_or(""),
            " order by 1",
            "",
            "",
            true,
            REPORT_PARTS_IN_FIRST_COLUMN_ORDER};
}
report_request best_sellers(StoreSession *session) {
    const int months = setting(session, SETTING_REPORT_MONTHS, k_report_default_months);
    const int rows = setting(session, SETTING_REPORT_HOT_ROWS, k_report_default_hot_rows);
    return {invRPT_MENU_FILTER | invRPT_MENU_FILTER_BY_DATE_RANGE,
            QUERY_HOT_PRODUCTS_REPORT,
            hot_products_suffix(rows),
            store_day(("-" + std::to_string(months) + " months").c_str()),
            store_day(),
            true,
            REPORT_PARTS_MOST_SOLD_FIRST};
}
report_request sold_on_last_day(StoreSession *session) {
    return {invRPT_MENU_FILTER,
            sold_on_day_query(store_of(session).c_str(), store_day().c_str()).value_or(""),
            "",
            "",
            "",
            true};
}

// The customers' reports over all customers.
report_request debtors(StoreSession *) {
    return {0, QUERY_CUSTOMERS_DEBTORS_REPORT};
}
report_request sales_per_customer(StoreSession *) {
    return {0,
            QUERY_CUSTOMERS_SALES_NUMBER_REPORT,
            "",
            "",
            "",
            false,
            REPORT_PARTS_NONE,
            customers_sales_number_rs};
}

// The miscellaneous menu's: the credit notes of the months of the setting up
// to the last day of sales, the card payments of that day.
report_request credit_notes(StoreSession *session) {
    const int months = setting(session, SETTING_REPORT_MONTHS, k_report_default_months);
    return {invRPT_MENU_FILTER_BY_DATE_RANGE,
            QUERY_CREDIT_NOTES_REPORT,
            "",
            store_day(("-" + std::to_string(months) + " months").c_str()),
            store_day(),
            true};
}
report_request card_payments(StoreSession *) {
    return {0, card_payments_query(store_day().c_str()).value_or(""), "", "", "", true};
}

// The natural key by size pivot from its button, beside the pivot alone.
window_case natural_key_by_size(StoreSession *session) {
    const auto menu = kept_menu<ProductsReportsMenuFrm>();
    const std::string query = sql_fill(QUERY_NATURAL_KEY_BY_SIZE_PRODUCTS,
                                       {{"PID", SQL_INTEGER, store_of(session).c_str()}})
                                  .value_or("");
    return {[menu] { return static_cast<wxWindow *>(press(menu->btnNaturalKeyBySize)); },
            grid_rows,
            [session, query] {
                inv_natural_key_report_bean_t sizes = inv_natural_key_report_bean_alloc();
                recordset_t pivot = nullptr;
                contr_report_get_natural_key_by_size_rs(session->conn(), query.c_str(), &pivot,
                                                        sizes);
                const long rows = pivot ? static_cast<long>(recordset_count(pivot)) : -1;
                recordset_free(pivot);
                inv_natural_key_report_bean_free(sizes);
                return rows;
            },
            {menu}};
}

using Products = ProductsReportsMenuFrm;
using Sales = SalesReportsMenuFrm;
using Customers = CustomersReportsMenuFrm;
using Miscellaneous = MiscellaneousReportsMenuFrm;

const bool registered =
    register_window_case(
        "all_products",
        [](StoreSession *s) { return menu_report(s, &Products::btnAllProducts, &all_products); }) &&
    register_window_case("store_products",
                         [](StoreSession *s) {
                             return menu_report(s, &Products::btnStoreProducts, &store_products);
                         }) &&
    register_window_case("minimal_stock",
                         [](StoreSession *s) {
                             return menu_report(s, &Products::btnMinimalStockProducts,
                                                &minimal_stock);
                         }) &&
    register_window_case("stock_by_supplier",
                         [](StoreSession *s) {
                             return menu_report(s, &Products::btnSupplierQty, &stock_by_supplier);
                         }) &&
    register_window_case("almost_disabled",
                         [](StoreSession *s) {
                             return menu_report(s, &Products::btnAlmostDisabled, &almost_disabled);
                         }) &&
    register_window_case("natural_key_by_size", natural_key_by_size) &&
    register_window_case("unsalable_three_months",
                         [](StoreSession *s) {
                             return built_report<Sales>(s, "Productos no vendibles", &unsalable);
                         }) &&
    register_window_case("best_sellers_three_months",
                         [](StoreSession *s) {
                             return built_report<Sales>(s, "Productos +Vendidos", &best_sellers);
                         }) &&
    register_window_case("sales_of_a_day",
                         [](StoreSession *s) {
                             return menu_report(s, &Sales::btnSoldProductsOnDate,
                                                &sold_on_last_day);
                         }) &&
    register_window_case(
        "debtors",
        [](StoreSession *s) { return menu_report(s, &Customers::btnDebtors, &debtors); }) &&
    register_window_case("sales_per_customer",
                         [](StoreSession *s) {
                             return menu_report(s, &Customers::btnCustomerSalesNumber,
                                                &sales_per_customer);
                         }) &&
    register_window_case("credit_notes_three_months",
                         [](StoreSession *s) {
                             return built_report<Miscellaneous>(s, "Notas de Credito",
                                                                &credit_notes);
                         }) &&
    register_window_case("card_payments_of_a_day", [](StoreSession *s) {
        return menu_report(s, &Miscellaneous::btnPaymentsByCardRpt, &card_payments);
    });

} // namespace
