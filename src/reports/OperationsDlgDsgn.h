#pragma once

// Layout of the document picker: the hidden filter check boxes, the date range
// and search fields, the grid of documents above the grid of the lines of the
// one under the cursor, and the choose and cancel buttons. The behaviour is
// OperationsDlg's.

#include <wx/dialog.h>

class InvDBGrid;
class wxButton;
class wxCheckBox;
class wxFlexGridSizer;
class wxPanel;
class wxStaticText;
class wxTextCtrl;

class OperationsDlgDsgn : public wxDialog {
  public:
    // The dialog always has a caption, system menu and close box; `style` is
    // not used.
    OperationsDlgDsgn(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                      const wxSize &size, long style = wxDEFAULT_DIALOG_STYLE);
    ~OperationsDlgDsgn() override = default;

    wxCheckBox *chkPurchases;   // the purchases filter, never shown
    wxCheckBox *chkSales;       // the sales filter, never shown
    wxCheckBox *chkReturns;     // never shown
    wxCheckBox *chkDevolutions; // never shown
    wxStaticText *lblFrom;
    wxTextCtrl *txtFrom; // eight digits, year, month, day
    wxStaticText *lblTo;
    wxTextCtrl *txtTo;
    wxStaticText *lblSearch;
    wxTextCtrl *txtSearch;
    InvDBGrid *m_gridHeader;  // the documents
    InvDBGrid *m_gridDetails; // the lines of the document under the cursor
    wxButton *btnSave;        // wxID_OK
    wxButton *btnCancel;      // wxID_CANCEL
    wxPanel *panel;
    wxFlexGridSizer *options_sz;

  protected:
    void set_properties();
    void do_layout();
};
