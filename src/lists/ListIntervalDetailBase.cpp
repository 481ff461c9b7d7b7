/*
 * Creates the header-and-detail interval window's controls on one panel and stacks the date row,
 * the header list, the detail list and the buttons in a single column. The constructor only
 * creates the controls. A subclass calls set_properties and do_layout, and may call HideAddButton
 * when it offers no creation.
 */
#include "lists/ListIntervalDetailBase.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "widgets/window_icon.h"
#include "lists/interval_layout.h"
#include "lists/list_labels.h"
#include "lists/search_list_layout.h"

ListIntervalDetailBase::ListIntervalDetailBase(wxWindow *parent, int id, const wxString &title,
                                               const wxPoint &pos, const wxSize &size,
                                               long /*style*/)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL, "frame") {
    m_panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                          wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    m_lblFrom = interval_date_label(m_panel, LABEL_INTERVAL_FROM);
    m_txtFrom = interval_date_text(m_panel);
    m_lblTo = interval_date_label(m_panel, LABEL_INTERVAL_TO);
    m_txtTo = interval_date_text(m_panel);
    // The header list alone gets a fixed id, wxID_STOCKTX_LIST, so a subclass can route its events
    // by id; the detail list gets wxID_ANY.
    m_lstHeader = new wxListCtrl(m_panel, wxID_STOCKTX_LIST, wxDefaultPosition, wxDefaultSize,
                                 wxLC_REPORT | wxSUNKEN_BORDER, wxDefaultValidator, "listCtrl");
    m_lstDetail = new wxListCtrl(m_panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxLC_REPORT | wxSUNKEN_BORDER, wxDefaultValidator, "listCtrl");
    btnOk = interval_button(m_panel, wxID_OK, LABEL_INTERVAL_OK);
    btnCancel = interval_button(m_panel, wxID_CANCEL, LABEL_INTERVAL_CANCEL);
    btnAdd = search_list_add_button(m_panel, wxID_ADD);
    // Style 0, so the bar has none of the default status bar flags, such as the size grip.
    statusbar = CreateStatusBar(1, 0, wxID_ANY, "status_line");
}

// A hidden window takes no space at the sizer's next layout; if this is called after do_layout,
// the gap stays until the window is laid out again.
void ListIntervalDetailBase::HideAddButton() {
    btnAdd->Hide();
}

void ListIntervalDetailBase::set_properties() {
    set_icon_of_top_window(this);
}

void ListIntervalDetailBase::do_layout() {
    // One column with no gaps between the date row, the two lists and the buttons.
    auto *panel_below_sz = new wxFlexGridSizer(5, 1, 0, 0);
    panel_below_sz->Add(interval_dates_sizer(m_lblFrom, m_txtFrom, m_lblTo, m_txtTo), 1, wxEXPAND,
                        0);
    panel_below_sz->Add(m_lstHeader, 1, wxEXPAND, 0);
    panel_below_sz->Add(m_lstDetail, 1, wxEXPAND, 0);
    panel_below_sz->Add(interval_buttons_sizer(btnOk, btnCancel, btnAdd), 1, wxEXPAND, 0);
    // Both lists' rows grow with the default proportion, so they share the extra height equally;
    // the date row and buttons keep theirs.
    panel_below_sz->AddGrowableRow(1);
    panel_below_sz->AddGrowableRow(2);
    panel_below_sz->AddGrowableCol(0);
    // Unlike the single-list interval window, nothing is centred here.
    interval_install(this, m_panel, panel_below_sz);
}
