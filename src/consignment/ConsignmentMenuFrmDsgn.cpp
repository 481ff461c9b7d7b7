/*
 * Creates the consignment menu's panel, four buttons and one-field status bar in the constructor,
 * and arranges them only when do_layout runs. do_layout stacks the buttons inside a panel that
 * fills the frame. The subclass must call do_layout after construction, because the constructor
 * places nothing.
 */
#include "consignment/ConsignmentMenuFrmDsgn.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>

#include "purchases/purchase_labels.h"
#include "widgets/fit_to_texts.h"
#include "window_services/menu_helpers.h"

ConsignmentMenuFrmDsgn::ConsignmentMenuFrmDsgn(wxWindow *parent, wxWindowID id,
                                               const wxString &title, const wxPoint &pos,
                                               const wxSize &size)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame") {
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    btnRecordingConsignees =
        menu_button(panel, wxID_ANY, wxString::FromUTF8(LABEL_FILL_UP_MENU_BUTTON));
    btnConsigneesCarrying = menu_button(panel, wxID_ANY, "Procesar Consi&gnados");
    btnOperationsList = menu_button(panel, wxID_ANY, "Consulta de Ope&raciones");
    // Cancel is the only button with a fixed id, wxID_CANCEL; the other three get generated ids.
    btnCancel = menu_button(panel, wxID_CANCEL, "&Cancelar");
    status = CreateStatusBar(1, 0, wxID_ANY, "status_line");
}

void ConsignmentMenuFrmDsgn::do_layout() {
    auto *buttons = new wxBoxSizer(wxVERTICAL);
    buttons->AddSpacer(10);
    add_menu_buttons(buttons,
                     {btnRecordingConsignees, btnConsigneesCarrying, btnOperationsList, btnCancel},
                     0, 0, 10);
    auto *panel_sizer = new wxBoxSizer(wxVERTICAL);
    panel_sizer->Add(buttons, 1, wxEXPAND | wxALL, 10);
    panel->SetSizer(panel_sizer);
    auto *frame_sizer = new wxBoxSizer(wxVERTICAL);
    frame_sizer->Add(panel, 1, wxEXPAND);
    SetSizer(frame_sizer);
    // Fit shrinks the frame to the sizers' minimum before fit_to_texts adjusts it. Layout then
    // places the children at the resulting size.
    frame_sizer->Fit(this);
    fit_to_texts(this);
    Layout();
}
