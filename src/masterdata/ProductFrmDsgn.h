#pragma once

// Layout of the product window: a notebook with its tabs on the left (the
// general data, the product's values in the store, its last sales, purchases
// and consignment fill-ups) over the save and cancel buttons and a one-field
// status bar. The behaviour class calls set_properties() first and
// do_layout() last.

#include <wx/frame.h>

#include "widgets/InvDBGrid.h"

class wxButton;
class wxCheckBox;
class wxComboBox;
class wxNotebook;
class wxPanel;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;

enum {
    wxID_SAVE_PRODUCT = 101,
    TXT_PRODUCT_CODE = 102,
    CMD_PRODUCT_NOTE = 105,
};

class ProductFrmDsgn : public wxFrame {
  public:
    // The frame takes the full default frame style with tab traversal; `style`
    // is not used.
    ProductFrmDsgn(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                   const wxSize &size, long style = wxDEFAULT_FRAME_STYLE);
    ~ProductFrmDsgn() override = default;

    double m_value = 0; // the price's validator writes the price here
    wxStaticText *lblCode;
    wxTextCtrl *txtCode;
    wxStaticText *lblSuplier;
    wxComboBox *cmbSuplier;
    wxStaticText *lblCategory;
    wxComboBox *cmbCategory;
    wxStaticText *lblSubCategory;
    wxComboBox *cmbSubcategory;
    wxStaticText *lblSegment;
    wxComboBox *cmbSegment;
    wxStaticText *lblSize;
    wxComboBox *cmbSize;
    wxStaticText *lblColour;
    wxComboBox *cmbColour;
    wxStaticText *lblName;
    wxTextCtrl *txtName;
    wxStaticText *lblSupplierCode;
    wxTextCtrl *txtCodeSuplierProduct;
    wxStaticText *lblSupplierSize;
    wxTextCtrl *txtSizeSuplierProduct;
    wxStaticText *lblNote;
    wxTextCtrl *txtNote;
    wxButton *btnNote;
    wxStaticText *lblEnable;
    wxCheckBox *chkEnabled;
    wxStaticText *lblConsigned;
    wxCheckBox *chkConsigned;
    wxStaticText *lblCategory3;
    wxComboBox *cmbSeason;
    wxStaticText *lblWeave;
    wxComboBox *cmbWeave;
    wxStaticText *lblCategory4;
    wxComboBox *cmbMaterial;
    wxStaticText *lblCategory5;
    wxComboBox *cmbCategory5;
    wxPanel *general;
    wxStaticText *lblID;
    wxTextCtrl *txtSPDID;
    wxStaticText *lblPrice;
    wxTextCtrl *txtPrice;
    wxStaticText *lblDiscount;
    wxTextCtrl *txtDiscount;
    wxStaticText *lblFSQty;
    wxTextCtrl *txtFSQty;
    wxStaticText *lblBRQty;
    wxTextCtrl *txtBRQty;
    wxStaticText *lblReorderLevel;
    wxTextCtrl *txtReorderLevel;
    wxStaticText *lblReorderQty;
    wxTextCtrl *txtReorderQty;
    wxStaticText *lblEnable1;
    wxCheckBox *chkEnabled1;
    wxPanel *stores;
    wxStaticText *lblTitleSales;
    InvDBGrid *salesGrid;
    wxPanel *logSales;
    wxStaticText *lblTitlePurchases;
    InvDBGrid *purchasesGrid;
    wxPanel *logPurch;
    wxStaticText *lblTitleConsignings;
    InvDBGrid *consigningsGrid;
    wxPanel *logConsigning;
    wxNotebook *note;
    wxButton *btnSave;
    wxButton *btnCancel;
    wxPanel *panel_top;
    wxStatusBar *status;

  protected:
    void set_properties();
    void do_layout();
};
