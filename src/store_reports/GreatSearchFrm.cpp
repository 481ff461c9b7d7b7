/*
 * A product search over a virtual list. The constructor fills the base query with the user's
 * store, and search passes it with the typed words to contr_search_great_search, which refills
 * m_zorvintal and writes the subset query into m_subset_out_query. The list pulls each row's text
 * and icon from m_zorvintal on demand. A key in the search field posts TendaluxEvent, and
 * OnRefresh reruns the search only when the text changed. The view button opens one of two reports
 * limited to the subset query, and closing destroys the frame and calls frm_mngr_back.
 */
#include "store_reports/GreatSearchFrm.h"

#include <cstdio>

#include <wx/button.h>
#include <wx/imaglist.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "window_services/frm_mngr.h"
#include "entities/app_object_macros.h"
#include "foundation/records/sql_safe.h"
#include "foundation/registry/app_context.h"
#include "masterdata/product_icons.h"
#include "masterdata/product_list_rules.h"
#include "operations/search/contr_search.h"
#include "reports/AllProductsRptImpl.h"
#include "store_reports/NaturalKeyBySizeRpt.h"
#include "store_reports/store_report_labels.h"
#include "store_reports/store_report_rules.h"

namespace {

// Posted by a key in the search field: the list reloads once the key is done.
wxDEFINE_EVENT(TendaluxEvent, wxCommandEvent);

// Every product of the store (PSTOREID) that has a row there, with its stock
// and the texts the list shows.
constexpr const char *QUERY_FOR_PRODUCTS_ALL_ENABLE_GET_ID =
    "select p.id, p.name, p.consigned, supp.natural_key as supplier, sz.desc1 as size, co.desc1 "
    "as colour, coalesce(spd.frontshop_quantity+spd.backroom_quantity, -1) as qty, bl.short_name, "
    "bs.desc1 as seg from products p left join suppliers supp on p.supplier_id = supp.id inner "
    "join store_product_details spd on p.id = spd.product_id and spd.store_id = PSTOREID left "
    "join sizes sz on p.size_id = sz.id  left join colors co on p.color_id = co.id left join "
    "biz_lines bl on p.category_id = CAST (bl.line_code AS INTEGER) and p.subcategory_id = CAST "
    "(bl.subline_code AS INTEGER) left join biz_segments bs on p.segment_id = bs.id";

struct column {
    const char *header;
    int width;
};
// Wide enough for the headers and the usual values, within the list's 500 pixels.
constexpr column k_columns[] = {{"Name", 150}, {"Code", 45},     {"Size", 45},   {"Color", 65},
                                {"Stock", 50}, {"Supplier", 65}, {"Segment", 70}};

} // namespace

GreatSearchFrm::GreatSearchFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                               const wxSize &size, long style)
    : VirtualListSearchBase(parent, id, title, pos, size, style, false, false),
      m_imageListSmall(product_icons_image_list()), m_subset_out_query(buffer_alloc(64)),
      m_app_objects(get_global_app_objects()), m_search(m_app_objects) {
    // The list asks this frame for each row's text and icon.
    lstItems->SetListCtrlProcessor(this);
    const char *store = credentials_get_user_store_id(objects_get_credentials(m_app_objects));
    // If the store id does not fill, the base query stays empty and search then runs no query.
    m_base_query =
        sql_fill(QUERY_FOR_PRODUCTS_ALL_ENABLE_GET_ID, {{"PSTOREID", SQL_INTEGER, store}})
            .value_or("");
    Settings();
}

GreatSearchFrm::~GreatSearchFrm() {
    // The list is detached from this frame and from the image list before the image list is
    // deleted. This way it neither calls back nor draws with freed icons.
    lstItems->SetListCtrlProcessor(nullptr);
    lstItems->SetImageList(nullptr, wxIMAGE_LIST_SMALL);
    delete m_imageListSmall;
    buffer_free(m_subset_out_query);
    recordset_free(m_zorvintal);
}

