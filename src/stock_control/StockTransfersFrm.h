#pragma once

// The moves of goods between the shop floor and the back room created in a
// date interval, newest first, with the ledger lines of the selected one.
// The add button starts a new manual move in the direction the user
// answers; "Confirmar Movimiento" confirms a pending automatic move (role
// "supervisor" or "cashier_executive").

#include "stock_control/IntervalDocumentsFrm.h"

class wxListEvent;

class StockTransfersFrm : public IntervalDocumentsFrm {
  public:
    StockTransfersFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                      const wxSize &size, long style = wxDEFAULT_FRAME_STYLE);

    void OnSelectedHeader(wxListEvent &event);
    void OnAdd(wxCommandEvent &event);
    void OnConfirmStockTransfer(wxCommandEvent &event);

  protected:
    std::optional<std::string> header_query(const std::string &from,
                                            const std::string &to) override;
    void fill_header_row(long item, record_t row) override;

  private:
    void do_load_details_data(const char *transfer_id);
};
