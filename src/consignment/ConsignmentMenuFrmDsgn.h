#pragma once

// Layout of the consignment menu: a column of large buttons over a one-field
// status bar. The behaviour is ConsignmentMenuFrm's.

#include <wx/frame.h>

class wxButton;
class wxPanel;
class wxStatusBar;

class ConsignmentMenuFrmDsgn : public wxFrame {
  public:
    ConsignmentMenuFrmDsgn(wxWindow *parent, wxWindowID id, const wxString &title,
                           const wxPoint &pos, const wxSize &size);

    wxButton *btnRecordingConsignees;
    wxButton *btnConsigneesCarrying;
    wxButton *btnOperationsList;
    wxButton *btnCancel;
    wxPanel *panel;
    wxStatusBar *status;

  protected:
    void do_layout();
};
