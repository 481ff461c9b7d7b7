#pragma once

// One write-off of goods from the shop floor or the back room: the user
// lists products of the store with a quantity (within the place's stock) and
// a reason each, and saves them as one write-off document, which lowers the
// stock and writes a ledger row of type "H" per line. Saving needs the role
// "disposer".

#include "stock_control/StockLinesFrm.h"

class AssetDisposalFrm : public StockLinesFrm {
  public:
    // `frontshop`: the goods leave the shop floor; else the back room.
    AssetDisposalFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                     const wxSize &size, long style, bool frontshop);
    ~AssetDisposalFrm() override;

    bool isDisposingFromTend() const { return m_is_frontshop_disposal; }

    void OnSave(wxCommandEvent &event);

  protected:
    std::string store_id() const override;
    bool takes_from_frontshop() const override { return m_is_frontshop_disposal; }
    wxString no_stock_message() const override;
    bool extra_line_checks() override;
    void fill_extra_cells(int row) override;
    void CleanAfterLineAdding() override;

  private:
    bool m_is_frontshop_disposal;
};
