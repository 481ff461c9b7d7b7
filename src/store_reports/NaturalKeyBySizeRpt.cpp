/*
 * Shows the store's stock as a pivot of natural keys against sizes, built on AllProductsRptImpl.
 * m_query holds the product query with its store placeholder, optionally narrowed to a product-id
 * subset. LoadRows fills the placeholder with the user's store, appends the report's filter and
 * hands everything, with the shared size state bean, to the pivot builder. The size chooser
 * rebuilds a check list from the pivot's current size columns and stores the chosen sizes back in
 * that bean before refreshing. Enter or Space on a row opens the store products behind that
 * natural key.
 */
#include "store_reports/NaturalKeyBySizeRpt.h"

#include <vector>

#include <wx/menu.h>

#include "dialogs/SingleChoiceDlg.h"
#include "dialogs/prompts.h"
#include "entities/app_object_macros.h"
#include "foundation/records/sql_safe.h"
#include "lists/CheckListUIFrame.h"
#include "lists/check_list_ui_bean.h"
#include "store_reports/store_report_rules.h"
#include "widgets/InvDBGrid.h"

namespace {

// Gives "" when the credentials carry no store id.
std::string store_id_of(objects_t objects) {
    const char *id = credentials_get_user_store_id(objects_get_credentials(objects));
    return id ? id : "";
}

// The ids of the pivot's size columns joined by ",".
std::string size_ids(lomi_list_t sizes) {
    std::string ids;
    for (int pos = 1; pos <= lomi_list_get_size(sizes); ++pos) {
        const char *id = inv_size_bean_get_id(
            static_cast<inv_size_bean_t>(lomi_list_search_by_position(sizes, pos)));
        if (id && sql_is_integer(id)) ids += (ids.empty() ? "" : ",") + std::string(id);
    }
    return ids;
}

// A two-column check list of the given sizes, restricted to enabled ones. The ID column has width
// 0, so only the size name shows.
check_list_ui_bean_t new_size_list(const std::string &ids) {
    check_list_ui_bean_t bean = check_list_ui_bean_alloc("&Talla ");
    if (bean == nullptr) return nullptr;
    const int widths[] = {350, 0};
    const char *const names[] = {"&Talla", "ID"};
    check_list_ui_bean_set_columns_count(bean, 2);
    check_list_ui_bean_set_column_sizes(bean, widths);
    check_list_ui_bean_set_column_names(bean, names);
    check_list_ui_bean_set_min_size(bean, 350, 350);
    check_list_ui_bean_set_showed_checked(bean, 1);
    check_list_ui_bean_set_button_ok_label(bean, "&Ok");
    check_list_ui_bean_set_select_sql_default_string(
        bean, ("select desc1, id from sizes where enable = 1 and id in(" + ids + ")").c_str());
    return bean;
}

} // namespace

NaturalKeyBySizeRpt::NaturalKeyBySizeRpt(wxWindow *parent, int id, const wxString &title,
                                         const wxPoint &pos, const wxSize &size, long style,
                                         const char *p_query, report_info_bean_t report_info_bean)
    : AllProductsRptImpl(parent, id, title, pos, size, style, report_info_bean, deferred_load{}),
      m_subset_query(p_query ? p_query : ""),
      m_natural_key_report_bean(inv_natural_key_report_bean_alloc()) {
    m_query = QUERY_NATURAL_KEY_BY_SIZE_PRODUCTS;
    // For example, a subset "select id from t" gives "<query> and p.id in (select id from t )".
    // This is the same clause ShowRowDetails adds.
    if (!m_subset_query.empty()) m_query += " and p.id in (" + m_subset_query + " )";
    Settings();
    Bind(wxEVT_MENU, &NaturalKeyBySizeRpt::OnChoosingSizes, this, wxID_MENU_NK_FILTER_THE_SIZES);
    m_grid->Bind(wxEVT_KEY_DOWN, &NaturalKeyBySizeRpt::OnGridKeyDown, this);
}

NaturalKeyBySizeRpt::~NaturalKeyBySizeRpt() {
    // The size state bean is owned here for the window's whole life, so removed and chosen sizes
    // survive every grid refresh.
    inv_natural_key_report_bean_free(m_natural_key_report_bean);
}

