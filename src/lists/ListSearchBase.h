#pragma once

// The face of every searchable list window whose owner fills the list row by
// row: a search label and text on top, a report list in the middle, a row of
// buttons at the bottom. A top-level frame (ListSearchBase) and a dialog
// (ListSearchBaseDlg, with a hidden add button that a subclass shows when it
// offers to create an entity).
//
// Layout only: no handler, no data, no column. A subclass, in its own
// settings step: set_properties(); its texts and titles; its columns; its rows;
// do_layout(); then connects its handlers to the ids below and gives the
// search text the focus.

#include <wx/dialog.h>
#include <wx/frame.h>

class wxBitmapButton;
class wxButton;
class wxListCtrl;
class wxPanel;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;

enum {
    wxID_ADD_RECORD = 101, // btnOk of ListSearchBase
    wxID_LISTBOX = 102,
    LBL_SEARCH_ID = 103,
    TXT_SEARCH_ID = 104,
    wxID_SEARCHBASE_ADD_ID = 1301, // btnAdd of both dialog bases
};

class ListSearchBase : public wxFrame {
  public:
    // Always the full default frame style; `style` is not used.
    ListSearchBase(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                   const wxSize &size, long style = wxDEFAULT_FRAME_STYLE);

    wxPanel *panel;
    wxStatusBar *statusbar;
    wxStaticText *lblSearch;
    wxTextCtrl *txtSearch;
    wxListCtrl *lstItems;
    wxButton *btnOk;
    wxButton *btnCancel;

  protected:
    // The top window's icon; the list at least 350 x 350.
    void set_properties();
    void do_layout();
};

class ListSearchBaseDlg : public wxDialog {
  public:
    ListSearchBaseDlg(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                      const wxSize &size, long style = wxDEFAULT_DIALOG_STYLE);

    wxPanel *panel;
    wxStaticText *lblSearch;
    wxTextCtrl *txtSearch;
    wxListCtrl *lstItems;
    wxButton *btnOk;
    wxButton *btnCancel;
    wxBitmapButton *btnAdd;

  protected:
    // The top window's icon; btnAdd hidden; the list at least 350 x 350.
    void set_properties();
    void do_layout();
};
