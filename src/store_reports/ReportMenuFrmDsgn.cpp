/*
 * Builds the frame shared by the reports menus. The constructor creates a borderless panel, one
 * button per entry in entry order, and a one-field status bar. do_layout, which the constructor
 * does not call, later stacks those buttons in a column by the chosen style and sizes the frame
 * around them.
 */
#include "store_reports/ReportMenuFrmDsgn.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>

#include "window_services/menu_helpers.h"

ReportMenuFrmDsgn::ReportMenuFrmDsgn(wxWindow *parent, wxWindowID id, const wxString &title,
                                     const wxPoint &pos, const wxSize &size,
                                     std::initializer_list<report_menu_entry> entries,
                                     report_menu_style style)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame"), m_style(style) {
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxBORDER_NONE);
    for (const report_menu_entry &entry : entries)
        buttons.push_back(menu_button(panel, entry.id, wxString::FromUTF8(entry.label)));
    status = CreateStatusBar(1, wxSTB_DEFAULT_STYLE, wxID_ANY, "status_line");
}

void ReportMenuFrmDsgn::do_layout() {
    auto *column = new wxBoxSizer(wxVERTICAL);
    // Stretched: proportion 1 splits the height equally, so five buttons each get a fifth of what
    // is left after their 5-pixel borders.
    for (wxButton *button : buttons)
        if (m_style == report_menu_style::stretched)
            column->Add(button, 1, wxALL | wxEXPAND, 5);
        else {
            column->AddSpacer(10);
            column->Add(button, 0, wxEXPAND);
        }
    auto *frame_sizer = new wxBoxSizer(wxVERTICAL);
    if (m_style == report_menu_style::stretched) {
        panel->SetSizer(column);
        frame_sizer->Add(panel, 1, wxEXPAND);
    } else {
        // Spaced: the 10-pixel border wraps the whole column, not each button, so the first button
        // sits 20 pixels below the panel's top: 10 of border plus its own 10 spacer.
        auto *bordered = new wxBoxSizer(wxVERTICAL);
        bordered->Add(column, 1, wxALL | wxEXPAND, 10);
        panel->SetSizer(bordered);
        frame_sizer->Add(panel, 1, wxEXPAND);
    }
    SetSizer(frame_sizer);
    // Fit resizes the frame to the sizer's minimum size, so the size given to the constructor does
    // not last once the layout runs.
    frame_sizer->Fit(this);
    Layout();
    if (m_style == report_menu_style::stretched) Centre(wxBOTH);
}
