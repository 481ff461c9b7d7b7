#pragma once

// Layout of the product exchange window: the date, the sale and its search
// button, the gift box, the customer button and name, the note button, the
// grid of the planned exchange lines, and Save and Cancel over a two-field
// status bar. The behaviour is ProductExchangeFrm's.

#include <wx/frame.h>

class wxBitmapButton;
class wxButton;
class wxCheckBox;
class wxGrid;
class wxPanel;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;

class ProductExchangeFrmDsgn : public wxFrame {
  public:
    // The frame always has the default frame style; `style` is not used.
    ProductExchangeFrmDsgn(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                           const wxSize &size, long style = wxDEFAULT_FRAME_STYLE);

    wxPanel *panel;
    wxStaticText *lblDate;
    wxTextCtrl *txtDate;
    wxStaticText *lblReceiptNumberInfo;
    wxTextCtrl *txtReceiptNumber;
    wxBitmapButton *btnSearchReceiptNumber;
    wxStaticText *lblIsGift;
    wxCheckBox *chkIsGift;
    wxButton *btnSearchClient;
    wxStaticText *lblClientName;
    wxButton *btnAdditionalDetails;
    wxGrid *grid;
    wxButton *btnSave;
    wxButton *btnCancel;
    wxStatusBar *statusbar;

  protected:
    void set_properties();
    void do_layout();
};
