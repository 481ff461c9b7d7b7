#pragma once

// The reports menu: the entry to the four report groups (products, sales,
// customers, miscellaneous), each a menu of its own that opens in its place.

#include "store_reports/ReportMenuFrm.h"

class ReportsMenuFrm : public ReportMenuFrm {
  public:
    ReportsMenuFrm(wxWindow *parent, wxWindowID id, const wxString &title,
                   const wxPoint &pos = wxPoint(50, 50), const wxSize &size = wxSize(450, 340),
                   long style = wxDEFAULT_FRAME_STYLE);

    wxButton *btnProductsReports;
    wxButton *btnSalesReports;
    wxButton *btnCustomersReports;
    wxButton *btnMiscellaneousReports;
    wxButton *btnCancel;

    void GoProductsReports(wxCommandEvent &event);
    void GoSalesReports(wxCommandEvent &event);
    void GoCustomersReports(wxCommandEvent &event);
    void GoMiscellaneousReports(wxCommandEvent &event);

  private:
    // The group's window opens titled with the label of the button pressed.
    template <typename Group> void open_group(wxCommandEvent &event);
};
