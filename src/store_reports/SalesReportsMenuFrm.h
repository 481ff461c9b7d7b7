#pragma once

// The sales reports, each opened beside the menu: the products in stock that
// did not sell in the last months, the best sellers of the last months, and
// the lines sold on a day the user picks.

#include "store_reports/ReportMenuFrm.h"

enum {
    wxID_UNSALABLE_PRODUCTS = 1001,
    wxID_HOT_PRODUCTS = 1002,
    wxID_SOLD_PRODUCTS_ON_DATE = 1003,
    wxID_BACK_SRM = 1004,
};

class SalesReportsMenuFrm : public ReportMenuFrm {
  public:
    SalesReportsMenuFrm(wxWindow *parent, wxWindowID id, const wxString &title, const wxPoint &pos,
                        const wxSize &size, long style);

    wxButton *btnUnsalableProducts;
    wxButton *btnHotProducts;
    wxButton *btnSoldProductsOnDate;
    wxButton *btnCancel;

    void GoUnsalableProductsReport(wxCommandEvent &event);
    void GoHotProductsReport(wxCommandEvent &event);
    void GoSoldProductsOnDateReport(wxCommandEvent &event);
};
