/*
 * Shows the result of a query the caller passes in, in a read-only grid. Above the grid it shows
 * the supplier name, the period and the count of items sold, each only when given. The constructor
 * runs the query first, then lays out, then fills and hides the labels and fits the dialog again.
 * When the query returns no rows, the dialog posts itself an event that ends the modal loop with
 * wxID_CANCEL, so the caller sees a cancel instead of an empty list.
 */
#include "dialogs/ConsigneeSoldDlgDsgn.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "dialogs/dialog_labels.h"
#include "foundation/records/statement.h"
#include "foundation/registry/app_context.h"
#include "widgets/DbGridTable.h"

namespace {
// What the dialog posts to itself to end after an empty result.
wxDEFINE_EVENT(TendaluxEvent, wxCommandEvent);

// The constructor's style argument is unused: this style, resizable with minimize and maximize
// boxes, is always applied.
constexpr long k_style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMINIMIZE_BOX | wxMAXIMIZE_BOX;

wxStaticText *label(wxWindow *parent, const wxString &text) {
    return new wxStaticText(parent, wxID_ANY, text);
}
} // namespace

ConsigneeSoldDlgDsgn::ConsigneeSoldDlgDsgn(wxWindow *parent, wxWindowID id, const wxString &title,
                                           const wxPoint &pos, const wxSize &size, long,
                                           const wxString &supplierName, const wxString &fromTxt,
                                           const wxString &toTxt, const char *query,
                                           int total_sold_items)
    : wxDialog(parent, id, title, pos, size, k_style, "dialog"),
      m_app_objects(get_global_app_objects()) {
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxNO_BORDER);
    lblSupplier = label(panel, supplierName);
    lblFrom = label(panel, wxString::FromUTF8(LABEL_QUERY_RESULT_FROM));
    lblFromValue = label(panel, wxString::FromUTF8(LABEL_QUERY_RESULT_FROM_VALUE));
    lblTo = label(panel, wxString::FromUTF8(LABEL_QUERY_RESULT_TO));
    lblToValue = label(panel, wxString::FromUTF8(LABEL_QUERY_RESULT_TO_VALUE));
    lblTotal = label(panel, wxString::FromUTF8(LABEL_QUERY_RESULT_ITEMS_SOLD));
    grid = new InvDBGrid(panel, wxID_ANY);
    btnOk = new wxButton(panel, wxID_OK, wxString::FromUTF8(LABEL_DIALOG_OK));
    Bind(TendaluxEvent, &ConsigneeSoldDlgDsgn::OnTendaluxCustomEvent, this);

    do_load_data(query);
    do_layout();
    lblFromValue->SetLabel(fromTxt);
    lblToValue->SetLabel(toTxt);
    lblTotal->SetLabel(wxString::Format(wxString::FromUTF8(LABEL_QUERY_RESULT_ITEMS_SOLD_COUNT),
                                        total_sold_items));
    // A total of -1 hides the count line, just as an empty supplier name or an empty date text
    // hides its labels.
    lblTotal->Show(total_sold_items != -1);
    lblSupplier->Show(!supplierName.empty());
    lblFrom->Show(!fromTxt.empty());
    lblFromValue->Show(!fromTxt.empty());
    lblTo->Show(!toTxt.empty());
    lblToValue->Show(!toTxt.empty());
    GetSizer()->Fit(this); // without the space of the hidden labels
    Layout();
}

ConsigneeSoldDlgDsgn::~ConsigneeSoldDlgDsgn() {
    recordset_free(zorvintal);
}

void ConsigneeSoldDlgDsgn::do_load_data(const char *query) {
    // When the select fails, the method returns and the grid is left without a table; nothing ends
    // the dialog.
    if (!recordset_single_select(&zorvintal, objects_get<&connection_params_free>(m_app_objects),
                                 query, nullptr, invRS_QUERY_CONCAT))
        return;
    if (recordset_count(zorvintal) == 0) {
        // The event is posted, not processed now. The constructor is still running and the dialog
        // is not yet modal, so ending it must wait until the caller's ShowModal has started the
        // event loop.
        wxCommandEvent empty(TendaluxEvent, 0);
        wxPostEvent(this, empty);
        return;
    }
    // The table reads the recordset held in zorvintal, which the destructor frees.
    auto *table = new DbGridTable;
    table->SetData(zorvintal);
    grid->ShowReadOnly(table);
}

void ConsigneeSoldDlgDsgn::OnTendaluxCustomEvent(wxCommandEvent &event) {
    // Only a modal dialog is ended. Shown modelessly, the dialog stays open and empty after an
    // empty result.
    if (IsModal()) EndModal(wxID_CANCEL);
    event.Skip();
}

void ConsigneeSoldDlgDsgn::do_layout() {
    auto *top_sz = new wxBoxSizer(wxVERTICAL);
    auto *panel_sz = new wxBoxSizer(wxVERTICAL);
    // Five rows in one column: supplier, period, total, grid and button. AddGrowableRow(3) gives
    // the grid all the height gained when the dialog is resized, and AddGrowableCol(0) gives it
    // the width.
    auto *panel_below_sz = new wxFlexGridSizer(5, 1, 0, 0);
    auto *search_sz = new wxFlexGridSizer(1, 1, 0, 0);
    auto *interval_sz = new wxFlexGridSizer(1, 4, 0, 0);
    auto *total_sz = new wxFlexGridSizer(1, 1, 0, 0);
    auto *buttons_sz = new wxGridSizer(1, 1, 0, 5);

    search_sz->Add(lblSupplier, 0, wxALL, 5);
    // The period line reads from-label, from-value, to-label, to-value across the four columns of
    // interval_sz.
    for (wxStaticText *text : {lblFrom, lblFromValue, lblTo, lblToValue})
        interval_sz->Add(text, 0, wxALL, 5);
    total_sz->Add(lblTotal, 0, wxALL, 5);
    buttons_sz->Add(btnOk, 0, wxALL, 5);

    panel_below_sz->Add(search_sz, 1, wxEXPAND);
    panel_below_sz->Add(interval_sz, 1, wxEXPAND);
    panel_below_sz->Add(total_sz, 1, wxEXPAND);
    panel_below_sz->Add(grid, 1, wxEXPAND | wxALL, 5);
    panel_below_sz->Add(buttons_sz, 0, wxALIGN_CENTER_HORIZONTAL);
    panel_below_sz->AddGrowableRow(3);
    panel_below_sz->AddGrowableCol(0);
    panel_sz->Add(panel_below_sz, 1, wxEXPAND | wxALL, 5);
    panel->SetSizer(panel_sz);

    top_sz->Add(panel, 1, wxEXPAND | wxALL, 5);
    SetSizer(top_sz);
    top_sz->Fit(this);
    Layout();
}
