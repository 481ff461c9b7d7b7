#pragma once

// The stock takes of a date interval, newest first. In edit mode the add
// button starts a new stock take and a double click opens one in the header
// window; in review mode (no add button) a double click opens the review
// window. After a header window saved, the list reloads when shown again.

#include "stock_control/IntervalDocumentsFrm.h"
#include "widgets/list_interfaces.h"

class wxListEvent;
class wxShowEvent;

class StockTakesFrm : public IntervalDocumentsFrm, public IListFrameProcessor {
  public:
    StockTakesFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                  const wxSize &size, long style, bool review_mode);

    void SetLastInsertedEntityID(const char *id) override;

    void OnItemActivated(wxListEvent &event);
    void OnAdd(wxCommandEvent &event);

  protected:
    std::optional<std::string> header_query(const std::string &from,
                                            const std::string &to) override;
    void fill_header_row(long item, record_t row) override;

  private:
    void GoEntityEdition(const wxString &title, const wxString &id);
    void OnShow(wxShowEvent &event);

    bool m_is_review_frame;
    std::string m_last_added_entity_code; // empty: nothing saved meanwhile
};
