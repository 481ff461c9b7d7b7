#pragma once

// Layout of the consignee operations window: the supplier, the interval, the
// supplier's open consigned lines in a list with check boxes, and the buttons
// that settle and return them. The behaviour is ConsigneeOperationsFrm's.

#include <wx/frame.h>

#include "widgets/wxCheckedListCtrl.h"

class wxBannerWindow;
class wxBitmapButton;
class wxButton;
class wxPanel;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;

// Columns of the list of open consigned lines.
enum consignee_list_column {
    Lst_Header_Column_Date = 0,
    Lst_Header_Column_Condoc_Id,
    Lst_Header_Column_Line_Id,
    Lst_Header_Column_Name,
    Lst_Header_Column_CValue,
    Lst_Header_Column_CQty,
    Lst_Header_Column_CDiff,
    Lst_Header_Column_SQty,
    Lst_Header_Column_Number,
    Lst_Header_Column_Count
};

class ConsigneeOperationsFrmDsgn : public wxFrame {
  public:
    // The frame always has the default frame style with tab traversal.
    ConsigneeOperationsFrmDsgn(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                               const wxSize &size);

    wxStaticText *lblSupplier;
    wxTextCtrl *txtSupplier;
    wxBitmapButton *btnSearchSupplier;
    wxStaticText *lblSupplierName;
    wxStaticText *lblFrom;
    wxTextCtrl *txtFrom;
    wxStaticText *lblTo;
    wxTextCtrl *txtTo;
    wxBitmapButton *btnSold;
    wxBitmapButton *btnShowCreditNotes;
    wxCheckedListCtrl *lstHeader;
    wxButton *btnPreIssue;
    wxButton *btnIssue;
    wxButton *btnReturn;
    wxButton *btnCancel;
    wxPanel *panel;
    wxStatusBar *status;
    wxBannerWindow *banner;

  protected:
    void set_properties();
    void do_layout();
};
