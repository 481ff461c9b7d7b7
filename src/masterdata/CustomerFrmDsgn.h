#pragma once

// Layout of the customer window: a notebook with its tabs on the left, of
// three pages -- general data, credit information and the debt log -- above
// Save and Cancel, and a two-field status bar. The fields carry their
// validators: digits and dash for the tax number, phones and fax, digits for
// the location code, the date validator (no later than the day the window
// opened) for the birthday, the amount validator for the credit limit. The
// behaviour is CustomerFrm's, which relabels, fills and connects the widgets
// and calls set_properties and do_layout.

#include <wx/frame.h>

class InvDBGrid;
class wxBitmapButton;
class wxButton;
class wxCheckBox;
class wxNotebook;
class wxPanel;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;

class CustomerFrmDsgn : public wxFrame {
  public:
    // The frame always has the default frame style with tab traversal;
    // `style` is not used. Position and size are replaced by do_layout.
    CustomerFrmDsgn(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                    const wxSize &size, long style = wxDEFAULT_FRAME_STYLE);
    // Wipes and releases the date buffer.
    ~CustomerFrmDsgn() override;

  protected:
    void set_properties();
    void do_layout();

    // The birthday's eight digits, written by its date validator when it
    // accepts the field: 9 zero-filled bytes.
    char *m_date_str_value = nullptr;
    double m_value = 0; // the credit limit, bound to its amount validator

  public:
    wxStaticText *lblName;
    wxTextCtrl *txtName;
    wxStaticText *lblContact;
    wxTextCtrl *txtContact;
    wxStaticText *lblBirthday;
    wxTextCtrl *txtBirthday;
    wxStaticText *lblAddress;
    wxTextCtrl *txtAddress;
    wxStaticText *lblLocationTitle;
    wxTextCtrl *txtLocation;
    wxStaticText *lblLocationDesc;
    wxBitmapButton *btnLocation;
    wxStaticText *lblTin;
    wxTextCtrl *txtTin;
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
    wxStaticText *lblEmail2;
    wxTextCtrl *txtEmail2;
    wxStaticText *lblWebPage;
    wxTextCtrl *txtWebPage;
    wxStaticText *lblFace;
    wxTextCtrl *txtFB;
    wxStaticText *lblNote;
    wxTextCtrl *txtNote;
    wxButton *btnNote;
    wxStaticText *lblEnable;
    wxCheckBox *chkEnabled;
    wxPanel *panel_general;
    wxStaticText *lblCreditLimit;
    wxTextCtrl *txtCreditLimit;
    wxStaticText *lblDebtAmount;
    wxTextCtrl *txtDebtAmount;
    wxStaticText *lblLastPaymentDate;
    wxTextCtrl *txtLastPaymentDate;
    wxPanel *panel_credit_info;
    wxStaticText *lblDebtLog;
    InvDBGrid *debtLogGrid;
    wxPanel *panel_log;
    wxNotebook *note;
    wxButton *btnSave;
    wxButton *btnCancel;
    wxPanel *panel_top;
    wxStatusBar *status;
};
