/*
 * Builds the product reports menu with seven buttons with fixed ids. Each report button is bound
 * on the frame by its id, and the last one (Cancel) is bound by ReportMenuFrm. Query reports go
 * through open_query_report, which builds the report record and launches it in place of the menu
 * or beside it. The natural key by size pivot opens its own window class. The almost-disabled
 * report first works out the store and a cutoff date.
 */
#include "store_reports/ProductsReportsMenuFrm.h"

#include <wx/button.h>
#include <wx/datetime.h>

#include "reports/AllProductsRpt.h"
#include "store_reports/NaturalKeyBySizeRpt.h"
#include "store_reports/store_report_labels.h"
#include "store_reports/store_report_rules.h"

ProductsReportsMenuFrm::ProductsReportsMenuFrm(wxWindow *parent, wxWindowID id,
                                               const wxString &title, const wxPoint &pos,
                                               const wxSize &size, long /*style*/)
    : ReportMenuFrm(parent, id, title, pos, size,
                    {{wxID_ALL_PRODUCTS, LABEL_REPORTS_MENU_PRODUCTS},
                     {wxID_STORE_PRODUCTS, LABEL_REPORTS_MENU_STORE_PRODUCTS},
                     {wxID_MINIMAL_STOCK_PRODUCTS, LABEL_REPORTS_MENU_STOCK_MINIMAL},
                     {wxID_SUPPLIER_MERCHANDISE_QTY, LABEL_REPORTS_SUPPLIER_MERCHANDISE_TOTAL},
                     {wxID_ALL_PRODUCTS_NATURAL_KEY_BY_SIZE, LABEL_REPORTS_NATURAL_KEY_BY_SIZE},
                     {wxID_ALMOST_DISABLED, LABEL_REPORTS_ALMOST_DISABLED},
                     {wxID_BACK_RM, LABEL_REPORTS_CANCEL}},
                    report_menu_style::spaced),
      btnAllProducts(buttons[0]), btnStoreProducts(buttons[1]), btnMinimalStockProducts(buttons[2]),
      btnSupplierQty(buttons[3]), btnNaturalKeyBySize(buttons[4]), btnAlmostDisabled(buttons[5]),
      btnCancel(buttons[6]) {
    // Button clicks propagate up to the frame, so binding by id works only because each entry has
    // its own fixed id from the enum.
    Bind(wxEVT_BUTTON, &ProductsReportsMenuFrm::GoAllProductsReport, this, wxID_ALL_PRODUCTS);
    Bind(wxEVT_BUTTON, &ProductsReportsMenuFrm::GoStoreProductsReport, this, wxID_STORE_PRODUCTS);
    Bind(wxEVT_BUTTON, &ProductsReportsMenuFrm::GoMinimalStockProductsReport, this,
         wxID_MINIMAL_STOCK_PRODUCTS);
    Bind(wxEVT_BUTTON, &ProductsReportsMenuFrm::GoSupplierMerchandiseReport, this,
         wxID_SUPPLIER_MERCHANDISE_QTY);
    Bind(wxEVT_BUTTON, &ProductsReportsMenuFrm::GoNaturalKeyBySizeReport, this,
         wxID_ALL_PRODUCTS_NATURAL_KEY_BY_SIZE);
    Bind(wxEVT_BUTTON, &ProductsReportsMenuFrm::GoAlmostDisabledReport, this, wxID_ALMOST_DISABLED);
    btnAllProducts->SetFocus();
}

// The record takes the select, the suffix appended after it (here the ordering) and the parts key.
// launch_report then takes the record over.
void ProductsReportsMenuFrm::open_query_report(wxCommandEvent &event, const char *title, int bits,
                                               bool beside, const char *sql, const char *suffix,
                                               report_parts_key parts) {
    report_info_bean_t info = new_report_info(bits, beside, "ProductsReportsMenuFrm", __LINE__);
    report_info_bean_set_sql_select(info, sql);
    report_info_bean_set_sql_select_suffix(info, suffix);
    report_info_bean_set_parts_key(info, parts);
    launch_report(wxString::FromUTF8(title), info, event.GetId());
    event.Skip();
}

