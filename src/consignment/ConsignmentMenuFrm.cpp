/*
 * Gives the consignment menu its behaviour. The three menu buttons share GoSelectedFrame, which
 * builds the chosen window and passes it, with the menu, to open_from_menu. Cancel and the frame's
 * close box both end in OnBack, which destroys the menu and calls frm_mngr_back. The window is
 * laid out before any handler is bound.
 */
#include "consignment/ConsignmentMenuFrm.h"

#include <wx/button.h>
#include <wx/panel.h>

#include "window_services/frm_mngr.h"
#include "window_services/menu_helpers.h"
#include "consignment/ConsigneeOperationsFrm.h"
#include "consignment/ConsignmentOperationsFrm.h"
#include "purchases/ConsignFrm.h"
#include "widgets/window_icon.h"

ConsignmentMenuFrm::ConsignmentMenuFrm(wxWindow *parent, wxWindowID id, const wxString &title,
                                       const wxPoint &pos, const wxSize &size, long)
    : ConsignmentMenuFrmDsgn(parent, id, title, pos, size) {
    set_icon_of_top_window(this);
    do_layout();
    btnCancel->SetFocus();
    // One handler serves all three buttons and tells them apart by window id; each was created
    // with wxID_ANY, so each has its own id.
    for (wxButton *button : {btnRecordingConsignees, btnConsigneesCarrying, btnOperationsList})
        button->Bind(wxEVT_BUTTON, &ConsignmentMenuFrm::GoSelectedFrame, this);
    btnCancel->Bind(wxEVT_BUTTON, &ConsignmentMenuFrm::OnCancel, this);
    Bind(wxEVT_SIZE, &ConsignmentMenuFrm::OnResize, this);
    Bind(wxEVT_CLOSE_WINDOW, &ConsignmentMenuFrm::OnBack, this);
}

void ConsignmentMenuFrm::GoSelectedFrame(wxCommandEvent &event) {
    event.Skip();
    wxFrame *target = nullptr;
    // The fill-up window comes from new_fill_up_window. The other two windows take their button's
    // label as title and open as a 500 by 570 frame at (50, 50).
    if (event.GetId() == btnRecordingConsignees->GetId())
        target = new_fill_up_window();
    else if (event.GetId() == btnConsigneesCarrying->GetId())
        target = new ConsigneeOperationsFrm(nullptr, wxID_ANY,
                                            title_from_label(btnConsigneesCarrying->GetLabel()),
                                            wxPoint(50, 50), wxSize(500, 570));
    else if (event.GetId() == btnOperationsList->GetId())
        target = new ConsignmentOperationsFrm(nullptr, wxID_ANY,
                                              title_from_label(btnOperationsList->GetLabel()),
                                              wxPoint(50, 50), wxSize(500, 570));
    // An id that matches no button leaves target null, so nothing opens.
    if (target) open_from_menu(this, target, event.GetId());
}

void ConsignmentMenuFrm::OnResize(wxSizeEvent &event) {
    panel->SetSize(GetClientSize());
    event.Skip();
}

void ConsignmentMenuFrm::OnCancel(wxCommandEvent &event) {
    // Close(false) allows a veto and raises the close event, so destroying the menu and going back
    // both happen in OnBack.
    Close(false);
    event.Skip();
}

void ConsignmentMenuFrm::OnBack(wxCloseEvent &) {
    Destroy();
    frm_mngr_back();
}
