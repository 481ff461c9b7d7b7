/*
 * Handles the options menu: the user note, settings and the voluntary password change. GoNote
 * chooses the note owner, loads or creates that owner's note through an owning pointer, and loops
 * the note dialog until a save succeeds or the user cancels. GoChangePassword hides this menu and
 * pushes it onto the form stack under the password window, and closing the menu pops the stack.
 */
#include "app/MainMenuAdditionFrm.h"

#include <memory>
#include <string>

#include <wx/button.h>
#include <wx/msgdlg.h>

#include "app/ChangePasswordFrm.h"
#include "window_services/frm_mngr.h"
#include "widgets/inventory_labels.h"
#include "entities/app_object_macros.h"
#include "entities/notes/inv_user_note.h"
#include "foundation/registry/app_context.h"
#include "widgets/MTextArea.h"

// clang-format off
wxBEGIN_EVENT_TABLE(MainMenuAdditionFrm, MainMenuAdditionFrmDsgn)
    EVT_BUTTON(wxID_INV_SETTINGS, MainMenuAdditionFrm::GoSettings)
    EVT_BUTTON(wxID_INV_CHANGE_PASSWORD, MainMenuAdditionFrm::GoChangePassword)
    EVT_BUTTON(wxID_INV_NOTE, MainMenuAdditionFrm::GoNote)
    EVT_CLOSE(MainMenuAdditionFrm::OnBack)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace {

    // Frees the note on every return path of GoNote.
    struct UserNoteDeleter {
        void operator()(inv_user_note_s *note) const { inv_user_note_free(note); }
    };
    using UserNotePtr = std::unique_ptr<inv_user_note_s, UserNoteDeleter>;

    // The owner's note as stored, or a new one of that owner when there is none.
    UserNotePtr open_user_note(conn_t conn, const char *owner_id) {
        UserNotePtr note(inv_user_note_alloc(conn));
        // When no row exists, the note gets its owner and is marked new, so its first save inserts
        // a row; a failed allocation returns a null pointer.
        if (note && !inv_user_note_find_by_user_id(note.get(), owner_id)) {
            INV_USER_NOTE_SET_USER_ID(note.get(), owner_id);
            inv_user_note_set_new_instance(note.get());
        }
        return note;
    }

} // namespace

MainMenuAdditionFrm::MainMenuAdditionFrm(wxWindow *parent, int id, const wxString &title,
                                         const wxPoint &pos, const wxSize &size, long style)
    : MainMenuAdditionFrmDsgn(parent, id, title, pos, size, style),
      m_app_objects(get_global_app_objects()) {
    // Cancel has no fixed id, so it is bound here rather than in the event table.
    btnCancel->Bind(wxEVT_BUTTON, &MainMenuAdditionFrm::OnCancel, this);
    btnNote->SetFocus();
}

void MainMenuAdditionFrm::GoNote(wxCommandEvent &event) {
    event.Skip();
    const wxString title = wxString::Format(wxString::FromUTF8(LABEL_OPERATION_NOTE), "");
    const int shared =
        wxMessageBox(_("Compartido(a)?"), title, wxYES_NO | wxCANCEL | wxICON_QUESTION, this);
    if (shared == wxCANCEL) return;
    const char *owner_id = shared == wxYES
                               ? SHARED_NOTE_OWNER_ID
                               : credentials_get_user_id(objects_get_credentials(m_app_objects));
    // Without a logged-in user id, nothing opens.
    if (!owner_id) return;
    // A copy, so the owner id stays valid for as long as the note is used.
    const std::string owner(owner_id);

    UserNotePtr note =
        open_user_note(objects_get<&connection_params_free>(m_app_objects), owner.c_str());
    if (!note) return;
    MTextArea dialog(this, wxID_ANY, title,
                     wxString::FromUTF8(INV_USER_NOTE_GET_CONTENT(note.get())), -1,
                     wxPoint(100, 100), wxSize(600, 480), wxRESIZE_BORDER | wxMAXIMIZE_BOX);
    // Each OK tries a save; a failure shows the message and reopens the dialog with the typed text
    // still in it; Cancel drops the edits.
    while (dialog.ShowModal() == wxID_OK) {
        INV_USER_NOTE_SET_CONTENT(note.get(), dialog.GetValue().utf8_string().c_str());
        if (inv_user_note_save(note.get(), owner.c_str())) break;
        wxMessageBox(_("La nota no se pudo guardar. El texto sigue en la ventana."), _("Error"),
                     wxOK | wxICON_INFORMATION, this);
    }
}

void MainMenuAdditionFrm::GoSettings(wxCommandEvent &event) {
    event.Skip();
}

void MainMenuAdditionFrm::GoChangePassword(wxCommandEvent &event) {
    Hide();
    auto *change = new ChangePasswordFrm(nullptr, wxID_ANY, "Chg Password", wxDefaultPosition,
                                         wxDefaultSize, wxCAPTION | wxCLOSE_BOX);
    change->set_properties();
    change->do_layout();
    change->SetMustChangePassword(false);
    change->Show();
    // Pushed after the hide, so that closing the password window shows this menu again.
    frm_mngr_add(this);
    event.Skip();
}

void MainMenuAdditionFrm::OnCancel(wxCommandEvent &event) {
    // Close(false) runs OnBack through EVT_CLOSE.
    Close(false);
    event.Skip();
}

void MainMenuAdditionFrm::OnBack(wxCloseEvent &) {
    Destroy();
    frm_mngr_back();
}
