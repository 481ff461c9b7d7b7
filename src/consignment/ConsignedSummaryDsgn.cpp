/*
 * Builds the widgets of the consigned summary frame and lays them out. The constructor creates
 * every label, the grid, the two buttons with the caller's ids and labels, and the status bar. A
 * subclass may then add a tool bar and fill the grid with show_rows, and calls set_properties and
 * then do_layout once its labels hold their final text, because do_layout sizes the frame to those
 * texts.
 */
#include "consignment/ConsignedSummaryDsgn.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include "widgets/DbGridTable.h"
#include "widgets/fit_to_texts.h"
#include "widgets/window_icon.h"

ConsignedSummaryDsgn::ConsignedSummaryDsgn(wxWindow *parent, wxWindowID id, const wxString &title,
                                           const wxPoint &pos, const wxSize &size, int ok_id,
                                           int cancel_id, const wxString &ok_label,
                                           const wxString &cancel_label,
                                           const wxString &count_label, int status_fields)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL, "frame") {
    // Every widget but the tool bar and status bar sits on this one panel, which do_layout sizes
    // inside the frame.
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxBORDER_NONE);
    auto label = [this](const wxString &text) { return new wxStaticText(panel, wxID_ANY, text); };
    lblSupplier = label(wxEmptyString);
    lblFrom = label("From:");
    lblFromValue = label("2012-01-01");
    lblTo = label("To:");
    lblToValue = label("2012-12-31");
    lblTotal = label(count_label);
    lblTotalAmountLbl = label("Importe:");
    lblTotalAmount1 = label("0.00");
    grid = new InvDBGrid(panel, wxID_ANY);
    grid->SetMargins(0, 0);
    btnOk = new wxButton(panel, ok_id, ok_label);
    btnCancel = new wxButton(panel, cancel_id, cancel_label);
    // ConsigneeFrm asks for one status field and ConsigneeIssueDlg for two.
    statusbar = CreateStatusBar(status_fields, wxSTB_DEFAULT_STYLE, wxID_ANY, "status_line");
}

void ConsignedSummaryDsgn::make_toolbar(std::initializer_list<tool_spec> tools) {
    // toolbar stays null until this runs, so only subclasses that call it have a tool bar.
    toolbar = CreateToolBar(wxTB_HORIZONTAL | wxTB_TEXT, wxID_ANY, "toolbar");
    for (const tool_spec &tool : tools)
        toolbar->AddTool(tool.id, tool.label, wxArtProvider::GetBitmap(tool.art, wxART_OTHER),
                         wxNullBitmap, wxITEM_NORMAL, wxEmptyString, wxEmptyString);
    toolbar->Realize();
}

void ConsignedSummaryDsgn::show_rows(recordset_t rows) {
    // An empty record set leaves the grid without a table.
    if (!recordset_first(rows)) return;
    auto *table = new DbGridTable;
    // The table hides the columns it marks as hidden before the data is set.
    table->SetFlagHideColums(true);
    table->SetData(rows);
    grid->ShowReadOnly(table);
    grid->AutoSize();
}

void ConsignedSummaryDsgn::set_properties() {
    set_icon_of_top_window(this);
    // A height of 200 px keeps room for the grid when it has few rows or none.
    grid->SetMinSize(wxSize(-1, 200));
}

void ConsignedSummaryDsgn::do_layout() {
    // Three rows of one column: the supplier, the interval, then the count and amount.
    auto *heading = new wxFlexGridSizer(3, 1, 5, 5);
    auto *supplier_row = new wxBoxSizer(wxHORIZONTAL);
    supplier_row->Add(lblSupplier, 0, wxALL, 2);
    auto *interval_row = new wxBoxSizer(wxHORIZONTAL);
    for (wxStaticText *text : {lblFrom, lblFromValue, lblTo, lblToValue})
        interval_row->Add(text, 0, wxALL, 2);
    auto *totals_row = new wxBoxSizer(wxHORIZONTAL);
    for (wxStaticText *text : {lblTotal, lblTotalAmountLbl, lblTotalAmount1})
        totals_row->Add(text, 0, wxALL, 2);
    heading->Add(supplier_row);
    heading->Add(interval_row);
    heading->Add(totals_row);

    // A one-by-two grid gives both buttons the same width.
    auto *buttons = new wxGridSizer(1, 2, 0, 5);
    buttons->Add(btnOk, 0, wxALL | wxEXPAND, 5);
    buttons->Add(btnCancel, 0, wxALL | wxEXPAND, 5);

    auto *content = new wxBoxSizer(wxVERTICAL);
    content->Add(heading, 0, wxEXPAND | wxALL, 5);
    content->Add(grid, 1, wxEXPAND | wxALL, 5);
    content->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    panel->SetSizer(content);

    auto *frame_sizer = new wxBoxSizer(wxVERTICAL);
    frame_sizer->Add(panel, 1, wxEXPAND | wxALL, 5);
    SetSizer(frame_sizer);
    // Fit sizes the frame to the sizers, fit_to_texts then adjusts it to the labels, and Layout
    // places the children in the final size.
    frame_sizer->Fit(this);
    fit_to_texts(this);
    Layout();
    // The tool bar takes its height from the client area once shown.
    SendSizeEvent();
    // A frame with no parent is centred on the screen instead.
    if (GetParent())
        CentreOnParent();
    else
        Centre(wxBOTH);
}
