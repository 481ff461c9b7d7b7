/*
 * Builds the virtual-list variants of the searchable list window: a frame, which is the base of
 * SearchListFrame, and a dialog. Both stack a search row, the virtual list and a footer of
 * buttons. The frame lets the list grow with the window and keeps its search row in search_header
 * so a subclass can hide it. The dialog's list keeps its own size. The constructors only create
 * the controls; subclasses call set_properties and then do_layout.
 */
#include "lists/VirtualListSearchBase.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "widgets/window_icon.h"
#include "lists/ListSearchBase.h"
#include "lists/list_labels.h"
#include "lists/search_list_layout.h"
#include "widgets/inventory_labels.h"

namespace {

// Virtual: the list holds only a count and asks its processor for each cell's text.
constexpr long k_list_style = wxLC_REPORT | wxLC_VIRTUAL | wxSUNKEN_BORDER;

// One row of label and text, 5 pixels apart.
wxFlexGridSizer *search_header_of(wxWindow *label, wxWindow *text) {
    auto *header = new wxFlexGridSizer(1, 2, 0, 5);
    header->Add(label, 0, wxALIGN_CENTER_VERTICAL, 0);
    header->Add(text, 0, 0, 0);
    return header;
}

} // namespace

// `style` is ignored; the frame always gets the default frame style, and its panel supplies tab
// traversal.
VirtualListSearchBase::VirtualListSearchBase(wxWindow *parent, int id, const wxString &title,
                                             const wxPoint &pos, const wxSize &size, long /*style*/,
                                             bool _is_button_one_enabled, bool _is_checked_list)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame"),
      m_button_one_enabled(_is_button_one_enabled) {
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    statusbar = CreateStatusBar(1, 0, wxID_ANY, "status_line");
    lblSearch = search_list_label(panel, LBL_VIRTUAL_SEARCH_ID);
    txtSearch = search_list_text(panel, TXT_VIRTUAL_SEARCH_ID);
    lstItems = new wxVirtualListCtrl(panel, wxID_VIRTUAL_LISTBOX, wxDefaultPosition, wxDefaultSize,
                                     k_list_style, _is_checked_list);
    // Created only when enabled; ListUIFrame tests btnOne before using it.
    if (m_button_one_enabled) btnOne = search_list_button(panel, wxID_ANY, LABEL_LIST_BUTTON_ONE);
    // A custom id rather than wxID_OK; the subclass binds the button directly.
    btnOk = search_list_button(panel, wxID_VIRTUAL_ADD_RECORD, LABEL_LIST_OK);
    btnCancel = search_list_button(panel, wxID_CANCEL, LABEL_CANCEL);
}

void VirtualListSearchBase::set_properties() {
    set_icon_of_top_window(this);
}

void VirtualListSearchBase::do_layout() {
    auto *border_settings_sizer = new wxBoxSizer(wxVERTICAL);
    // Kept in search_header so ListUIFrame can hide the label and text with ShowItems(false).
    search_header = search_header_of(lblSearch, txtSearch);
    border_settings_sizer->Add(search_header, 0, 0, 0);
    // Two 10-pixel spacers: 20 pixels between the search row and the list.
    border_settings_sizer->Add(0, 10, 0, 0, 0);
    border_settings_sizer->Add(0, 10, 0, 0, 0);
    // The list sits in a one-cell grid whose row and column grow, and the grid has proportion 1,
    // so the list takes all the extra height and width.
    auto *fgs = new wxFlexGridSizer(1, 1, 0, 0);
    fgs->Add(lstItems, 1, wxEXPAND, 0);
    fgs->AddGrowableRow(0);
    fgs->AddGrowableCol(0);
    border_settings_sizer->Add(fgs, 1, wxEXPAND, 0);
    // Three slots: button one, OK and Cancel.
    border_settings_sizer->Add(search_list_footer(3, {btnOne, btnOk, btnCancel}), 0, wxEXPAND, 0);
    // Installed with the growing panel and size fit options.
    search_list_install(this, panel, border_settings_sizer, search_list_panel::grows,
                        search_list_fit::size);
}

// Unlike the frame, the dialog passes `style` through.
VirtualListSearchBaseDlg::VirtualListSearchBaseDlg(wxWindow *parent, int id, const wxString &title,
                                                   const wxPoint &pos, const wxSize &size,
                                                   long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog") {
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    lblSearch = search_list_label(panel, wxID_ANY);
    txtSearch = search_list_text(panel, wxID_ANY);
    lstItems = new wxVirtualListCtrl(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     k_list_style, false);
    btnOk = search_list_button(panel, wxID_OK, LABEL_LIST_DIALOG_OK);
    btnCancel = search_list_button(panel, wxID_CANCEL, LABEL_CANCEL);
    btnAdd = search_list_add_button(panel, wxID_SEARCHBASE_ADD_ID);
}

void VirtualListSearchBaseDlg::set_properties() {
    set_icon_of_top_window(this);
    // Hidden before layout; a subclass that shows it must lay the dialog out again.
    btnAdd->Hide();
}

void VirtualListSearchBaseDlg::do_layout() {
    auto *border_settings_sizer = new wxBoxSizer(wxVERTICAL);
    border_settings_sizer->Add(search_header_of(lblSearch, txtSearch), 0, 0, 0);
    border_settings_sizer->Add(0, 10, 0, 0, 0);
    // Proportion 0 and no wxEXPAND, so the list keeps its own size instead of following the
    // dialog's.
    border_settings_sizer->Add(lstItems, 0, 0, 0);
    border_settings_sizer->Add(0, 10, 0, 0, 0);
    border_settings_sizer->Add(search_list_footer(3, {btnOk, btnCancel, btnAdd}), 0, wxEXPAND, 0);
    // Installed with the natural panel and the size-and-minimum fit, unlike the frame's growing
    // panel.
    search_list_install(this, panel, border_settings_sizer, search_list_panel::natural,
                        search_list_fit::size_and_minimum);
}
