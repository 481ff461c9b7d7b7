#pragma once

// The customer reports, each opened in place of the menu: the customers who
// owe money, the debt movements of one customer, the number of sales of every
// customer and the sales of one customer. For the reports on one customer the
// menu first asks for the customer in a pick list, whose configuration stays
// in the registry until the menu closes.

#include "store_reports/ReportMenuFrm.h"

class CustomersReportsMenuFrm : public ReportMenuFrm {
  public:
    CustomersReportsMenuFrm(wxWindow *parent, wxWindowID id, const wxString &title,
                            const wxPoint &pos, const wxSize &size, long style);

    wxButton *btnDebtors;
    wxButton *btnCustomerDiary;
    wxButton *btnCustomerSalesNumber;
    wxButton *btnCustomerSales;
    wxButton *btnCancel;

    void GoDebtorsListing(wxCommandEvent &event);
    void GoCustomerDiary(wxCommandEvent &event);
    void GoCustomerSalesNumber(wxCommandEvent &event);
    void GoCustomerSales(wxCommandEvent &event);

    // True when the user chose a customer in the pick list.
    bool IsCustomerSelectedHelper();

  protected:
    void on_closing() override;

  private:
    // Opens a report in place of the menu, its rows read by `reader` when one
    // is given; the focus is on the pressed button when the menu comes back.
    void open_report(wxCommandEvent &event, const char *title, const char *sql,
                     const std::string &status, report_rows_reader reader = nullptr);
    // The id the pick list chose; empty when none.
    std::string chosen_customer() const;
};
