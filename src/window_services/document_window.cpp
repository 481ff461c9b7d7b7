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
    if (saved_something)
        if (wxFrame *opener = frm_mngr_last_added_form()) {
            wxCommandEvent refresh(wxEVT_BUTTON, k_refresh_opener_id);
            opener->GetEventHandler()->ProcessEvent(refresh);
        }
    if (!run_modally) frm_mngr_back();
}
