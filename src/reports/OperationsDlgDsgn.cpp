/*
 * Builds the picker's widgets on one panel in the constructor. set_properties and do_layout are
 * left for the derived dialog to call, in that order, because the sizers fit the dialog around the
 * minimum sizes that set_properties sets. The constructor ignores `style` and always opens with a
 * caption, system menu, close box and tab traversal. The three helpers give every check box, label
 * and text field the same flags and a fixed window name, and pass their labels through the
 * translation lookup.
 */
#include "reports/OperationsDlgDsgn.h"

#include <initializer_list>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "widgets/window_icon.h"
#include "widgets/InvDBGrid.h"

namespace {

wxCheckBox *hidden_check(wxWindow *parent, const char *label) {
    return new wxCheckBox(parent, wxID_ANY, _(label), wxDefaultPosition, wxDefaultSize, 0,
                          wxDefaultValidator, "check");
}
wxStaticText *label(wxWindow *parent, const char *text) {
    return new wxStaticText(parent, wxID_ANY, _(text), wxDefaultPosition, wxDefaultSize, 0,
                            "staticText");
}
wxTextCtrl *field(wxWindow *parent) {
    return new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                          wxDefaultValidator, "text");
}

} // namespace

OperationsDlgDsgn::OperationsDlgDsgn(wxWindow *parent, int id, const wxString &title,
                                     const wxPoint &pos, const wxSize &size, long /*style*/)
    : wxDialog(parent, id, title, pos, size,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL, "dialog") {
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    chkPurchases = hidden_check(panel, "PurchasesHide");
    chkSales = hidden_check(panel, "SalesHide");
    chkReturns = hidden_check(panel, "ReturnsHide");
    chkDevolutions = hidden_check(panel, "DevolutionsHide");
    lblFrom = label(panel, "From:");
    txtFrom = field(panel);
    lblTo = label(panel, "To:");
    txtTo = field(panel);
    lblSearch = label(panel, "Search:");
    txtSearch = field(panel);
    m_gridHeader = new InvDBGrid(panel, wxID_ANY);
    m_gridDetails = new InvDBGrid(panel, wxID_ANY);
    // OperationsDlg's set_labels replaces these button labels and the field labels.
    btnSave = new wxButton(panel, wxID_OK, _("&Ver"), wxDefaultPosition, wxDefaultSize, 0,
                           wxDefaultValidator, "button");
    btnCancel = new wxButton(panel, wxID_CANCEL, _("&Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, "button");
}

void OperationsDlgDsgn::set_properties() {
    set_icon_of_top_window(this);
    // The sizers fit the dialog around these minimums, 470 by 300 for the documents and 470 by 150
    // for the lines.
    m_gridHeader->SetMinSize(wxSize(470, 300));
    m_gridDetails->SetMinSize(wxSize(470, 150));
}

void OperationsDlgDsgn::do_layout() {
    auto *dialog_sizer = new wxBoxSizer(wxVERTICAL);
    auto *panel_sizer = new wxBoxSizer(wxVERTICAL);
    // options_sz is kept in a member so that the derived dialog can hide the check boxes after the
    // layout.
    options_sz = new wxFlexGridSizer(0, 0, 5, 5);
    for (wxWindow *check : {chkPurchases, chkSales, chkReturns, chkDevolutions})
        options_sz->Add(check);
    auto *dates_sz = new wxFlexGridSizer(0, 0, 5, 5);
    for (wxWindow *item : std::initializer_list<wxWindow *>{lblFrom, txtFrom, lblTo, txtTo})
        dates_sz->Add(item);
    auto *search_sz = new wxFlexGridSizer(0, 0, 5, 5);
    search_sz->Add(lblSearch);
    search_sz->Add(txtSearch);
    // One row of two equal cells, each button expanded to fill its cell.
    auto *buttons_sz = new wxGridSizer(1, 2, 5, 5);
    buttons_sz->Add(btnSave, 0, wxEXPAND, 0);
    buttons_sz->Add(btnCancel, 0, wxEXPAND, 0);
    panel_sizer->Add(options_sz);
    panel_sizer->Add(dates_sz);
    panel_sizer->Add(search_sz);
    panel_sizer->Add(m_gridHeader);
    // A spacer 15 pixels high, with a 5-pixel border, separates the two grids.
    panel_sizer->Add(0, 15, 0, wxEXPAND | wxALL, 5);
    panel_sizer->Add(m_gridDetails);
    panel_sizer->Add(buttons_sz);
    panel->SetSizer(panel_sizer);
    // The panel takes all of the dialog's space inside a 5-pixel border, and Fit sizes the dialog
    // to the panel's minimum.
    dialog_sizer->Add(panel, 1, wxALL | wxEXPAND, 5);
    SetSizer(dialog_sizer);
    dialog_sizer->Fit(this);
    Layout();
}
