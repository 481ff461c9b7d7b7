/*
 * Creates every widget of the operations browser in the constructor and leaves two steps to the
 * subclass. set_properties sets the icon, the grids' minimum sizes, and ticks all three kind
 * boxes. do_layout stacks the kind row, the date row, the search row, both grids and the button
 * pair into a panel that fills the frame. All controls are children of the panel, and the frame
 * gets a two-field status bar.
 */
#include "consignment/ConsignmentOperationsFrmDsgn.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "widgets/window_icon.h"

ConsignmentOperationsFrmDsgn::ConsignmentOperationsFrmDsgn(wxWindow *parent, int id,
                                                           const wxString &title,
                                                           const wxPoint &pos, const wxSize &size)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL, "frame") {
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxBORDER_NONE);
    // These small factories give every label, check box and text box the panel as parent, with the
    // same style and name.
    auto label = [this](const char *text) { return new wxStaticText(panel, wxID_ANY, text); };
    auto check = [this] {
        return new wxCheckBox(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "check");
    };
    auto text = [this] {
        return new wxTextCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "text");
    };
    lblFillUp = label("Consignments");
    chkFillUp = check();
    lblIssues = label("Issues");
    chkIssues = check();
    lblReturns = label("Returns");
    chkReturns = check();
    lblFrom = label("&Desde:");
    txtFrom = text();
    lblTo = label("&Hasta:");
    txtTo = text();
    lblSearch = label("&Buscar:");
    txtSearch = text();
    m_gridHeader = new InvDBGrid(panel, wxID_ANY);
    m_gridDetails = new InvDBGrid(panel, wxID_ANY);
    // The buttons carry wxID_OK and wxID_CANCEL because the subclass binds its handlers by id, not
    // by pointer.
    btnSave = new wxButton(panel, wxID_OK, "&Ver");
    btnCancel = new wxButton(panel, wxID_CANCEL, "&Cancelar");
    statusbar = CreateStatusBar(2, wxSTB_DEFAULT_STYLE, wxID_ANY, "status_line");
}

void ConsignmentOperationsFrmDsgn::set_properties() {
    set_icon_of_top_window(this);
    m_gridHeader->SetMinSize(wxSize(260, 220));
    m_gridDetails->SetMinSize(wxSize(470, 150));
    // All kinds start ticked, so the first list shows fill-ups, settlements and returns.
    for (wxCheckBox *kind : {chkFillUp, chkIssues, chkReturns})
        kind->SetValue(true);
}

void ConsignmentOperationsFrmDsgn::do_layout() {
    // Each row is a one-row flex grid with one column per item, centred vertically with 5-pixel
    // gaps. For example, the kind row has 6 columns for its three label and box pairs.
    auto row = [](int columns, std::initializer_list<wxWindow *> items) {
        auto *sizer = new wxFlexGridSizer(1, columns, 5, 5);
        for (wxWindow *item : items)
            sizer->Add(item, 0, wxALIGN_CENTER_VERTICAL);
        return sizer;
    };
    // A grid sits in a 1x1 flex sizer whose only row and column grow, so the grid fills whatever
    // space its cell is given.
    auto grid_cell = [](wxWindow *grid) {
        auto *sizer = new wxFlexGridSizer(1, 1, 0, 0);
        sizer->Add(grid, 1, wxEXPAND);
        sizer->AddGrowableRow(0);
        sizer->AddGrowableCol(0);
        return sizer;
    };
    auto *content = new wxBoxSizer(wxVERTICAL);
    content->Add(row(6, {lblFillUp, chkFillUp, lblIssues, chkIssues, lblReturns, chkReturns}), 0,
                 wxALL, 5);
    content->Add(row(4, {lblFrom, txtFrom, lblTo, txtTo}), 0, wxALL, 5);
    content->Add(row(2, {lblSearch, txtSearch}), 0, wxALL, 5);
    // Both grids have proportion 1, so extra height is split evenly between documents and lines.
    content->Add(grid_cell(m_gridHeader), 1, wxEXPAND | wxALL, 5);
    content->Add(grid_cell(m_gridDetails), 1, wxEXPAND | wxALL, 5);
    auto *buttons = new wxGridSizer(1, 2, 5, 5);
    buttons->Add(btnSave, 0, wxEXPAND);
    buttons->Add(btnCancel, 0, wxEXPAND);
    content->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    panel->SetSizer(content);
    auto *frame_sizer = new wxBoxSizer(wxVERTICAL);
    frame_sizer->Add(panel, 1, wxEXPAND);
    SetSizer(frame_sizer);
    // Fit uses the grids' minimum sizes only if set_properties ran before do_layout.
    frame_sizer->Fit(this);
    Layout();
    Centre(wxBOTH);
}
