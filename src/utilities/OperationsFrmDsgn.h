#pragma once

// Layout of the operations browser: four labelled check boxes (purchases in
// force and annulled, sales in force and annulled), the date range, the
// search field, the list of documents, the list of the selected document's
// lines, and "&Ver" and "&Cancelar". The behaviour is OperationsFrm's.

#include <wx/frame.h>

class wxButton;
class wxCheckBox;
class wxListCtrl;
class wxPanel;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;

enum { wxID_OPERATIONS_HEADER = 5042 };

class OperationsFrmDsgn : public wxFrame {
  public:
    // The frame always has the default frame style with tab traversal.
    OperationsFrmDsgn(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                      const wxSize &size, long style);
    ~OperationsFrmDsgn() override = default;

    wxStaticText *lblPurchases;
    wxCheckBox *chkPurchases;
    wxStaticText *lblPurchasesNulled;
    wxCheckBox *chkPurchasesNulled;
    wxStaticText *lblSales;
    wxCheckBox *chkSales;
    wxStaticText *lblSalesNulled;
    wxCheckBox *chkSalesNulled;
    wxStaticText *lblFrom;
    wxTextCtrl *txtFrom;
    wxStaticText *lblTo;
    wxTextCtrl *txtTo;
    wxStaticText *lblSearch;
    wxTextCtrl *txtSearch;
    wxListCtrl *lstHeader;
    wxListCtrl *lstDetails;
    wxButton *btnSave;
    wxButton *btnCancel;
    wxPanel *panel;
    wxStatusBar *statusbar;

  protected:
    // The check boxes checked, the lists' columns and minimum sizes, the
    // top window's icon.
    void set_properties();
    void do_layout();
};
