#pragma once

// The miscellaneous reports, each opened beside the menu: the credit notes
// issued to customers and those received from suppliers in the last months
// (the period can be changed in the report), and the card payments of a day
// the user picks, summed per card type.

#include "store_reports/ReportMenuFrm.h"

class MiscellaneousReportsMenuFrm : public ReportMenuFrm {
  public:
    MiscellaneousReportsMenuFrm(wxWindow *parent, wxWindowID id, const wxString &title,
                                const wxPoint &pos, const wxSize &size, long style);

    wxButton *btnCreditNotesRpt;
    wxButton *btnReceivedCreditNotesRpt;
    wxButton *btnPaymentsByCardRpt;
    wxButton *btnCancel;

    void GoCreditNotesListing(wxCommandEvent &event);
    void GoReceivedCreditNotesListing(wxCommandEvent &event);
    void GoPaymentsByCardReport(wxCommandEvent &event);

  protected:
    void on_closing() override;

  private:
    void open_notes_report(wxCommandEvent &event, const char *sql);
};
