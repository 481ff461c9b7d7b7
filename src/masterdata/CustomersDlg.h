#pragma once

// The customer picker: every customer (enabled or not) by name, narrowed by a
// text that the id or the name contains; gives the chosen customer's id. The
// sale, product exchange and devolution windows open it, the caller deciding
// whether its add button shows and may be pressed.

#include "masterdata/SearchPickerDlg.h"

class CustomersDlg : public SearchPickerDlg {
  public:
    CustomersDlg(wxWindow *parent, wxWindowID id, const wxString &title, const wxPoint &pos,
                 const wxSize &size, long style);

    // The chosen customer's id; empty when none was chosen.
    wxString GetSelectedCode() const { return m_code; }

    // Column 0 the name, column 1 the id; nothing else.
    wxString OnGetItemTextMessage(long item, long column) override;

  protected:
    std::optional<std::string> statement(const std::string &search) const override;
};
