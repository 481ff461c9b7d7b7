/*
 * Builds the forward payment window's controls in the constructor. set_properties sets the icon
 * and the note's minimum size, and do_layout puts everything in a two-column grid above Save and
 * Cancel. It then fits the frame, taking into account the size the caller asked for.
 */
#include "purchases/ForwardPaymentFrmDsgn.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "widgets/fit_to_texts.h"
#include "widgets/window_icon.h"

ForwardPaymentFrmDsgn::ForwardPaymentFrmDsgn(wxWindow *parent, wxWindowID id, const wxString &title,
                                             const wxPoint &pos, const wxSize &size)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame"),
      m_requested_size(size) {
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    lblSupplier = new wxStaticText(panel, wxID_ANY, "Supplier");
    btnSupplier = new wxButton(panel, wxID_ANY, "...");
    // The empty labels fill the grid's first column, so the chosen supplier and the chosen amount
    // appear under their buttons.
    lblTrickNone = new wxStaticText(panel, wxID_ANY, wxEmptyString);
    lblSupplierInfo = new wxStaticText(panel, wxID_ANY, wxEmptyString);
    lblAmount = new wxStaticText(panel, wxID_ANY, "Amount:");
    btnPaymentsAmount = new wxButton(panel, wxID_ANY, "...");
    lblTrickNone2 = new wxStaticText(panel, wxID_ANY, wxEmptyString);
    lblAmountData = new wxStaticText(panel, wxID_ANY, wxEmptyString);
    lblNote = new wxStaticText(panel, wxID_ANY, "Note:");
    txtNote = new wxTextCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             wxTE_MULTILINE);
    btnSave = new wxButton(panel, wxID_ANY, "&Grabar");
    btnCancel = new wxButton(panel, wxID_ANY, "&Cancelar");
    // A status bar with a single field, used for the messages of validation and of a failed save.
    status = CreateStatusBar(1, wxSTB_DEFAULT_STYLE, wxID_ANY, "status_line");
}

void ForwardPaymentFrmDsgn::set_properties() {
    set_icon_of_top_window(this);
    txtNote->SetMinSize(wxSize(200, 200));
}

void ForwardPaymentFrmDsgn::do_layout() {
    // The grid has five rows of two: supplier, supplier name, amount, amount shown, and note.
    auto *fields = new wxFlexGridSizer(5, 2, 5, 5);
    fields->Add(lblSupplier, 0, wxALIGN_CENTER_VERTICAL, 0);
    fields->Add(btnSupplier, 0, wxEXPAND, 0);
    fields->Add(lblTrickNone, 0, 0, 0);
    fields->Add(lblSupplierInfo, 0, wxEXPAND, 0);
    fields->Add(lblAmount, 0, wxALIGN_CENTER_VERTICAL, 0);
    fields->Add(btnPaymentsAmount, 0, wxEXPAND, 0);
    fields->Add(lblTrickNone2, 0, 0, 0);
    fields->Add(lblAmountData, 0, wxEXPAND, 0);
    fields->Add(lblNote, 0, 0, 0);
    fields->Add(txtNote, 1, wxEXPAND, 0);
    // Row 4 (0-based) is the note's, and column 1 holds the buttons and values, so extra space
    // goes to the note.
    fields->AddGrowableRow(4);
    fields->AddGrowableCol(1);

    auto *buttons = new wxFlexGridSizer(1, 2, 0, 5);
    buttons->Add(btnSave, 0, wxEXPAND, 0);
    buttons->Add(btnCancel, 0, wxEXPAND, 0);

    auto *column = new wxFlexGridSizer(2, 1, 15, 15);
    column->Add(fields, 1, wxEXPAND | wxALL, 10);
    column->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    // In the outer column only the fields grow; the Save and Cancel row keeps its height, aligned
    // right.
    column->AddGrowableRow(0);
    column->AddGrowableCol(0);
    panel->SetSizer(column);

    auto *frame_sizer = new wxBoxSizer(wxVERTICAL);
    frame_sizer->Add(panel, 1, wxEXPAND, 0);
    SetSizer(frame_sizer);
    // The fit runs after SetSizer, because it is based on the sizers just set, and it is given the
    // size the caller asked for.
    fit_keeping_larger_size(this, m_requested_size);
}
