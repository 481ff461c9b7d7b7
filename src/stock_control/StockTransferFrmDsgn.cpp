/*
 * Builds the shared frame of the stock transfer and write-off windows. The constructor creates
 * every widget, with sample texts the derived windows replace, plus a two-field status bar.
 * set_properties sets the window icon, gives the grid a minimum size and hides the reason box.
 * do_layout stacks the rows: date and direction, grid, product entry, quantity entry, tip, then
 * the two button rows. The constructor calls neither of these.
 */
#include "stock_control/StockTransferFrmDsgn.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "widgets/window_icon.h"

StockTransferFrmDsgn::StockTransferFrmDsgn(wxWindow *parent, int id, const wxString &title,
                                           const wxPoint &pos, const wxSize &size, long /*style*/)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame") {
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxBORDER_NONE);
    // The date and direction labels start with sample text; StockTransferFrm overwrites both in
    // its constructor.
    lblDate = new wxStaticText(panel, wxID_ANY, "20120910");
    lblMoving = new wxStaticText(panel, wxID_ANY, "ToTend");
    grid = new wxGrid(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);
    lblProduct = new wxStaticText(panel, wxID_ANY, "&Product:");
    txtProductName = new wxTextCtrl(panel, wxID_ANY, "Selected Product7890");
    btnSearchProduct =
        new wxBitmapButton(panel, wxID_FIND, wxArtProvider::GetBitmap(wxART_FIND, wxART_OTHER));
    lblProductName = new wxStaticText(panel, wxID_ANY, "Selected Product7890");
    lblQuantity = new wxStaticText(panel, wxID_ANY, "Qty:");
    txtQuantity = new wxTextCtrl(panel, wxID_ANY, wxEmptyString);
    cmbDisposalReason = new wxComboBox(panel, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                       wxDefaultSize, 0, nullptr, wxCB_DROPDOWN | wxCB_READONLY);
    btnTip = new wxBitmapButton(panel, wxID_ANY,
                                wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_OTHER));
    btnAdd = new wxButton(panel, wxID_ADD, "&Add");
    btnClean = new wxButton(panel, wxID_CLEAR, "C&lean");
    btnSave = new wxButton(panel, wxID_SAVE, "&Save");
    btnCancel = new wxButton(panel, wxID_CANCEL, "Cancel");
    // Field 0 takes status messages and field 1 the user name, as StockTransferFrm writes them.
    statusbar = CreateStatusBar(2, wxSTB_DEFAULT_STYLE, 0, "status_line");
}

void StockTransferFrmDsgn::set_properties() {
    set_icon_of_top_window(this);
    grid->SetMinSize(wxSize(625, 300));
    // The reason box starts hidden but still sits in the quantity row's sizer.
    cmbDisposalReason->Hide();
}

void StockTransferFrmDsgn::do_layout() {
    // Each line is a horizontal row with 3-pixel borders, and only the `grow` window stretches, so
    // in the product row lblProductName takes the spare width.
    const auto line = [](std::initializer_list<wxWindow *> windows, wxWindow *grow = nullptr) {
        auto *row = new wxBoxSizer(wxHORIZONTAL);
        for (wxWindow *window : windows)
            row->Add(window, window == grow ? 1 : 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        return row;
    };
    auto *column = new wxBoxSizer(wxVERTICAL);
    column->Add(line({lblDate, lblMoving}), 0, wxALL, 2);
    // Only the grid has proportion 1, so extra height from resizing the frame goes to the grid.
    column->Add(grid, 1, wxALL | wxEXPAND, 5);
    column->Add(
        line({lblProduct, txtProductName, btnSearchProduct, lblProductName}, lblProductName), 0,
        wxEXPAND);
    column->Add(line({lblQuantity, txtQuantity, cmbDisposalReason}), 0, wxEXPAND);
    column->Add(btnTip, 0, wxALL, 3);
    // Both button rows align right, with Add and Clean above Save and Cancel.
    column->Add(line({btnAdd, btnClean}), 0, wxALIGN_RIGHT);
    column->Add(line({btnSave, btnCancel}), 0, wxALIGN_RIGHT);
    panel->SetSizer(column);
    auto *frame_sizer = new wxBoxSizer(wxVERTICAL);
    frame_sizer->Add(panel, 1, wxEXPAND);
    SetSizer(frame_sizer);
    frame_sizer->Fit(this);
    Layout();
}
