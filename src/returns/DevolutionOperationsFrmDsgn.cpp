/*
 * Creates every control of the devolution list frame on one panel, plus a two-field status bar.
 * Labels that the derived frame sets again start with plain English text. set_properties and
 * do_layout are not called here; the derived frame calls them from its Settings, layout last,
 * after the controls are filled.
 */
#include "returns/DevolutionOperationsFrmDsgn.h"

#include <initializer_list>

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "returns/return_labels.h"
#include "widgets/InvDBGrid.h"
#include "widgets/window_icon.h"

namespace {

// The label text is taken as UTF-8, as the returns labels are passed in.
wxStaticText *label(wxWindow *parent, const char *text) {
    return new wxStaticText(parent, wxID_ANY, wxString::FromUTF8(text));
}
wxTextCtrl *field(wxWindow *parent) {
    return new wxTextCtrl(parent, wxID_ANY, wxEmptyString);
}
// Both kind boxes start checked, so the first list shows customer devolutions and supplier returns
// alike.
wxCheckBox *kind_check(wxWindow *parent) {
    auto *check = new wxCheckBox(parent, wxID_ANY, wxEmptyString);
    check->SetValue(true);
    return check;
}

} // namespace

DevolutionOperationsFrmDsgn::DevolutionOperationsFrmDsgn(wxWindow *parent, int id,
                                                         const wxString &title, const wxPoint &pos,
                                                         const wxSize &size, long /*style*/)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL) {
    panel = new wxPanel(this, wxID_ANY);
    lblFillUp = label(panel, LABEL_RETURNS_FROM_CLIENT);
    chkFromClients = kind_check(panel);
    lblIssues = label(panel, LABEL_RETURNS_TO_SUPPLIER);
    chkToSuppliers = kind_check(panel);
    lblFrom = label(panel, "From:");
    txtFrom = field(panel);
    lblTo = label(panel, "To:");
    txtTo = field(panel);
    lblSearch = label(panel, "Search:");
    txtSearch = field(panel);
    m_gridHeader = new InvDBGrid(panel, wxID_ANY);
    m_gridDetails = new InvDBGrid(panel, wxID_ANY);
    // The view button uses wxID_OK and the others wxID_CANCEL and wxID_ADD; the derived frame's
    // event table binds its handlers through these ids.
    btnSave = new wxButton(panel, wxID_OK, "&Ver");
    btnCancel = new wxButton(panel, wxID_CANCEL, "&Cancel");
    btnAdd = new wxBitmapButton(panel, wxID_ADD,
                                wxArtProvider::GetBitmap(wxART_ADD_BOOKMARK, wxART_OTHER));
    // Two fields; the derived frame writes its messages into field 0.
    status = CreateStatusBar(2);
}

void DevolutionOperationsFrmDsgn::set_properties() {
    set_icon_of_top_window(this);
    m_gridHeader->SetMinSize(wxSize(470, 300));
    m_gridDetails->SetMinSize(wxSize(470, 150));
}

void DevolutionOperationsFrmDsgn::do_layout() {
    auto *frame_sizer = new wxBoxSizer(wxVERTICAL);
    auto *panel_sizer = new wxBoxSizer(wxVERTICAL);
    // Each row lays out its controls side by side, vertically centred, with 5 pixels after each.
    auto row = [](std::initializer_list<wxWindow *> items) {
        auto *sizer = new wxBoxSizer(wxHORIZONTAL);
        for (wxWindow *item : items)
            sizer->Add(item, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
        return sizer;
    };
    panel_sizer->Add(row({lblFillUp, chkFromClients, lblIssues, chkToSuppliers}), 0, wxALL, 5);
    panel_sizer->Add(row({lblFrom, txtFrom, lblTo, txtTo}), 0, wxALL, 5);
    panel_sizer->Add(row({lblSearch, txtSearch}), 0, wxALL, 5);
    // Proportions 2 and 1 give the notes grid two thirds of the spare height and the lines grid
    // one third.
    panel_sizer->Add(m_gridHeader, 2, wxEXPAND | wxALL, 5);
    panel_sizer->Add(m_gridDetails, 1, wxEXPAND | wxALL, 5);
    panel_sizer->Add(row({btnSave, btnCancel, btnAdd}), 0, wxALL, 5);
    panel->SetSizer(panel_sizer);
    frame_sizer->Add(panel, 1, wxEXPAND);
    SetSizer(frame_sizer);
    // Fit sizes the frame to its controls' minimum sizes, including the grids' 470 by 300 and 470
    // by 150 from set_properties.
    frame_sizer->Fit(this);
    Layout();
}
