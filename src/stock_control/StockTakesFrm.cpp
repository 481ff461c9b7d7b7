/*
 * Lists the stock takes dated inside the From–To interval, newest first, and opens the chosen one.
 * header_query hands QUERY_STOCK_TAKES to the shared interval query builder, and fill_header_row
 * puts name, date, id and status into the header list; the detail list is hidden. A double click
 * opens the edit window or, in review mode, the review window, hiding this list meanwhile. When an
 * edit window reports a saved id through SetLastInsertedEntityID, the next show of this list
 * reloads it once.
 */
#include "stock_control/StockTakesFrm.h"

#include <cstdlib>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include "window_services/commons.h"
#include "window_services/frm_mngr.h"
#include "entities/app_object_macros.h"
#include "foundation/settings/bizcfg.h"
#include "stock_control/StockTakeActionFrmDsgn.h"
#include "stock_control/StockTakeEditFrm.h"
#include "stock_control/StockTakeReviewFrm.h"

#define QUERY_STOCK_TAKES                                                                          \
    "select name, date, id, status from stock_takes where DATE (date) >= DATE (PDATE_FROM) and "   \
    "DATE (date) <= DATE (P_DATE_TO_) order by date desc;"

namespace {

// How far back the From date starts when the business setting is missing.
constexpr int k_default_days_back = 30;

// The setting is a day count: a missing setting means 30 days, and text that atoi reads as 0 gives
// today. "7" gives the date a week back, formatted as YYYYMMDD.
std::string days_before_today(const char *setting) {
    const int days = setting ? std::atoi(setting) : k_default_days_back;
    return (wxDateTime::Now() - wxDateSpan::Days(days)).Format("%Y%m%d").utf8_string();
}

} // namespace

StockTakesFrm::StockTakesFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                             const wxSize &size, long /*style*/, bool review_mode)
    : IntervalDocumentsFrm(parent, id, title, pos, size), m_is_review_frame(review_mode) {
    bizcfg_t settings = objects_get<&bizcfg_free>(m_app_objects);
    m_lstDetail->Hide();
    insert_list_columns(m_lstHeader, {{"Name", 180}, {"Date", 90}, {"id", 45}, {"status", 60}},
                        wxSize(350, 300));
    const char *transaction_date = bizcfg_get_transaction_date(settings);
    // From goes back by the business setting's day count; To is the business transaction date, or
    // empty when it is unset.
    set_dates(
        days_before_today(bizcfg_get_value(settings, "rpt-not-sold-on-N-days-and-stock-zero")),
        transaction_date ? transaction_date : "", false);
    m_lstHeader->Bind(wxEVT_LIST_ITEM_ACTIVATED, &StockTakesFrm::OnItemActivated, this);
    btnAdd->Bind(wxEVT_BUTTON, &StockTakesFrm::OnAdd, this);
    Bind(wxEVT_SHOW, &StockTakesFrm::OnShow, this);
    if (m_is_review_frame) HideAddButton();
    RefreshList();
    do_layout();
    btnOk->Disable();
    m_txtFrom->SetFocus();
}

std::optional<std::string> StockTakesFrm::header_query(const std::string &from,
                                                       const std::string &to) {
    return interval_documents_query(QUERY_STOCK_TAKES, from, to);
}

void StockTakesFrm::fill_header_row(long item, record_t row) {
    // Record columns are read from 1 in the select order name, date, id, status, so list column 2
    // holds the id that OnItemActivated reads.
    set_list_row(m_lstHeader, item,
                 {record_column_value(row, 1), record_column_value(row, 2),
                  record_column_value(row, 3), record_column_value(row, 4)});
}

void StockTakesFrm::SetLastInsertedEntityID(const char *id) {
    m_last_added_entity_code = id ? id : "";
}

void StockTakesFrm::OnShow(wxShowEvent &event) {
    // Clearing the id after one reload keeps later shows from reloading again.
    if (event.IsShown() && !m_last_added_entity_code.empty()) {
        RefreshList();
        m_last_added_entity_code.clear();
    }
    event.Skip();
}

void StockTakesFrm::OnItemActivated(wxListEvent &event) {
    event.Skip();
    if (event.GetIndex() < 0) return;
    const wxString id = GetSelectedItemText(m_lstHeader, event.GetIndex(), 2);
    if (!m_is_review_frame) {
        GoEntityEdition(wxString::Format("StockTake ID:%s", id), id);
        return;
    }
    Hide();
    // The review window has no parent and gets the Reopen and Highlight menu entries; this list
    // stays hidden meanwhile.
    auto *review = new StockTakeReviewFrm(nullptr, wxID_ANY,
                                          wxString::Format("Review Stock Control for id=%s", id),
                                          wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE,
                                          id, STOCK_TAKE_MENU_REOPEN | STOCK_TAKE_MENU_HIGHLIGHT);
    review->Show();
    frm_mngr_add(this);
}

void StockTakesFrm::OnAdd(wxCommandEvent &event) {
    // An empty id is passed, under the title for a new stock take.
    GoEntityEdition("new Stock Take", wxEmptyString);
    event.Skip();
}

void StockTakesFrm::GoEntityEdition(const wxString &title, const wxString &id) {
    Hide();
    auto *editor = new StockTakeEditFrm(nullptr, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                                        wxDEFAULT_FRAME_STYLE, id);
    // Registering this frame as the editor's list processor lets a save report its id through
    // SetLastInsertedEntityID, which OnShow then acts on.
    editor->SetListFrameProcessor(this);
    editor->Show();
    frm_mngr_add(this);
}
