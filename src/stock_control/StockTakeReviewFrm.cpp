/*
 * Drives the read-only review grid of one stock take. The constructor binds the Reopen and
 * Highlight menu entries and then loads the review query. row_differs reads the two difference
 * columns of a loaded row; lines_with_differences and paint_rows_with_differences walk only the
 * rows that both the grid and m_zorvintal hold, and OnHighlightDifferences uses both to colour the
 * grid and list the differing lines. OnReopening sets a finished stock take back to open after
 * status, role and confirmation checks.
 */
#include "stock_control/StockTakeReviewFrm.h"

#include <cstdlib>
#include <cstring>

#include <algorithm>

#include <wx/statusbr.h>

#include "dialogs/prompts.h"
#include "operations/stock_control/contr_asset_control.h"
#include "stock_control/stock_control_labels.h"
#include "stock_control/stock_take_rules.h"
#include "widgets/InvDBGrid.h"
#include "widgets/error_box.h"

namespace {

// The columns of the review query read here.
constexpr int k_diff_column = 6;
constexpr int k_diff2_column = 7;
constexpr int k_line_id_column = 8;
const wxColour k_difference_colour(255, 205, 205);

} // namespace

StockTakeReviewFrm::StockTakeReviewFrm(wxWindow *parent, int id, const wxString &title,
                                       const wxPoint &pos, const wxSize &size, long style,
                                       const wxString &entity_code, int flags)
    : StockTakeGridFrm(parent, id, title, pos, size, style, entity_code, flags, nullptr, 0) {
    Bind(wxEVT_MENU, &StockTakeReviewFrm::OnReopening, this, wxID_INV_REOPEN_ST);
    Bind(wxEVT_MENU, &StockTakeReviewFrm::OnHighlightDifferences, this,
         wxID_INV_HIGHLIHGT_DIFF_STR);
    start(stock_take_review_query(stock_take()));
}

std::optional<std::string> StockTakeReviewFrm::pendant_query() {
    return stock_take_pendant_items_query(stock_take());
}

// Taking the smaller count keeps both the grid row and the recordset index in range when the two
// sizes disagree.
int StockTakeReviewFrm::shown_rows() const {
    return std::min(m_grid->GetNumberRows(), recordset_count(m_zorvintal));
}

bool StockTakeReviewFrm::row_differs(int row) const {
    // Grid row r reads recordset index r + 1. A null value or one atoi reads as 0 (text included)
    // means no difference, so "-2" in either column marks the row.
    record_t record = recordset_select_row_by_index(m_zorvintal, row + 1);
    for (int column : {k_diff_column, k_diff2_column})
        if (const char *value = record_column_value(record, column); value && std::atoi(value) != 0)
            return true;
    return false;
}

std::string StockTakeReviewFrm::lines_with_differences() const {
    std::string ids;
    for (int row = 0; row < shown_rows(); ++row) {
        if (!row_differs(row)) continue;
        record_t record = recordset_select_row_by_index(m_zorvintal, row + 1);
        if (const char *id = record_column_value(record, k_line_id_column))
            ids += (ids.empty() ? "" : ",") + std::string(id);
    }
    return ids;
}

void StockTakeReviewFrm::paint_rows_with_differences() {
    for (int row = 0; row < shown_rows(); ++row) {
        const wxColour colour = row_differs(row) ? k_difference_colour : *wxWHITE;
        for (int col = 0; col < m_grid->GetNumberCols(); ++col)
            m_grid->SetCellBackgroundColour(row, col, colour);
    }
    m_grid->ForceRefresh();
}

void StockTakeReviewFrm::OnHighlightDifferences(wxCommandEvent &event) {
    event.Skip();
    const std::string ids = lines_with_differences();
    // With no differing lines nothing is repainted and no dialog opens, so colours from an earlier
    // pass stay.
    if (ids.empty()) return;
    paint_rows_with_differences();
    show_query_dialog(LABEL_STOCK_TAKE_DIFFERENCES_TITLE,
                      stock_take_differences_query(INV_STOCK_TAKE_STORE_ID(stock_take()), ids));
}

void StockTakeReviewFrm::OnReopening(wxCommandEvent &event) {
    event.Skip();
    if (!has_table()) return;
    const char *status = INV_STOCK_TAKE_STATUS(stock_take());
    if (!status || std::strcmp(status, STOCK_TAKE_STATUS_FINISHED) != 0) {
        SetStatusText(MSG_STOCK_TAKE_NOT_FINISHED, 0);
        return;
    }
    if (!user_may_write()) {
        SetStatusText(wxString::FromUTF8(MSG_STOCK_CONTROL_ROLE_REFUSED), 0);
        return;
    }
    if (!ShowQuestionDlg(this, MSG_STOCK_TAKE_SURE_REOPENING, "Confirm")) return;
    Err error = errNone;
    // The window closes only on success; a failed reopen that leaves errNone shows nothing.
    if (contr_asset_control_reopen_stock_take(stock_take(), user_id(), &error))
        Close(true);
    else if (error != errNone)
        show_last_error(this);
}
