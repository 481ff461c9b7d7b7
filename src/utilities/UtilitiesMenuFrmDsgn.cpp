/*
 * Builds the utilities menu's widgets: a borderless panel holding four buttons made by
 * menu_button, with the ids that UtilitiesMenuFrm's handlers answer to, and a one-field status
 * bar. The constructor only creates them. do_layout is a separate protected step that stacks the
 * buttons and sizes the frame, so it has to run after construction or the buttons sit unplaced.
 */
#include "utilities/UtilitiesMenuFrmDsgn.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>

#include "window_services/menu_helpers.h"

UtilitiesMenuFrmDsgn::UtilitiesMenuFrmDsgn(wxWindow *parent, int id, const wxString &title,
                                           const wxPoint &pos, const wxSize &size)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame") {
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxBORDER_NONE);
    btnRunQuery = menu_button(panel, wxID_RUN_QUERY, _("Execute"));
    btnRunSelect = menu_button(panel, wxID_RUN_SELECT, _("Run Select"));
    btnBackup = menu_button(panel, wxID_BACKUP_SQLITE_DB, _("Backup"));
    btnCancel = menu_button(panel, wxID_CANCEL, "&Cancelar");
    status = CreateStatusBar(1, wxSTB_DEFAULT_STYLE, wxID_ANY, "status_line");
}

// Each button gets a 10-pixel gap above it and 10-pixel side margins, with one more gap after the
// last. Fit then sets the frame to the column's minimum size, so the size given to the constructor
// does not last.
void UtilitiesMenuFrmDsgn::do_layout() {
    auto *column = new wxBoxSizer(wxVERTICAL);
    for (wxButton *button : {btnRunQuery, btnRunSelect, btnBackup, btnCancel}) {
        column->AddSpacer(10);
        column->Add(button, 0, wxLEFT | wxRIGHT | wxEXPAND, 10);
    }
    column->AddSpacer(10);
    panel->SetSizer(column);
    auto *frame_sizer = new wxBoxSizer(wxVERTICAL);
    frame_sizer->Add(panel, 1, wxEXPAND);
    SetSizer(frame_sizer);
    frame_sizer->Fit(this);
    Layout();
}
