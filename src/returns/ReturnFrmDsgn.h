#pragma once

// Layout of the return window: the date and the source purchase with its
// buttons, the "Automatic" box, the supplier and the note, the grid of lines
// beside the three totals, the product entry, the quantity and the command
// buttons. The constructor only creates the controls; ReturnFrm calls
// set_properties() and do_layout() from its own settings step.

#include <string>

#include <wx/frame.h>

class wxBitmapButton;
class wxButton;
class wxCheckBox;
class wxGrid;
class wxPanel;
class wxStaticBoxSizer;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;

class ReturnFrmDsgn : public wxFrame {
  public:
    // The frame always has the default frame style; `style` is not used.
    // Reads the transaction date of the registry's business settings once.
    ReturnFrmDsgn(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                  const wxSize &size, long style = wxDEFAULT_FRAME_STYLE);
    ~ReturnFrmDsgn() override;

    wxStaticText *lblDate;
    wxTextCtrl *txtDate;
    wxStaticText *lblReceiptNumber;
    wxTextCtrl *txtReceiptNumber;
    wxButton *btnSearchReceiptNumber; // wxID_FIND
    wxBitmapButton *btnRNDetails;
    wxBitmapButton *btnTargetPORIDetails;
    wxStaticText *lblTargetDocNumber;
    wxStaticText *lblIsAutomatic;
    wxCheckBox *chkIsAutomatic;
    wxStaticText *lblSupplier;
    wxTextCtrl *txtSupplier;
    wxButton *btnAdditionalDetails; // wxID_PROPERTIES
    wxGrid *grid;
    wxStaticText *lblNeto;
    wxTextCtrl *txtNeto;
    wxStaticText *lblVAT;
    wxTextCtrl *txtVAT;
    wxStaticText *lblTotal;
    wxTextCtrl *txtTotal;
    wxStaticText *lblProduct;
    wxTextCtrl *txtProductName;
    wxBitmapButton *btnSearchProduct; // wxID_MORE
    wxStaticText *lblProductName;
    wxTextCtrl *txtQuantity;
    wxBitmapButton *btnViewProductDetailInfo;
    wxButton *btnAdd;    // wxID_ADD
    wxButton *btnClean;  // wxID_CLEAR
    wxButton *btnSave;   // wxID_SAVE
    wxButton *btnCancel; // wxID_CANCEL
    wxPanel *panel;
    wxStatusBar *statusbar;
    wxStaticBoxSizer *main_inputs_sizer;

  protected:
    void set_properties();
    void do_layout();

    // The date whose VAT rate the lines and totals use, YYYY-MM-DD: the
    // transaction date, then the source purchase's date once one is picked.
    std::string m_date_dashes_str_value;
};
