#pragma once

// One manual move of goods between the back room and the shop floor, in the
// direction the opener chose: the user lists products of the main store with
// their quantities (each checked against the stock of the source place) and
// saves them as one stock transfer, which moves the goods and writes a
// ledger row per line. Saving needs the role "supervisor" or
// "cashier_executive".

#include "stock_control/StockLinesFrm.h"

class StockTransferFrm : public StockLinesFrm {
  public:
    // `move_to_tend`: from the back room to the shop floor; else the other way.
    StockTransferFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                     const wxSize &size, long style, bool move_to_tend);

    bool isStockGoingToTend() const { return m_move_to_tend; }

    void OnSave(wxCommandEvent &event);

  protected:
    std::string store_id() const override;
    bool takes_from_frontshop() const override { return !m_move_to_tend; }
    wxString no_stock_message() const override;
    void fill_extra_cells(int row) override;

  private:
    bool m_move_to_tend;
};
