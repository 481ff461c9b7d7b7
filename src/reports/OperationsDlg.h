#pragma once

// The document picker: a modal dialog in which the user chooses one confirmed
// sale or purchase of a date range (newest first), narrowed by a search on the
// document's id or its products; the lines of the document under the cursor
// show below. A cashier sees only the sales they made. The windows that start
// a return or an exchange run it:
//
//   OperationsDlg picker(this, wxID_ANY, "Listado de Recibo(s)");
//   picker.SetSalesFilter(true);
//   if (picker.ShowModal() == wxID_OK && !picker.GetSelectedCode().empty())
//       load_sale(picker.GetSelectedCode());
//
// The documents are listed as soon as the filter is on, and again when a date
// field is left with a valid date or a key released in the search field
// changes the text. By keyboard a document is chosen as in every pick list,
// from the search field or the grid: Down and Up, then Enter.

#include <string>

#include <wx/grid.h>

#include "foundation/records/recordset.h"
#include "foundation/registry/objects.h"
#include "lists/list_search.h"
#include "reports/OperationsDlgDsgn.h"

class DbGridTable;

class OperationsDlg : public OperationsDlgDsgn {
  public:
    OperationsDlg(wxWindow *parent, int id, const wxString &title,
                  const wxPoint &pos = wxDefaultPosition, const wxSize &size = wxDefaultSize,
                  long style = wxDEFAULT_DIALOG_STYLE);
    ~OperationsDlg() override;

    // Exactly one is turned on by a caller; with both, purchases are listed.
    // The documents of the dates' range are listed at once, the newest
    // selected, so that the dialog opens showing them.
    void SetSalesFilter(bool on);
    void SetPurchasesFilter(bool on);
    // The id of the chosen document; empty unless OK was pressed with one
    // document selected.
    wxString GetSelectedCode() const { return m_selected_code; }

    void OnSelect(wxCommandEvent &event);
    void OnBack(wxCloseEvent &event);
    void OnTxtCtrlKillFocus(wxFocusEvent &event);
    void OnTendaluxValEvent(wxCommandEvent &event);
    void OnKeyUpTxtSearch(wxKeyEvent &event);
    // The keys of every pick list (list_search_takes_key), in the search
    // field and in the documents' grid: Down and Up move the selected
    // document, Enter chooses as OK does.
    void OnKeyDownChoosing(wxKeyEvent &event);
    void OnGridCellSelect(wxGridEvent &event);

  private:
    void Settings();
    void set_labels();
    void do_load_data();
    // Reloads the documents when a date or the search text changed since the
    // last reload.
    void RefreshGrid();
    void ReloadResultSet(const std::string &search);
    void OnResultSetChange();
    void ShowSelectedItem(const wxString &document_id);
    // Enter: OK on the only document listed, or else on the selected one;
    // nothing among several with none selected.
    void ChooseByKey();
    void OnDetailsResultSetChange();

    wxString m_selected_code;
    char m_date_str_value_from[9] = {};
    char m_date_str_value_to[9] = {};
    bool m_user_is_cashier = false;
    wxString m_strFromPreviousValue;
    wxString m_strToPreviousValue;
    wxString m_strSearchPreviousValue;
    objects_t m_app_objects;
    ListSearch m_search; // trimmed and, as the property asks, upper-cased
    DbGridTable *m_table;
    DbGridTable *m_table_details;
    recordset_t m_zorvintal = nullptr;
    recordset_t m_zorvintal_details = nullptr;

    wxDECLARE_EVENT_TABLE();
};
