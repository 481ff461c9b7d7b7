#pragma once

// Layout of the options menu behind the main menu's "+ Opciones": the user
// note, settings, the password change and cancel, one under the other. The
// behaviour is MainMenuAdditionFrm's.

#include <wx/frame.h>

class wxButton;
class wxPanel;
class wxStatusBar;

enum {
    wxID_INV_NOTE = 211,
    wxID_INV_SETTINGS = 212,
    wxID_INV_CHANGE_PASSWORD = 213,
    wxID_INV_CLOSE_CASH = 214,
};

class MainMenuAdditionFrmDsgn : public wxFrame {
  public:
    // The frame always has the full default frame style; `style` is not used.
    MainMenuAdditionFrmDsgn(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                            const wxSize &size, long style = wxDEFAULT_FRAME_STYLE);

    wxButton *btnNote;
    wxButton *btnOptions;
    wxButton *btnChangePwd;
    wxButton *btnCancel;
    wxPanel *panel;
    wxStatusBar *status; // stays empty

  protected:
    void set_properties();
    void do_layout();
};
