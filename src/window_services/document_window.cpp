/*
 * Closes a document window, either modally by hiding it and ending its loop or else by destroying
 * it, and may then ask its opener on the form stack to reload.
 */
#include "window_services/document_window.h"

#include <wx/frame.h>

#include "widgets/modal_frame_runner.h"
#include "window_services/frm_mngr.h"

void close_document_window(wxFrame *window, ModalFrameRunner &modal, bool run_modally,
                           bool saved_something) {
    if (run_modally) {
        window->Hide();
        modal.End(0);
    } else {
        window->Destroy();
    }
    // This must run before frm_mngr_back, which pops the opener; after the pop the reload would
    // reach the window below it instead.
    if (saved_something) ask_opener_to_reload();
    if (!run_modally) frm_mngr_back();
}

void ask_opener_to_reload(int command_id, const wxString &text) {
    wxFrame *opener = frm_mngr_last_added_form();
    if (!opener) return;
    wxCommandEvent reload(wxEVT_BUTTON, command_id);
    reload.SetString(text);
    opener->GetEventHandler()->ProcessEvent(reload);
}
