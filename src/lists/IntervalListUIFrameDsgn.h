#pragma once

// Layout of the interval list window: "From:" and "To:" date fields and a
// search row over a virtual list, OK, Cancel and an add button, and a status
// bar of two fields. The behaviour is IntervalListUIFrame's.

#include <wx/frame.h>

#include "widgets/wxVirtualListCtrl.h"

class wxBitmapButton;
class wxButton;
class wxFlexGridSizer;
class wxPanel;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;

class IntervalListUIFrameDsgn : public wxFrame {
  public:
    // The default frame style with tab traversal.
    IntervalListUIFrameDsgn(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                            const wxSize &size);

    wxStaticText *m_lblFrom;
    wxTextCtrl *m_txtFrom;
    wxStaticText *m_lblTo;
    wxTextCtrl *m_txtTo;
    wxStaticText *lblSearch;
    wxTextCtrl *txtSearch;
    wxVirtualListCtrl_t m_lstHeader;
    wxButton *btnOk;
    wxButton *btnCancel;
    wxBitmapButton *btnAdd;
    wxPanel *m_panel;
    wxStatusBar *statusbar;
    wxFlexGridSizer *filter_list_search_sz = nullptr; // kept so that the search row can be hidden

  protected:
    // The top window's icon; the search text at least 200 pixels wide.
    void set_properties();
    // Lays the widgets out, fits the window and centres it on the screen.
    void do_layout();
};
