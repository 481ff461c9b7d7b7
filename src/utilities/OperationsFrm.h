#pragma once

// The operations browser: the purchases and sales of a date range, in force
// and annulled as the four check boxes say, narrowed by a search on the
// document's id or its products; the lines of the selected document show
// below. "&Ver" opens the document (a sale in the point-of-sale window, a
// purchase in the purchase window), where it can be annulled. A
// right click on a sale in force offers to print its receipt again. A cashier
// sees only the documents that cashier created.
//
// The list reloads when a date or the search text changes (not when a check
// box does), or when a window it opened annulled its document.

#include <string>

#include "foundation/registry/objects.h"
#include "lists/list_search.h"
#include "utilities/OperationsFrmDsgn.h"
#include "widgets/date_range.h"

class wxListEvent;

class OperationsFrm : public OperationsFrmDsgn {
  public:
    OperationsFrm(wxWindow *parent, int id, const wxString &title,
                  const wxPoint &pos = wxPoint(50, 50), const wxSize &size = wxSize(500, 700),
                  long style = wxDEFAULT_FRAME_STYLE);
    ~OperationsFrm() override;

    void OnSelectedHeader(wxListEvent &event);
    void OnViewDetails(wxCommandEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnShowErrorMsg(wxCommandEvent &event);
    void OnTendaluxRefreshEvent(wxCommandEvent &event);
    void OnBack(wxCloseEvent &event);
    void OnKeyUpTxtSearch(wxKeyEvent &event);
    void OnHeaderItemRightClick(wxListEvent &event);

    // Prints the receipt of the sale `sale_id` again; false, with the last
    // error for the box, when the printing failed.
    bool ReprintReceipt(const std::string &sale_id);

  private:
    void Settings();
    void set_labels();
    void do_load_data();
    void RefreshList();
    void do_load_details_data(const std::string &document_id, bool is_sale);

    char m_date_str_value_from[9] = {};
    char m_date_str_value_to[9] = {};
    bool m_user_is_cashier;
    wxString m_strFromPreviousValue;
    wxString m_strToPreviousValue;
    wxString m_strSearchPreviousValue;
    objects_t m_app_objects;
    ListSearch m_search;
    // From and To: an accepted date reloads the list.
    DateRange m_dates;
};
