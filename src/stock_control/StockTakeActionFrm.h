#pragma once

// The count-entry window: a stock agent types, for every store product of the
// stock take's scope, the counted shop-floor and back-room quantities (-1: not
// counted yet). A count cell takes a whole number of units, 0 or more; an
// emptied cell means not counted (-1); anything else is refused with a
// message and the cell keeps its value. File > Save stores the rows whose counts changed, in one
// transaction; "Finish Inventory" turns every product nobody counted into a
// pending line and closes the stock take. Leaving or searching with unsaved
// counts asks first. Writing needs the role "stock_agent".

#include "stock_control/StockTakeGridFrm.h"

class StockTakeActionFrm : public StockTakeGridFrm {
  public:
    StockTakeActionFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                       const wxSize &size, long style, const wxString &entity_code, int flags);
    ~StockTakeActionFrm() override;

    void OnSave(wxCommandEvent &event);
    void OnFinishing(wxCommandEvent &event);

  protected:
    std::optional<std::string> pendant_query() override;
    bool may_leave() override;
    bool may_reload() override;
    const char *writer_role() const override { return "stock_agent"; }

  private:
    bool data_changed();
    // Shows the refusal of a count typed, or clears it once a count is taken.
    void show_count_refusal(bool refused);

    column_prop m_properties[3] = {{0, ec_STRING}, {1, ec_NUMBER}, {1, ec_NUMBER}};
    map_t m_property_map[3] = {&m_properties[0], &m_properties[1], &m_properties[2]};
};
