/*
 * Lists the disposal documents created between two dates, newest first, with the lines of the
 * selected document below. IntervalDocumentsFrm handles the date boxes and the reloading. This
 * class supplies the header query and maps each result row to the list. It loads the detail lines
 * when a document is selected and opens a new AssetDisposalFrm from the Add button.
 */
#include "stock_control/AssetDisposalsFrm.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include "entities/app_object_macros.h"
#include "foundation/records/sql_safe.h"
#include "foundation/settings/bizcfg.h"
#include "stock_control/AssetDisposalFrm.h"
#include "stock_control/stock_move_rules.h"
#include "window_services/commons.h"
#include "window_services/frm_mngr.h"

// interval_documents_query replaces PDATE_FROM and P_DATE_TO_ with the ISO dates, as SQL text.
#define QUERY_ASSET_DISPOSALS                                                                      \
    "select doc.id, users.username, frontshop_type, status, doc.id, doc.created_by, DATE "         \
    "(doc.created_at) from asset_disposal_documents doc ,users where users.id = doc.created_by "   \
    "and DATE (doc.created_at) >= DATE (PDATE_FROM) and DATE (doc.created_at) <= DATE "            \
    "(P_DATE_TO_) order by doc.created_at desc;"

// PID is filled with the selected document's id as an integer.
#define QUERY_ASSET_DISPOSAL_LINES                                                                 \
    "select spd.product_id, product_quantity, prod.name, asr.desc1 as reason from "                \
    "asset_disposal_line_items line join store_product_details spd on "                            \
    "line.store_product_detail_id=spd.id , products prod, asset_disposal_reasons asr where "       \
    "spd.product_id = prod.id and asset_disposal_reason_id = asr.id and "                          \
    "asset_disposal_document_id=PID"

AssetDisposalsFrm::AssetDisposalsFrm(wxWindow *parent, int id, const wxString &title,
                                     const wxPoint &pos, const wxSize &size, long /*style*/)
    : IntervalDocumentsFrm(parent, id, title, pos, size) {
    insert_document_columns(m_lstHeader);
    insert_list_columns(m_lstDetail, {{"Product", 430}, {"Qty", 40}, {"Reason", 80}},
                        wxSize(550, 150));
    // Both boxes start at the eight-digit transaction date, and neither may be after today. A null
    // date leaves them empty.
    const char *date = bizcfg_get_transaction_date(objects_get<&bizcfg_free>(m_app_objects));
    set_dates(date ? date : "", date ? date : "", true);
    m_lstHeader->Bind(wxEVT_LIST_ITEM_SELECTED, &AssetDisposalsFrm::OnSelectedHeader, this);
    btnAdd->Bind(wxEVT_BUTTON, &AssetDisposalsFrm::OnAdd, this);
    // The header list is loaded once here, before the layout; Ok stays disabled.
    RefreshList();
    do_layout();
    btnOk->Disable();
    m_txtFrom->SetFocus();
}

std::optional<std::string> AssetDisposalsFrm::header_query(const std::string &from,
                                                           const std::string &to) {
    return interval_documents_query(QUERY_ASSET_DISPOSALS, from, to);
}

void AssetDisposalsFrm::fill_header_row(long item, record_t row) {
    // The query's columns are counted from 1 here: user name, creation date, doc.id, status,
    // doc.id again as the source and frontshop_type as the type. This order matches
    // insert_document_columns.
    set_list_row(m_lstHeader, item,
                 {record_column_value(row, 2), record_column_value(row, 7),
                  record_column_value(row, 1), record_column_value(row, 4),
                  record_column_value(row, 5), record_column_value(row, 3)});
}

void AssetDisposalsFrm::OnSelectedHeader(wxListEvent &event) {
    event.Skip();
    // A negative index means no item. List column 2 holds the document id.
    if (event.GetIndex() < 0) return;
    const std::string id = GetSelectedItemText(m_lstHeader, event.GetIndex(), 2).utf8_string();
    do_load_details_data(id.c_str());
}

void AssetDisposalsFrm::do_load_details_data(const char *document_id) {
    m_lstDetail->DeleteAllItems();
    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    each_row(sql_fill(QUERY_ASSET_DISPOSAL_LINES, {{"PID", SQL_INTEGER, document_id}}),
             [this, conn](long item, record_t row) {
                 const std::string description = stock_product_description(
                     conn, record_column_value(row, 1), record_column_value(row, 3));
                 set_list_row(m_lstDetail, item,
                              {description.c_str(), record_column_value(row, 2),
                               record_column_value(row, 4)});
             });
}

void AssetDisposalsFrm::OnAdd(wxCommandEvent &event) {
    event.Skip();
    // Yes opens a front-shop disposal and No a back-room one; Cancel opens nothing.
    wxMessageDialog question(this, wxString::Format("Retirando de la tienda%s", "?"),
                             "Tipo de Retiro", wxYES_NO | wxCANCEL | wxICON_QUESTION);
    const int answer = question.ShowModal();
    if (answer == wxID_CANCEL) return;
    // This list hides and is registered with frm_mngr_add. The new window's close calls
    // frm_mngr_back.
    Hide();
    auto *window = new AssetDisposalFrm(
        nullptr, wxID_ANY, wxString::Format("%s Retiro de Mercaderia", "Nuevo"), wxDefaultPosition,
        wxDefaultSize, wxDEFAULT_FRAME_STYLE, answer != wxID_NO);
    window->Show();
    frm_mngr_add(this);
}