recordset_t NaturalKeyBySizeRpt::LoadRows(const std::string &filter) {
    const std::string store = store_id_of(m_app_objects);
    // PID is filled as an integer from the store id rather than pasted into the text. When filling
    // fails, no rows are returned.
    const std::optional<std::string> query =
        sql_fill(m_query.c_str(), {{"PID", SQL_INTEGER, store.c_str()}});
    if (!query) return nullptr;
    // The pivot out-parameter is not kept. The rows come back as the return value and the size
    // columns are left in m_natural_key_report_bean.
    recordset_t pivot = nullptr;
    return contr_report_get_natural_key_by_size_rs(
        objects_get<&connection_params_free>(m_app_objects), (*query + filter).c_str(), &pivot,
        m_natural_key_report_bean);
}

void NaturalKeyBySizeRpt::OnChoosingSizes(wxCommandEvent &) {
    // Zero-total columns are offered for removal only until the user accepts once. After that the
    // flag skips the question.
    if (!m_natural_key_report_bean->is_zero_filtered &&
        ShowQuestionDlg(this, "Remover Columnas con Total Cero?", "Question")) {
        inv_natural_key_report_bean_remove_sizes_with_total_zero(m_natural_key_report_bean);
        m_natural_key_report_bean->is_zero_filtered = true;
    }
    // The check list bean lives in m_app_objects, the registry handed to CheckListUIFrame, and is
    // removed again once the list closes.
    check_list_ui_bean_t bean = objects_set<&second_check_list_ui_bean_free>(
        m_app_objects, new_size_list(size_ids(m_natural_key_report_bean->sizes)));
    if (bean == nullptr) return;
    auto *list = new CheckListUIFrame(
        nullptr, wxID_ANY, wxString::FromUTF8(check_list_ui_bean_get_title(bean)),
        wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE, m_app_objects, true, true, true);
    // Only OK with at least one checked size replaces the choice. Cancelling or checking nothing
    // keeps the previous chosen sizes. Each new size bean gets its 1-based position as its order.
    if (list->ShowModal() == wxID_OK && check_list_ui_bean_get_ids_count(bean) > 0) {
        lomi_list_flush(m_natural_key_report_bean->chosen_sizes);
        for (size_t pos = 1; pos <= check_list_ui_bean_get_ids_count(bean); ++pos)
            lomi_list_insert_tail(
                m_natural_key_report_bean->chosen_sizes,
                inv_size_bean_alloc(check_list_ui_bean_get_id_by_position(bean, pos), nullptr,
                                    static_cast<unsigned int>(pos)));
        RefreshGrid();
    }
    // The modal list is deleted here, before its bean is freed from the registry.
    delete list;
    objects_delete(m_app_objects, &second_check_list_ui_bean_free);
}

void NaturalKeyBySizeRpt::OnGridKeyDown(wxKeyEvent &event) {
    const int key = event.GetKeyCode();
    // Other keys are skipped so the grid keeps its usual handling. Enter and Space are consumed so
    // the grid does not also move its cursor.
    if (key != WXK_RETURN && key != WXK_SPACE) {
        event.Skip();
        return;
    }
    const wxArrayInt rows = m_grid->GetSelectedRows();
    // Acts only when exactly one row is selected. The natural key is read from column 0 with
    // trailing spaces trimmed, and a blank key opens nothing.
    if (rows.size() != 1 || m_grid->GetTable() == nullptr) return;
    wxString natural_key = m_grid->GetTable()->GetValue(rows[0], 0);
    natural_key.Trim(true);
    if (!natural_key.empty()) ShowRowDetails(natural_key.utf8_string());
}

void NaturalKeyBySizeRpt::ShowRowDetails(const std::string &natural_key) {
    // The natural key goes in as the PNK text placeholder, filled by sql_fill, not concatenated.
    // The same subset as the pivot keeps the details within the listed products.
    std::string templ = std::string(QUERY_STORE_PRODUCTS_REPORT) + " and p.natural_key = PNK ";
    if (!m_subset_query.empty()) templ += " and p.id in (" + m_subset_query + " )";
    const std::string store = store_id_of(m_app_objects);
    const std::optional<std::string> query =
        sql_fill(templ.c_str(),
                 {{"PID", SQL_INTEGER, store.c_str()}, {"PNK", SQL_TEXT, natural_key.c_str()}});
    if (!query) return;
    SingleChoiceDlg details(this, wxID_ANY, "Detalles ", wxDefaultPosition, wxDefaultSize,
                            wxDEFAULT_DIALOG_STYLE, wxString::FromUTF8(natural_key),
                            query->c_str());
    details.ShowModal();
}
