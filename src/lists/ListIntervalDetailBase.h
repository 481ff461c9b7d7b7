#pragma once

// The face of the document lists of an interval that show a header list over
// a detail list (stock takes, transfers, write-offs): "From:" and "To:" date
// fields, the two lists sharing the height, OK, Cancel and an add button.
// Layout only: it loads nothing, connects nothing and shows no date; its
// subclasses call set_properties and do_layout and add the behaviour.

#include <wx/frame.h>

class wxBitmapButton;
class wxButton;
class wxListCtrl;
class wxPanel;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;

enum {
    wxID_STOCKTX_ADD = 1401,
    wxID_STOCKTX_LIST = 1402, // the header list
};

class ListIntervalDetailBase : public wxFrame {
  public:
    // The default frame style with tab traversal; `style` is not used.
    ListIntervalDetailBase(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                           const wxSize &size, long style = wxDEFAULT_FRAME_STYLE);

    void HideAddButton();

    wxStaticText *m_lblFrom;
    wxTextCtrl *m_txtFrom;
    wxStaticText *m_lblTo;
    wxTextCtrl *m_txtTo;
    wxListCtrl *m_lstHeader;
    wxListCtrl *m_lstDetail;
    wxButton *btnOk;
    wxButton *btnCancel;
    wxBitmapButton *btnAdd;
    wxPanel *m_panel;
    wxStatusBar *statusbar;

  protected:
    // The top window's icon.
    void set_properties();
    void do_layout();
};
