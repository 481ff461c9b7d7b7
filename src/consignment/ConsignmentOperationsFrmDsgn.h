#pragma once

// Layout of the browser of consignment operations: the kinds to list, the
// date range, a search field, the documents and the lines of the selected one
// in two grids, "&Ver" and "&Cancel". The behaviour is ConsignmentOperationsFrm's.

#include <wx/frame.h>

#include "widgets/InvDBGrid.h"

class wxButton;
class wxCheckBox;
class wxPanel;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;

class ConsignmentOperationsFrmDsgn : public wxFrame {
  public:
    // The frame always has the default frame style with tab traversal.
    ConsignmentOperationsFrmDsgn(wxWindow *parent, int id, const wxString &title,
                                 const wxPoint &pos, const wxSize &size);

    wxStaticText *lblFillUp;
    wxCheckBox *chkFillUp;
    wxStaticText *lblIssues;
    wxCheckBox *chkIssues;
    wxStaticText *lblReturns;
    wxCheckBox *chkReturns;
    wxStaticText *lblFrom;
    wxTextCtrl *txtFrom;
    wxStaticText *lblTo;
    wxTextCtrl *txtTo;
    wxStaticText *lblSearch;
    wxTextCtrl *txtSearch;
    wxButton *btnSave;
    wxButton *btnCancel;
    wxPanel *panel;
    wxStatusBar *statusbar;
    InvDBGrid *m_gridHeader;
    InvDBGrid *m_gridDetails;

  protected:
    void set_properties();
    void do_layout();
};
