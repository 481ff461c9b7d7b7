#pragma once

// The options menu, open to every user: the user note (the user's own or the
// one shared by all users, kept in table user_notes), "Settings" (which does
// nothing yet) and the voluntary password change. Closing it pops the form
// stack, which shows the main menu again.

#include "app/MainMenuAdditionFrmDsgn.h"
#include "foundation/registry/objects.h"

// The owner of the note every user shares: its user_notes rows carry this
// user id.
inline constexpr const char *SHARED_NOTE_OWNER_ID = "1";

class MainMenuAdditionFrm : public MainMenuAdditionFrmDsgn {
  public:
    MainMenuAdditionFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                        const wxSize &size, long style = wxDEFAULT_FRAME_STYLE);
    ~MainMenuAdditionFrm() override = default;

    // Asks "Compartido(a)?": Yes edits the shared note, No the logged-in
    // user's own, Cancel nothing. The note opens in the note dialog, read
    // fresh from the database; OK saves it (a first save inserts the row). A
    // failed save says so and gives the text back in the dialog.
    void GoNote(wxCommandEvent &event);
    void GoSettings(wxCommandEvent &event);
    // Hides this menu and opens the password change in its voluntary mode.
    void GoChangePassword(wxCommandEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnBack(wxCloseEvent &event);

  protected:
    objects_t m_app_objects;

  private:
    wxDECLARE_EVENT_TABLE();
};
