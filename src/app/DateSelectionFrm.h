#pragma once

// The transaction-date window: after the first login of a run, before the main
// menu, the user picks the business date under which the documents of the run
// are recorded. It proposes today, accepts any real date up to today (typed as
// eight digits, year, month and day), stores it in the business settings and
// opens the main menu. Cancel or the close box take today's date. While the
// form stack is being emptied (a refused forced password change) it sets
// today's date but opens nothing.

#include <wx/frame.h>

#include "foundation/registry/app_context.h"

class wxButton;
class wxPanel;
class wxStaticLine;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;

class DateSelectionFrm : public wxFrame {
  public:
    enum { wxID_SET_ENTERED_DATE = 1201, wxID_SET_TODAY = 1202 };

    DateSelectionFrm(wxWindow *parent, wxWindowID id, const wxString &title,
                     const wxPoint &pos = wxDefaultPosition, const wxSize &size = wxDefaultSize,
                     long style = wxCAPTION | wxTAB_TRAVERSAL | wxCLOSE_BOX);
    ~DateSelectionFrm() override;

    void set_properties();
    void do_layout();
    // Ok: a date the field's validator accepts becomes the transaction date and
    // the main menu opens; otherwise "Fecha Invalida" and the window stays.
    void OnAceptingDate(wxCommandEvent &event);
    // Cancel (and the close box): today becomes the transaction date.
    void OnChosingTodayDate(wxCommandEvent &event);
    void OnClose(wxCloseEvent &event);

    char *m_date_str_value = nullptr; // YYYYMMDD and a terminator; owned

    // The widgets, reached by the window tests too.
    wxStaticText *lblDate = nullptr;
    wxTextCtrl *txtDate = nullptr;
    wxStaticLine *lineBeforeButtons2 = nullptr;
    wxButton *btnAdd = nullptr;
    wxButton *btnClean = nullptr;
    wxPanel *panel = nullptr;
    wxStatusBar *statusbar = nullptr;

  private:
    // The date in the buffer becomes the transaction date; the main menu opens
    // when `open_menu`; the window goes.
    void take_date_and_leave(bool open_menu);

    objects_t m_app_objects = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// Creates the main menu (not shown yet), as the login and this window open it.
wxFrame *create_main_menu_frame();
