#pragma once

// The face of every searchable list window whose list is virtual (it asks its
// owner for the cells it shows): a search label and text on top, the list, a
// row of buttons. A top-level frame (VirtualListSearchBase, with an optional
// first button and optional check-box pictures in the list) and a dialog
// (VirtualListSearchBaseDlg, with a hidden add button).
//
// Layout only, as ListSearchBase.h. A subclass also implements
// IListCtrlProcessor, hands itself to lstItems (SetListCtrlProcessor) and
// sets the list's item count after every load of its rows.

#include <wx/dialog.h>
#include <wx/frame.h>

#include "widgets/wxVirtualListCtrl.h"

class wxBitmapButton;
class wxButton;
class wxFlexGridSizer;
class wxPanel;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;

enum {
    wxID_VIRTUAL_ADD_RECORD = 201, // btnOk of VirtualListSearchBase
    wxID_VIRTUAL_LISTBOX = 202,
    LBL_VIRTUAL_SEARCH_ID = 203,
    TXT_VIRTUAL_SEARCH_ID = 204,
};

class VirtualListSearchBase : public wxFrame {
  public:
    // Always the full default frame style; `style` is not used. btnOne exists
    // only with `_is_button_one_enabled`; the list shows check-box pictures
    // with `_is_checked_list`.
    VirtualListSearchBase(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                          const wxSize &size, long style, bool _is_button_one_enabled,
                          bool _is_checked_list);

    wxPanel *panel;
    wxStatusBar *statusbar;
    wxStaticText *lblSearch;
    wxTextCtrl *txtSearch;
    wxVirtualListCtrl_t lstItems;
    wxButton *btnOne = nullptr;
    wxButton *btnOk;
    wxButton *btnCancel;
    wxFlexGridSizer *search_header = nullptr; // kept so that a subclass can hide the search row
    bool m_button_one_enabled;

  protected:
    // The top window's icon.
    void set_properties();
    void do_layout();
};

class VirtualListSearchBaseDlg : public wxDialog {
  public:
    VirtualListSearchBaseDlg(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                             const wxSize &size, long style = wxDEFAULT_DIALOG_STYLE);

    wxPanel *panel;
    wxStaticText *lblSearch;
    wxTextCtrl *txtSearch;
    wxVirtualListCtrl *lstItems;
    wxButton *btnOk;
    wxButton *btnCancel;
    wxBitmapButton *btnAdd;

  protected:
    // The top window's icon; btnAdd hidden.
    void set_properties();
    // The list keeps its natural size when the dialog grows.
    void do_layout();
};
