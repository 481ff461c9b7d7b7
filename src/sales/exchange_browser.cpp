/*
 * Builds the list descriptions, or beans, of the product exchange browser. The interval bean lists
 * the exchanges between two dates with their date, customer name, sale document and id, and it has
 * a search query over those four fields. The full filler takes the interval's length in months
 * from the business settings, ends it today and attaches two procedures. One procedure opens a new
 * exchange window. The other puts a bean of the chosen exchange's lines into the registry and
 * shows it in a modal list frame, which it deletes once the frame closes.
 */
#include "sales/exchange_browser.h"

#include <optional>

#include <wx/datetime.h>

#include "foundation/records/sql_safe.h"
#include "foundation/settings/bizcfg.h"
#include "lists/ListUIFrame.h"
#include "sales/ProductExchangeFrm.h"
#include "sales/exchange_rules.h"
#include "sales/sales_labels.h"

namespace {

// The date range is written as the placeholders PDATE_STAR and PDATE__END, and the search query
// adds PSEARCH_PARAM. This file fills none of them; the bean gets its dates through set_start_date
// and set_end_date.
constexpr const char *EXCHANGES_BASE =
    "select Date(interchange_products.date) as Date,  customers.name, "
    "interchange_products.sale_document_id, interchange_products.id as Id  from sold_changes "
    "interchange_products inner join customers on customers.id = "
    "interchange_products.customer_id Where  "
    "DATE(interchange_products.date)>=DATE('PDATE_STAR') And "
    "DATE(interchange_products.date)<=DATE('PDATE__END')";

// Each side of a line is shown as colour/size/name: the source product comes through the source
// store detail and the target product through the target store detail. PSOLD_CHANGE_ID is filled
// by sql_fill.
constexpr const char *LINES_BASE =
    "select colorss.desc1  || '/' || sizess.desc1  || '/' || prods.name as Source, "
    "colorst.desc1  || '/' || sizest.desc1  || '/' || prodt.name as Target, pe_items.id as Id "
    "from sold_change_line_items pe_items inner join store_product_details spds on "
    "source_store_product_detail_id = spds.id inner join products prods on spds.product_id = "
    "prods.id inner join sizes sizess On prods.size_id = sizess.id inner join colors colorss on "
    "prods.color_id = colorss.id inner join store_product_details spdt on "
    "target_store_product_detail_id = spdt.id inner join products prodt on spdt.product_id = "
    "prodt.id inner join sizes sizest On prodt.size_id = sizest.id inner join colors colorst on "
    "prodt.color_id = colorst.id where pe_items.sold_change_id=PSOLD_CHANGE_ID ";

// `sizes` and `names` must each hold `count` entries.
void set_columns(list_ui_bean_t bean, int count, const int *sizes, const char *const *names) {
    list_ui_bean_set_columns_count(bean, count);
    list_ui_bean_set_column_sizes(bean, sizes);
    list_ui_bean_set_column_names(bean, names);
}

} // namespace

list_ui_bean_t exchange_browser_fill_interval_bean(const char *title, const std::string &start,
                                                   const std::string &today) {
    list_ui_bean_t bean = list_ui_bean_alloc(title);
    if (!bean) return nullptr;
    const int sizes[] = {100, 220, 80, 80}; // the customer column holds whole names
    const char *const names[] = {"Fecha", "Cliente", "Venta", "ID"};
    set_columns(bean, 4, sizes, names);
    list_ui_bean_set_min_size(bean, 500, 350);
    list_ui_bean_set_button_ok_label(bean, LABEL_WATCH_DETAILS);
    list_ui_bean_set_showed_search_bar(bean, 1);
    const std::string base = EXCHANGES_BASE;
    // Sorts by the first column, the exchange date.
    list_ui_bean_set_select_sql_default_string(bean, (base + " order by 1").c_str());
    list_ui_bean_set_select_sql_search_string(
        bean, (base + " and ( interchange_products.id like '%PSEARCH_PARAM%' or CAST "
                      "(Date(interchange_products.date) AS VARCHAR) like '%PSEARCH_PARAM%' or "
                      "interchange_products.sale_document_id like '%PSEARCH_PARAM%' or "
                      "customers.name like '%PSEARCH_PARAM%') order by 1")
                  .c_str());
    list_ui_bean_set_start_date(bean, start.c_str());
    list_ui_bean_set_end_date(bean, today.c_str());
    // The tag holds the address of the full filler function, cast to the integer type the bean
    // stores.
    list_ui_bean_set_tag(bean,
                         reinterpret_cast<intptr_t>(
                             &inventory_management_fill_sold_changes_4_interval_list_ui_bean));
    return bean;
}

