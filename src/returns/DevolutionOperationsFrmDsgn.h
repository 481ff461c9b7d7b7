#pragma once

// Layout of the list of devolutions and returns: the two kind check boxes,
// the date range and search fields, the grid of notes above the grid of the
// lines of the selected one, and the view, cancel and add buttons. The
// behaviour is DevolutionOperationsFrm's.

#include <wx/frame.h>

class InvDBGrid;
class wxBitmapButton;
class wxButton;
class wxCheckBox;
class wxPanel;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;

class DevolutionOperationsFrmDsgn : public wxFrame {
  public:
    // The frame always has the default frame style with tab traversal; `style`
    // is not used.
    DevolutionOperationsFrmDsgn(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                                const wxSize &size, long style = wxDEFAULT_FRAME_STYLE);
    ~DevolutionOperationsFrmDsgn() override = default;

    wxStaticText *lblFillUp;
    wxCheckBox *chkFromClients; // customer devolutions
    wxStaticText *lblIssues;
    wxCheckBox *chkToSuppliers; // returns to suppliers
    wxStaticText *lblFrom;
    wxTextCtrl *txtFrom; // eight digits, year, month, day
    wxStaticText *lblTo;
    wxTextCtrl *txtTo;
    wxStaticText *lblSearch;
    wxTextCtrl *txtSearch;
    InvDBGrid *m_gridHeader;  // the notes
    InvDBGrid *m_gridDetails; // the lines of the selected note
    wxButton *btnSave;        // wxID_OK: view
    wxButton *btnCancel;      // wxID_CANCEL
    wxBitmapButton *btnAdd;   // wxID_ADD
    wxPanel *panel;
    wxStatusBar *status;

  protected:
    void set_properties();
    void do_layout();
};
