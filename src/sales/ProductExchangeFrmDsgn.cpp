/*
 * Creates the product exchange window's controls on one borderless panel and arranges them in
 * sizers: two header rows (the document, then the customer), the grid, and the Save and Cancel
 * buttons. The constructor only creates the controls. set_properties and do_layout are separate
 * protected steps, and the constructor calls neither of them. do_layout ends by fitting the frame
 * to the sizers' minimum sizes, so minimum sizes set before it (the name label, the grid) decide
 * the frame's first size.
 */
#include "sales/ProductExchangeFrmDsgn.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

ProductExchangeFrmDsgn::ProductExchangeFrmDsgn(wxWindow *parent, int id, const wxString &title,
                                               const wxPoint &pos, const wxSize &size, long)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE) {
    // Every control below has this panel as its parent, and do_layout gives the panel the rows
    // sizer, so the whole window is laid out inside it.
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxBORDER_NONE | wxTAB_TRAVERSAL);
    lblDate = new wxStaticText(panel, wxID_ANY, _("&Date"));
    txtDate = new wxTextCtrl(panel, wxID_ANY, "20111017");
    lblReceiptNumberInfo = new wxStaticText(panel, wxID_ANY, _("Receipt &Number:"));
    txtReceiptNumber = new wxTextCtrl(panel, wxID_ANY, "bol-024");
    // The stock wxID_FIND id lets an event table route this button by id alone; wxBU_AUTODRAW
    // draws the button's border around the bitmap.
    btnSearchReceiptNumber =
        new wxBitmapButton(panel, wxID_FIND, wxArtProvider::GetBitmap(wxART_FIND, wxART_OTHER),
                           wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
    lblIsGift = new wxStaticText(panel, wxID_ANY, _("&Regalado"));
    chkIsGift = new wxCheckBox(panel, wxID_ANY, wxEmptyString);
    btnSearchClient = new wxButton(panel, wxID_ANY, _("Select Client"));
    lblClientName = new wxStaticText(panel, wxID_ANY, "label12345label12345");
    btnAdditionalDetails = new wxButton(panel, wxID_ANY, _("&Note"));
    grid = new wxGrid(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);
    // The stock ids wxID_SAVE and wxID_CANCEL let an event table bind Save and Cancel without
    // naming the buttons.
    btnSave = new wxButton(panel, wxID_SAVE, _("Save"));
    btnCancel = new wxButton(panel, wxID_CANCEL, _("Cancel"));
    // Two fields, so that a status text can be set in field 0 or field 1.
    statusbar = CreateStatusBar(2);
}

void ProductExchangeFrmDsgn::set_properties() {
    // The date can only be shown, not typed.
    txtDate->Enable(false);
    btnSearchReceiptNumber->SetToolTip(_("search sale doc"));
    // Sizes the bitmap button to its best size, so the sizer does not start it at the default
    // size.
    btnSearchReceiptNumber->SetSize(btnSearchReceiptNumber->GetBestSize());
    btnSearchClient->Enable(false);
    // Reserves 200 pixels of width for the customer's name, so the row does not jump when the
    // label text changes.
    lblClientName->SetMinSize(wxSize(200, -1));
    // Keeps the grid at least 625 by 300, and do_layout's Fit starts the frame from that.
    grid->SetMinSize(wxSize(625, 300));
}

void ProductExchangeFrmDsgn::do_layout() {
    auto *frame_sizer = new wxBoxSizer(wxVERTICAL);
    // One column of five rows: the header, the grid, the buttons and two spacers.
    auto *rows = new wxFlexGridSizer(5, 1, 0, 0);
    auto *header = new wxBoxSizer(wxVERTICAL);
    auto *document = new wxBoxSizer(wxHORIZONTAL);
    document->Add(lblDate, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    document->Add(txtDate, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    document->Add(lblReceiptNumberInfo, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    document->Add(txtReceiptNumber, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    document->Add(btnSearchReceiptNumber, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    auto *customer = new wxBoxSizer(wxHORIZONTAL);
    customer->Add(lblIsGift, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    customer->Add(chkIsGift, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    customer->Add(btnSearchClient, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    customer->Add(lblClientName, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    customer->Add(btnAdditionalDetails, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    header->Add(document, 0, 0, 0);
    header->Add(customer, 0, 0, 0);
    rows->Add(header, 0, wxEXPAND, 0);
    // The grid has proportion 1 and wxEXPAND, so it fills the column's width.
    rows->Add(grid, 1, wxALL | wxEXPAND, 5);
    auto *buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(btnSave, 0, wxALL, 5);
    buttons->Add(btnCancel, 0, wxALL, 5);
    // wxALIGN_RIGHT keeps Save and Cancel at the right edge of the column.
    rows->Add(buttons, 0, wxALIGN_RIGHT, 0);
    rows->AddSpacer(0);
    rows->AddSpacer(0); // the growable row: extra height goes below the buttons
    // Row index 4 is the second spacer, the last of the five rows.
    rows->AddGrowableRow(4);
    // The single column takes all extra width, so the header, grid and buttons widen with the
    // frame.
    rows->AddGrowableCol(0);
    panel->SetSizer(rows);
    // Proportion 1 with wxEXPAND makes the panel fill the frame's client area.
    frame_sizer->Add(panel, 1, wxEXPAND, 0);
    SetSizer(frame_sizer);
    // Sizes the frame to the minimum its sizers ask for.
    frame_sizer->Fit(this);
    Layout();
}