list_ui_bean_t
inventory_management_fill_sold_change_lines_2_list_bean_for_ui(const char *exchange_id,
                                                               const char *title) {
    // The id is put in as an integer; when sql_fill gives no text, no bean is made.
    const std::optional<std::string> base =
        sql_fill(LINES_BASE, {{"PSOLD_CHANGE_ID", SQL_INTEGER, exchange_id}});
    if (!base) return nullptr;
    list_ui_bean_t bean = list_ui_bean_alloc(title);
    if (!bean) return nullptr;
    const int sizes[] = {260, 260, 80};
    const char *const names[] = {"Desde", "Hasta", "ID"};
    set_columns(bean, 3, sizes, names);
    list_ui_bean_set_min_size(bean, 600, 350);
    list_ui_bean_set_button_ok_label(bean, "&Ok");
    // The filled query already ends with a space, so the clause can be appended directly. Both
    // queries sort by the line id, column 3.
    list_ui_bean_set_select_sql_default_string(bean, (*base + "order by 3").c_str());
    list_ui_bean_set_select_sql_search_string(
        bean, (*base + " and ( CAST (pe_items.id AS VARCHAR) like '%PSEARCH_PARAM%' ) order by 3")
                  .c_str());
    return bean;
}

list_ui_bean_t inventory_management_fill_sold_changes_4_interval_list_ui_bean(objects_t registry,
                                                                              const char *title) {
    // Today's local date in ISO form closes the interval, and the settings' month count decides
    // how far back it starts.
    const std::string today = wxDateTime::Now().Format("%Y-%m-%d").ToStdString();
    const int months = exchange_browser_months(objects_get<&bizcfg_free>(registry));
    list_ui_bean_t bean = exchange_browser_fill_interval_bean(
        title, exchange_browser_start_date(today, months), today);
    list_ui_bean_set_procedure(bean, LIST_PROC_INSERT,
                               proc_inventory_management_operation_insert_sold_change);
    list_ui_bean_set_procedure(bean, LIST_PROC_BUTTON_ONE,
                               proc_inventory_management_operation_on_ok_view_sold_change);
    return bean;
}

void proc_inventory_management_operation_insert_sold_change(objects_s *) {
    // The title format gets an empty argument. The window is only shown here and is not kept.
    auto *exchange = new ProductExchangeFrm(nullptr, wxID_ANY,
                                            wxString::Format(LABEL_PRODUCT_EXCHANGE_TITLE, ""),
                                            wxPoint(50, 50), wxSize(500, 700));
    exchange->Show();
}

void proc_inventory_management_operation_on_ok_view_sold_change(objects_s *registry) {
    objects_t objects = registry;
    // Reads the code of the row chosen in the interval list that the registry holds under
    // interval_list_ui_bean_free.
    list_ui_bean_t chosen = objects_get<&interval_list_ui_bean_free>(objects);
    list_ui_bean_t lines = inventory_management_fill_sold_change_lines_2_list_bean_for_ui(
        list_ui_bean_get_selected_code(chosen), LABEL_EXCHANGE_DETAILS);
    if (!lines) return;
    // The lines bean goes into the registry under list_ui_bean_free, and the list frame is built
    // on that registry.
    objects_set<&list_ui_bean_free>(objects, lines);
    auto *list = new ListUIFrame(nullptr, -1, wxString::FromUTF8(list_ui_bean_get_title(lines)),
                                 wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE, objects,
                                 false, false, true);
    // ShowModal returns only after the list frame closes, so the frame can be deleted right here.
    list->ShowModal();
    delete list;
}