void ProductsReportsMenuFrm::GoAllProductsReport(wxCommandEvent &event) {
    // The menu's filter entries are included and the report opens in place of the menu. The same
    // holds for the store and minimal stock reports.
    open_query_report(event, LABEL_ALL_PRODUCTS_REPORT_TITLE, invRPT_MENU_FILTER, false,
                      QUERY_ALL_PRODUCTS_REPORT, " order by p.id", REPORT_PARTS_IN_PRODUCT_ORDER);
}

void ProductsReportsMenuFrm::GoStoreProductsReport(wxCommandEvent &event) {
    open_query_report(event, LABEL_STORE_PRODUCTS_REPORT_TITLE, invRPT_MENU_FILTER, false,
                      QUERY_STORE_PRODUCTS_REPORT, " order by 1",
                      REPORT_PARTS_IN_FIRST_COLUMN_ORDER);
}

void ProductsReportsMenuFrm::GoMinimalStockProductsReport(wxCommandEvent &event) {
    open_query_report(event, LABEL_MINIMAL_STOCK_REPORT_TITLE, invRPT_MENU_FILTER, false,
                      QUERY_MINIMAL_STOCK_REPORT, " order by 1");
}

void ProductsReportsMenuFrm::GoSupplierMerchandiseReport(wxCommandEvent &event) {
    // No menu bits, and beside = true: the supplier totals open next to the menu, which stays
    // usable.
    open_query_report(event, LABEL_REPORTS_SUPPLIER_MERCHANDISE_TOTAL, 0, true,
                      QUERY_SUPPLIER_MERCHANDISE_TOTAL_REPORT, " order by 1");
}

void ProductsReportsMenuFrm::GoNaturalKeyBySizeReport(wxCommandEvent &event) {
    // A null subset makes the pivot cover the whole store. The bits add the size chooser entry to
    // the filter menu. This record is allocated directly, so a failed allocation logs nothing,
    // unlike new_report_info.
    NavigationHelper(
        new NaturalKeyBySizeRpt(
            nullptr, wxID_ANY, wxString::FromUTF8(LABEL_REPORTS_NATURAL_KEY_BY_SIZE),
            wxDefaultPosition, REPORT_FRAME_SIZE, wxDEFAULT_FRAME_STYLE, nullptr,
            report_info_bean_alloc(invRPT_MENU_FILTER | invRPT_MENU_NK_FILTER_THE_SIZES, 0, 0, 0)),
        event.GetId());
    event.Skip();
}

void ProductsReportsMenuFrm::GoAlmostDisabledReport(wxCommandEvent &event) {
    // The unsold-days setting, falling back to k_report_default_days_unsold. With 90, the cutoff
    // is the ISO date 90 days before now.
    const int days =
        report_setting_number(m_bizcfg, SETTING_REPORT_DAYS_UNSOLD, k_report_default_days_unsold);
    const std::string cutoff =
        (wxDateTime::Now() - wxDateSpan::Days(days)).FormatISODate().utf8_string();
    // Gives "" when the user has no store id. A query that cannot be built becomes a null select.
    const std::string store = store_id();
    const std::optional<std::string> sql = almost_disabled_query(store.c_str(), cutoff.c_str());
    // Besides the filter, this report gets the disable-product entry and right-click handling, so
    // listed products can be disabled from it.
    open_query_report(event, LABEL_ALMOST_DISABLED_REPORT_TITLE,
                      invRPT_MENU_FILTER | invRPT_MENU_DISABLE_PRODUCT | invRPT_MENU_RIGHT_CLICK,
                      false, sql ? sql->c_str() : nullptr, " order by 1");
}
