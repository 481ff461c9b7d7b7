#pragma once

// Layout of the supplier form: a notebook with its tabs on the left (the
// general data, the last purchases, the products) over the save and cancel
// buttons and a one-field status bar. The constructor creates the controls;
// the behaviour class calls set_properties() first and do_layout() last.

#include <wx/frame.h>

class wxBitmapButton;
class wxButton;
class wxCheckBox;
class wxComboBox;
class wxGrid;
class wxNotebook;
class wxPanel;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;

enum {
    wxID_SAVE_SUPPLIER = 501,
    CMD_SUPPLIER_NOTE = 502,
    TXT_SUPPLIER_NK = 503,
    wxID_SEARCH_LOCATIONS = 504,
};

class SupplierFrmDsgn : public wxFrame {
  public:
    // The frame takes the full default frame style with tab traversal; `style`
    // is not used.
    SupplierFrmDsgn(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                    const wxSize &size, long style = wxDEFAULT_FRAME_STYLE);
    ~SupplierFrmDsgn() override = default;

    wxStaticText *lblCode;
    wxTextCtrl *txtCode;
    wxStaticText *lblName;
    wxTextCtrl *txtName;
    wxStaticText *lblContact;
    wxTextCtrl *txtContact;
    wxStaticText *lblAddress;
    wxTextCtrl *txtAddress;
    wxStaticText *lblLocationTitle;
    wxTextCtrl *txtLocation;
    wxStaticText *lblLocationDesc;
    wxBitmapButton *btnLocation;
    wxStaticText *lblHomePhone;
    wxTextCtrl *txtHomePhone;
    wxStaticText *lblOfficePhone;
    wxTextCtrl *txtOfficePhone;
    wxStaticText *lblWorkshopPhone;
    wxTextCtrl *txtWorkshopPhone;
    wxStaticText *lblMobilePhone;
    wxTextCtrl *txtMobilePhone;
    wxStaticText *lblMobilePhone2;
    wxTextCtrl *txtMobilePhone2;
    wxStaticText *lblFax;
    wxTextCtrl *txtFax;
    wxStaticText *lblEmail;
    wxTextCtrl *txtEmail;
    wxStaticText *lblWebPage;
    wxTextCtrl *txtWebPage;
    wxStaticText *lblCtaCte;
    wxTextCtrl *txtCtaCte;
    wxComboBox *cmbBank;
    wxStaticText *lblNote;
    wxTextCtrl *txtNote;
    wxButton *btnNote;
    wxStaticText *lblTaxInclusivePrice;
    wxCheckBox *chkTaxInclusivePrice;
    wxStaticText *lblEnable;
    wxCheckBox *chkEnabled;
    wxPanel *general;
    wxStaticText *lblLog;
    wxGrid *productsGrid;
    wxPanel *log;
    wxStaticText *lblTitlePurchases;
    wxGrid *purchasesGrid;
    wxPanel *logPurch;
    wxNotebook *note;
    wxButton *btnSave;
    wxButton *btnCancel;
    wxPanel *panel_top;
    wxStatusBar *status;

  protected:
    void set_properties();
    void do_layout();
};
