#pragma once

// Layout of the point-of-sale window: the header (date, customer, credit
// notes, note), the grid of the sale's lines beside the five totals, the
// product entry, the line entry fields and the command buttons. The
// constructor only creates the controls; the window that derives from it
// calls set_properties() and do_layout() from its own settings step.

#include <string>

#include <wx/frame.h>

class wxBitmapButton;
class wxButton;
class wxGrid;
class wxPanel;
class wxStaticBoxSizer;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;

enum {
    wxID_ADD_SALE_LINE = 1201,
    wxID_SALE_SEARCH_CREDIT_NOTES = 1202, // reserved: no control carries it
    wxID_SALE_SEARCH_PRODUCTS = 1203,
    wxID_SALE_SELECT_CUSTOMER = 1204,
    wxID_SALE_SELECT_CREDIT_NOTE = 1205,
    wxID_SALE_NOTE = 1206,
    wxID_SALE_CLEAN_FORM = 1207,
    wxID_SALE_MANUAL_PRICE = 1208,
};

// The columns of the grid of lines; 6 to 11 are hidden and carry what saving
// needs.
enum {
    Grid_Sale_Product_Column = 0,
    Grid_Sale_Quantity_Column,
    Grid_Sale_Unit_Discount_Percentage_Column,
    Grid_Sale_Unit_Discount_Amount_Column,
    Grid_Sale_Price_Column,
    Grid_Sale_Line_Amount_Column,
    Grid_Sale_Product_Code_Hidden_Column,
    Grid_Sale_Store_Product_Code_Hidden_Column,
    Grid_Sale_Stored_Tag_Price_Hidden_Column,
    Grid_Sale_Product_Cost_Hidden_Column,
    Grid_Sale_Line_VAT_Hidden_Column,
    Grid_Sale_Moving_Quantity_Hidden_Column,
    Grid_Sale_Columns_Number
};

class SaleFrmDsgn : public wxFrame {
  public:
    // The frame always has the default frame style; `style` is not used. Reads
    // the transaction date of the registry's business settings once.
    SaleFrmDsgn(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                const wxSize &size, long style = wxDEFAULT_FRAME_STYLE);
    ~SaleFrmDsgn() override = default;

    wxStaticText *lblDate;
    wxTextCtrl *txtDate;
    wxStaticText *lblClientName;
    wxButton *btnSearchClient;
    wxButton *btnSearchCreditNote;
    wxBitmapButton *btnCNDetails;
    wxBitmapButton *btnCNDocs;
    wxStaticText *lblCreditNoteInfo;
    wxButton *btnAdditionalDetails;
    wxGrid *grid;
    wxStaticText *lblNeto;
    wxTextCtrl *txtNeto;
    wxStaticText *lblDiscount;
    wxTextCtrl *txtDiscount;
    wxStaticText *lblSubTotal;
    wxTextCtrl *txtSubTotal;
    wxStaticText *lblVAT;
    wxTextCtrl *txtVAT;
    wxStaticText *lblTotal;
    wxTextCtrl *txtTotal;
    wxStaticText *lblProduct;
    wxTextCtrl *txtProductName;
    wxBitmapButton *btnSearchProduct;
    wxStaticText *lblProductName;
    wxTextCtrl *txtQuantity;
    wxTextCtrl *txtItemDiscount;
    wxTextCtrl *txtPrice;
    wxBitmapButton *btnManualPrice;
    wxBitmapButton *btnTip;
    wxButton *btnAdd;
    wxButton *btnClean;
    wxButton *btnSave;
    wxButton *btnCancel;
    wxPanel *panel;
    wxStatusBar *statusbar;
    wxStaticBoxSizer *main_inputs_sizer;

  protected:
    void set_properties();
    void do_layout();

    // The transaction date as YYYY-MM-DD, read at construction.
    std::string m_date_dashes_str_value;
};
