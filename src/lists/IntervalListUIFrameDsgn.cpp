/*
 * Creates the interval list window's controls on one panel and arranges them: a header of the two
 * date fields over a search row, then the virtual list, then the OK, Cancel and add buttons. The
 * constructor only creates the controls. set_properties and do_layout are protected and are not
 * called here, so a subclass calls them once its own settings are made.
 */
#include "lists/IntervalListUIFrameDsgn.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "widgets/window_icon.h"
#include "lists/interval_layout.h"
#include "lists/list_labels.h"
#include "lists/search_list_layout.h"

IntervalListUIFrameDsgn::IntervalListUIFrameDsgn(wxWindow *parent, int id, const wxString &title,
                                                 const wxPoint &pos, const wxSize &size)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL, "frame") {
    m_panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                          wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    m_lblFrom = interval_date_label(m_panel, LABEL_INTERVAL_FROM);
    m_txtFrom = interval_date_text(m_panel);
    m_lblTo = interval_date_label(m_panel, LABEL_INTERVAL_TO);
    m_txtTo = interval_date_text(m_panel);
    lblSearch = interval_date_label(m_panel, LABEL_INTERVAL_SEARCH);
    txtSearch = search_list_text(m_panel, wxID_ANY);
    m_lstHeader = new wxVirtualListCtrl(m_panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                        wxLC_REPORT | wxLC_VIRTUAL | wxSUNKEN_BORDER, false);
    // OK gets no stock id, while Cancel and add get wxID_CANCEL and wxID_ADD, so the subclass
    // connects OK's handler itself.
    btnOk = interval_button(m_panel, wxID_ANY, LABEL_INTERVAL_OK);
    btnCancel = interval_button(m_panel, wxID_CANCEL, LABEL_INTERVAL_CANCEL);
    btnAdd = search_list_add_button(m_panel, wxID_ADD);
    // Two status fields with the default status bar style, unlike the single, style-0 bar of the
    // other interval base.
    statusbar = CreateStatusBar(2, wxSTB_DEFAULT_STYLE, wxID_ANY, "status_line");
}

void IntervalListUIFrameDsgn::set_properties() {
    set_icon_of_top_window(this);
    txtSearch->SetMinSize(wxSize(200, -1));
}

void IntervalListUIFrameDsgn::do_layout() {
    // One column with a 10-pixel vertical gap between the header, the list and the button row.
    auto *panel_below_sz = new wxFlexGridSizer(4, 1, 10, 0);
    // Two rows with no gaps: the date fields, then the search row.
    auto *header_sz = new wxFlexGridSizer(2, 1, 0, 0);
    header_sz->Add(interval_dates_sizer(m_lblFrom, m_txtFrom, m_lblTo, m_txtTo), 1, wxEXPAND, 0);
    // One row of label and text with 2 pixels between them and a 1-pixel vertical gap.
    filter_list_search_sz = new wxFlexGridSizer(1, 2, 1, 2);
    filter_list_search_sz->Add(lblSearch, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    filter_list_search_sz->Add(txtSearch, 0, 0, 0);
    header_sz->Add(filter_list_search_sz, 1, wxEXPAND, 0);
    panel_below_sz->Add(header_sz, 1, wxEXPAND, 0);
    panel_below_sz->Add(m_lstHeader, 1, wxEXPAND, 0);
    panel_below_sz->Add(interval_buttons_sizer(btnOk, btnCancel, btnAdd), 1, wxEXPAND, 0);
    // Only row 1, the list, and the single column take extra space, so the header and buttons keep
    // their height when the window is resized.
    panel_below_sz->AddGrowableRow(1);
    panel_below_sz->AddGrowableCol(0);
    interval_install(this, m_panel, panel_below_sz);
    // Centred last, after interval_install, so the position is computed from the laid-out size.
    Centre(wxBOTH);
}
