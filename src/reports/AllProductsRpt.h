#pragma once

// Layout of the report window: a read-only grid over a query's rows filling
// the frame, a File menu (print, page set-up, preview, the optional entries
// the configuration record asks for, export, cancel), a Help menu with the
// About box, and a one-field status line. The behaviour is
// AllProductsRptImpl's; other report windows build on this layout too.

#include <wx/frame.h>

#include "reports/report_config_rules.h"

class DbGridTable;
class InvDBGrid;
class wxMenuBar;
class wxPanel;
class wxStatusBar;

enum {
    wxID_PRINT_PREVIEW = 801,
    wxID_PRINT_PAGE_SETUP = 802,
    wxID_PRINT_EXPORT_CSV = 803,
    wxID_FILTER_BY_SUPPLIER = 804,
    wxID_FILTER_BY_DATE_RANGE = 805,
    wxID_MENU_NK_FILTER_THE_SIZES = 806,
    wxID_MENU_DISABLE_PRODUCTS = 807,
    wxID_MENU_MAKE_ORDER = 808,
    wxID_MENU_RIGHT_CLICK = 809,
    wxID_CANCEL_VOID = 810,
};

// The size the report menus open a report with.
inline const wxSize REPORT_FRAME_SIZE(600, 500);

class AllProductsRpt : public wxFrame {
  public:
    // The frame always has the full default frame style; `style` is not used.
    // The File menu follows the record's menu bits; the record is read, not
    // kept.
    AllProductsRpt(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                   const wxSize &size, long style, report_info_bean_t info);
    ~AllProductsRpt() override = default;

    InvDBGrid *m_grid;
    DbGridTable *m_table = nullptr; // made by the behaviour class
    bool m_is_previous_frame_visible;
    wxPanel *panel;
    wxMenuBar *menubar;
    wxStatusBar *statusbar;

  protected:
    void set_properties();
    void do_layout();

  private:
    wxSize m_opened_size; // the frame is never laid out smaller
};