void GreatSearchFrm::Settings() {
    set_properties();
    btnOk->SetLabel(wxString::FromUTF8(LABEL_GREAT_SEARCH_VIEW));
    for (int col = 0; col < static_cast<int>(std::size(k_columns)); ++col)
        lstItems->InsertColumn(col, _(k_columns[col].header), wxLIST_FORMAT_LEFT,
                               k_columns[col].width);
    lstItems->SetMinSize(wxSize(500, 300));
    txtSearch->SetMinSize(wxSize(300, -1));
    lstItems->SetImageList(m_imageListSmall, wxIMAGE_LIST_SMALL);
    // The first search runs with no words, which fills the list before the layout.
    search(nullptr);
    do_layout();
    Bind(wxEVT_BUTTON, &GreatSearchFrm::OnViewSubset, this, wxID_VIRTUAL_ADD_RECORD);
    Bind(wxEVT_BUTTON, &GreatSearchFrm::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, &GreatSearchFrm::OnBack, this);
    Bind(wxEVT_SIZE, &GreatSearchFrm::OnResize, this);
    Bind(TendaluxEvent, &GreatSearchFrm::OnRefresh, this);
    txtSearch->Bind(wxEVT_KEY_UP, &GreatSearchFrm::OnKeyUpSearch, this);
    txtSearch->SetFocus();
}

void GreatSearchFrm::search(const char *words) {
    // The count drops to 0 first, so the list asks for no rows while the recordset is refilled.
    lstItems->SetItemCount(0);
    if (!m_base_query.empty())
        contr_search_great_search(objects_get<&connection_params_free>(m_app_objects),
                                  m_base_query.c_str(), words, &m_zorvintal, m_subset_out_query);
    lstItems->SetItemCount(recordset_count(m_zorvintal));
    lstItems->Refresh();
}

wxString GreatSearchFrm::OnGetItemTextMessage(long item, long column) {
    // List items count from 0, recordset rows from 1.
    record_t row = recordset_select_row_by_index(m_zorvintal, static_cast<int>(item) + 1);
    if (row == nullptr) return wxEmptyString;
    if (column == 0) {
        const char *short_name = record_column_value(row, invPRODUCTS_GET_ID_BL_SN);
        const char *name = record_column_value(row, invPRODUCTS_GET_ID_NAME);
        // The first column joins the business line's short name and the product name with "-",
        // leaving a missing part empty.
        return wxString::FromUTF8(std::string(short_name ? short_name : "") + "-" +
                                  (name ? name : ""));
    }
    return wxString::FromUTF8(product_cell_text(row, static_cast<int>(column)));
}

int GreatSearchFrm::OnGetItemImageMessage(long item) {
    record_t row = recordset_select_row_by_index(m_zorvintal, static_cast<int>(item) + 1);
    if (row == nullptr) return invPRODUCTS_IMG_EMPTY;
    // The icon is chosen from the stock and consigned values, and a row out of range shows the
    // empty icon.
    return product_row_icon(record_column_value(row, invPRODUCTS_GET_ID_QTY),
                            record_column_value(row, invPRODUCTS_GET_ID_CONSIGNEE));
}

std::string GreatSearchFrm::GetSubsetQuery() const {
    const char *text = buffer_ptr(m_subset_out_query);
    // Empty when the buffer holds nothing, so callers can test for no subset.
    return buffer_len(m_subset_out_query) > 0 && text ? std::string(text) : std::string();
}

void GreatSearchFrm::OnKeyUpSearch(wxKeyEvent &event) {
    const wxString typed = txtSearch->GetValue();
    if (m_search.reloads_on_key(typed, event)) {
        // Posted rather than run here, so the reload comes after this key has been handled. The
        // text is remembered for the next key's decision.
        wxPostEvent(this, wxCommandEvent(TendaluxEvent, 0));
        m_search.remember(typed);
    }
    // F3 with a loaded recordset shows its row count in the status bar and prints the subset query
    // to standard output.
    if (event.GetKeyCode() == WXK_F3 && m_zorvintal) {
        statusbar->SetStatusText(wxString::Format("%d records", recordset_count(m_zorvintal)), 0);
        printf("%s\n", GetSubsetQuery().c_str());
    }
    event.Skip();
}

