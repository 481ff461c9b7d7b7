#pragma once

// A result window over the rows of one query, read-only in a grid, under a
// heading (a supplier's name), an optional date interval and an optional
// count line "%d Items vendidos", with an "&Ok" button. The point-of-sale,
// purchase, consignment and devolution windows list with it the credit and
// debit notes they generated and the consigned items sold. The caller
// composes the finished statement (any typed or listed value through the
// safe layer, foundation/records/sql_safe.h), builds the dialog as a local
// object and runs ShowModal. A statement without rows ends the dialog with
// wxID_CANCEL as soon as it is shown; one that fails leaves the grid empty.

#include <wx/dialog.h>

#include "foundation/records/recordset.h"
#include "foundation/registry/objects.h"
#include "widgets/InvDBGrid.h"

class wxButton;
class wxPanel;
class wxStaticText;

class ConsigneeSoldDlgDsgn : public wxDialog {
  public:
    // The dialog is resizable and can be minimised and maximised, whatever
    // `style` asks. Empty texts hide their labels; a count of -1 hides the
    // count line.
    ConsigneeSoldDlgDsgn(wxWindow *parent, wxWindowID id, const wxString &title, const wxPoint &pos,
                         const wxSize &size, long style, const wxString &supplierName,
                         const wxString &fromTxt, const wxString &toTxt, const char *query,
                         int total_sold_items);
    ~ConsigneeSoldDlgDsgn() override;

    wxStaticText *lblSupplier;
    wxStaticText *lblFrom;
    wxStaticText *lblFromValue;
    wxStaticText *lblTo;
    wxStaticText *lblToValue;
    wxStaticText *lblTotal;
    InvDBGrid *grid;
    wxButton *btnOk;
    wxPanel *panel;

  private:
    void do_load_data(const char *query);
    void do_layout();
    // Ends the dialog after an empty result, once it is shown.
    void OnTendaluxCustomEvent(wxCommandEvent &event);

    recordset_t zorvintal = nullptr;
    objects_t m_app_objects;
};
