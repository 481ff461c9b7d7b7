/*
 * Builds the options menu: four buttons stacked in a panel (note, settings, password change and
 * cancel) and an empty status bar. The frame is sized to fit the panel, then adjusted by
 * fit_to_texts before the last Layout.
 */
#include "app/MainMenuAdditionFrmDsgn.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>

#include "widgets/inventory_labels.h"
#include "window_services/menu_helpers.h"
#include "widgets/window_icon.h"
#include "widgets/fit_to_texts.h"

MainMenuAdditionFrmDsgn::MainMenuAdditionFrmDsgn(wxWindow *parent, int id, const wxString &title,
                                                 const wxPoint &pos, const wxSize &size,
                                                 long /*style*/)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame") {
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    btnNote = menu_button(panel, wxID_INV_NOTE, wxGetTranslation(wxString::FromUTF8(LABEL_NOTE)));
    btnOptions = menu_button(panel, wxID_INV_SETTINGS, _("Settings"));
    btnChangePwd = menu_button(panel, wxID_INV_CHANGE_PASSWORD, _("Cambiar Password"));
    // The Cancel button has no fixed id, so the derived class binds it itself.
    btnCancel = menu_button(panel, wxID_ANY, wxGetTranslation(wxString::FromUTF8(LABEL_CANCEL)));
    status = CreateStatusBar(1, 0, wxID_ANY, "status_line");
    set_properties();
    do_layout();
}

void MainMenuAdditionFrmDsgn::set_properties() {
    set_icon_of_top_window(this);
}

void MainMenuAdditionFrmDsgn::do_layout() {
    auto *frame_sizer = new wxBoxSizer(wxVERTICAL);
    auto *panel_sizer = new wxBoxSizer(wxVERTICAL);
    // The buttons appear in this order, from top to bottom.
    add_menu_buttons(panel_sizer, {btnNote, btnOptions, btnChangePwd, btnCancel}, 1, 5);
    panel->SetSizer(panel_sizer);
    frame_sizer->Add(panel, 0, wxEXPAND, 0);
    SetSizer(frame_sizer);
    // Fit sizes the frame to the panel first; fit_to_texts then works from that size.
    frame_sizer->Fit(this);
    fit_to_texts(this);
    Layout();
}
