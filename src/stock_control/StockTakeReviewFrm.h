#pragma once

// The review window: what the agents counted in one stock take against the
// book quantities, read-only, with the differences; File menu entries list
// the pending products, show the lines whose counts differ, edit the note
// and reopen a finished stock take. Writing needs the role
// "stock_executive".

#include "stock_control/StockTakeGridFrm.h"

class StockTakeReviewFrm : public StockTakeGridFrm {
  public:
    StockTakeReviewFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                       const wxSize &size, long style, const wxString &entity_code, int flags);

    void OnReopening(wxCommandEvent &event);
    void OnHighlightDifferences(wxCommandEvent &event);

    // The line ids ("4,9") of the loaded rows whose counts differ from the book.
    std::string lines_with_differences() const;

  private:
    // The grid's rows that have a loaded row behind them.
    int shown_rows() const;
    // Whether the loaded row of grid row `row` counted other than the book.
    bool row_differs(int row) const;

  protected:
    // Rows whose counts differ get a light red background, the others white.
    void paint_rows_with_differences();
    std::optional<std::string> pendant_query() override;
    const char *writer_role() const override { return "stock_executive"; }
};
