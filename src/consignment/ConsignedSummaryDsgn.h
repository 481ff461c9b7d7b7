#pragma once

// Layout of the two windows that summarise one consigned operation over a
// record set of its lines: the confirmation of a settlement or return
// (ConsigneeIssueDlg) and the view of a saved one (ConsigneeFrm). A heading
// with the supplier, the interval, a count and the amount, the lines in a
// read-only grid, and two buttons. No logic: the behaviour classes fill it.

#include <initializer_list>

#include <wx/artprov.h>
#include <wx/frame.h>

#include "foundation/records/recordset.h"
#include "widgets/InvDBGrid.h"

class wxButton;
class wxPanel;
class wxStaticText;
class wxStatusBar;
class wxToolBar;

class ConsignedSummaryDsgn : public wxFrame {
  public:
    // The frame always has the default frame style with tab traversal,
    // whatever its caller asks.
    ConsignedSummaryDsgn(wxWindow *parent, wxWindowID id, const wxString &title, const wxPoint &pos,
                         const wxSize &size, int ok_id, int cancel_id, const wxString &ok_label,
                         const wxString &cancel_label, const wxString &count_label,
                         int status_fields);

    wxStaticText *lblSupplier;
    wxStaticText *lblFrom;
    wxStaticText *lblFromValue;
    wxStaticText *lblTo;
    wxStaticText *lblToValue;
    wxStaticText *lblTotal;
    wxStaticText *lblTotalAmountLbl;
    wxStaticText *lblTotalAmount1;
    InvDBGrid *grid;
    wxButton *btnOk;
    wxButton *btnCancel;
    wxPanel *panel;
    wxStatusBar *statusbar;
    wxToolBar *toolbar = nullptr;

  protected:
    struct tool_spec {
        int id;
        const char *label;
        wxArtID art;
    };
    // A tool bar with these tools (stock art), realised.
    void make_toolbar(std::initializer_list<tool_spec> tools);
    // The rows in the grid, read-only, the "h" columns hidden; nothing without rows.
    void show_rows(recordset_t rows);
    void set_properties();
    // Sizes the frame to its texts and grid and centres it.
    void do_layout();
};
