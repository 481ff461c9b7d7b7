/*
 * Builds the two non-virtual searchable list layouts, a frame and a dialog, from the same pieces:
 * a label-and-text search row, a report list and a footer of buttons. These are joined by
 * search_list_body and installed with search_list_install. The constructors only create the
 * controls. A subclass calls set_properties, fills its columns and rows, and then calls do_layout.
 * The frame's OK has the id wxID_ADD_RECORD and the dialog's has wxID_OK. Only the dialog has an
 * add button, and its set_properties hides that button.
 */
#include "lists/ListSearchBase.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "widgets/window_icon.h"
#include "lists/list_labels.h"
#include "lists/search_list_layout.h"
#include "widgets/inventory_labels.h"

namespace {

// Not virtual, unlike VirtualListSearchBase's list, so the owner inserts every row itself.
constexpr long k_list_style = wxLC_REPORT | wxSUNKEN_BORDER;

// Search row, list and footer in a grid of three rows, the list's row growing.
wxSizer *search_list_body(wxWindow *label, wxWindow *text, wxWindow *list, wxSizer *footer) {
    // A 10-pixel vertical gap between the search row, the list and the footer; inside the search
    // row, 10 pixels separate label and text.
    auto *body_sz = new wxFlexGridSizer(3, 1, 10, 0);
    auto *search_sz = new wxFlexGridSizer(1, 2, 0, 10);
    search_sz->Add(label, 0, wxALIGN_CENTER_VERTICAL, 0);
    search_sz->Add(text, 0, 0, 0);
    body_sz->Add(search_sz, 1, wxEXPAND, 0);
    body_sz->Add(list, 1, wxEXPAND, 0);
    body_sz->Add(footer, 1, wxEXPAND, 0);
    // Only the list's row and the column grow, so the search row and footer keep their natural
    // height.
    body_sz->AddGrowableRow(1);
    body_sz->AddGrowableCol(0);
    return body_sz;
}

} // namespace

ListSearchBase::ListSearchBase(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                               const wxSize &size, long /*style*/)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame") {
    // The panel supplies tab traversal, because the frame's own style lacks it; the dialog's panel
    // also drops the border.
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    statusbar = CreateStatusBar(1, 0, wxID_ANY, "status_line");
    lblSearch = search_list_label(panel, LBL_SEARCH_ID);
    txtSearch = search_list_text(panel, TXT_SEARCH_ID);
    lstItems = new wxListCtrl(panel, wxID_LISTBOX, wxDefaultPosition, wxDefaultSize, k_list_style,
                              wxDefaultValidator, "listCtrl");
    // A custom id rather than wxID_OK, so the subclass connects OK's handler to wxID_ADD_RECORD.
    btnOk = search_list_button(panel, wxID_ADD_RECORD, LABEL_LIST_OK);
    btnCancel = search_list_button(panel, wxID_CANCEL, LABEL_CANCEL);
}

void ListSearchBase::set_properties() {
    set_icon_of_top_window(this);
    lstItems->SetMinSize(wxSize(350, 350));
}

void ListSearchBase::do_layout() {
    search_list_install(
        this, panel,
        search_list_body(lblSearch, txtSearch, lstItems, search_list_footer(2, {btnOk, btnCancel})),
        search_list_panel::grows, search_list_fit::size);
}

// Unlike the frame, the dialog passes `style` through.
ListSearchBaseDlg::ListSearchBaseDlg(wxWindow *parent, int id, const wxString &title,
                                     const wxPoint &pos, const wxSize &size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog") {
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    lblSearch = search_list_label(panel, wxID_ANY);
    txtSearch = search_list_text(panel, wxID_ANY);
    lstItems = new wxListCtrl(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, k_list_style,
                              wxDefaultValidator, "listCtrl");
    btnOk = search_list_button(panel, wxID_OK, LABEL_LIST_DIALOG_OK);
    btnCancel = search_list_button(panel, wxID_CANCEL, LABEL_CANCEL);
    // The add button's id, wxID_SEARCHBASE_ADD_ID, is shared with VirtualListSearchBaseDlg, so
    // either dialog's subclass handles it the same way.
    btnAdd = search_list_add_button(panel, wxID_SEARCHBASE_ADD_ID);
}

void ListSearchBaseDlg::set_properties() {
    set_icon_of_top_window(this);
    // Hidden before do_layout, so the footer leaves it no space; a subclass that shows it must lay
    // the dialog out again.
    btnAdd->Hide();
    lstItems->SetMinSize(wxSize(350, 350));
}

void ListSearchBaseDlg::do_layout() {
    // The footer has three slots, although the add button is hidden by default.
    search_list_install(this, panel,
                        search_list_body(lblSearch, txtSearch, lstItems,
                                         search_list_footer(3, {btnOk, btnCancel, btnAdd})),
                        search_list_panel::grows, search_list_fit::size);
}
