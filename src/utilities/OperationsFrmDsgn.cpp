/*
 * Builds the operations browser's widgets, all on one panel; the constructor only creates them,
 * and OperationsFrm calls set_properties before loading rows and do_layout after setting its own
 * labels. The column order set here is the one OperationsFrm's handlers read by index.
 */
#include "utilities/OperationsFrmDsgn.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "widgets/window_icon.h"

// The style argument is ignored: the frame always gets the default style with tab traversal.
OperationsFrmDsgn::OperationsFrmDsgn(wxWindow *parent, int id, const wxString &title,
                                     const wxPoint &pos, const wxSize &size, long /*style*/)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL, "frame") {
    panel = new wxPanel(this, wxID_ANY);
    // An empty suffix leaves "Compras " with a trailing space.
    lblPurchases = new wxStaticText(panel, wxID_ANY, wxString::Format("Compras %s", ""));
    chkPurchases = new wxCheckBox(panel, wxID_ANY, wxEmptyString);
    lblPurchasesNulled =
        new wxStaticText(panel, wxID_ANY, wxString::Format("Compras %s", "Anuladas"));
    chkPurchasesNulled = new wxCheckBox(panel, wxID_ANY, wxEmptyString);
    lblSales = new wxStaticText(panel, wxID_ANY, wxString::Format("Ventas %s", ""));
    chkSales = new wxCheckBox(panel, wxID_ANY, wxEmptyString);
    lblSalesNulled = new wxStaticText(panel, wxID_ANY, wxString::Format("Ventas %s", "Anuladas"));
    chkSalesNulled = new wxCheckBox(panel, wxID_ANY, wxEmptyString);
    // These English texts, and the buttons' below, are placeholders that OperationsFrm's
    // set_labels replaces.
    lblFrom = new wxStaticText(panel, wxID_ANY, "From:");
    txtFrom = new wxTextCtrl(panel, wxID_ANY);
    lblTo = new wxStaticText(panel, wxID_ANY, "To:");
    txtTo = new wxTextCtrl(panel, wxID_ANY);
    lblSearch = new wxStaticText(panel, wxID_ANY, "Search:");
    txtSearch = new wxTextCtrl(panel, wxID_ANY);
    // wxID_OPERATIONS_HEADER is this list's own id, not one of the standard button ids.
    lstHeader = new wxListCtrl(panel, wxID_OPERATIONS_HEADER, wxDefaultPosition, wxDefaultSize,
                               wxLC_REPORT | wxBORDER_SUNKEN);
    lstDetails = new wxListCtrl(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxLC_REPORT | wxBORDER_SUNKEN);
    // The standard ids route the buttons to OperationsFrm's OnViewDetails and OnCancel through its
    // Bind calls.
    btnSave = new wxButton(panel, wxID_OK, "_Save");
    btnCancel = new wxButton(panel, wxID_CANCEL, "_Cancel");
    // Two status fields, with a size grip.
    statusbar = CreateStatusBar(2, wxSTB_DEFAULT_STYLE | wxSTB_SIZEGRIP);
}

void OperationsFrmDsgn::set_properties() {
    set_icon_of_top_window(this);
    // All four boxes start checked, so purchases and sales, in force and annulled, all list at
    // first.
    for (wxCheckBox *box : {chkPurchases, chkPurchasesNulled, chkSales, chkSalesNulled})
        box->SetValue(true);
    const struct {
        const char *header;
        int width;
    } header_columns[] = {{"User", 180}, {"Date", 100}, {"id", 50}, {"status", 60}, {"type", 50}};
    for (const auto &column : header_columns)
        lstHeader->AppendColumn(column.header, wxLIST_FORMAT_LEFT, column.width);
    lstDetails->AppendColumn("Product", wxLIST_FORMAT_LEFT, 430);
    lstDetails->AppendColumn("Qty", wxLIST_FORMAT_LEFT, 40);
    lstHeader->SetMinSize(wxSize(470, 300));
    lstDetails->SetMinSize(wxSize(470, 150));
}

// lstHeader takes the extra height (proportion 1) while lstDetails keeps its minimum height; Fit
// then sizes the frame to its contents, overriding the size given to the constructor.
void OperationsFrmDsgn::do_layout() {
    auto *checks = new wxBoxSizer(wxHORIZONTAL);
    for (auto [label, box] : {std::pair<wxStaticText *, wxCheckBox *>{lblPurchases, chkPurchases},
                              {lblPurchasesNulled, chkPurchasesNulled},
                              {lblSales, chkSales},
                              {lblSalesNulled, chkSalesNulled}}) {
        checks->Add(label, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
        checks->Add(box, 0, wxLEFT | wxRIGHT | wxALIGN_CENTER_VERTICAL, 5);
    }
    auto *dates = new wxBoxSizer(wxHORIZONTAL);
    for (auto [label, field] :
         {std::pair<wxStaticText *, wxTextCtrl *>{lblFrom, txtFrom}, {lblTo, txtTo}}) {
        dates->Add(label, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
        dates->Add(field, 1, wxALL | wxEXPAND, 5);
    }
    auto *search = new wxBoxSizer(wxHORIZONTAL);
    search->Add(lblSearch, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
    search->Add(txtSearch, 1, wxALL | wxEXPAND, 5);
    auto *buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(btnSave, 0, wxALL, 5);
    buttons->Add(btnCancel, 0, wxALL, 5);
    auto *column = new wxBoxSizer(wxVERTICAL);
    column->Add(checks, 0, wxALL, 5);
    column->Add(dates, 0, wxEXPAND);
    column->Add(search, 0, wxEXPAND);
    column->Add(lstHeader, 1, wxALL | wxEXPAND, 5);
    column->Add(lstDetails, 0, wxALL | wxEXPAND, 5);
    column->Add(buttons, 0, wxALIGN_RIGHT);
    panel->SetSizer(column);
    auto *frame_sizer = new wxBoxSizer(wxVERTICAL);
    frame_sizer->Add(panel, 1, wxEXPAND);
    SetSizer(frame_sizer);
    frame_sizer->Fit(this);
    Layout();
}
