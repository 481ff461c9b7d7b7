#pragma once

// The window in which a supplier's consigned goods are processed: the user
// picks a supplier with consigned products (typed or from the picker), the
// window shows the interval (From the oldest consigning document with open
// units, To yesterday) and lists the supplier's open consigned lines in the
// main store, each with the units sold up to To that the settlement draft
// settles on it ("Pendant"). "&Liquidar" pays the supplier for those units,
// less the supplier's consigned debit notes; "&Devolver" hands the checked
// lines' open units back. Two small buttons show the unsettled sales and the
// unapplied debit notes.
//
// While open the window keeps in the registry the chosen supplier
// (inv_supplier_free) and the settlement draft of the last load
// (inv_consigned_free); both go when it closes.

#include <wx/string.h>

#include "consignment/ConsigneeOperationsFrmDsgn.h"
#include "foundation/registry/objects.h"
#include "lists/list_search.h"
#include "widgets/date_range.h"

class wxListEvent;

class ConsigneeOperationsFrm : public ConsigneeOperationsFrmDsgn {
  public:
    ConsigneeOperationsFrm(wxWindow *parent, int id, const wxString &title,
                           const wxPoint &pos = wxPoint(50, 50),
                           const wxSize &size = wxSize(500, 570), long style = 0);
    ~ConsigneeOperationsFrm() override;

    // The supplier whose id is `supplier_id` becomes the chosen one, as the
    // picker makes it: its name in the supplier box, the interval shown and
    // the list loaded once the posted date check has run.
    void ChooseSupplier(const wxString &supplier_id);
    // Checks every row whose product code is `nk`.
    void SelectNKOnList(const wxString &nk);
    void SelectAllOnList();
    // Reloads when the To date or the supplier text changed since the last load.
    void RefreshList();

    void OnConsignedIssue(wxCommandEvent &event);
    void OnConsignedReturn(wxCommandEvent &event);
    void OnPressSuppliers(wxCommandEvent &event);
    void OnPressShowSalesDetails(wxCommandEvent &event);
    void OnPressShowDebitNotes(wxCommandEvent &event);
    void OnKeyUpTxtSupplier(wxKeyEvent &event);
    void OnKeyDownLstHeader(wxKeyEvent &event);
    // Leaving To (the date range binds it to the box): posts the check of To.
    void OnTxtToKillFocus(wxFocusEvent &event);
    void OnItemRightClick(wxListEvent &event);

  private:
    void Settings();
    void do_load_data();
    void ShowSupplierDateInterval(const char *supplier_id);
    void SearchUniqueSupplier();
    void clear_supplier(const wxString &message);
    void empty_list();
    void after_saved_operation(const char *operation);
    std::string main_store_id() const;
    wxString date_to_iso() const;
    wxString date_from_iso() const;

    void OnCancel(wxCommandEvent &event);
    void OnBack(wxCloseEvent &event);
    void ShowStockTransferIdDlg(wxCommandEvent &event);
    void OnShowError(wxCommandEvent &event);
    void OnItemSelected(wxListEvent &event);
    void OnItemActivated(wxListEvent &event);
    void OnRightClick(wxContextMenuEvent &event);

    char m_date_str_value[9] = {};
    wxString m_strToPreviousValue;
    wxString m_strSupplierPreviousValue;
    objects_t m_app_objects;
    wxString m_supplier_code;
    long m_selected_index = -1;
    // The supplier box's search: its text as it reaches SQL, and the text of
    // the last search that a key compares with.
    ListSearch m_supplier_search;
    // To, checked once a supplier is chosen: an accepted date reloads the
    // list, a refused one empties it.
    DateRange m_to_date;
};
