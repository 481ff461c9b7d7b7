#pragma once

// Layout of the reports menus: a column of large buttons, the last one
// "&Cancelar", over a one-field status bar. Each menu gives its buttons as a
// table of ids and labels; the behaviour is ReportMenuFrm's and its groups'.

#include <initializer_list>
#include <vector>

#include <wx/frame.h>

class wxButton;
class wxPanel;
class wxStatusBar;

struct report_menu_entry {
    int id; // wxID_ANY for a button whose handler is bound to it directly
    const char *label;
};

// How the column shares the frame's height.
enum class report_menu_style {
    stretched, // every button takes an equal share, border 5; the frame is centred
    spaced,    // buttons keep their height, a gap of 10 before each, border 10
};

class ReportMenuFrmDsgn : public wxFrame {
  public:
    // The frame always has the default frame style.
    ReportMenuFrmDsgn(wxWindow *parent, wxWindowID id, const wxString &title, const wxPoint &pos,
                      const wxSize &size, std::initializer_list<report_menu_entry> entries,
                      report_menu_style style);

    wxPanel *panel;
    std::vector<wxButton *> buttons; // in the order of the entries; the last is Cancel
    wxStatusBar *status;

  protected:
    void do_layout();

  private:
    report_menu_style m_style;
};