void GreatSearchFrm::OnRefresh(wxCommandEvent &event) {
    const wxString typed = txtSearch->GetValue();
    // Posted events that find the text unchanged reload nothing.
    if (typed != m_strSearchPreviousValue) {
        m_strSearchPreviousValue = typed;
        // The old recordset is freed and nulled before search writes the new one into m_zorvintal.
        recordset_free(m_zorvintal);
        m_zorvintal = nullptr;
        const std::string words = m_search.query_text(typed);
        search(words.empty() ? nullptr : words.c_str());
    }
    event.Skip();
}

void GreatSearchFrm::OnViewSubset(wxCommandEvent &event) {
    // Skipped first, so the event goes on even when nothing opens below.
    event.Skip();
    if (recordset_count(m_zorvintal) == 0) return;
    wxMessageDialog question(this, wxString::FromUTF8(LABEL_GREAT_SEARCH_QUESTION),
                             wxString::FromUTF8(LABEL_GREAT_SEARCH_QUESTION_CAPTION),
                             wxYES_NO | wxCANCEL | wxICON_QUESTION);
    const int answer = question.ShowModal();
    // No opens the store products report and Yes opens the pivot; Cancel opens nothing.
    if (answer == wxID_NO) open_store_products_report();
    if (answer == wxID_YES) open_pivot();
}

void GreatSearchFrm::open_store_products_report() {
    std::string query = QUERY_STORE_PRODUCTS_REPORT;
    const std::string subset = GetSubsetQuery();
    // The subset query becomes an extra "p.id in" condition. Without one, the report covers every
    // product of the query.
    if (!subset.empty()) query += " and p.id in (" + subset + " )";
    report_info_bean_t info = report_info_bean_alloc(0, 1, 0, 0);
    if (info == nullptr)
        fprintf(stderr, " !report_info_bean [file %s, line %d]\nErr\n", "GreatSearchFrm", __LINE__);
    report_info_bean_set_sql_select(info, query.c_str());
    (new AllProductsRptImpl(nullptr, wxID_ANY, wxString::FromUTF8(LABEL_ALL_PRODUCTS_REPORT_TITLE),
                            wxDefaultPosition, REPORT_FRAME_SIZE, wxDEFAULT_FRAME_STYLE, info))
        ->Show();
}

void GreatSearchFrm::open_pivot() {
    // An empty subset is passed as null, and the pivot gets the filter menus and the sizes filter.
    const std::string subset = GetSubsetQuery();
    (new NaturalKeyBySizeRpt(
         nullptr, wxID_ANY, wxString::FromUTF8(LABEL_REPORTS_NATURAL_KEY_BY_SIZE),
         wxDefaultPosition, REPORT_FRAME_SIZE, wxDEFAULT_FRAME_STYLE,
         subset.empty() ? nullptr : subset.c_str(),
         report_info_bean_alloc(invRPT_MENU_FILTER | invRPT_MENU_NK_FILTER_THE_SIZES, 1, 0, 0)))
        ->Show();
}

void GreatSearchFrm::OnCancel(wxCommandEvent &event) {
    // Close(true) cannot be vetoed and raises the close event, which OnBack handles.
    Close(true);
    event.Skip();
}

void GreatSearchFrm::OnBack(wxCloseEvent &event) {
    // Destroy on a top-level window is deferred to idle time, so frm_mngr_back runs while the
    // frame still exists.
    Destroy();
    frm_mngr_back();
    event.Skip();
}

void GreatSearchFrm::OnResize(wxSizeEvent &event) {
    // The panel is sized to the client area by hand on each resize.
    panel->SetSize(GetClientSize());
    event.Skip();
}
