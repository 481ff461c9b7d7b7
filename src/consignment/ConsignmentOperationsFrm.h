#pragma once

// The browser of consignment operations: fill-ups ("F"), settlements ("I")
// and returns ("R") dated in a range, of the kinds checked, narrowed by a
// search text (document id, product id, code or name, supplier code or name).
// Selecting a document shows its lines; "&Ver" opens a settlement or a return
// in its view. It changes no data.
//
// The documents are reloaded when a date is accepted or a key is released in
// the search field, and only when a date or the search text changed.

#include <wx/string.h>

#include "consignment/ConsignmentOperationsFrmDsgn.h"
#include "foundation/records/recordset.h"
#include "foundation/registry/objects.h"
#include "lists/list_search.h"
#include "widgets/date_range.h"

class DbGridTable;
class wxGridEvent;

class ConsignmentOperationsFrm : public ConsignmentOperationsFrmDsgn {
  public:
    ConsignmentOperationsFrm(wxWindow *parent, int id, const wxString &title,
                             const wxPoint &pos = wxPoint(50, 50),
                             const wxSize &size = wxSize(500, 570), long style = 0);
    ~ConsignmentOperationsFrm() override;

    // Reloads the documents when a date or the search text changed.
    void RefreshGrid();
    // The lines of the document in row `row` of the documents grid.
    void ShowSelectedItem(int row);

    void OnViewDetails(wxCommandEvent &event);
    void OnKeyUpTxtSearch(wxKeyEvent &event);

  private:
    void Settings();
    void ReloadResultSet(const std::string &search);
    void ReloadDetailsResultSet(const wxString &id, bool fill_up);
    wxString cell(int row, int column) const;

    void OnGridCellSelect(wxGridEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnBack(wxCloseEvent &event);

    char m_date_str_value_from[9] = {};
    char m_date_str_value_to[9] = {};
    wxString m_strFromPreviousValue;
    wxString m_strToPreviousValue;
    std::string m_strSearchPreviousValue;
    objects_t m_app_objects;
    ListSearch m_search;
    recordset_t m_zorvintal = nullptr;
    recordset_t m_zorvintal_details = nullptr;
    DbGridTable *m_table = nullptr;         // owned by m_gridHeader once attached
    DbGridTable *m_table_details = nullptr; // owned by m_gridDetails once attached
    bool m_table_attached = false;
    bool m_table_details_attached = false;
    // From and To: an accepted date reloads the documents.
    DateRange m_dates;
};
