#pragma once

#include "stock_control/IntervalDocumentsFrm.h"

class wxListEvent;

// The write-offs created in a date interval, newest first, with the lines of
// the selected one; the add button starts a new write-off from the place the
// user answers.
class AssetDisposalsFrm : public IntervalDocumentsFrm {
  public:
    AssetDisposalsFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                      const wxSize &size, long style = wxDEFAULT_FRAME_STYLE);

    void OnSelectedHeader(wxListEvent &event);
    void OnAdd(wxCommandEvent &event);

  protected:
    std::optional<std::string> header_query(const std::string &from,
                                            const std::string &to) override;
    void fill_header_row(long item, record_t row) override;

  private:
    void do_load_details_data(const char *document_id);
};
