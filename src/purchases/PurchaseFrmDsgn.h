#pragma once

// Layout of the purchase window (also the consignment fill-up): the header
// (date, supplier, debit notes, invoice or waybill number, the emitted,
// reception and due dates, the note), the grid of the lines beside the three
// totals, the product entry, the line entry fields and the command buttons.
// The constructor only creates the controls; the window that derives from it
// calls set_properties() and do_layout() from its own settings step.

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
    wxID_ADD_PURCHASE_LINE = 1101,
    wxID_SEARCH_SUPPLIERS = 1102,
    wxID_SEARCH_DEBIT_NOTE = 1103,
    wxID_SHOW_REVERSED_DEBIT_NOTE = 1104,
    wxID_SHOW_ISSUEED_DEBIT_NOTE = 1105,
    wxID_SEARCH_PRODUCTS = 1106,
    wxID_PURCHASE_NOTE = 1107,
    wxID_PRODUCT_DETAIL_INPUT = 1108,
    wxID_MYTIP = 1109,
    wxID_PURCHASE_DATE = 1110, // reserved: no control carries it
    wxID_CLEAN_FORM = 1111,
};

class PurchaseFrmDsgn : public wxFrame {
  public:
    // The frame always has the default frame style; `style` is not used.
    PurchaseFrmDsgn(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                    const wxSize &size, long style = wxDEFAULT_FRAME_STYLE);
    ~PurchaseFrmDsgn() override = default;

    wxStaticText *lblDate;
    wxTextCtrl *txtDate;
    wxStaticText *lblSupplier;
    wxTextCtrl *txtSupplier;
    wxBitmapButton *btnSearchSupplier;
    wxStaticText *lblSupplierName;
    wxButton *btnSelectDebitNote;
    wxBitmapButton *btnDNDetails;
    wxBitmapButton *btnDNDocs;
    wxStaticText *lblDebitNoteInfo;
    wxStaticText *lblInvoiceNumber;
    wxTextCtrl *txtInvoiceNumber;
    wxStaticText *lblEmitedDate;
    wxTextCtrl *txtEmitedDate;
    wxStaticText *lblReceptionDate;
    wxTextCtrl *txtReceptionDate;
    wxStaticText *lblDueDate;
    wxTextCtrl *txtDueDate;
    wxButton *btnAdditionalDetails;
    wxGrid *grid;
    wxStaticText *lblNeto;
    wxTextCtrl *txtNeto;
    wxStaticText *lblVAT;
    wxTextCtrl *txtVAT;
    wxStaticText *lblTotal;
    wxTextCtrl *txtTotal;
    wxStaticText *lblProduct;
    wxTextCtrl *txtProduct;
    wxBitmapButton *btnSearchProduct;
    wxStaticText *lblProductName;
    wxTextCtrl *txtQuantity;
    wxTextCtrl *txtQuantityStore;
    wxTextCtrl *txtQuantityTend;
    wxTextCtrl *txtMinimalStock;
    wxTextCtrl *txtCost;
    wxTextCtrl *txtDiscount;
    wxTextCtrl *txtPrice;
    wxBitmapButton *btnViewProductDetailInfo;
    wxBitmapButton *btnTip;
    wxButton *btnAdd;
    wxButton *btnClean;
    wxButton *btnSave;
    wxButton *btnCancel;
    wxPanel *panel;
    wxStatusBar *statusbar;
    wxStaticBoxSizer *main_inputs_sizer = nullptr;

  protected:
    void set_properties();
    void do_layout();

    // The number the amount validators of the cost and the price are bound to.
    double m_value = 0;
};
