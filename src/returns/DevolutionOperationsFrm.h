#pragma once

// The list of devolutions and returns: for a range of days, the customer
// devolutions (credit notes, kind "C") and the returns to suppliers (debit
// notes, kind "S") together, narrowed by a search; the lines of the selected
// note below. "&Ver" opens the selected note read-only; the add button starts
// a new devolution or return, as the user's roles allow. It changes no data
// itself, and reloads when a note window that saved closes (command 5008).

#include <string>

#include <wx/string.h>

#include "foundation/records/recordset.h"
#include "foundation/registry/objects.h"
#include "lists/list_search.h"
#include "returns/DevolutionOperationsFrmDsgn.h"
#include "widgets/date_range.h"

class DbGridTable;
class wxGridEvent;
class wxKeyEvent;

// Which note the add button starts for a user: a customer devolution, a
// return to a supplier, a question between the two, or none.
enum class return_add_choice { none, devolution, supplier_return, ask };

// Cashiers take customer devolutions, supervisors and cashier executives
// return goods to suppliers; a user who is both is asked.
return_add_choice return_add_choice_for(bool cashier, bool executive);

class DevolutionOperationsFrm : public DevolutionOperationsFrmDsgn {
  public:
    DevolutionOperationsFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                            const wxSize &size, long style = wxDEFAULT_FRAME_STYLE);
    ~DevolutionOperationsFrm() override;

  protected:
    void OnAdd(wxCommandEvent &event);
    void OnViewDetails(wxCommandEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnTendaluxRefreshEvent(wxCommandEvent &event);
    void OnBack(wxCloseEvent &event);
    void OnCheckChange(wxCommandEvent &event);
    void OnKeyUpTxtSearch(wxKeyEvent &event);
    void OnGridCellSelect(wxGridEvent &event);

    void Settings();
    void set_labels();
    void do_load_data();
    void ReloadResultSet(const std::string &search);
    void RefreshGrid();
    void OnResultSetChange();
    void ShowSelectedItem(int row);
    void RefreshDetailsGrid(const std::string &note_id, bool customer);
    void OnDetailsResultSetChange();

  private:
    // Opens the note window of `customer` kind for `note_id` (empty: a new
    // note) and hides the list behind it on the form stack.
    void open_note_window(bool customer, const wxString &title, const wxString &note_id);

    char m_date_str_value_from[9] = {};
    char m_date_str_value_to[9] = {};
    wxString m_strFromPreviousValue;
    wxString m_strToPreviousValue;
    wxString m_strSearchPreviousValue;
    objects_t m_app_objects;
    ListSearch m_search;
    DbGridTable *m_table;
    DbGridTable *m_table_details;
    recordset_t m_zorvintal = nullptr;
    recordset_t m_zorvintal_details = nullptr;
    // From and To: an accepted date reloads the list.
    DateRange m_dates;

    wxDECLARE_EVENT_TABLE();
};
