#pragma once

// Layout of the stock-take count-entry and review windows: a search box over
// the grid of the stock take's rows, OK and Cancel, a "&File" menu whose
// entries follow the flags and a "&Help" menu with "&About". Layout only.

#include <wx/frame.h>

class DbGridTable;
class InvDBGrid;
class wxButton;
class wxMenuBar;
class wxPanel;
class wxStatusBar;
class wxTextCtrl;

enum {
    wxID_INV_NOTE_ST = 1441,
    wxID_INV_PENDANT_ST = 1442,
    wxID_INV_ENTERED_ST = 1443,
    wxID_INV_FINISHING_STA = 1444,
    wxID_INV_REOPEN_ST = 1445,
    wxID_INV_HIGHLIHGT_DIFF_STR = 1446,
};

// The flags of the File menu's optional entries.
enum stock_take_menu_flags {
    STOCK_TAKE_MENU_SAVE = 1,
    STOCK_TAKE_MENU_FINISH = 2,
    STOCK_TAKE_MENU_REOPEN = 4,
    STOCK_TAKE_MENU_HIGHLIGHT = 8,
};

class StockTakeActionFrmDsgn : public wxFrame {
  public:
    // Always the default frame style; `style` is not used.
    StockTakeActionFrmDsgn(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                           const wxSize &size, long style, int flags);
    ~StockTakeActionFrmDsgn() override = default;

    wxTextCtrl *txtSearch;
    InvDBGrid *m_grid;
    DbGridTable *m_table = nullptr; // made by the behaviour class; the grid owns it once set
    wxButton *btnOk;
    wxButton *btnCancel;
    wxPanel *panel;
    wxMenuBar *menubar;
    wxStatusBar *statusbar;

  protected:
    void set_properties();
    void do_layout();
};
