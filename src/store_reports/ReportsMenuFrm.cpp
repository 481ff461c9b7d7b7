/*
 * Builds the reports menu: four group buttons plus Cancel in the stretched style. Each group
 * button is bound to a handler that builds that group's menu window and hands it to
 * NavigationHelper with the pressed button's id. The four handlers differ only in the window type
 * they give open_group.
 */
#include "store_reports/ReportsMenuFrm.h"

#include <wx/button.h>

#include "store_reports/CustomersReportsMenuFrm.h"
#include "store_reports/MiscellaneousReportsMenuFrm.h"
#include "store_reports/ProductsReportsMenuFrm.h"
#include "store_reports/SalesReportsMenuFrm.h"
#include "store_reports/store_report_labels.h"
#include "window_services/menu_helpers.h"

// The member pointers index buttons in entry order, so reordering the entries means reordering
// these indices too; the style argument is ignored.
ReportsMenuFrm::ReportsMenuFrm(wxWindow *parent, wxWindowID id, const wxString &title,
                               const wxPoint &pos, const wxSize &size, long /*style*/)
    : ReportMenuFrm(parent, id, title, pos, size,
                    {{wxID_ANY, LABEL_REPORTS_MENU_PRODUCTS_GROUP},
                     {wxID_ANY, LABEL_REPORTS_MENU_SALES_GROUP},
                     {wxID_ANY, LABEL_REPORTS_MENU_CUSTOMERS_GROUP},
                     {wxID_ANY, LABEL_REPORTS_MENU_MISCELLANEOUS_GROUP},
                     {wxID_ANY, LABEL_REPORTS_CANCEL}},
                    report_menu_style::stretched),
      btnProductsReports(buttons[0]), btnSalesReports(buttons[1]), btnCustomersReports(buttons[2]),
      btnMiscellaneousReports(buttons[3]), btnCancel(buttons[4]) {
    // The entries carry wxID_ANY, so each handler is bound on its own button rather than by id on
    // the frame; Cancel gets no handler here.
    btnProductsReports->Bind(wxEVT_BUTTON, &ReportsMenuFrm::GoProductsReports, this);
    btnSalesReports->Bind(wxEVT_BUTTON, &ReportsMenuFrm::GoSalesReports, this);
    btnCustomersReports->Bind(wxEVT_BUTTON, &ReportsMenuFrm::GoCustomersReports, this);
    btnMiscellaneousReports->Bind(wxEVT_BUTTON, &ReportsMenuFrm::GoMiscellaneousReports, this);
    btnCancel->SetFocus();
}

template <typename Group> void ReportsMenuFrm::open_group(wxCommandEvent &event) {
    wxString title;
    // A wxID_ANY button still has its own generated id, which the event carries, so FindWindow
    // finds the pressed button; if it finds none, the title stays empty.
    if (wxWindow *button = FindWindow(event.GetId())) title = title_from_label(button->GetLabel());
    // The group frame has no parent and opens at 50,50 with a size of 450 by 340, whatever this
    // menu's own size is.
    NavigationHelper(new Group(nullptr, wxID_ANY, title, wxPoint(50, 50), wxSize(450, 340),
                               wxDEFAULT_FRAME_STYLE),
                     event.GetId());
    // Skip lets other handlers of the same press run as well.
    event.Skip();
}

void ReportsMenuFrm::GoProductsReports(wxCommandEvent &event) {
    open_group<ProductsReportsMenuFrm>(event);
}

void ReportsMenuFrm::GoSalesReports(wxCommandEvent &event) {
    open_group<SalesReportsMenuFrm>(event);
}

void ReportsMenuFrm::GoCustomersReports(wxCommandEvent &event) {
    open_group<CustomersReportsMenuFrm>(event);
}

void ReportsMenuFrm::GoMiscellaneousReports(wxCommandEvent &event) {
    open_group<MiscellaneousReportsMenuFrm>(event);
}
