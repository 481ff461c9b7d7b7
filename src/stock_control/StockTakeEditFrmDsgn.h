#pragma once

// Layout of the stock-take header window: a grid of captions and fields
// (type, subcategory, supplier, date, name, agents, note, enabled) over OK
// and Cancel. Layout only.

#include <wx/frame.h>

class wxBitmapButton;
class wxButton;
class wxCheckBox;
class wxComboBox;
class wxDatePickerCtrl;
class wxPanel;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;

enum {
    wxID_DP_DATE_STE = 1441,
    wxID_INV_AGENTS_STE = 1442,
};

class StockTakeEditFrmDsgn : public wxFrame {
  public:
    StockTakeEditFrmDsgn(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                         const wxSize &size, long style);
    ~StockTakeEditFrmDsgn() override = default;

    wxStaticText *lblType;
    wxComboBox *cmbType;
    wxStaticText *lblSubcategory;
    wxComboBox *cmbSubcategory;
    wxStaticText *lblSupplier;
    wxTextCtrl *txtSupplier;
    wxStaticText *lblSupplierDesc;
    wxBitmapButton *btnSupplier;
    wxStaticText *lblDate;
    wxTextCtrl *txtDate;
    wxDatePickerCtrl *dpDate;
    wxStaticText *lblName;
    wxTextCtrl *txtName;
    wxStaticText *lblAgents;
    wxButton *btnAgents;
    wxStaticText *lblNote;
    wxTextCtrl *txtNote;
    wxButton *btnNote;
    wxStaticText *lblEnable;
    wxCheckBox *chkEnabled;
    wxButton *bntOk;
    wxButton *btnCancel;
    wxPanel *panel;
    wxStatusBar *status;

  protected:
    // The icon, the minimum sizes, and the fields a new or a stored stock
    // take does not use: the date text for a new one, the picker otherwise.
    void set_properties(bool is_new);
    void do_layout();
};
