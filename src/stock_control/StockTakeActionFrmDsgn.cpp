/*
 * Builds the widgets of the stock-take count and review windows and leaves properties and sizing
 * to `set_properties` and `do_layout`, which a subclass calls after construction. The flag bits
 * decide which optional File entries exist, so a handler bound to an entry that was never added
 * never fires. The status bar has two fields, and messages go to the first.
 */
#include "stock_control/StockTakeActionFrmDsgn.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "widgets/InvDBGrid.h"
#include "widgets/window_icon.h"

namespace {

// Width in pixels of the second status field, which is kept fixed.
constexpr int kEmptyFieldWidth = 24;

} // namespace

// The `style` argument is ignored, and `wxDEFAULT_FRAME_STYLE` is always used.
StockTakeActionFrmDsgn::StockTakeActionFrmDsgn(wxWindow *parent, int id, const wxString &title,
                                               const wxPoint &pos, const wxSize &size,
                                               long /*style*/, int flags)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame") {
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxBORDER_NONE);
    txtSearch = new wxTextCtrl(panel, wxID_ANY, wxEmptyString);
    m_grid = new InvDBGrid(panel, wxID_ANY);
    m_grid->SetRowLabelSize(50);
    m_grid->SetMargins(0, 0);
    m_grid->EnableGridLines(true);
    btnOk = new wxButton(panel, wxID_OK);
    btnCancel = new wxButton(panel, wxID_CANCEL, "&Cancelar");

    menubar = new wxMenuBar();
    auto *file = new wxMenu();
    // Each flag bit adds one entry. For example, flags 3 adds Save and Finish but not Reopen or
    // Highlight. Note, View Pendant, View Entered and Cancel are always present.
    if (flags & STOCK_TAKE_MENU_SAVE) file->Append(wxID_SAVE, "Save", "Alt+Ssave");
    file->Append(wxID_INV_NOTE_ST, "Note", "notes");
    file->Append(wxID_INV_PENDANT_ST, "View Pendant", "pendant");
    file->Append(wxID_INV_ENTERED_ST, "View Entered", "entered");
    if (flags & STOCK_TAKE_MENU_FINISH)
        file->Append(wxID_INV_FINISHING_STA, "Finish Inventory", "close");
    if (flags & STOCK_TAKE_MENU_REOPEN)
        file->Append(wxID_INV_REOPEN_ST, "Reopen Inventory", "reopen");
    if (flags & STOCK_TAKE_MENU_HIGHLIGHT)
        file->Append(wxID_INV_HIGHLIHGT_DIFF_STR, "Highlight Differences", "highlight");
    file->Append(wxID_CANCEL, "&Cancel", wxEmptyString);
    menubar->Append(file, "&File");
    auto *help = new wxMenu();
    help->Append(wxID_ABOUT, "&About", wxEmptyString);
    menubar->Append(help, "&Help");
    SetMenuBar(menubar);
    // Two status fields are created here. Their widths are set later in `set_properties`.
    statusbar = CreateStatusBar(2, wxSTB_DEFAULT_STYLE, 0, "status_line");
}

void StockTakeActionFrmDsgn::set_properties() {
    set_icon_of_top_window(this);
    // Every message goes to the first field; the second, always empty, stays narrow.
    const int status_widths[] = {-1, kEmptyFieldWidth};
    statusbar->SetStatusWidths(2, status_widths);
    // The search box gets a minimum width of 400 pixels. This minimum counts when `do_layout` fits
    // the frame.
    txtSearch->SetMinSize(wxSize(400, -1));
}

void StockTakeActionFrmDsgn::do_layout() {
    auto *column = new wxBoxSizer(wxVERTICAL);
    column->Add(txtSearch, 0, wxALL | wxEXPAND, 5);
    // The grid alone has proportion 1, so it takes all extra height, while the search box and the
    // buttons keep their own height.
    column->Add(m_grid, 1, wxLEFT | wxRIGHT | wxEXPAND, 5);
    auto *buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(btnOk, 0, wxALL, 5);
    buttons->Add(btnCancel, 0, wxALL, 5);
    column->Add(buttons, 0, wxALIGN_RIGHT);
    panel->SetSizer(column);
    auto *frame_sizer = new wxBoxSizer(wxVERTICAL);
    frame_sizer->Add(panel, 1, wxEXPAND);
    SetSizer(frame_sizer);
    // `Fit` sizes the frame to the sizer's minimum, including the minimum sizes set in
    // `set_properties`.
    frame_sizer->Fit(this);
    Layout();
}
